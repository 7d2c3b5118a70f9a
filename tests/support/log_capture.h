// The protocol and the screen of one stage or check, captured for a test,
// and the runs of blanks that the expected lines are written with.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

std::string Blanks(int n);

// The protocol's lines and the screen's lines of a run of body, and the error
// number of a FatalError it raised (0 for none); the protocol is read back
// also after a fatal error.
struct CheckOutput {
  std::vector<std::string> log;
  std::vector<std::string> screen;
  int fatal;
};
CheckOutput RunWithLog(const std::function<void()>& body);
