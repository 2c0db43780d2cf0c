// Fixed text fields filled with UTF-8 text.
#pragma once

#include <string>
#include <string_view>

// Copies at most n-1 bytes of src and always terminates dst, like CopyTextBounded, but never
// ends inside a multi-byte character: a character that does not fit whole is left out.
void CopyUtf8Bounded(char* dst, const char* src, int n);

// True when text is well-formed UTF-8: no stray continuation byte, no truncated or overlong
// sequence, no surrogate and nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The text without control characters: the bytes 0-31 and 127, the C1 controls U+0080-U+009F
// and the line and paragraph separators U+2028 and U+2029, so that a text from elsewhere shown
// inside a message stays on its own line. A run of line breaks and tabs between two words leaves
// one blank.
std::string RemoveControlCharacters(std::string_view text);
