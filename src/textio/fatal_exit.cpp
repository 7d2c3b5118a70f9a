// FatalError and the fault handlers: pending output of the three global
// channels is written out first, so the protocol shows everything up to the
// failure. Above the channels, whose failures end the run through fatal.h.
#include "textio/fatal.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

#include "textio/channel.h"

namespace {

// Writes out what a channel holds, ignoring any failure: used on the way out.
void WriteOutQuietly(TextChannel& channel) {
  if (channel.state != ChannelState::Writing || channel.isNull || channel.fd < 0) {
    if (channel.state == ChannelState::Writing) channel.end = 0;
    return;
  }
  int done = 0;
  while (done < channel.end) {
    ssize_t n = write(channel.fd, channel.buffer + done, static_cast<std::size_t>(channel.end - done));
    if (n <= 0) break;
    done += static_cast<int>(n);
  }
  channel.end = 0;
}

void WriteOutGlobalChannels() {
  WriteOutQuietly(Screen);
  WriteOutQuietly(LogFile);
  WriteOutQuietly(ResultFile);
}

}  // namespace

void WriteFatalMessage(const FatalErrorSignal& signal) {
  char text[64];
  auto length = static_cast<std::size_t>(FormatFatalMessage(signal, text, sizeof text));
  int fd = Screen.fd >= 0 ? Screen.fd : 1;
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = write(fd, text + done, length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

void FatalError(int number, std::uint16_t operation) {
  WriteOutGlobalChannels();
  throw FatalErrorSignal{number, CurrentStep, operation};
}

namespace {

int FloatingPointErrorNumber(int code) {
  switch (code) {
    case FPE_FLTDIV:
    case FPE_INTDIV: return DivisionByZero;
    case FPE_FLTOVF: return FloatOverflow;
    default: return InvalidOperation;
  }
}

// A floating-point fault cannot unwind through arbitrary code: the handler
// writes out the channels and the message and ends the process itself.
void OnFloatingPointFault(int, siginfo_t* info, void*) {
  WriteOutGlobalChannels();
  FatalErrorSignal signal{FloatingPointErrorNumber(info->si_code), CurrentStep, OpFloatingPoint};
  WriteFatalMessage(signal);
  _exit(signal.number);
}

void OnBreak(int) { _exit(255); }

}  // namespace

void InstallFaultHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = OnFloatingPointFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);

  struct sigaction breakAction;
  std::memset(&breakAction, 0, sizeof breakAction);
  breakAction.sa_handler = OnBreak;
  sigemptyset(&breakAction.sa_mask);
  sigaction(SIGINT, &breakAction, nullptr);

  // A closed standard output gives a failed write (101), not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
}
