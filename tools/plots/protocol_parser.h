// Reading the seminar's protocol "probmain.txt": each check's section is found
// by its heading lines, its lines are checked against their format, and the
// series go into a ProtocolRecord together with the state of every section.
#pragma once

#include <string>
#include <string_view>

#include "protocol_record.h"

// Fills record (which it first clears) from the protocol text. Never fails:
// what is missing or malformed is noted in the section states.
void ParseProtocol(std::string_view text, ProtocolRecord& record);

// One line naming every section that is missing, cut off or malformed, in
// protocol order; empty when the protocol is complete.
std::string DescribeIncompleteSections(const ProtocolRecord& record);

// How many of the eight checks (not counting the closing lines) are complete.
int CompleteCheckCount(const ProtocolRecord& record);
