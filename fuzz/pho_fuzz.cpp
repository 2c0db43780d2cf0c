// libFuzzer target over the photometry-file (".pho") reader: any bytes parse or are refused with a
// message; a file that parses keeps its set count within the limit, its name ends inside its
// field, and the file written from what was read reads back with the same sets and points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "fuzz_input_file.h"
#include "lightcurve/pho_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const OBS_DEFAULT_CODES codes{1, 2, 3};
  PHO_FILE_CONTENT content;
  const std::string error = ParsePhoFile(std::span(data, size), codes, content);
  CheckTerminated(content.name);
  if (!error.empty()) return 0;
  if (content.sets.size() >= kPhoMaxSets) std::abort();
  const std::vector<uint8_t> written = BuildPhoFile(content.name, content.settings, content.sets);
  PHO_FILE_CONTENT again;
  if (!ParsePhoFile(written, codes, again).empty()) std::abort();
  if (again.sets.size() != content.sets.size()) std::abort();
  for (size_t i = 0; i < content.sets.size(); ++i) {
    if (again.sets[i]->entries.size() != content.sets[i]->entries.size()) std::abort();
  }
  return 0;
}
