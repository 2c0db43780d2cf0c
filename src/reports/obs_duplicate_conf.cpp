// The duplicate finder's tolerance file.
#include "reports/obs_duplicate_conf.h"

#include <cstdint>
#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"

// Keeps the two search tolerances in one 16-byte file. Loading and saving use the same path and
// the same fixed layout, little-endian doubles at offsets 0 and 8, so both must change together.
std::string ObsDuplicateConfPath() { return GetAppDataDir() + "/" + kObsDuplicateConfFileName; }

void LoadObsDuplicateConf(OBS_DUPLICATE_CONF& conf) {
  std::string bytes;
  // The size is tested before any read, so the offsets below stay inside the bytes and conf
  // changes in both fields or in neither.
  if (!ReadTextFile(ObsDuplicateConfPath(), bytes) || bytes.size() != sizeof(OBS_DUPLICATE_CONF)) return;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  conf.maxTimeDifference = ReadLE<double>(data);
  conf.maxDistance = ReadLE<double>(data + 8);
}

bool SaveObsDuplicateConf(const OBS_DUPLICATE_CONF& conf) {
  uint8_t bytes[sizeof(OBS_DUPLICATE_CONF)];
  WriteLE(bytes, conf.maxTimeDifference);
  WriteLE(bytes + 8, conf.maxDistance);
  return WriteFileAtomic(ObsDuplicateConfPath(), std::span<const uint8_t>(bytes, sizeof bytes));
}
