// The machine identifier sent to the online services: 16 upper-case hexadecimal digits, stable for
// one machine and account.
#pragma once

#include <string>

// "%08X%08X" of Crc32(affix + serial + affix) and Crc32(affix + folder + affix), with one fixed
// four-letter affix that belongs to this program.
std::string FormatDeviceId(const std::string& serial, const std::string& folder);
// Writes the identifier of this machine and account (17 bytes with the terminator) into out: the
// serial is the program's hash of /etc/machine-id (never the raw identifier; empty when it cannot
// be read) and the folder is the application-data folder. Returns true.
bool GetDeviceId(char* out);
