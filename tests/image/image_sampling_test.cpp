// Random-sample image statistics and box scans, with scripted random draws.
#include "image/image_sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// Returns the values of `cycle` in turn, over and over, and counts the draws.
struct ScriptedRandom {
  explicit ScriptedRandom(std::vector<int> cycle) : state(std::make_shared<State>(State{std::move(cycle), 0})) {}
  RandomSource Source() const {
    auto s = state;
    return [s] { return s->cycle[s->draws++ % s->cycle.size()]; };
  }
  size_t Draws() const { return state->draws; }

  struct State {
    std::vector<int> cycle;
    size_t draws;
  };
  std::shared_ptr<State> state;
};

// Column draws 0, 1, ..., n-1 in turn with a row draw of 0 after each.
std::vector<int> EachColumnOnce(int n) {
  std::vector<int> cycle;
  for (int c = 0; c < n; ++c) cycle.insert(cycle.end(), {c, 0});
  return cycle;
}

TEST(ImageSampling, BackgroundMedianIgnoresEmptyValues) {
  const std::vector<uint16_t> zerosAndOnes{0, 1, 0, 1, 1, 0};
  double median = -1;
  SampleBackgroundMedian(zerosAndOnes.data(), 3, 2, &median, ScriptedRandom(EachColumnOnce(3)).Source());
  EXPECT_EQ(median, 0);

  // Of the 16384 draws only the first two find values of 2 or more: their average.
  const std::vector<uint16_t> row{5, 0, 9};
  int draw = 0;
  RandomSource firstTwo = [&draw] {
    const int n = draw++;
    return n == 0 ? 0 : n == 2 ? 2 : (n % 2 ? 0 : 1);
  };
  SampleBackgroundMedian(row.data(), 3, 1, &median, firstTwo);
  EXPECT_EQ(median, 7);
  EXPECT_EQ(draw, 2 * 16384);

  const std::vector<uint16_t> ramp{2, 3, 4, 5, 6, 7, 8, 9};
  SampleBackgroundMedian(ramp.data(), 8, 1, &median, ScriptedRandom(EachColumnOnce(8)).Source());
  EXPECT_EQ(median, 6) << "the upper middle value of 2..9";
}

TEST(ImageSampling, BackgroundMeanSigmaRetriesAndClips) {
  const std::vector<uint16_t> constant(16, 100);
  double mean = 0, sigma = 0;
  SampleBackgroundMeanSigma(constant.data(), 4, 4, &mean, &sigma, ScriptedRandom({1, 3, 2, 0}).Source());
  EXPECT_EQ(mean, 100);
  EXPECT_EQ(sigma, 1) << "an sd of 0 is reported as 1";

  const std::vector<uint16_t> zeros(4, 0);
  ScriptedRandom counter({0, 1, 1, 0});
  SampleBackgroundMeanSigma(zeros.data(), 2, 2, &mean, &sigma, counter.Source());
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(sigma, 1);
  EXPECT_EQ(counter.Draws(), 512u * 11 * 2) << "eleven positions per value, two draws each";

  // Ten draws land on 0 and 1, the eleventh on 50: every value is 50.
  const std::vector<uint16_t> row{0, 1, 50};
  std::vector<int> cycle;
  for (int i = 0; i < 10; ++i) cycle.insert(cycle.end(), {i % 2, 0});
  cycle.insert(cycle.end(), {2, 0});
  SampleBackgroundMeanSigma(row.data(), 3, 1, &mean, &sigma, ScriptedRandom(cycle).Source());
  EXPECT_EQ(mean, 50);

  // 16 pixels 10..24 and 5000, each drawn 32 times: Q1 = 14, Q3 = 22, so 5000 lies beyond the
  // upper fence 46; 10..24 remain with mean 17 and sd sqrt(32 × 280 / 479).
  std::vector<uint16_t> spread(16);
  std::iota(spread.begin(), spread.end() - 1, 10);
  spread.back() = 5000;
  SampleBackgroundMeanSigma(spread.data(), 16, 1, &mean, &sigma, ScriptedRandom(EachColumnOnce(16)).Source());
  EXPECT_DOUBLE_EQ(mean, 17);
  EXPECT_NEAR(sigma, std::sqrt(32.0 * 280 / 479), 1e-12);
}

