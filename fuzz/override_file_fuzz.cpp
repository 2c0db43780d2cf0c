// libFuzzer target over the override-file reader (CConfig) with keys of each kind an override file
// holds: a refused file leaves every entry as it was, and no text exceeds the longest allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "automation/config.h"
#include "core/status_log.h"
#include "fuzz_input_file.h"
#include "platform/main_thread.h"

namespace {

// Drops the reader's status lines, which would otherwise fill the fuzzer's output.
class QuietSink : public StatusSink {
 public:
  void AddStatusLine(const std::string&, bool) override {}
  void ClearStatus() override {}
};

bool SameEntries(const std::vector<CONFIG_ENTRY>& a, const std::vector<CONFIG_ENTRY>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].set != b[i].set || a[i].name != b[i].name || a[i].value != b[i].value) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::MarkMainThread();
  static QuietSink sink;
  InstallStatusSink(&sink);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("override", data, size);
  CConfig config;
  config.AddBoolKey("RUN_TRACKER", true, true);
  config.AddBoolKey("TRACKER_TYPE_FAST", false, false);
  config.AddIntKey("SENSITIVITY_LEVEL", false, 5);
  config.AddDoubleKey("SPEED_START", false, 0.5);
  config.AddKey("PLTSVR_REF_IMAGE", false, "CURRENT_VALUE");
  config.AddDeprecatedKey("PLTSVR_ENABLE_2ND_ATTEMPT");
  const std::vector<CONFIG_ENTRY> before = config.Entries();

  if (!config.LoadConfig(path) && !SameEntries(before, config.Entries())) std::abort();
  for (const CONFIG_ENTRY& entry : config.Entries()) {
    if (entry.value.size() > kConfigTextMax) std::abort();
  }
  bool flag = false;
  int number = 0;
  double real = 0;
  config.ReadBool("RUN_TRACKER", flag);
  config.ReadBool("TRACKER_TYPE_FAST", flag);
  config.ReadInt("SENSITIVITY_LEVEL", number);
  config.ReadDouble("SPEED_START", real);
  config.GetValue("PLTSVR_REF_IMAGE");
  return 0;
}
