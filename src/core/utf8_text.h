// Fixed text fields filled with UTF-8 text.
#pragma once

#include <string_view>

// Copies at most n-1 bytes of src and always terminates dst, like CopyTextBounded, but never
// ends inside a multi-byte character: a character that does not fit whole is left out.
void CopyUtf8Bounded(char* dst, const char* src, int n);

// True when text is well-formed UTF-8: no stray continuation byte, no truncated or overlong
// sequence, no surrogate and nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
