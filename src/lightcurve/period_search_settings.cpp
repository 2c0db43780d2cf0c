// Reading and writing "period_search_settings.dat".
#include "lightcurve/period_search_settings.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"

namespace {

constexpr size_t kFirstLayoutSize = offsetof(SETTINGS_PERIOD_SEARCH, ampThreshold);

}  // namespace

void LoadPeriodSearchSettings(const std::string& path, int processorCount, SETTINGS_PERIOD_SEARCH* settings) {
  *settings = SETTINGS_PERIOD_SEARCH{};
  std::string bytes;
  ReadTextFile(path, bytes);  // a missing file reads as empty: the defaults stay
  ByteReader reader(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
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
  // A unit without a conversion would turn the range into zeros.
  if (settings->timeUnit < 0 || settings->timeUnit > 5) settings->timeUnit = SETTINGS_PERIOD_SEARCH{}.timeUnit;
}

bool SavePeriodSearchSettings(const std::string& path, const SETTINGS_PERIOD_SEARCH& settings) {
  std::vector<uint8_t> bytes(sizeof(uint32_t) + sizeof settings);
  WriteLE<uint32_t>(bytes.data(), kPeriodSearchSettingsVersion);
  std::memcpy(bytes.data() + sizeof(uint32_t), static_cast<const void*>(&settings), sizeof settings);
  return WriteFileAtomic(path, bytes);
}
