// The observer's TLEs marked for satellite matching, as a matching query sends them.
#pragma once

#include <string>

// *path := "tle_custom_match.txt" in the application-data folder. With write, the TLE store's
// items marked for matching are exported there (read from the stored files, so the propagator
// window need not be open). False when the file cannot be written.
bool WriteCustomMatchTLEs(std::string* path, bool write);
