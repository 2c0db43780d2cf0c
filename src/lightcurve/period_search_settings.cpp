// Reading and writing "period_search_settings.dat".
#include "lightcurve/period_search_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/little_endian.h"

namespace {

constexpr size_t kFirstLayoutSize = offsetof(SETTINGS_PERIOD_SEARCH, ampThreshold);

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return bytes;
  uint8_t chunk[256];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  return bytes;
}

}  // namespace

void LoadPeriodSearchSettings(const std::string& path, int processorCount, SETTINGS_PERIOD_SEARCH* settings) {
  *settings = SETTINGS_PERIOD_SEARCH{};
  const std::vector<uint8_t> bytes = ReadAll(path);
  ByteReader reader(bytes);
  uint32_t version = 0;
  if (reader.Read(version)) {
    SETTINGS_PERIOD_SEARCH read{};
    if (version == kPeriodSearchSettingsVersion && reader.ReadRecord(read)) {
      *settings = read;
    } else if (version == kPeriodSearchSettingsVersionFirst && reader.ReadBytes(&read, kFirstLayoutSize)) {
      std::memcpy(static_cast<void*>(settings), &read, kFirstLayoutSize);
    }
  }
  // Threads 0 would start a search that never ends; values the window cannot show are corrected.
  settings->threads = std::clamp(settings->threads, 1, std::max(1, processorCount));
  settings->fitOrder = std::clamp(settings->fitOrder, 1, 100);
  if (settings->method != 0 && settings->method != 1) settings->method = 0;
}

bool SavePeriodSearchSettings(const std::string& path, const SETTINGS_PERIOD_SEARCH& settings) {
  std::vector<uint8_t> bytes(sizeof(uint32_t) + sizeof settings);
  WriteLE<uint32_t>(bytes.data(), kPeriodSearchSettingsVersion);
  std::memcpy(bytes.data() + sizeof(uint32_t), static_cast<const void*>(&settings), sizeof settings);
  return WriteFileAtomic(path, bytes);
}
