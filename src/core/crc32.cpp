// Table-driven CRC-32 and CRC-32C.
#include "core/crc32.h"

#include <array>

namespace {

using CrcTable = std::array<uint32_t, 256>;

// The byte table of a reflected CRC with this polynomial.
constexpr CrcTable MakeCrcTable(uint32_t polynomial) {
  CrcTable table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    // Eight shifts push the index out at the low end, with the polynomial mixed in for each 1 that
    // leaves. Entry 128 reaches 1 after seven shifts, so it ends as the polynomial itself.
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? polynomial ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// Both tables are computed at compile time, so they are ready before any static initialiser runs.
constexpr CrcTable kCrcTable = MakeCrcTable(0xEDB88320u);
constexpr CrcTable kCrc32CTable = MakeCrcTable(0x82F63B78u);

uint32_t ReflectedCrc(const CrcTable& table, const unsigned char* data, size_t len) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < len; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  // With len 0 the loop reads nothing and the two complements cancel to 0.
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace

uint32_t Crc32(const unsigned char* data, size_t len) { return ReflectedCrc(kCrcTable, data, len); }

uint32_t Crc32C(const unsigned char* data, size_t len) { return ReflectedCrc(kCrc32CTable, data, len); }
