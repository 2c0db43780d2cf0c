// The colour ramp of heat maps.
#include <gtest/gtest.h>

#include "ui/interpolate_palette_color.h"

namespace {
// Black, blue, cyan, green, yellow, red, white (red in the low byte).
constexpr uint32_t kHeat[7] = {0xFF000000, 0xFFFF0000, 0xFFFFFF00, 0xFF00FF00,
                               0xFF00FFFF, 0xFF0000FF, 0xFFFFFFFF};

TEST(InterpolatePaletteColorTest, RampValues) {
  const struct {
    float value, low, high;
    uint32_t expected;
  } cases[] = {
      {0, 0, 10, 0xFF000000},   // first entry
      {-4, 0, 10, 0xFF000000},  // below low counts as low
      {5, 0, 10, 0xFF00FF00},   // exactly on the green entry
      {3, 0, 12, 0xFFFF7F00},   // half way from blue to cyan: green 127
      // At and above high the value is high - 1: 0.4 of the way from red to white, where the
      // single-precision fraction truncates 102 to 101.
      {9, 0, 10, 0xFF6565FF},
      {10, 0, 10, 0xFF6565FF},
      {15, 0, 10, 0xFF6565FF},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InterpolatePaletteColor(kHeat, 7, c.value, c.low, c.high), c.expected) << c.value << " of " << c.high;
}

TEST(InterpolatePaletteColorTest, DegenerateRampsGiveTheFirstEntry) {
  EXPECT_EQ(InterpolatePaletteColor(kHeat, 7, 3, 5, 5), 0xFF000000u);  // no span to divide by
  EXPECT_EQ(InterpolatePaletteColor(kHeat + 1, 1, 3, 0, 10), 0xFFFF0000u);
}
}  // namespace
