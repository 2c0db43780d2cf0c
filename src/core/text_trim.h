// Trimming and cutting of texts read from files, pages and fields.
#pragma once

#include <string>
#include <string_view>

// The text without leading and trailing blanks.
std::string_view TrimmedView(std::string_view text);
// Removes leading and trailing blanks (not tabs) in place; an all-blank text becomes empty.
void TrimSpaces(std::string& text);
// Ends the text before the last occurrence of c; unchanged when c does not occur.
void TruncateAtLastChar(std::string& text, char c);
