// Alignment settings record and its file.
#include "processing/settings_alignment.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/settings_file.h"

void InitAlignSettings(SETTINGS_ALIGNMENT* s) {
  std::memset(s, 0, sizeof(*s));
  s->interpolation = 102;
  s->matchMode = kAlignMatchWcs;
}

bool ReadAlignSettings(SETTINGS_ALIGNMENT* s) {
  // Both false exits come before the copy below, so a failed read leaves a complete default
  // record.
  InitAlignSettings(s);
  uint32_t version = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(SettingsReadPath(kAlignSettingsFile), sizeof(*s), version, body)) return false;
  if (version != kAlignSettingsVersion) return false;
  // The smaller size bounds the copy: a 12-byte body replaces the fields up to the distortion
  // word, and referenceIndex and downsample stay 0.
  std::memcpy(s, body.data(), std::min(body.size(), sizeof(*s)));
  return true;
}

bool ReadOrCreateAlignSettings(SETTINGS_ALIGNMENT* s) {
  if (ReadAlignSettings(s)) return true;
  std::error_code error;
  // A file that exists but was rejected, or a path that cannot be examined, is never overwritten
  // with the defaults.
  if (std::filesystem::exists(SettingsReadPath(kAlignSettingsFile), error) || error) return false;
  return SaveAlignSettings(*s);
}

bool SaveAlignSettings(const SETTINGS_ALIGNMENT& s) { return SaveSettings(kAlignSettingsFile, kAlignSettingsVersion, s); }
