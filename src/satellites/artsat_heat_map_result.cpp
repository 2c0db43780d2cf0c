// Reading a satellite heat map from the result file.
#include "satellites/artsat_heat_map_result.h"

#include <span>

#include "core/little_endian.h"
#include "image/ephemeris_result_file.h"
#include "orbits/findorb_result_file.h"

// Each block is added into a private copy of the grid, and the copy replaces the caller's grid
// after the last block has passed its checks. A block that fails part-way therefore leaves no
// half-added layers behind.
bool LoadArtSatHeatMap(const std::string& path, std::vector<int16_t>* grid) {
  if (grid->size() != kHeatMapCells) return false;
  FindOrbResultReader reader;
  if (!reader.Open(path, 100, 999)) return false;
  std::vector<int16_t> sum;  // the grid's copy, made once the first block has passed its checks
  for (uint32_t b = 0; b < reader.BlockCount(); ++b) {
    std::span<const uint8_t> block;
    if (!reader.NextBlock(&block)) return false;
    if (block.size() < 4 + kHeatMapCells * sizeof(int16_t)) return false;
    if (ReadLE<uint32_t>(block.data()) != kFindOrbResultVersion) return false;
    if (sum.empty()) sum = *grid;
    const uint8_t* cells = block.data() + 4;
    for (size_t k = 0; k < kHeatMapCells; ++k) {
      if (sum[k] == kHeatMapMasked) continue;
      // Unsigned arithmetic gives the 16-bit wrap without signed overflow: 32767 plus 1 becomes
      // 0x8000, which is stored as -32768.
      const auto added = static_cast<uint16_t>(static_cast<uint16_t>(sum[k]) + ReadLE<uint16_t>(cells + 2 * k));
      sum[k] = static_cast<int16_t>(added);
    }
  }
  *grid = std::move(sum);
  return true;
}

bool LoadArtSatHeatMap(std::vector<int16_t>* grid) { return LoadArtSatHeatMap(GetOnlineFindOrbResultPath(), grid); }
