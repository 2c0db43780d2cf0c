// Writes the settings a demonstration run over the bundled sample needs into the application-data
// folder (NORVEX_APPDATA): the star-catalogue settings pointing at the sample's local Gaia EDR3
// tree, and an observatory profile for the report files.
// Usage: make_demo_settings CATALOG_FOLDER (normally samples/catalog/gaia_edr3 of the source tree).
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/app_data_paths.h"
#include "support/demo_settings.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_settings CATALOG_FOLDER\n");
    return 2;
  }
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(argv[1], ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    std::fprintf(stderr, "make_demo_settings: '%s' is not a folder\n", argv[1]);
    return 1;
  }
  std::string error;
  if (!testsupport::WriteDemoSettings(folder.string(), &error)) {
    std::fprintf(stderr, "make_demo_settings: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_demo_settings: settings written to %s\n", GetAppDataDir().c_str());
  return 0;
}
