// Text helpers of the fixed-column element files: cutting columns out of a line, reading them as
// numbers, the packed epoch of the asteroid file and the cut of a name before its parenthesis.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Columns first..last (1-based, inclusive) of the line; empty when last is below first. A line
// that ends earlier gives only the columns it has.
std::string CopyColumns(std::string_view line, int first, int last);
// The columns read as a decimal number: leading blanks skipped, the number ends at the first
// character that does not belong to it, and columns without a number give 0.
double ColumnNumber(std::string_view line, int first, int last);
// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);
// Copies text into a fixed field of size bytes, cut to fit and NUL-terminated.
void CopyToField(char* field, size_t size, std::string_view text);

// The packed epoch of the asteroid file (for example "K205V": 2020 May 31). Characters are
// upper-cased; the first is the century (A = 10 ... Z = 35, or a digit), the next two the year
// within it, the fourth the month and the fifth the day (a digit, or A = 10 ... V = 31). A
// character that is neither digit nor letter counts as 0.
void UnpackEpoch(std::string_view packed, int* year, int* month, int* day);

// Cuts the text before the first "(" that directly follows a blank and removes trailing blanks:
// "C/2020 F3 (NEOWISE)" becomes "C/2020 F3".
void CutAtParenthesis(std::string* text);
