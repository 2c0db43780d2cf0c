// libFuzzer target over the reader of plug-in key/value files (CPluginKVP::ParseText): whatever
// the text, the store written back reads again as the same store, and every getter answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plugin/plugin_kvp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPluginKVP store;
  store.ParseText(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string written = store.FormatText();
  CPluginKVP again;
  again.ParseText(written);
  if (again.FormatText() != written) std::abort();
  // The first pair's key, if any, through every getter.
  const size_t start = written.find("\n\n");
  if (start != std::string::npos && start + 2 < written.size()) {
    const std::string line = written.substr(start + 2, written.find('\n', start + 2) - start - 2);
    const std::string key = line.substr(0, line.find('='));
    store.GetString(key, "");
    store.GetInt(key, 0);
    store.GetDouble(key, 0);
    store.GetBool(key, false);
  }
  return 0;
}
