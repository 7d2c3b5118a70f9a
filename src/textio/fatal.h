// The fatal-error exit: every failed channel operation, allocation, range
// check or floating-point fault ends the run with "Runtime error NNN at LLLL:OOOO.".
// The numbers and the message: docs/numbers.md, "Error numbers". The exit
// (FatalError, WriteFatalMessage, the handlers) is defined in fatal_exit.cpp,
// above the channels whose output it writes out; the rest in fatal.cpp.
#pragma once

#include <cstdint>

// Error numbers of the runtime-error message.
enum ErrorNumber : int {
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  DiskWriteFailed = 101,
  ChannelWithoutName = 102,
  ChannelNotOpen = 103,
  ChannelNotOpenForReading = 104,
  ChannelNotOpenForWriting = 105,
  BadNumberToken = 106,
  DeviceReadFault = 154,  // 150 + device code 4 (data error): a failed read
  DivisionByZero = 200,
  RangeError = 201,  // an index, position or count read from a file is out of its table
  OutOfMemory = 203,
  FloatOverflow = 205,
  InvalidOperation = 207,
};

// The second group of the location: which operation failed.
enum FailedOperation : std::uint16_t {
  OpOpenForReading = 0x0001,
  OpOpenForWriting = 0x0002,
  OpReopenForReading = 0x0003,
  OpCloseChannel = 0x0004,
  OpWrite = 0x0005,
  OpReadInteger = 0x0006,
  OpReadReal = 0x0007,
  OpSkipLine = 0x0008,
  OpAtEndOfData = 0x0009,
  OpAllocate = 0x000A,
  OpFloatingPoint = 0x000B,
  OpIndexCheck = 0x000C,
};

// The first group of the location: the pipeline step that was running
// (1 to 32, see the driver); 0 outside the pipeline.
extern std::uint16_t CurrentStep;

// What a FatalError carries while it unwinds to the program's entry.
struct FatalErrorSignal {
  int number;
  std::uint16_t step;
  std::uint16_t operation;
};

// Writes out what is pending on Screen, LogFile and ResultFile, then unwinds
// with a FatalErrorSignal; the entry prints the message and exits.
[[noreturn]] void FatalError(int number, std::uint16_t operation);

// "Runtime error NNN at SSSS:OOOO." with its line end, as written on the
// screen, cut to capacity - 1 characters and closed with a 0; returns its
// length. Async-signal-safe, as WriteFatalMessage is: the floating-point
// handler calls them.
int FormatFatalMessage(const FatalErrorSignal& signal, char* text, int capacity);
void WriteFatalMessage(const FatalErrorSignal& signal);

// Floating-point invalid operation, division by zero and overflow end the
// program at once (207, 200, 205); underflow does not. The break key ends it
// with status 255 and no message.
void InstallFaultHandlers();
void EnableFloatingPointTraps();
void DisableFloatingPointTraps();
