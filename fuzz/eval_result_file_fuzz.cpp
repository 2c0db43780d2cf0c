// libFuzzer target over the threshold-evaluation result file: any bytes either parse or are
// refused; a set that parses is written and read back to the same rows and runs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "tracking/eval_result_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EvalResultSet set;
  if (ParseEvalResultFile(std::span<const uint8_t>(data, size), set) != EvalResultFileStatus::kOk) {
    if (!set.rows.empty()) std::abort();
    return 0;
  }
  const std::vector<uint8_t> written = SerializeEvalResultFile(set);
  EvalResultSet reread;
  if (ParseEvalResultFile(written, reread) != EvalResultFileStatus::kOk) std::abort();
  if (reread.rows.size() != set.rows.size()) std::abort();
  for (size_t k = 0; k < set.rows.size(); ++k) {
    const auto& a = set.rows[k].runs;
    const auto& b = reread.rows[k].runs;
    if (a.size() != b.size() || (!a.empty() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) != 0)) {
      std::abort();
    }
  }
  return 0;
}
