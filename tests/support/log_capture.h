// The protocol and the screen of one stage or check, captured for a test,
// and the runs of blanks that the expected lines are written with.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "textio/channel.h"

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

// A stage that writes a result file, run in a scratch directory on input
// files written there first: its error number (0 for none), its screen, the
// protocol and the result file, read back also after a fatal error. The stage
// is given ResultFile, opened for writing on resultName.
struct StageRun {
  int fatal;
  std::string screen;
  std::string log;
  std::string file;
};
struct InputFile {
  const char* name;
  std::string bytes;
};
StageRun RunStageOn(const std::vector<InputFile>& inputs, const char* resultName,
                    const std::function<void(TextChannel&)>& stage);
