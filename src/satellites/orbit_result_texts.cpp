// Reading the TLE texts of an orbit-fit result file.
#include "satellites/orbit_result_texts.h"

#include <cstdint>
#include <span>

#include "core/file_utils.h"
#include "core/little_endian.h"

namespace {

// Reads a header of four 32-bit values, each checked before the next is read, then joins the
// length-prefixed text blocks that follow. A bad header gives no result, while a bad first block
// gives an empty text.
constexpr uint32_t kResultVersion = 0x1FFFF;
constexpr uint32_t kTLETextResult = 103;
constexpr uint32_t kMaxBlocks = 9999;
constexpr uint32_t kMaxBlockBytes = 104857600;

}  // namespace

std::optional<std::string> ReadOrbitResultTexts(const std::string& path) {
  std::string bytes;
  if (!ReadTextFile(path, bytes)) return std::nullopt;
  ByteReader reader({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  uint32_t version = 0, type = 0, count = 0, largest = 0;
  if (!reader.Read(version) || version != kResultVersion) return std::nullopt;
  if (!reader.Read(type) || type != kTLETextResult) return std::nullopt;
  if (!reader.Read(count) || count < 1 || count > kMaxBlocks) return std::nullopt;
  if (!reader.Read(largest) || largest < 1 || largest > kMaxBlockBytes) return std::nullopt;
  std::string text;
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t length = 0;
    // The length is checked against the remaining bytes before the copy, so a truncated file
    // cannot make it run past the end.
    if (!reader.Read(length) || length > largest || length > reader.Remaining()) break;
    const std::size_t at = reader.Position();
    text.append(bytes, at, length);
    // The append reads from bytes directly, so the reader has to be moved past the block to reach
    // the next length.
    reader.Skip(length);
  }
  return text;
}
