/*
 * Pins float-to-pixel conversion at its edges: fractions drop, negatives and NaN of either sign
 * give 0, and larger values stop at 65535.
 */
#include "compute/stack_chunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(StackChunk, ToPixelTruncatesAndSaturates) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    uint16_t pixel;
  };
  // Floats just below 65535 lie 1/256 apart, so 65534.99f stays under 65535 and truncates to
  // 65534.
  const Case cases[] = {
      {0.0f, 0},         {-0.0f, 0},        {-0.5f, 0},         {-70000.0f, 0},    {-inf, 0},
      {0.999f, 0},       {1.0f, 1},         {1234.99f, 1234},   {65534.99f, 65534}, {65535.0f, 65535},
      {65535.5f, 65535}, {1e9f, 65535},     {inf, 65535},       {std::nanf(""), 0}, {-std::nanf(""), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToPixel(c.value), c.pixel);
  }
}

}  // namespace
