#include "compute/stack_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "compute/selection_network.h"
#include "compute/stack_chunk.h"
#include "compute/stack_row_ops.h"

namespace {

// One frame's scaled rows and corner pixels for a block.
struct FrameRows {
  std::vector<float> z0, z1;
  std::vector<uint16_t> p0;
  BilinearWeights w;
};

FrameRows RandomFrame(std::mt19937& rng) {
  std::uniform_real_distribution<float> z(-30.0f, 300.0f);
  std::uniform_real_distribution<float> weight(0.0f, 0.5f);
  FrameRows f{std::vector<float>(kStackChunk + 1), std::vector<float>(kStackChunk + 1),
              std::vector<uint16_t>(kStackChunk, 1000), {weight(rng), weight(rng), weight(rng), weight(rng)}};
  for (float& v : f.z0) v = z(rng);
  for (float& v : f.z1) v = z(rng);
  return f;
}

// How a frame's slot of the block is put: over the whole block, over part of it, or whole with a
// corner pixel of 1 (the store then says not all valid).
enum class Cover { kWhole, kPart, kLowCorner };

struct BlockResult {
  std::vector<uint16_t> median, counts;
};

BlockResult StackBlock(StackColumns& columns, const SelectionNetwork& network, int n, std::vector<FrameRows> frames,
                       const std::vector<Cover>& covers, bool lanes) {
  columns.Begin(n);
  for (size_t k = 0; k < frames.size(); ++k) {
    FrameRows& f = frames[k];
    ColumnSpan span{0, n};
    if (covers[k] == Cover::kPart) span = ColumnSpan{3, n - 5};
    if (covers[k] == Cover::kLowCorner) f.p0[static_cast<size_t>(n / 3)] = 1;
    const int slot = static_cast<int>(k);
    const int b = span.begin;
    const int len = span.end - span.begin;
    const auto store = [&](uint16_t* values) {
      return StoreSlotAboveSpreadScaled(values, len, f.z0.data() + b, f.z1.data() + b, f.p0.data() + b, f.w);
    };
    const auto fill = [&](const SlotRow& row) {
      FillSlotAboveSpreadScaled(row, span, f.z0.data() + b, f.z1.data() + b, f.p0.data() + b, f.w);
    };
    if (lanes) {
      columns.PutLanes(
          slot, span, store,
          [&](uint16_t* values) {
            return StoreSlotAboveSpreadScaledLanes(values, len, f.z0.data() + b, f.z1.data() + b, f.p0.data() + b,
                                                   f.w);
          },
          fill);
    } else {
      columns.Put(slot, span, store, fill);
    }
  }
  columns.Select(network);
  const uint16_t* median = columns.OrderedSlot(columns.Slots() / 2);
  const uint16_t* counts = columns.Counts();
  return BlockResult{std::vector<uint16_t>(median, median + n), std::vector<uint16_t>(counts, counts + n)};
}

// Slots stored in lane order select the same median and counts per pixel as slots in true order,
// also when a later slot of the block needs fillers and the block goes back to true order, and
// for blocks whose width is no multiple of the lane group (which stay in true order).
TEST(StackColumns, LaneOrderSelectsAsTrueOrder) {
  constexpr int kFrames = 7;
  std::mt19937 rng(11);
  std::vector<FrameRows> frames;
  for (int k = 0; k < kFrames; ++k) frames.push_back(RandomFrame(rng));
  const SelectionNetwork network(kFrames, {kFrames / 2});
  StackColumns plain(kFrames, StackColumns::Filler::kBalanced);
  StackColumns lanes(kFrames, StackColumns::Filler::kBalanced);
  const std::vector<Cover> whole(kFrames, Cover::kWhole);
  std::vector<std::vector<Cover>> coverings{whole};
  for (int at : {0, 3, kFrames - 1}) {
    for (Cover c : {Cover::kPart, Cover::kLowCorner}) {
      std::vector<Cover> covers = whole;
      covers[static_cast<size_t>(at)] = c;
      coverings.push_back(covers);
    }
  }
  for (int n : {16, 48, 1000, kStackChunk}) {
    for (size_t c = 0; c < coverings.size(); ++c) {
      SCOPED_TRACE(testing::Message() << "n " << n << " covering " << c);
      // The lane-order block runs after another block in lane order, so nothing carries over.
      StackBlock(lanes, network, n, frames, whole, true);
      const BlockResult want = StackBlock(plain, network, n, frames, coverings[c], false);
      const BlockResult got = StackBlock(lanes, network, n, frames, coverings[c], true);
      ASSERT_EQ(got.median, want.median);
      ASSERT_EQ(got.counts, want.counts);
    }
  }
}

}  // namespace
