/*
 * Builds a device identifier by hashing two texts, the machine's serial and the application-data
 * folder, each between two copies of a fixed affix, and printing both CRC-32 values side by side.
 * A change to either text alters its own half only.
 */
#include "core/device_id.h"

#include <cstdio>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/crc32.h"
#include "platform/machine.h"

namespace {

// Never change: identifiers already issued depend on it.
constexpr const char* kAffix = "NVXQ";

uint32_t Crc32Text(const std::string& text) {
  return Crc32(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

}  // namespace

std::string FormatDeviceId(const std::string& serial, const std::string& folder) {
  const std::string affix = kAffix;
  // Two times eight digits and the terminator.
  char out[17];
  std::snprintf(out, sizeof out, "%08X%08X", static_cast<unsigned>(Crc32Text(affix + serial + affix)),
                static_cast<unsigned>(Crc32Text(affix + folder + affix)));
  return out;
}

bool GetDeviceId(char* out) {
  const std::string id = FormatDeviceId(platform::MachineIdentifier(), GetAppDataDir());
  // The extra byte copies the terminator, so out must hold 17 bytes.
  std::memcpy(out, id.c_str(), id.size() + 1);
  return true;
}
