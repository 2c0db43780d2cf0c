// The number and name texts of an object as observations carry them (permID and provID).
#pragma once

#include <cstddef>

// Cleans a number text and a name text into the two outputs (each cleared to `size` bytes first
// and holding at most size - 1 characters). The number keeps its digits and the letters D, I and
// P; the name keeps letters, digits, '-' and '/', and a blank only when another character that is
// not a blank follows it. Always true.
bool NormalizeObjectIdent(const char* numberIn, const char* nameIn, char* numberOut, char* nameOut, size_t size);
