// What the companions' tests put in the place of an input that the reading
// rule must refuse (a FIFO, a directory, a sparse file beyond the bound), a
// file name that would break a message line, and the expectation on the
// line that a companion writes about it.
#pragma once

#include <cstdint>
#include <string>

#include "common/program_runs.h"

enum class RefusedKind { Fifo, Directory, Oversized };

struct RefusedInput {
  const char* name;  // for the test's messages
  RefusedKind kind;
  // The words after "PATH: " in the line that refuses it.
  const char* why;
};

// Puts a FIFO, a directory or a sparse file of `oversizedBytes` in the place
// of `path`, removing what stood there.
void PutRefusedInput(RefusedKind kind, const std::string& path, std::uintmax_t oversizedBytes);

// A folder name with a line end, an escape sequence that would clear the
// screen, DEL and a byte outside UTF-8, and the same as a message shows it.
inline const std::string HostileName = "run\n\x1B[2J\x7F\xFF";
inline const std::string HostileNameShown = "run\\x0A\\x1B[2J\\x7F\\xFF";

// The run of a companion that refuses its input: `status`, nothing on
// standard output, and on standard error the one line "PROGRAM: MESSAGE\n".
void ExpectOneMessage(const ProgramOutcome& run, int status, const std::string& program, const std::string& message);
