// strtod on a copy that ends where the text ends, so that the end pointer
// says whether the number filled it; errno for the range.
#include "whole_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

bool ReadWholeNumber(std::string_view text, double& value) {
  if (text.empty() || text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  return errno == 0 && end == copy.c_str() + copy.size() && std::isfinite(value);
}
