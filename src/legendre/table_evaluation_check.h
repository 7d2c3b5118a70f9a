// The evaluation check of the coefficient table "lect0201.res": every P_n
// of the table summed as coefficient times power at z = +1 and z = -1.
#pragma once

#include "textio/channel.h"

// `table`: a closed channel named "lect0201.res" (`ResultFile` in the
// pipeline), reopened for reading and closed at the end; LogFile and Screen
// open for writing.
// Log: the column header, then one line per block; screen: the lines for n < 20.
// A power outside 0..53 in a term line ends the run with the range error 201.
void TableEvaluationCheck(TextChannel& table);
