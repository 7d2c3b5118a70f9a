// The checks of the protocol's numbers, one per section that computes: every
// direct value reproduced as the seminar's 80-bit arithmetic makes it (with
// every value the C library's sine and cosine may give), every series value
// summed exactly from the printed result files with the bound of the 80-bit
// error of its evaluation; each printed value the writer's text of its value,
// each difference the writer's text of a value within that bound.
#pragma once

#include <vector>

#include "file_checks.h"
#include "protocol/protocol_walk.h"
#include "results/result_text.h"

// files: the six result files in the order lect0201.res, lect0201.rez,
// lect0201.rep, lect0301.res, lect0301.rez, lect0302.rez. drawn: the run's 154
// draws in the pipeline's order when its seed is known (the checks then use
// the angles drawn), else empty (they use the angles printed).
std::vector<CheckResult> ProtocolNumberChecks(const ProtocolWalk& walk, const std::vector<ResultText>& files,
                                              const std::vector<int>& drawn);
