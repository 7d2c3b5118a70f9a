// The protocol and the screen of one stage or check, captured for a test.
#include "support/log_capture.h"

#include "support/test_support.h"
#include "textio/channel.h"

// Both runners open the protocol, run the callable under FatalNumberOf, close what they opened
// only when it returns 0, then read the texts back by name.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

StageRun RunStageOn(const std::vector<InputFile>& inputs, const char* resultName,
                    const std::function<void(TextChannel&)>& stage) {
  StageRun run;
  // Must precede the input writes, whose names resolve in the new current directory; declared
  // before the screen capture, it is destroyed after it.
  ScratchDirectory scratch;
  for (const InputFile& input : inputs) WriteWholeFile(input.name, input.bytes);
  ScreenCapture screen;
  OpenLogFile("probmain.txt");
  OpenResultFile(resultName);
  run.fatal = FatalNumberOf([&] { stage(ResultFile); });
  if (run.fatal == 0) {
    CloseResultFile();
    CloseLogFile();
  }
  run.screen = screen.Text();
  run.log = ReadWholeFile("probmain.txt");
  run.file = ReadWholeFile(resultName);
  return run;
}

// Makes no scratch directory: probmain.txt lands in the caller's current one.
CheckOutput RunWithLog(const std::function<void()>& body) {
  ScreenCapture capture;
  OpenLogFile("probmain.txt");
  int fatal = FatalNumberOf(body);
  if (fatal == 0) CloseLogFile();
  return {SplitCrLfLines(ReadWholeFile("probmain.txt")), SplitCrLfLines(capture.Text()), fatal};
}
