// The split of a variable star's two magnitude columns.
#include "photometry/variable_star.h"

#include <gtest/gtest.h>

namespace {

TEST(VariableStarTest, ColumnsBelowSixAreAmplitudesAndZeroIsMissing) {
  struct Case {
    double max, min;
    double magMax, magMin, amplitude;
  };
  const Case cases[] = {
      {12.1, 0.8, 12.1, 12.9, 0.8},   // min is an amplitude
      {0.8, 12.1, 11.3, 12.1, 0.8},   // max is an amplitude
      {12.1, 13.4, 12.1, 13.4, 1.3},  // two magnitudes
      {0, 13.4, 0, 13.4, 0},          // no max
      {12.1, 0, 12.1, 0, 0},          // no min
  };
  for (const Case& c : cases) {
    const VariableStarMagnitudes m = SplitVariableStarMagnitudes(c.max, c.min);
    EXPECT_NEAR(m.magMax, c.magMax, 1e-12) << c.max << " " << c.min;
    EXPECT_NEAR(m.magMin, c.magMin, 1e-12) << c.max << " " << c.min;
    EXPECT_NEAR(m.amplitude, c.amplitude, 1e-12) << c.max << " " << c.min;
  }
}

}  // namespace
