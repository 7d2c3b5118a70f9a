// The Legendre polynomials P_n(p cos A), n = 2..50, as sums of terms
// c p^j cos(kA): each z^i of P_n(z) from "lect0201.res" replaced by the
// expansion of (p cos A)^i from "lect0201.rez", written as "lect0201.rep".
#pragma once

#include <cstdint>

#include "textio/real80.h"

// Reads "lect0201.rez" into ListB (allocated) and sets PowerIndex: block i
// of the file sits at PowerIndex[i] + 1 .. PowerIndex[i + 1]. A header above
// MaxPower sets no entry. Terms counted past TermCapacity are skipped, not
// stored; an entry whose position lies past them is left unset, so a block
// reaching beyond the stored terms counts as never given.
void ReadPowerExpansions();

// Appends (0, 0, x) to ListA.
void AppendConstantTerm(Real80 x);
// Appends the terms of block i of ListB to ListA, each coefficient times x.
// i outside 1..MaxPower, a block the file never gave, or a position beyond
// the stored terms is the range error 201; so is ListA past TermCapacity.
void AppendScaledPower(std::uint8_t i, Real80 x);
// x z^i: the constant term for i = 0, the scaled power otherwise.
void SubstitutePower(std::uint8_t i, Real80 x);

// ResultFile: the block of ListA for degree n.
void WriteLegendreBlock(std::uint8_t n);

// The whole stage: allocates ListA then ListB, reads both files through
// channels of its own, writes "lect0201.rep" through ResultFile (null device
// if it cannot be created) and closes it, releases ListB then ListA.
void LegendreOfPCosAStage();
