// Small in-place helpers on NUL-terminated texts of observation files and pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Ends the text before the last occurrence of c; unchanged when c does not occur.
void TruncateAtLastChar(char* text, char c);
// Removes every leading occurrence of c.
void TrimLeading(char* text, char c);
// Removes the occurrences of c at the end of the text; a line end (CR, LF) after them stays.
void TrimTrailing(char* text, char c);
// Removes leading and trailing blanks.
void TrimSpaces(char* text);
// The text without leading and trailing blanks.
std::string_view TrimmedView(std::string_view text);
// The lines of a text, without their LF (a CR before it stays); a last line without a line end
// counts, a line end at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view text);
