// The SHA-256 digest of a file, as 64 lower-case hexadecimal digits.
#pragma once

#include <string>

// False when the file cannot be read.
bool FileSha256(const std::string& path, std::string& hex);
