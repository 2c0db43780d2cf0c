// libFuzzer target over the ICQ reference-list reader (code, tab, description): any text read;
// every entry has a code and a description within their lengths, no tab in either, and there are
// no more entries than valid lines counted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "comets/icq_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<ICQ_LIST_ENTRY> entries = ParseICQList(text);
  for (const ICQ_LIST_ENTRY& e : entries) {
    if (e.code.empty() || e.code.size() > 255 || e.description.empty() || e.description.size() > 2047) std::abort();
    if (e.code.find('\t') != std::string::npos || e.description.find('\t') != std::string::npos) std::abort();
  }
  const int valid = CountValidICQListLines(text);
  if (valid < 0 || static_cast<size_t>(valid) > entries.size()) std::abort();
  if (GetSelectedICQCode(entries, static_cast<int>(entries.size())) != kICQNoCode) std::abort();
  return 0;
}
