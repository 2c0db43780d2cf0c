// Resize settings record and its file.
#include "processing/settings_resize.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/settings_file.h"

void ConvertOldResizeSettings(std::span<const uint8_t> bytes, SETTINGS_RESIZE* s) {
  int32_t values[7] = {};
  // Copies at most 28 bytes; a shorter input leaves the missing values at 0.
  std::memcpy(values, bytes.data(), std::min(bytes.size(), sizeof values));
  s->desiredWidth = values[0];
  s->desiredHeight = values[1];
  // Both sides get the same truncated half: a combined crop of 101 gives 50 and 50.
  s->cropLeft = s->cropRight = static_cast<int32_t>(values[2] * 0.5);
  s->cropTop = s->cropBottom = static_cast<int32_t>(values[3] * 0.5);
  s->binning = values[4];
  s->horzDivisions = values[5];
  s->vertDivisions = values[6];
}

bool ReadResizeSettingsFile(const char* path, SETTINGS_RESIZE* s) {
  // The old-layout conversion sets only the nine integers, so it relies on this for unitPercent
  // and the reserved bytes; converted sizes are therefore in pixels.
  std::memset(s, 0, sizeof(*s));
  uint32_t version = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(path, sizeof(*s), version, body)) return false;
  if (version == kResizeSettingsOldVersion) {
    // Must precede the span below, which assumes 28 bytes are present.
    if (body.size() < kResizeSettingsOldSize) return false;
    ConvertOldResizeSettings(std::span<const uint8_t>(body.data(), kResizeSettingsOldSize), s);
    return true;
  }
  if (version < kResizeSettingsOldVersion || body.size() < sizeof(*s)) return false;
  // A bool holding another byte is no valid value: any non-zero byte is true.
  for (size_t offset : SETTINGS_RESIZE::kFlagOffsets) body[offset] = body[offset] != 0 ? 1 : 0;
  // Copied only after every check, so a failed read leaves the record zeroed.
  std::memcpy(s, body.data(), sizeof(*s));
  return true;
}