TEST(ImageSampling, SinglePrecisionMeanSigmaOfImagesAndBoxes) {
  // 10..19 and 1000, each once: Q1 = 12 and Q3 = 18 (positions 2 and 8), fences -6 and 36.
  std::vector<uint16_t> row(11);
  std::iota(row.begin(), row.end() - 1, 10);
  row.back() = 1000;
  std::vector<float> buffer(11);
  double mean = 0, sigma = 0;
  SampleImageMeanSigma(row.data(), 11, 1, buffer.data(), 11, &mean, &sigma,
                       ScriptedRandom(EachColumnOnce(11)).Source());
  EXPECT_NEAR(mean, 14.5, 1e-5);
  EXPECT_NEAR(sigma, std::sqrt(82.5 / 9), 1e-5);

  const std::vector<uint16_t> flat(9, 40);
  SampleImageMeanSigma(flat.data(), 3, 3, buffer.data(), 5, &mean, &sigma, ScriptedRandom({4, 2}).Source());
  EXPECT_EQ(mean, 40);
  EXPECT_EQ(sigma, 1);

  // The box of radius 1 round (1, 0) of a 3 × 1 row: the same quartile rule over what fell inside.
  const std::vector<uint16_t> three{10, 20, 30};
  SampleBoxMeanSigma(three.data(), 3, 1, 1, 0, 1, buffer.data(), 6, &mean, &sigma,
                     ScriptedRandom({0, 1, 1, 1, 2, 1}).Source());
  EXPECT_NEAR(mean, 20, 1e-5);
  EXPECT_NEAR(sigma, std::sqrt(400.0 / 5), 1e-5);
  // Only two draws fall inside: fewer than three values give 0 and 0.
  SampleBoxMeanSigma(three.data(), 3, 1, 1, 0, 1, buffer.data(), 6, &mean, &sigma,
                     ScriptedRandom({0, 1, 1, 1, 2, 0, 2, 2, 0, 0, 1, 2}).Source());
  EXPECT_EQ(mean, 0);
  EXPECT_EQ(sigma, 0);
}

TEST(ImageSampling, PercentilesOfKeptValues) {
  std::vector<uint16_t> values(100);
  std::iota(values.begin(), values.end(), 1);  // 1..100; the 1 is not kept
  double atFraction = 0, median = 0, p75 = 0;
  ScriptedRandom once(EachColumnOnce(100));
  SampleImagePercentiles(values.data(), 100, 1, 100, &atFraction, &median, 0.1, &p75, once.Source());
  EXPECT_EQ(once.Draws(), 200u) << "n = 100 draws 100 positions";
  EXPECT_EQ(atFraction, 11);  // position 9 of 2..100
  EXPECT_EQ(median, 51);      // position 49
  EXPECT_EQ(p75, 76);         // position 74

  ScriptedRandom all(EachColumnOnce(100));
  SampleImagePercentiles(values.data(), 100, 1, 0, &atFraction, &median, 1.0, &p75, all.Source());
  EXPECT_EQ(all.Draws(), 2u * 262144) << "n = 0 draws the most";
  EXPECT_EQ(atFraction, 0) << "a position past the kept values leaves 0";
  EXPECT_EQ(median, 51);
}

TEST(ImageSampling, ExceedanceCountsPerLevel) {
  // Column 0 has level 1 (not sampled); column 1 level 100 with noise 10, so the thresholds are
  // 100 + 3k for k = 0..9. Frame 0 holds 130 there (every bin), frame 1 holds 112 (bins 0..4).
  const std::vector<uint16_t> level{1, 100};
  const std::vector<uint16_t> noise{0, 10};
  const std::vector<uint16_t> stack{0, 130, 0, 112};
  std::vector<int32_t> counts(10, -1);
  double sampled = 0;
  // Trials in turn: column 1 with frame 0, column 0, column 1 with frame 1.
  SampleExceedanceCounts(stack.data(), 2, 1, level.data(), noise.data(), 2, counts.data(), 10, &sampled,
                         ScriptedRandom({1, 0, 0, 0, 0, 1, 0, 1}).Source());
  // 262144 trials = 87381 rounds of three and one more first trial.
  EXPECT_EQ(sampled, 2 * 87381 + 1);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(counts[k], k < 5 ? 174763 : 87382) << k;
}

TEST(ImageSampling, BoxStatisticsFromDrawsInsideTheImage) {
  // Radius 1 round (1, 0) of a 3 × 1 row; of each four draws three land in the row (10, 20, 30)
  // and one above it.
  const std::vector<uint16_t> three{10, 20, 30};
  double q1 = 0, median = 0, q3 = 0, mean = 0, sd = 0;
  SampleBoxStats(three.data(), 3, 1, 1, 0, 1, &q1, &median, &q3, &mean, &sd,
                 ScriptedRandom({0, 1, 1, 1, 2, 1, 0, 0}).Source());
  EXPECT_EQ(q1, 10);
  EXPECT_EQ(median, 20);
  EXPECT_EQ(q3, 30);
  EXPECT_DOUBLE_EQ(mean, 20);
  EXPECT_NEAR(sd, std::sqrt(128.0 * 200 / 383), 1e-12);

  SampleBoxStats(three.data(), 3, 1, 50, 50, 2, &q1, &median, &q3, &mean, &sd, ScriptedRandom({0, 4}).Source());
  EXPECT_EQ(std::vector<double>({q1, median, q3, mean, sd}), std::vector<double>(5, 0.0));
}

