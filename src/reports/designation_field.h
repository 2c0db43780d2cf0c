// The 12-character designation field (columns 1-12) of an MPC 80-column observation line.
#pragma once

#include <string>

// The field of an object: a packed number (or a numbered comet such as 0073P) in columns 1-5,
// a packed provisional designation or the observer's temporary designation in columns 6-12, and a
// comet fragment letter in column 12. With temporaryOnly only trkSub is used. A number that is
// wider than its columns is not cut, so the field may then be longer than 12 characters.
std::string MakeDesignationField(const char* permID, const char* provID, const char* trkSub,
                                 bool temporaryOnly);
