// Fixed text fields filled with UTF-8 text.
#pragma once

// Copies at most n-1 bytes of src and always terminates dst, like CopyTextBounded, but never
// ends inside a multi-byte character: a character that does not fit whole is left out.
void CopyUtf8Bounded(char* dst, const char* src, int n);
