// gzip compression and capped decompression of files in process (zlib).
#pragma once

#include <cstddef>
#include <string>

// Writes path + ".gz" (through a temporary file) and removes path; false when either fails.
bool GzipFileInPlace(const std::string& path, std::string* error);
// Inflates the gzip file `gzPath` into `outPath`, refusing more than maxOutput bytes of output or
// a damaged stream; outPath is written through a temporary file and gzPath is removed on success
// unless keepInput.
bool GunzipFileCapped(const std::string& gzPath, const std::string& outPath, size_t maxOutput, std::string* error,
                      bool keepInput = false);
