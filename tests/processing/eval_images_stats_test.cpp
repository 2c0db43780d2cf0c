// The statistics of the image evaluation: the limiting-magnitude fit against numpy and a worked
// example, the clean-peak test, the inner/outer rule, a region's match and the summary.
#include "processing/eval_images_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// Each pair is (SNR, magnitude). SNRs of e, e squared and e cubed have natural logs 1, 2 and 3, so
// the three points lie exactly on the line and the tolerance covers rounding alone.
TEST(EvalImagesStats, LimitingMagnitudeFollowsTheLeastSquaresLine) {
  // m = 16 - ln(SNR) exactly: at SNR 10 the line gives 16 - ln 10.
  const std::vector<std::pair<double, double>> line = {{std::exp(1.0), 15}, {std::exp(2.0), 14}, {std::exp(3.0), 13}};
  EXPECT_NEAR(EvalLimitingMagnitude(line, 10), 16 - std::log(10.0), 1e-12);
  // A target below 1e-5 is read as 10.
  EXPECT_NEAR(EvalLimitingMagnitude(line, 0), 16 - std::log(10.0), 1e-12);
  // The two checks above both expect the value at SNR 10, so only this one shows that the target
  // passed in is used.
  EXPECT_NEAR(EvalLimitingMagnitude(line, 5), 16 - std::log(5.0), 1e-12);
  // All SNRs equal: no slope, the mean magnitude.
  EXPECT_NEAR(EvalLimitingMagnitude({{20, 12}, {20, 14}}, 10), 13, 1e-12);
  // No pairs at all gives exactly 0 instead of a division by the count.
  EXPECT_EQ(EvalLimitingMagnitude({}, 10), 0);
}

TEST(EvalImagesStats, LimitingMagnitudeAgreesWithNumpy) {
  // The fixed seed repeats the engine's sequence, though the distributions may turn it into other
  // values under another standard library. That does no harm, as the reference is computed from
  // the same pairs.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> snr(2, 400);
  std::normal_distribution<double> scatter(0, 0.2);
  std::vector<std::pair<double, double>> pairs;
  // The script takes the target first, then SNR and magnitude in turn. This target must stay equal
  // to the 7.5 passed to EvalLimitingMagnitude below.
  std::vector<std::string> args = {"7.5"};
  for (int i = 0; i < 40; ++i) {
    const double s = snr(rng);
    const double m = 17.2 - 1.08 * std::log(s) + scatter(rng);
    pairs.emplace_back(s, m);
    char a[40], b[40];
    // 17 significant digits bring a double back unchanged from its text, so both sides fit the
    // same numbers.
    std::snprintf(a, sizeof a, "%.17g", s);
    std::snprintf(b, sizeof b, "%.17g", m);
    args.push_back(a);
    args.push_back(b);
  }
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "processing" / "limiting_mag_reference.py", args);
  // Stops the test here on a failed run, before std::stod could throw on output that holds no
  // number.
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  EXPECT_NEAR(EvalLimitingMagnitude(pairs, 7.5), std::stod(r.out), 1e-9);
}

// The borders are 15 percent of each side, and halves round up: 29.5 becomes 30 and is inner,
// 170.5 becomes 171 and is outer. Plain truncation would swap both answers.
TEST(EvalImagesStats, RegionRuleAtTheBorders) {
  // 200 x 100: bx = 30, by = 15; inner for 30 <= xr <= 170 and 15 <= yr <= 85.
  const struct {
    double x, y;
    bool outer;
  } cases[] = {
      {29.0, 50, true},    // xr = bx - 1
      {29.5, 50, false},   // rounds to bx
      {30.0, 50, false},
      {170.0, 50, false},  // xr = width - bx
      {170.5, 50, true},   // rounds to width - bx + 1
      {100, 14.4, true},   // yr = by - 1
      {100, 15.0, false},
      {100, 85.0, false},
      {100, 85.5, true},
      {-0.6, 50, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsEvalOuterRegion(c.x, c.y, 200, 100), c.outer) << c.x << ", " << c.y;
}

// A row-major 16-bit test image with a flat background of 100. The pointer from data() is valid
// only while the object lives.
class CleanPeakImage {
 public:
  CleanPeakImage(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h), 100) {}
  // A cone peaking at (x, y): 1000 - 100 x Chebyshev distance, never below 100.
  void Cone(int x, int y) {
    for (int j = 0; j < h_; ++j) {
      for (int i = 0; i < w_; ++i) {
        const int d = std::max(std::abs(i - x), std::abs(j - y));
        // The maximum is taken as int before the cast. At distance 12 the cone would be -200,
        // which as uint16_t would wrap to 65336. The background is reached at distance 9.
        Set(i, j, static_cast<uint16_t>(std::max(100, 1000 - 100 * d)));
      }
    }
  }
  // Coordinates are not checked, so the caller must keep them inside the image.
  void Set(int x, int y, uint16_t v) { pixels_[static_cast<size_t>(y * w_ + x)] = v; }
  const uint16_t* data() const { return pixels_.data(); }

 private:
  int w_, h_;
  std::vector<uint16_t> pixels_;
};

