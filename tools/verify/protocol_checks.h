// The checks of the protocol probmain.txt: its structure, the seed of its run
// (recovered from the sample angles it prints, or given), and its numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "file_checks.h"
#include "results/result_text.h"

// files: the six result files, in the order of the command's list.
std::vector<CheckResult> ProtocolChecks(const ResultText& protocol, const std::vector<ResultText>& files,
                                        std::optional<std::uint32_t> givenSeed);
