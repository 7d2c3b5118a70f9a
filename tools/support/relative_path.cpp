// Both paths made canonical as far as they exist, so that "out/./series" and
// a link to "out" lead to the same relative path; then the lexical step.
#include "relative_path.h"

#include <filesystem>

std::string PathRelativeTo(const std::string& target, const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path from = fs::weakly_canonical(folder, error);
  if (error) return "";
  const fs::path to = fs::weakly_canonical(target, error);
  if (error) return "";
  return to.lexically_relative(from).generic_string();
}
