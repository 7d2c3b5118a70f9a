// The powers (p cos A)^n and (1 + p cos A)^n, n = 1..50, as sums of terms
// c p^j cos(kA), by repeated multiplication with
// cos(aA) cos(bA) = 1/2 cos((a-b)A) + 1/2 cos((a+b)A).
#pragma once

#include <cstdint>

#include "terms/term_list.h"
#include "textio/channel.h"

// Counts of ListA, ListB, ListC := 0; ListB := [(0,0,1)]; ListC := [(1,1,1)].
void SetUpPowersOfPCosA();
// As above with ListC := [(0,0,1), (1,1,1)].
void SetUpPowersOfOnePlusPCosA();

// Merges the two halves of x*y into ListB: power jx + jy, coefficient
// (cx * 0.5) * cy, multiples |kx - ky| and kx + ky, in this order.
void MultiplyTerms(TrigTerm x, TrigTerm y);
// ListB := ListA x ListC, ListA in the outer loop.
void MultiplyAByC();

// Screen: "power is" I(4) n "  number of terms is" I(10) m; `powers`: the
// block of ListB for power n (header, count, one term line per term).
void WritePowerBlock(TextChannel& powers, std::uint8_t n);

// n = 1..MaxPower: MoveBToA, MultiplyAByC, WritePowerBlock(n), the blocks
// to `powers`, open for writing (`ResultFile` in the pipeline); the three
// lists allocated and set up.
void ExpandPowers(TextChannel& powers);

// ListA, ListB, ListC allocated whole, in this order (error 203 if memory
// is short); released as ListC, ListB, ListA.
void AllocatePowerLists();
void ReleasePowerLists();

// The whole run for p cos A: opens ResultFile on "lect0201.rez" (null device
// if it cannot be created), expands, closes it; allocates and releases its lists.
void PowersOfPCosAStage();