// With a margin of 20, x may run from 20 to 43 and y from 20 to 39. Around the peak of 1000 the
// cone holds 900 at distance 1 and 800 at distance 2, so setting a distance 2 pixel to 900 makes
// an equal pair, and 950 makes a falling one.
TEST(EvalImagesStats, CleanPeakNeedsMarginColumnAndRisingPairs) {
  constexpr int kW = 64, kH = 60;
  const struct {
    const char* name;
    int x, y;
    int setX, setY;  // a pixel changed after the cone, or -1
    uint16_t value;
    bool clean;
  } cases[] = {
      {"centre", 32, 30, -1, -1, 0, true},
      {"x = 20", 20, 30, -1, -1, 0, true},
      {"x = 19", 19, 30, -1, -1, 0, false},
      {"x = w - 21", kW - 21, 30, -1, -1, 0, true},
      {"x = w - 20", kW - 20, 30, -1, -1, 0, false},
      {"y = 20", 32, 20, -1, -1, 0, true},
      {"y = 19", 32, 19, -1, -1, 0, false},
      {"y = h - 21", 32, kH - 21, -1, -1, 0, true},
      {"y = h - 20", 32, kH - 20, -1, -1, 0, false},
      {"brighter pixel 8 rows below", 32, 30, 32, 38, 1001, false},
      {"brighter pixel 9 rows below", 32, 30, 32, 39, 1001, true},
      {"equal pair to the right", 32, 30, 34, 30, 900, false},
      {"equal pair on a diagonal", 32, 30, 30, 32, 900, false},
      {"outer pixel above inner", 32, 30, 32, 28, 950, false},
  };
  for (const auto& c : cases) {
    CleanPeakImage image(kW, kH);
    image.Cone(c.x, c.y);
    // This must follow Cone, which rewrites every pixel and would erase the change.
    if (c.setX >= 0) image.Set(c.setX, c.setY, c.value);
    EXPECT_EQ(IsCleanPeak(image.data(), kW, kH, c.x, c.y), c.clean) << c.name;
  }
}

TEST(EvalImagesStats, RegionMatchAgainstTheFirstImage) {
  EVAL_REGION_STATS first;
  first.shiftList = {0.5, 0.7, 0.6, 0.9};
  // A null reference marks the first image, whose match is 100 by definition.
  ComputeEvalRegionStats(&first, nullptr, 10);
  EXPECT_EQ(first.n, 4);
  EXPECT_EQ(first.match, 100);
  EXPECT_DOUBLE_EQ(first.medianShift, 0.7);  // position int(4 x 0.5) of the sorted list

  EVAL_REGION_STATS later;
  later.shiftList = {1.0, 2.0, 3.0};
  // Three shifts against the first image's four: 100 x 3 / 4 = 75.
  ComputeEvalRegionStats(&later, &first, 10);
  EXPECT_DOUBLE_EQ(later.match, 75);

  EVAL_REGION_STATS none;
  // The reference has no entries, so the match is 0 rather than a division by zero. The 75 from
  // the previous call must be overwritten.
  ComputeEvalRegionStats(&later, &none, 10);
  EXPECT_EQ(later.match, 0);
}

TEST(EvalImagesStats, SummaryTakesMediansAndLeavesTheFirstImageShiftOut) {
  std::vector<EVAL_IMAGE_RESULT> results(3);
  const double fwhm[] = {3.0, 2.0, 4.0}, shift[] = {0.4, 1.0, 2.0}, match[] = {100, 80, 60};
  const int n[] = {10, 8, 7}, over[] = {0, 1, 2};
  for (int j = 0; j < 3; ++j) {
    EVAL_REGION_STATS& t = results[static_cast<size_t>(j)].total;
    t.medianFwhm = fwhm[j];
    t.medianShift = shift[j];
    t.match = match[j];
    t.n = n[j];
    t.overLimitCount = over[j];
  }
  EVAL_IMAGE_RESULT summary;
  // With the first image's values included, the median shift would be 1.0 and the match 80, not
  // 1.5 and 70. The other medians do include it: n is the middle of 10, 8 and 7.
  BuildEvalSummary(results, &summary);
  EXPECT_EQ(summary.imageIndex, kEvalResultSummary);
  EXPECT_EQ(summary.total.shiftList, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(summary.total.matchList, (std::vector<double>{80, 60}));
  EXPECT_DOUBLE_EQ(summary.total.medianFwhm, 3.0);
  EXPECT_DOUBLE_EQ(summary.total.medianShift, 1.5);  // two values: their average
  EXPECT_DOUBLE_EQ(summary.total.match, 70);
  EXPECT_EQ(summary.total.n, 8);
  EXPECT_EQ(summary.total.overLimitCount, 1);

  // One image: empty shift and match lists, match 100.
  BuildEvalSummary({results[0]}, &summary);
  // The summary is reused, so these checks also show that the two entries left in each list by the
  // previous call are gone.
  EXPECT_TRUE(summary.total.shiftList.empty());
  EXPECT_TRUE(summary.total.matchList.empty());
  EXPECT_EQ(summary.total.match, 100);
  EXPECT_EQ(summary.total.n, 10);
}

// Each bracket lists total, inner and outer in that order. Fields not set here must print as zero,
// so the test also relies on the defaults of a new result.
TEST(EvalImagesStats, ResultLineAndLabels) {
  EVAL_IMAGE_RESULT r;
  r.total.n = 12;
  r.inner.n = 5;
  r.outer.n = 7;
  r.total.medianShift = 0.4567;
  r.outer.overLimitCount = 2;
  r.total.medianFwhm = 2.826;
  r.total.medianSnr = 55.56;
  r.total.limitingMag = 17.126;
  EXPECT_EQ(FormatEvalResultLine(EvalResultLabel(0), r),
            "Image [001]: N=[12/5/7] res=[0.457/0.000/0.000](0/0/2) fwhm=[2.83/0.00/0.00] snr=[55.6/0.0/0.0] "
            "mag=[17.13/0.00/0.00]");
  // Image indexes count from 0 and labels from 1, padded to three digits; the two special indexes
  // get fixed names instead.
  EXPECT_EQ(EvalResultLabel(11), "Image [012]");
  EXPECT_EQ(EvalResultLabel(kEvalResultMedianStack), "[StackedImg]");
  EXPECT_EQ(EvalResultLabel(kEvalResultSummary), "[--Median--]");
}

}  // namespace
