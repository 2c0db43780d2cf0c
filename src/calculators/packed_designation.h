// Minor-planet and comet designations in the MPC's packed form (K21A12B, CK21J010, D4034) and
// back. Every function writes a NUL-terminated text into out (outSize bytes, cleared first, the
// result cut to fit); they keep no state and may be called from any thread.
#pragma once

#include <cstddef>

// The value of a base-62 digit ('0'-'9' 0 to 9, 'A'-'Z' 10 to 35, 'a'-'z' 36 to 61); -1 for any
// other character.
int Base62Value(char c);

// A readable provisional ("2021 AB12"), survey ("2040 P-L") or comet-style ("C/2021 J1",
// "D/1993 F2-B") designation in packed form. False, with out empty, when the text has none of
// these shapes or a cycle count or year lies outside what the packed form can hold.
bool PackDesignation(const char* readable, char* out, size_t outSize);
// The readable form of a packed designation; empty when the text is not recognised. An extended
// form ("_OA004S") that is too short gives "Inval01", one with a character outside the base-62
// alphabet "Inval02".
void UnpackDesignation(const char* packed, char* out, size_t outSize);
// A minor-planet number (decimal digits only) in packed form: "%05i" up to 99999, a base-62
// letter and four digits up to 619999, "~" and four base-62 digits up to 15396335. False, with
// out empty, for an empty text, any other character or a larger number.
bool PackNumber(const char* number, char* out, size_t outSize);
// The decimal text of a packed number; empty when the text is not recognised.
void UnpackNumber(const char* packed, char* out, size_t outSize);
