/*
 * Builds ephemeris test data from the inside out: records become blocks, and finished blocks
 * become a file. Integers are written byte by byte, lowest first, while doubles are copied in the
 * machine's own order.
 */
#include "support/ephemeris_bytes.h"

#include <cstring>
#include <utility>

namespace ephemerisbytes {

namespace {

void PutDouble(std::vector<uint8_t>& bytes, size_t at, double value) {
  uint8_t b[8];
  std::memcpy(b, &value, 8);  // the test machines are little-endian, as the files are
  std::memcpy(bytes.data() + at, b, 8);
}

}  // namespace

// For example, 0x1FFFF is appended as FF FF 01 00.
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> BlockBytes(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  AppendU32(bytes, 0x1FFFF);
  AppendU32(bytes, static_cast<uint32_t>(records.size()));
  for (const Record& r : records) {
    const size_t at = bytes.size();
    // The whole record is filled first and the known fields are then written over it. Offsets
    // count from the record's start: the first record begins at byte 8, after the two header
    // words, so its ra lies at byte 176.
    bytes.resize(at + 376, 0xA5);
    const std::pair<size_t, double> fields[] = {
        {168, r.ra},     {176, r.dec},   {184, r.mag},       {192, r.rate},    {200, r.angle},
        {208, r.delta},  {216, r.r},     {224, r.phase},     {232, r.pabLon},  {240, r.pabLat},
        {248, r.psAng},  {256, r.psAMV}, {264, r.elevation}, {272, r.azimuth}, {280, r.sunAlt},
        {288, r.sunAz},  {296, r.moonAlt}, {304, r.moonAz},  {312, r.jd},
    };
    for (const auto& [offset, value] : fields) PutDouble(bytes, at + offset, value);
  }
  return bytes;
}

// The header words are written as given, not derived from `blocks`, so a test can compose a file
// whose header disagrees with its content.
std::vector<uint8_t> FileBytes(uint32_t type, uint32_t blockCount, uint32_t largest,
                               const std::vector<std::vector<uint8_t>>& blocks) {
  std::vector<uint8_t> bytes;
  AppendU32(bytes, 0x1FFFF);
  AppendU32(bytes, type);
  AppendU32(bytes, blockCount);
  AppendU32(bytes, largest);
  for (const auto& block : blocks) {
    AppendU32(bytes, static_cast<uint32_t>(block.size()));
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  return bytes;
}

}  // namespace ephemerisbytes
