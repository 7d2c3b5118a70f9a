// The evaluation check of the coefficient table "lect0201.res": every P_n
// of the table summed as coefficient times power at z = +1 and z = -1.
#pragma once

// Expects ResultFile closed under the name "lect0201.res", LogFile and Screen
// open for writing. Reopens ResultFile for reading and closes it at its end.
// Log: the column header, then one line per block; screen: the lines for n < 20.
// A power outside 0..53 in a term line ends the run with the range error 201.
void TableEvaluationCheck();
