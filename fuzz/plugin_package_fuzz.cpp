// libFuzzer target over the unpacking of plug-in packages (ExtractZip): whatever the archive, only
// the package's own folder may appear in the destination, and only when the unpacking succeeded;
// no staging folder is left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/status_log.h"
#include "fuzz_input_file.h"
#include "platform/main_thread.h"
#include "plugin/plugin_package.h"

namespace fs = std::filesystem;

namespace {

// Drops the unpacker's status lines, which would otherwise fill the fuzzer's output.
class QuietSink : public StatusSink {
 public:
  void AddStatusLine(const std::string&, bool) override {}
  void ClearStatus() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::MarkMainThread();
  static QuietSink sink;
  InstallStatusSink(&sink);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& zip = FuzzInputFile("package.zip", data, size);
  static const std::string destination = FuzzScratchPath("plugins");
  std::error_code ec;
  fs::remove_all(destination, ec);
  if (!fs::create_directory(destination, ec)) std::abort();
  const bool installed = ExtractZip(zip, destination, "pf");
  for (const fs::directory_entry& entry : fs::directory_iterator(destination)) {
    if (!installed || entry.path().filename() != "pf" || !entry.is_directory() || entry.is_symlink()) std::abort();
  }
  fs::remove_all(destination, ec);
  return 0;
}
