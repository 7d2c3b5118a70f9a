// The endpoint and generating-function checks of the Legendre polynomials:
// 1/sqrt(1 - 2 alpha z + alpha^2) = sum alpha^n P_n(z), with P_n from the
// table "lect0201.res" or from the three-term recurrence, and P_n(+1), P_n(-1).
#pragma once

#include "textio/channel.h"
#include "textio/real80.h"

// G and the recurrence by the reciprocal: legendre/generating_function.h,
// legendre/legendre_recurrence.h.

// alpha = 0.7, z = 0.5, P_n from the table. `table`: a closed channel named
// "lect0201.res" (`ResultFile` in the pipeline), reopened for reading and
// closed at the end; LogFile and Screen open. Log: the alpha line and one line per block; screen:
// the block lines. A degree or power outside 0..53 ends the run with error 201.
void GeneratingFunctionTableCheck(TextChannel& table);

// P_n(+1) and P_n(-1) by the recurrence, n = 2..255, to LogFile only.
void EndpointRecurrenceCheck();

// alpha = 0.9, z = 0.95, P_n by the recurrence, n = 2..255, to LogFile only.
void GeneratingFunctionRecurrenceCheck();
