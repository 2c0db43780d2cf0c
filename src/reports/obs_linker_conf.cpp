// The linker window's settings file.
#include "reports/obs_linker_conf.h"

#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/little_endian.h"

// Keeps the worker count and link time-out in a 12-byte file of three little-endian words, version
// first. Loading and saving must agree on these offsets.
std::string ObsLinkerConfPath() { return GetAppDataDir() + "/" + kObsLinkerConfFileName; }

void LoadObsLinkerConf(OBS_LINKER_CONF& conf) {
  std::string bytes;
  if (!ReadTextFile(ObsLinkerConfPath(), bytes) || bytes.size() != sizeof(OBS_LINKER_CONF)) return;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // Size and version are both checked before the first assignment, so conf is never half loaded.
  if (ReadLE<uint32_t>(data) != kObsLinkerConfVersion) return;
  conf.workers = ReadLE<int32_t>(data + 4);
  conf.linkTimeout = ReadLE<int32_t>(data + 8);
}

bool SaveObsLinkerConf(const OBS_LINKER_CONF& conf) {
  uint8_t bytes[sizeof(OBS_LINKER_CONF)];
  // The constant is written rather than conf.version, so the file passes the load check whatever
  // conf holds.
  WriteLE(bytes, kObsLinkerConfVersion);
  WriteLE(bytes + 4, conf.workers);
  WriteLE(bytes + 8, conf.linkTimeout);
  return WriteFileAtomic(ObsLinkerConfPath(), std::span<const uint8_t>(bytes, sizeof bytes));
}
