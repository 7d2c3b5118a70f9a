// The protocol and the screen of one stage or check, captured for a test.
#include "support/log_capture.h"

#include "support/test_support.h"
#include "textio/channel.h"

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

CheckOutput RunWithLog(const std::function<void()>& body) {
  ScreenCapture capture;
  OpenLogFile("probmain.txt");
  int fatal = FatalNumberOf(body);
  if (fatal == 0) CloseLogFile();
  return {SplitCrLfLines(ReadWholeFile("probmain.txt")), SplitCrLfLines(capture.Text()), fatal};
}
