// libFuzzer target over a settings-file reader with an older layout (the output-folder settings):
// a refused file leaves the record zero, a read one has its folder text terminated.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/settings_img_dir.h"
#include "fuzz_input_file.h"

namespace {

bool IsZero(const SETTINGS_IMG_DIR& settings) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&settings);
  for (size_t i = 0; i < sizeof settings; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// The application-data folder is this process's own scratch folder, removed with its file at exit.
struct AppDataScratch {
  FuzzScratchFile dir{FuzzScratchPath("appdata")};
  FuzzScratchFile file{dir.path + "/" + kImgDirSettingsFile};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const AppDataScratch scratch;
  mkdir(scratch.dir.path.c_str(), 0700);
  setenv("NORVEX_APPDATA", scratch.dir.path.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = std::string(std::getenv("NORVEX_APPDATA")) + "/" + kImgDirSettingsFile;
  WriteFuzzInput(path, data, size);
  static SETTINGS_IMG_DIR settings;
  if (!ReadImgDirSettings(&settings)) {
    if (!IsZero(settings)) std::abort();
    return 0;
  }
  CheckTerminated(settings.customDir);
  MakeOutputPathFor(settings, "/data/night1", "_c", 1);
  return 0;
}
