// The protocol as text: its lines (CR LF line ends, a bare CR or LF also ends
// a line, code 26 ends the data), and the numbers that a line carries, either
// as blank-separated fields or behind fixed labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ProtocolLines {
  std::vector<std::string_view> lines;  // without their line ends
  bool cutLastLine;                     // the text's last line had no line end (it is not in lines)
};

// Splits text into lines; the views point into text, which must outlive them.
ProtocolLines SplitProtocolLines(std::string_view text);

// The line without trailing blanks.
std::string_view WithoutTrailingBlanks(std::string_view line);

// Reads the blank-separated numbers of a data line into values[1..capacity].
// A field that grew past its width runs into the field before it; such a
// token holds two fixed-notation numbers, and the first one ends `decimals`
// digits after its point. Returns the count, or -1 when a token is no number
// or there are more than capacity numbers.
int ReadLineNumbers(std::string_view line, int decimals, long double* values, int capacity);

// Matches line against pattern, in which '#' stands for a number (blanks may
// precede it) and every other character must match itself; blanks may follow
// the end of the pattern. Fills values[1..] and returns true on a match.
bool MatchLabelledLine(std::string_view line, std::string_view pattern, long double* values,
                       int capacity);

// A whole number written as a real: true and the value when it has no fraction
// and lies within -32768..65535.
bool AsSmallInteger(long double value, int& result);
