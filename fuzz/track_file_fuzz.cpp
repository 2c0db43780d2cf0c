// libFuzzer target over the track-file reader: any bytes either load or fail with an error text;
// the image names of a file that loads are safe to join to a folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "tracking/track_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TrackFile file;
  std::string error;
  if (!file.LoadFromBytes(std::span<const uint8_t>(data, size), error, -1)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // Every name that loaded must be safe to join to a folder.
  for (const std::string& name : file.GetFileNames()) {
    if (!IsSafeTrackFileName(name)) std::abort();
  }
  return 0;
}
