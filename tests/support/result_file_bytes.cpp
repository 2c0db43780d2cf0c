// Result files built byte by byte.
#include "support/result_file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/little_endian.h"
#include "image/ephemeris_result_file.h"
#include "support/file_bytes.h"

namespace orbittest {

// Writes four 32-bit words, then each block after its own size. Blocks of 10 and 30 bytes give a
// count of 2, a longest of 30 and 16 + 14 + 34 = 64 bytes. A count or largest of 0 or more is
// written as given, even if it disagrees with the blocks.
Bytes ResultFileBytes(uint32_t kind, const std::vector<Bytes>& blocks, int64_t largest, int64_t blockCount) {
  ByteWriter w;
  w.Write<uint32_t>(0x1FFFF);
  w.Write<uint32_t>(kind);
  w.Write<uint32_t>(blockCount >= 0 ? static_cast<uint32_t>(blockCount) : static_cast<uint32_t>(blocks.size()));
  size_t longest = 0;
  for (const auto& b : blocks) longest = std::max(longest, b.size());
  w.Write<uint32_t>(largest >= 0 ? static_cast<uint32_t>(largest) : static_cast<uint32_t>(longest));
  for (const auto& b : blocks) {
    w.Write<uint32_t>(static_cast<uint32_t>(b.size()));
    w.WriteBytes(b.data(), b.size());
  }
  return w.Take();
}

Bytes OrbitFitBlockOf(FINDORB_ORBIT orbit, FINDORB_ORBIT_STATS stats, const std::vector<FINDORB_ONLINE_RESIDUAL>& rows) {
  // stats is a copy, so the caller's record keeps its own count.
  stats.obs_count = static_cast<int32_t>(rows.size());
  ByteWriter w;
  w.Write<uint32_t>(0x1FFFF);
  w.Write<int32_t>(400);
  w.WriteBytes(&orbit, sizeof(orbit));
  w.WriteBytes(&stats, sizeof(stats));
  for (const auto& r : rows) w.WriteBytes(&r, sizeof(r));
  return w.Take();
}

void WriteResultFile(const Bytes& bytes) {
  const std::string path = GetOnlineFindOrbResultPath();
  // The folder must exist before the file can be opened for writing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  testsupport::WriteBinaryFile(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace orbittest
