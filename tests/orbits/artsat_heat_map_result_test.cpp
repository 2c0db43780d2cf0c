// Satellite heat-map answers added into a grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "image/ephemeris_result_file.h"
#include "satellites/artsat_heat_map_result.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

// A heat-map block whose cell k holds value(k).
template <class Value>
std::vector<uint8_t> HeatMapBlock(Value value, uint32_t version = 0x1FFFF) {
  // The version fills the first 4 bytes and each cell takes 2, so cell k starts at byte 4 + 2k.
  std::vector<uint8_t> block(4 + 2 * kHeatMapCells);
  WriteLE<uint32_t>(block.data(), version);
  for (size_t k = 0; k < kHeatMapCells; ++k) WriteLE<int16_t>(&block[4 + 2 * k], value(k));
  return block;
}

// Writes four header words, the last being the largest block size, then each block behind its own
// length. A negative largest takes the size of the first block, so the list must not be empty.
void WriteHeatMapFile(const std::vector<std::vector<uint8_t>>& blocks, int64_t largest = -1) {
  ByteWriter w;
  w.Write<uint32_t>(0x1FFFF);
  w.Write<uint32_t>(700);
  w.Write<uint32_t>(static_cast<uint32_t>(blocks.size()));
  w.Write<uint32_t>(largest >= 0 ? static_cast<uint32_t>(largest) : static_cast<uint32_t>(blocks[0].size()));
  for (const auto& b : blocks) {
    w.Write<uint32_t>(static_cast<uint32_t>(b.size()));
    w.WriteBytes(b.data(), b.size());
  }
  const std::string path = GetOnlineFindOrbResultPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const auto& bytes = w.Bytes();
  testsupport::WriteBinaryFile(path, std::string(bytes.begin(), bytes.end()));
}

TEST(ArtSatHeatMap, BlocksAddIntoUnmaskedCells) {
  testsupport::ScopedAppData appData;
  WriteHeatMapFile({HeatMapBlock([](size_t k) { return static_cast<int16_t>(k % 7); }),
                    HeatMapBlock([](size_t) { return int16_t{2}; })});
  std::vector<int16_t> grid(kHeatMapCells, 10);
  grid[5] = kHeatMapMasked;
  grid[kHeatMapCells - 1] = kHeatMapMasked;
  grid[100] = 32767;  // wraps
  ASSERT_TRUE(LoadArtSatHeatMap(&grid));
  // Each cell starts at 10 and gains k % 7 from the first block and 2 from the second: cell 0
  // gives 12, cell 6 gives 18. Masked cells keep -1.
  EXPECT_EQ(grid[0], 12);
  EXPECT_EQ(grid[6], 18);
  EXPECT_EQ(grid[5], -1);
  EXPECT_EQ(grid[kHeatMapCells - 1], -1);
  // 32767 + 2 + 2 is 32771, which wraps to -32765 in 16 bits.
  EXPECT_EQ(grid[100], static_cast<int16_t>(-32768 + 100 % 7 + 1));
  // A cell at the start of a later layer shows that the addition goes beyond the first one.
  EXPECT_EQ(grid[5 * kHeatMapLayerCells], 10 + static_cast<int16_t>((5 * kHeatMapLayerCells) % 7) + 2);
}

TEST(ArtSatHeatMap, FaultyAnswersLeaveTheGridUnchanged) {
  testsupport::ScopedAppData appData;
  const auto ones = [](size_t) { return int16_t{1}; };
  const std::vector<uint8_t> good = HeatMapBlock(ones);
  // Lacks the last cell. The lengths in the file match the cut block, so the block's own size has
  // to give it away.
  const std::vector<uint8_t> shortBlock(good.begin(), good.end() - 2);
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> blocks;
  };
  const Case cases[] = {
      {"second block of another version", {good, HeatMapBlock(ones, 0x1FFFE)}},
      {"block shorter than its layers", {shortBlock}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHeatMapFile(c.blocks);
    std::vector<int16_t> grid(kHeatMapCells, 3);
    EXPECT_FALSE(LoadArtSatHeatMap(&grid));
    // The first block of the first case is good, yet nothing of it may be added: one applied block
    // would turn the 3s into 4s.
    EXPECT_EQ(grid, std::vector<int16_t>(kHeatMapCells, 3));
  }
  // The file is valid this time, so the refusal comes from the grid's size.
  WriteHeatMapFile({good});
  std::vector<int16_t> wrongSize(10, 0);
  EXPECT_FALSE(LoadArtSatHeatMap(&wrongSize));
}

}  // namespace
