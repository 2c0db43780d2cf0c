// Text helpers of the transform engine: line pieces, case-blind search, the notes values and the
// leading number of a field.
#pragma once

#include <functional>
#include <string>

// Longest piece of a line the engine reads at once; a longer line is read as several.
constexpr size_t kTransformLinePiece = 4094;

// Calls fn with each line piece of text, line end included.
void ForEachLinePiece(const std::string& text, const std::function<void(const std::string&)>& fn);
// Calls fn with each line piece of text with its line end removed.
void ForEachStrippedLine(const std::string& text, const std::function<void(const std::string&)>& fn);
std::string ToLowerAscii(std::string text);
// True when needle occurs in haystack, ASCII case ignored (an empty needle always does).
bool ContainsIgnoringCase(const std::string& haystack, const std::string& needle);
// The number at the start of a field (after blanks): digits with an optional sign, point and
// exponent; 0 for any other text ("na").
double LeadingDecimal(const std::string& text);
// The value of key in notes ("...KEY=value|..."): key found without regard to case, the value
// from one character after it to the next "|", not empty and at most 1023 characters.
bool GetNoteValue(const std::string& notes, const char* key, double* value);
// Writes text to path through a temporary file; false when it could not be written.
bool WriteTextAtomic(const std::string& path, const std::string& text);
