// The variable-star index: the nearest star to a pixel, the busy flag, and a reader thread while
// a load replaces the list.
#include "photometry/variable_star_index.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Checks one shared star list from three sides: the nearest-star search, the flag that admits a
// single load at a time, and reads that overlap a load. Each test builds its own index, and the
// helper sets only position and name, leaving the other fields zero. The threaded test relies on
// Clear and Append each being one step for a reader, so that Read hands over either no stars or
// all 50.
VARIABLE_STAR StarAt(double x, double y, const char* name) {
  VARIABLE_STAR star{};
  star.x = x;
  star.y = y;
  std::snprintf(star.name, sizeof star.name, "%s", name);
  return star;
}

TEST(VariableStarIndexTest, NearestStarWithinTenPixels) {
  CVariableStarIndex index;
  EXPECT_FALSE(index.FindStarNear(0, 0).has_value());
  index.Append({StarAt(100, 100, "A"), StarAt(106, 108, "B"), StarAt(94, 92, "C"), StarAt(300, 300, "D")});
  const struct {
    double x, y;
    const char* name;  // null: none
    double distance;
  } cases[] = {
      {100, 100, "A", 0},
      {103, 104, "A", 5},    // A and B are both 5 away: the first
      {109, 112, "B", 5},
      {310, 300, "D", 10},   // exactly 10 pixels
      {310.1, 300, nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto found = index.FindStarNear(c.x, c.y);
    // No star may come back here: D is 310.1 - 300 = 10.1 pixels away, just past the limit that
    // the case before still meets.
    if (c.name == nullptr) {
      EXPECT_FALSE(found.has_value()) << c.x;
      continue;
    }
    ASSERT_TRUE(found.has_value()) << c.x;
    EXPECT_STREQ(found->star.name, c.name) << c.x;
    EXPECT_NEAR(found->distance, c.distance, 1e-12) << c.x;
  }
}

TEST(VariableStarIndexTest, OneLoadAtATime) {
  CVariableStarIndex index;
  EXPECT_TRUE(index.TryBeginLoad());
  EXPECT_FALSE(index.TryBeginLoad());
  EXPECT_TRUE(index.IsBusy());
  index.EndLoad();
  EXPECT_TRUE(index.TryBeginLoad());
}

TEST(VariableStarIndexTest, AReaderDuringALoadSeesWholeLists) {
  CVariableStarIndex index;
  std::atomic<bool> done{false};
  std::thread load([&] {
    for (int round = 0; round < 200; ++round) {
      index.Clear();
      std::vector<VARIABLE_STAR> stars(50, StarAt(round, round, "S"));
      index.Append(stars);
    }
    done = true;
  });
  size_t reads = 0;
  while (!done) {
    index.Read([&](const std::vector<VARIABLE_STAR>& stars) {
      // All stars of a round share the round number as x, so a list mixed from two rounds would
      // show unequal values.
      for (const VARIABLE_STAR& star : stars) EXPECT_EQ(star.x, stars.front().x);
      EXPECT_TRUE(stars.empty() || stars.size() == 50u);
    });
    index.FindStarNear(10, 10);
    ++reads;
  }
  load.join();
  EXPECT_EQ(index.Count(), 50u);
  EXPECT_GT(reads, 0u);
}

}  // namespace
