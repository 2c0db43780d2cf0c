// Texts of the image list's information tiles: byte sizes and durations.
#pragma once

#include <string>

// "%.0f bytes" below 1024, then "%.2f KB", "%.2f MB" and "%.2f GB" (powers of 1024).
std::string FormatByteSize(double bytes);
// "%.3f sec" below 60, then "%.3f min", "%.3f hrs" and, from 86400 s, "%.3f days".
std::string FormatDuration(double seconds);
