/*
 * Converts 1-degree tiles between their packed bytes and records of plain integers, driven by a
 * table for each catalogue. A table gives the place, width and added value of each field, and the
 * same table serves reading and writing, so a change to it alters both directions at once. Reading
 * subtracts the added value and writing adds it, both modulo the field width. Angles stay in
 * stored steps here; the table's angleUnit is for the code that turns them into degrees.
 */
#include "astrometry/local_tile_layout.h"

#include <fstream>
#include <iterator>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/little_endian.h"

namespace {

// A field not listed keeps offset -1, which makes the reader leave its value at 0 and the writer
// skip it.
LOCAL_TILE_LAYOUT MakeTileLayout(int recordSize, double angleUnit,
                                 std::initializer_list<std::pair<LocalTileField, LOCAL_TILE_FIELD>> fields) {
  LOCAL_TILE_LAYOUT layout;
  layout.recordSize = recordSize;
  layout.angleUnit = angleUnit;
  for (const auto& [which, field] : fields) layout.field[which] = field;
  return layout;
}

}  // namespace

const LOCAL_TILE_LAYOUT& CMC15TileLayout() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Each entry is offset, size, added value; the entries must not overlap and must end within the
  // 18 bytes.
  static const LOCAL_TILE_LAYOUT layout = MakeTileLayout(18, 1e-7, {
      {kTileB, {0, 2, 0x2b6d}},
      {kTileV, {2, 2, 0x71c3}},
      {kTileRa, {4, 4, 0x3e8f1a27u}},
      {kTileR, {8, 2, 0x0d59}},
      {kTileI, {10, 2, 0x5a0e}},
      {kTileDec, {12, 4, 0x69b2c4d1u}},
      {kTileSloanR, {16, 2, 0x4f37}},
  });
  return layout;
}

const LOCAL_TILE_LAYOUT& APASSTileLayout() {
  // The angle step is ten times coarser than in the other two layouts: a Dec of 12345678 steps is
  // 12.345678 degrees here and would be 1.2345678 degrees at 1e-7.
  static const LOCAL_TILE_LAYOUT layout = MakeTileLayout(22, 1e-6, {
      {kTileR, {0, 2, 0x1c4b}},
      {kTileV, {2, 2, 0x6e25}},
      {kTileDec, {4, 4, 0x27d9e13au}},
      {kTileB, {8, 2, 0x3a91}},
      {kTileSloanI, {10, 2, 0x58f2}},
      {kTileI, {12, 2, 0x0b7e}},
      {kTileSloanG, {14, 2, 0x7d04}},
      {kTileRa, {16, 4, 0x5c60b84fu}},
      {kTileSloanR, {20, 2, 0x44a9}},
  });
  return layout;
}

const LOCAL_TILE_LAYOUT& ATLASTileLayout() {
  static const LOCAL_TILE_LAYOUT layout = MakeTileLayout(16, 1e-7, {
      {kTileSloanZ, {0, 2, 0x63d1}},
      {kTileDec, {2, 4, 0x1f5a8e63u}},
      {kTileSloanI, {6, 2, 0x2e48}},
      {kTileSloanG, {8, 2, 0x51bf}},
      {kTileRa, {10, 4, 0x4a07d29cu}},
      {kTileSloanR, {14, 2, 0x3895}},
  });
  return layout;
}

bool ReadLocalTile(const std::string& path, const LOCAL_TILE_LAYOUT& layout, std::vector<LOCAL_TILE_RECORD>* records) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  records->clear();
  const size_t size = static_cast<size_t>(layout.recordSize);
  // Stops before an incomplete last record, which keeps the field reads below inside the buffer.
  // The record size must be positive, or the loop would not advance.
  for (size_t at = 0; at + size <= bytes.size(); at += size) {
    LOCAL_TILE_RECORD record;
    for (int f = 0; f < kTileFieldCount; ++f) {
      const LOCAL_TILE_FIELD& field = layout.field[f];
      if (field.offset < 0) continue;
      const uint8_t* p = bytes.data() + at + static_cast<size_t>(field.offset);
      if (field.size == 2) {
        record.value[f] = static_cast<uint16_t>(ReadLE<uint16_t>(p) - static_cast<uint16_t>(field.added));
      } else if (f == kTileDec) {
        // Dec alone is read as signed. A Dec of -1 is stored in a CMC15 tile as 0x69b2c4d0;
        // subtracting 0x69b2c4d1 gives 0xffffffff, which the cast turns back into -1.
        record.value[f] = static_cast<int32_t>(ReadLE<uint32_t>(p) - field.added);
      } else {
        record.value[f] = static_cast<uint32_t>(ReadLE<uint32_t>(p) - field.added);
      }
    }
    records->push_back(record);
  }
  return true;
}

bool WriteLocalTile(const std::string& path, const LOCAL_TILE_LAYOUT& layout,
                    const std::vector<LOCAL_TILE_RECORD>& records) {
  std::vector<uint8_t> bytes(records.size() * static_cast<size_t>(layout.recordSize), 0);
  for (size_t n = 0; n < records.size(); ++n) {
    uint8_t* record = bytes.data() + n * static_cast<size_t>(layout.recordSize);
    for (int f = 0; f < kTileFieldCount; ++f) {
      const LOCAL_TILE_FIELD& field = layout.field[f];
      if (field.offset < 0) continue;
      // The conversion keeps the low 32 bits, so a negative Dec becomes its two's complement and
      // the sum may wrap. For 2-byte fields the low half is stored, which the reader's 16-bit
      // subtraction reverses.
      const uint32_t stored = static_cast<uint32_t>(records[n].value[f]) + field.added;
      if (field.size == 2) {
        WriteLE<uint16_t>(record + field.offset, static_cast<uint16_t>(stored));
      } else {
        WriteLE<uint32_t>(record + field.offset, stored);
      }
    }
  }
  return WriteFileAtomic(path, std::span<const uint8_t>(bytes));
}
