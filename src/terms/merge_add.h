// The three operations on the global term lists from which the power
// expansions are built: append by letter, move B into A, merge-add into B.
#pragma once

#include "terms/term_list.h"

// "A", "B" or "C": the term is copied to the position count + 1 of ListA,
// ListB or ListC; any other letter leaves every list unchanged.
// A list that would grow past TermCapacity terms is the range error 201.
void AppendTerm(char letter, TrigTerm term);

// ListA := the terms of ListB in the same order; ListB is emptied.
void MoveBToA();

// Adds t to ListB keeping at most one term per pair (power, multiple): the
// first term with both fields equal receives t.coefficient (Real80 sum, a
// zero result stays); otherwise t goes to the end, so pairs keep the order
// of their first arrival. Past TermCapacity terms: range error 201.
void MergeIntoB(TrigTerm t);

// While a product is formed into an empty ListB, a table of the position of
// each pair gives MergeIntoB the term that its walk from position 1 would
// find, without the walk: every pair in ListB then arrived through
// MergeIntoB, so each stands at one position only. The table is used only
// while ListB holds exactly the terms it has seen; otherwise the walk runs.
void BeginIndexedMerge();
void EndIndexedMerge();
