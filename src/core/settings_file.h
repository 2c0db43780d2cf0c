// Settings files: a 4-byte little-endian version word followed by the bytes of one trivially
// copyable record. Readers keep the caller's defaults on any failure; writers replace the file
// through a temporary file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The version word of the first layout of a record; later layouts count up from 0x20000.
constexpr uint32_t kSettingsFirstVersion = 0x1FFFF;

// An older layout of a record that its reader still converts: `convert` receives exactly `size`
// bytes and fills the fields it knows; the others keep the defaults.
template <class Record>
struct SettingsLayout {
  uint32_t version;
  size_t size;
  void (*convert)(std::span<const uint8_t> bytes, Record& record);
};

// Reads the version word and at most `maxBody` following bytes of `path`; false when the file
// cannot be read or holds fewer than 4 bytes.
bool ReadSettingsBlob(const std::string& path, size_t maxBody, uint32_t& version,
                      std::vector<uint8_t>& body);
// Writes version word and bytes to `path` through a temporary file.
bool WriteSettingsBlob(const std::string& path, uint32_t version, const void* bytes, size_t size);

// Reads `path` into `record`, which holds its defaults. The current layout and the listed older
// ones are accepted; a missing file, an unknown version word or a file shorter than its layout
// returns false and leaves `record` untouched. A record with a TerminateTexts() member has it
// called on what was read, so that its fixed text fields end in a NUL; a record listing the offsets
// of its bool fields in kFlagOffsets has any non-zero stored byte there read as true (a bool
// holding another byte is no valid value).
template <class Record>
bool ReadSettingsFile(const std::string& path, uint32_t version, Record& record,
                      std::span<const SettingsLayout<Record>> older = {}) {
  static_assert(std::is_trivially_copyable_v<Record>);
  size_t maxBody = sizeof(Record);
  for (const auto& layout : older) maxBody = std::max(maxBody, layout.size);
  uint32_t word = 0;
  std::vector<uint8_t> body;
  if (!ReadSettingsBlob(path, maxBody, word, body)) return false;
  Record result = record;
  if (word == version) {
    if (body.size() < sizeof(Record)) return false;
    if constexpr (requires { Record::kFlagOffsets; }) {
      for (size_t offset : Record::kFlagOffsets) body[offset] = body[offset] != 0 ? 1 : 0;
    }
    std::memcpy(&result, body.data(), sizeof(Record));
  } else {
    const auto layout = std::find_if(older.begin(), older.end(), [&](const auto& l) { return l.version == word; });
    if (layout == older.end() || body.size() < layout->size) return false;
    layout->convert(std::span<const uint8_t>(body.data(), layout->size), result);
  }
  if constexpr (requires(Record& r) { r.TerminateTexts(); }) result.TerminateTexts();
  record = result;
  return true;
}

template <class Record>
bool WriteSettingsFile(const std::string& path, uint32_t version, const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return WriteSettingsBlob(path, version, &record, sizeof(Record));
}

// True for the settings files that may be kept per observatory profile.
bool IsPerObservatorySettingsFile(std::string_view name);
// The path a settings file of this name is read from (the profile's copy where that applies).
std::string SettingsReadPath(const std::string& name);
// Writes the common file and, for a per-observatory-capable name, then the profile's copy with the
// same bytes whatever its flag says; true when every write succeeded.
bool SaveSettingsBlob(const std::string& name, uint32_t version, const void* bytes, size_t size);

// Reads the settings file `name` from the application-data folder (see ReadSettingsFile).
template <class Record>
bool LoadSettings(const std::string& name, uint32_t version, Record& record,
                  std::span<const SettingsLayout<Record>> older = {}) {
  return ReadSettingsFile(SettingsReadPath(name), version, record, older);
}

// Saves the settings file `name` in the application-data folder (see SaveSettingsBlob).
template <class Record>
bool SaveSettings(const std::string& name, uint32_t version, const Record& record) {
  static_assert(std::is_trivially_copyable_v<Record>);
  return SaveSettingsBlob(name, version, &record, sizeof(Record));
}
