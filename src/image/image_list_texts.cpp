// Byte-size and duration texts.
#include "image/image_list_texts.h"

#include <cstdio>

namespace {

// Picks the largest unit whose threshold the value reaches, then prints the value scaled to it
// with fixed decimals.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// 1536 bytes gives "1.50 KB".
std::string FormatByteSize(double bytes) {
  if (bytes < 1024.0) return Format("%.0f bytes", bytes);
  if (bytes < 1048576.0) return Format("%.2f KB", bytes / 1024.0);
  if (bytes < 1073741824.0) return Format("%.2f MB", bytes / 1048576.0);
  return Format("%.2f GB", bytes / 1073741824.0);
}

// 90 s gives "1.500 min". The unit is chosen before rounding, so 59.9996 s prints "60.000 sec".
std::string FormatDuration(double seconds) {
  if (seconds < 60.0) return Format("%.3f sec", seconds);
  if (seconds < 3600.0) return Format("%.3f min", seconds / 60.0);
  if (seconds < 86400.0) return Format("%.3f hrs", seconds / 3600.0);
  return Format("%.3f days", seconds / 86400.0);
}
