// The record layouts of the 1-degree CMC15, APASS and ATLAS tiles: one table of field offsets,
// sizes and the fixed per-field values the tree adds to what it stores (modulo 2^16 or 2^32).
// The reader and the tile writer both work from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum LocalTileField {
  kTileB, kTileV, kTileR, kTileI, kTileSloanG, kTileSloanR, kTileSloanI, kTileSloanZ, kTileRa, kTileDec,
  kTileFieldCount
};

struct LOCAL_TILE_FIELD {
  int offset = -1;   // -1: the layout has no such field
  int size = 0;      // 2 (u16 millimagnitudes) or 4 (u32 RA, i32 Dec)
  uint32_t added = 0;
};

struct LOCAL_TILE_LAYOUT {
  int recordSize = 0;
  double angleUnit = 0;  // degrees per stored RA or Dec step
  LOCAL_TILE_FIELD field[kTileFieldCount];
};

const LOCAL_TILE_LAYOUT& CMC15TileLayout();
const LOCAL_TILE_LAYOUT& APASSTileLayout();
const LOCAL_TILE_LAYOUT& ATLASTileLayout();

// One record with the added values removed: magnitudes in millimagnitudes, RA as the unsigned
// stored steps, Dec as the signed ones; absent fields 0.
struct LOCAL_TILE_RECORD {
  int64_t value[kTileFieldCount] = {};
};

// Reads a whole tile (file size / record size records); false when it cannot be opened.
bool ReadLocalTile(const std::string& path, const LOCAL_TILE_LAYOUT& layout, std::vector<LOCAL_TILE_RECORD>* records);
// Writes records in the layout, through a temporary file.
bool WriteLocalTile(const std::string& path, const LOCAL_TILE_LAYOUT& layout,
                    const std::vector<LOCAL_TILE_RECORD>& records);