TEST(ImageSampling, PeaksCountsAndPercentilesOfABox) {
  // 4 × 3 image, row-major.
  const std::vector<uint16_t> pixels{1, 9, 3, 9,  //
                                     9, 2, 4, 0,  //
                                     5, 6, 7, 8};
  int x = -1, y = -1;
  uint16_t v = 0;
  FindPeakInBox(pixels.data(), 4, 3, 1, 1, 1, &x, &y, &v);
  EXPECT_EQ(std::vector<int>({x, y, v}), std::vector<int>({0, 1, 9})) << "lower column wins among equals";
  FindPeakInBox(pixels.data(), 4, 3, 2, 0, 1, &x, &y, &v);
  EXPECT_EQ(std::vector<int>({x, y, v}), std::vector<int>({1, 0, 9}));
  FindSecondPeakInBox(pixels.data(), 4, 3, 1, 1, 1, &x, &y, &v);
  EXPECT_EQ(std::vector<int>({x, y, v}), std::vector<int>({0, 1, 9})) << "the earlier of two equal maxima";
  FindSecondPeakInBox(pixels.data(), 4, 3, 3, 2, 1, &x, &y, &v);
  EXPECT_EQ(std::vector<int>({x, y, v}), std::vector<int>({2, 2, 7}));

  const std::vector<uint16_t> zeros(12, 0);
  FindPeakInBox(zeros.data(), 4, 3, 2, 1, 1, &x, &y, &v);
  EXPECT_EQ(std::vector<int>({x, y, v}), std::vector<int>({2, 1, 0})) << "the centre and 0";

  EXPECT_EQ(CountPixelsAtLeastInBox(pixels.data(), 4, 3, 1, 1, 1, 6), 4);
  EXPECT_EQ(CountPixelsAtLeastInBox(pixels.data(), 4, 3, 1, 1, -1, 0), 0);
  EXPECT_EQ(CountPixelsAtLeastInBox(pixels.data(), 4, 3, 0, 0, 5, 0), 12);

  uint16_t low = 1, high = 1;
  BoxPercentiles(pixels.data(), 4, 3, 1, 1, 1, 0.1, 0.9, &low, &high);
  EXPECT_EQ(low, 1);   // position 0 of the 9 values
  EXPECT_EQ(high, 9);  // position 8
  BoxPercentiles(pixels.data(), 4, 3, 10, 10, 1, 0.1, 0.9, &low, &high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(uint16_t{0}, uint16_t{0}));
}

TEST(ImageSampling, StretchGain) {
  EXPECT_DOUBLE_EQ(StretchGain(0.5), 4);
  EXPECT_DOUBLE_EQ(StretchGain(1), 512);
  EXPECT_DOUBLE_EQ(StretchGain(0), 0);
}

// The track combination's background: 40 draws in the 7 x 7 box round (5, 7) of a 12 x 9 frame,
// some falling outside it, one on a far outlier. The mean and stdev are those of the drawn
// in-image values without the outlier, as Python's statistics module gives them.
TEST(ImageSampling, BackgroundStatsLeaveOutAFarOutlier) {
  const int width = 12, height = 9;
  std::vector<uint16_t> frame(static_cast<size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      frame[static_cast<size_t>(y * width + x)] = static_cast<uint16_t>(1000 + (x * 7 + y * 3) % 17 * 10);
    }
  }
  frame[static_cast<size_t>(5 * width + 2)] = 60000;
  // Column then row offsets (0..6 in the box of half-size 3); the first draw, (0, 1), hits the
  // outlier at (2, 5).
  std::vector<int> cycle;
  for (int k = 0; k < 40; ++k) {
    cycle.push_back((k * k + 3 * k) % 7);
    cycle.push_back((k * k / 3 + 5 * k + 1) % 7);
  }
  const int cx = 5, cy = 7, half = 3;
  std::vector<std::string> drawn;
  bool outlierDrawn = false;
  for (int k = 0; k < 40; ++k) {
    const int x = cx - half + cycle[static_cast<size_t>(2 * k)];
    const int y = cy - half + cycle[static_cast<size_t>(2 * k + 1)];
    if (x < 0 || x >= width || y < 0 || y >= height) continue;
    const uint16_t v = frame[static_cast<size_t>(y * width + x)];
    if (v == 60000) {
      outlierDrawn = true;
      continue;
    }
    drawn.push_back(std::to_string(v));
  }
  ASSERT_TRUE(outlierDrawn);
  ASSERT_LT(drawn.size(), 39u) << "some draws fall outside the frame";
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "image" / "mean_stdev.py", drawn);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> expected = testsupport::NumbersOf(r.out);
  ASSERT_EQ(expected.size(), 2u);
  std::vector<float> buffer(40);
  double mean = 0, sigma = 0;
  SampleBackgroundStats(frame.data(), width, height, buffer.data(), 40, half, cx, cy, &mean, &sigma,
                        ScriptedRandom(cycle).Source());
  EXPECT_NEAR(mean, expected[0], 1e-3);
  EXPECT_NEAR(sigma, expected[1], 1e-3);
}

}  // namespace
