// The rotational-gradient filter: its bilinear sample and ray stretch, the lifted difference, and
// the whole filter over a comet-like image against scipy.
#include "processing/larson_sekanina.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/main_thread.h"
#include "processing/larson_sekanina_host.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

// Dumps the elements in memory order, with no header, so the reader has to know the type and count
// beforehand. The stream is a temporary: it is flushed and closed at the end of the statement,
// before a script is started on the file.
template <class T>
void WriteRaw(const std::filesystem::path& path, const std::vector<T>& values) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(T)));
}

// The vector starts out zeroed, so a missing or short file leaves the remaining elements at 0
// instead of failing here. Callers therefore check the script's result before they rely on the
// values.
template <class T>
std::vector<T> ReadRaw(const std::filesystem::path& path, size_t count) {
  std::vector<T> values(count);
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(count * sizeof(T)));
  return values;
}

std::filesystem::path ReferenceScript() { return testsupport::FixtureDir() / "processing" / "larson_sekanina_reference.py"; }

// A round coma of 64 x 56 pixels about (30, 27) with a jet towards 35 degrees from +x (y up).
constexpr int kComaW = 64, kComaH = 56, kComaCx = 30, kComaCy = 27;
// At the centre itself along is 0, so no jet is added and the value is 300 + 9000 = 9300. The sum
// stays below 300 + 9000 + 2500 = 11800, which fits 16 bits; the cast drops the fraction.
std::vector<uint16_t> ComaWithJet() {
  std::vector<uint16_t> image(kComaW * kComaH);
  const double jet = 35 * std::numbers::pi / 180;
  for (int y = 0; y < kComaH; ++y) {
    for (int x = 0; x < kComaW; ++x) {
      // Rows count downwards, so dy is negated to make angles run counterclockwise with y up: row
      // 17 gives dy = 10. The jet at 35 degrees thus points towards smaller row numbers.
      const double dx = x - kComaCx, dy = kComaCy - y;
      const double r = std::hypot(dx, dy);
      // The offset turned into the jet's own axes: along is the distance in the jet's direction,
      // across the distance to either side of its line.
      const double along = dx * std::cos(jet) + dy * std::sin(jet);
      const double across = -dx * std::sin(jet) + dy * std::cos(jet);
      double value = 300 + 9000 * std::exp(-r * r / (2 * 9.0 * 9.0));
      // Without the test on along, the Gaussian across the line would also light up the opposite
      // side of the coma. The jet is 1.5 pixels wide (sigma) and fades by a factor e every 20
      // pixels.
      if (along > 0) value += 2500 * std::exp(-across * across / (2 * 1.5 * 1.5)) * std::exp(-along / 20);
      image[y * kComaW + x] = static_cast<uint16_t>(value);
    }
  }
  return image;
}

// The viewer of the filter: a fixed image and view centre, the image harness's pass for the turns.
class FixedViewer : public LarsonSekaninaHost {
 public:
  FixedViewer(std::vector<uint16_t> pixels, int width, int height)
      : harness_(width, height), pixels_(std::move(pixels)), width_(width), height_(height) {}
  bool CopyViewerImage(LarsonSekaninaSource& out) override {
    // A closed viewer returns before it touches out, which is how the tests reach the refusal
    // path.
    if (!open) return false;
    out.pixels = pixels_;
    out.width = width_;
    out.height = height_;
    out.centreX = viewCentreX;
    out.centreY = viewCentreY;
    return true;
  }
  // The harness keeps ownership; the pointer is good for as long as this viewer exists.
  CImgData* RotationImage() override { return &harness_.image(); }
  void ShowFilteredImage(const uint16_t* pixels) override {
    // Copies the pixels, so a test can inspect them after the filter has returned. Exactly width_
    // * height_ values are read from the pointer.
    shown.assign(pixels, pixels + static_cast<size_t>(width_) * height_);
    ++showCount;
  }

  bool open = true;
  int viewCentreX = 0, viewCentreY = 0;
  std::vector<uint16_t> shown;
  int showCount = 0;

 private:
  testsupport::ImageHarness harness_;
  std::vector<uint16_t> pixels_;
  int width_, height_;
};

class LarsonSekaninaTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  // The reference filter over the coma for a mode ("two" or "one").
  std::vector<uint16_t> Reference(const std::vector<uint16_t>& image, double degrees, double radial, const char* mode) {
    // The size passed to the script is always kComaW x kComaH, so image must have those
    // dimensions. The file names are fixed, and a second call in the same test overwrites the
    // first call's files.
    WriteRaw(dir_ / "coma.raw", image);
    const auto result = testsupport::RunPythonScript(
        ReferenceScript(), {"filter", (dir_ / "coma.raw").string(), std::to_string(kComaW), std::to_string(kComaH),
                            std::to_string(kComaCx), std::to_string(kComaCy), std::to_string(degrees),
                            std::to_string(radial), mode,
                            (dir_ / "expected.raw").string()});
    // ASSERT_ macros need a function returning void, so a failing script is only recorded here and
    // the test continues with whatever ReadRaw returns.
    EXPECT_TRUE(result.Succeeded()) << result.err;
    return ReadRaw<uint16_t>(dir_ / "expected.raw", image.size());
  }
  // Pixels whose turned positions stay well inside the image for both signs.
  static bool AwayFromEdges(int x, int y) { return std::hypot(x - kComaCx, y - kComaCy) < kComaCy - 3; }

  // GoogleTest builds a new fixture object for each test, so these members are not shared between
  // tests.
  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(LarsonSekaninaTest, BilinearSampleMatchesScipyInsideAndIsZeroOnTheLastRowAndColumn) {
  constexpr int w = 7, h = 5;
  std::vector<uint16_t> image(w * h);
  // Values run from 17 to 60016: they fit 16 bits, neighbours differ widely, and no pixel is 0. A
  // sample of 0 therefore cannot be mistaken for image content.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint16_t>((i * 7919) % 60000 + 17);
  // Flat x, y pairs, seven points in all. The point 5.999, 3.999 lies just short of the last
  // column (6) and last row (4), where sampling still has to interpolate.
  const std::vector<double> inside = {0, 0, 0.25, 0.75, 3.5, 2.125, 5.999, 3.999, 1, 3, 4.6, 0.01, 2.0, 1.5};
  WriteRaw(dir_ / "image.raw", image);
  WriteRaw(dir_ / "points.raw", inside);
  const auto result = testsupport::RunPythonScript(
      ReferenceScript(), {"sample", (dir_ / "image.raw").string(), std::to_string(w), std::to_string(h),
                          (dir_ / "points.raw").string(), (dir_ / "values.raw").string()});
  ASSERT_TRUE(result.Succeeded()) << result.err;
  const auto expected = ReadRaw<double>(dir_ / "values.raw", inside.size() / 2);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(SampleBilinear16(image.data(), w, h, inside[2 * i], inside[2 * i + 1]), expected[i], 1e-9)
        << inside[2 * i] << ", " << inside[2 * i + 1];
  }
  // The last column and row, and points off the image, sample as 0.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {6, 2}, {6.5, 1}, {2, 4}, {3.5, 4.2}, {6, 4}, {-0.01, 2}, {2, -0.5}, {1e12, 1}, {-1e12, -1e12}}) {
    // A coordinate such as 1e12 does not fit a 32-bit int, so the range has to be settled before
    // the coordinate becomes an index.
    EXPECT_EQ(SampleBilinear16(image.data(), w, h, x, y), 0) << x << ", " << y;
  }
}

TEST_F(LarsonSekaninaTest, RadialShiftOfAPlaneIsExact) {
  constexpr int w = 21, h = 17;
  // The centre lies between pixels, so r below is never 0 for a whole x and y and the division is
  // defined. Bilinear interpolation reproduces a plane without error, which allows a closed-form
  // expectation.
  constexpr double a = 1200, b = 37, cx = 9.5, cy = 7.25;
  std::vector<uint16_t> plane(w * h), out(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) plane[y * w + x] = static_cast<uint16_t>(a + b * x);
  for (const double shift : {2.5, -1.75}) {
    RadialShiftImage(plane.data(), out.data(), w, h, cx, cy, shift);
    int checked = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const double r = std::hypot(x - cx, y - cy);
        // A positive shift reads from further out. For shift 2.5 the pixel (11, 7) has r = 1.521
        // and samples at about (13.466, 6.589), so it becomes round(1200 + 37 * 13.466) = 1698
        // instead of its own 1607.
        const double sx = x + shift * (x - cx) / r, sy = y + shift * (y - cy) / r;
        // The upper bounds are strict because the last column and row sample as 0, the same rule
        // that the bilinear test checks.
        const bool inside = sx >= 0 && sy >= 0 && sx < w - 1 && sy < h - 1;
        const double expected = inside ? std::round(a + b * sx) : 0;
        ASSERT_EQ(out[y * w + x], expected) << shift << " at " << x << ", " << y;
        checked += inside;
      }
    }
    // More than 178 of the 357 pixels must have sampled the plane, so an output of mostly zeros
    // cannot satisfy the test.
    EXPECT_GT(checked, w * h / 2);
  }
  // The centre pixel itself is copied.
  RadialShiftImage(plane.data(), out.data(), w, h, 4, 3, 5);
  // At the centre r is 0 and there is no direction to shift in. The pixel keeps 1200 + 37 * 4 =
  // 1348 although the shift is 5.
  EXPECT_EQ(out[3 * w + 4], plane[3 * w + 4]);
}

TEST_F(LarsonSekaninaTest, TheOffsetIsTheFifthPercentileOfElevenOrMoreNegativesLessOneHundred) {
  struct Case {
    const char* name;
    std::vector<uint16_t> s, m, n;
    bool twoSided;
    std::vector<uint16_t> expected;
  };
  const std::vector<uint16_t> hundreds(12, 100);
  const Case cases[] = {
      // Ten negatives: no offset, the differences held at 0.
      {"ten negatives", hundreds, {110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 90, 100}, hundreds, false,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0}},
      // Twelve: position 0 of the ascending list, -120, less 100 lifts everything by 220.
      {"twelve negatives", hundreds, {110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220}, hundreds, false,
       {210, 200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100}},
      // Pixels whose turned copies are dark (below 2) are left out of the count but still written.
      {"dark copies left out", hundreds, {110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220},
       {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 1, 0}, false, std::vector<uint16_t>(12, 0)},
      // Two-sided: 2S - (M + N), 65535 above 65534.
      {"two-sided", {40000, 100, 100}, {2, 50, 150}, {2, 60, 150}, true, {65535, 90, 0}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> out(c.s.size());
    // Each case is passed as an image one row high. One-sided output is S - M less the offset; N
    // then matters only through the dark test. Two-sided, the middle pixel gives 200 - (50 + 60) =
    // 90 and the last one -100, held at 0.
    CombineLarsonSekanina(c.s.data(), c.m.data(), c.n.data(), static_cast<int>(c.s.size()), 1, c.twoSided, out.data());
    EXPECT_EQ(out, c.expected) << c.name;
  }
  // Twenty-one negatives -1 .. -21: position floor(1.05) = 1 of the ascending list is -20.
  std::vector<uint16_t> s(21, 1000), m(21), n(21, 1000), out(21);
  for (int i = 0; i < 21; ++i) m[i] = static_cast<uint16_t>(1001 + i);
  // The return value is the offset itself, -20 - 100 = -120, which is subtracted from each
  // difference. The lowest one, -21, therefore ends at 99.
  EXPECT_EQ(CombineLarsonSekanina(s.data(), m.data(), n.data(), 21, 1, false, out.data()), -120);
  EXPECT_EQ(out[20], 99);
}

TEST_F(LarsonSekaninaTest, TwoSidedFilterOfAComaWithAJetMatchesScipy) {
  const auto coma = ComaWithJet();
  const auto expected = Reference(coma, 12, 0, "two");
  FixedViewer viewer(coma, kComaW, kComaH);
  // Note the argument order: the filter takes the radial shift before the rotation, while
  // Reference takes the degrees first.
  ASSERT_TRUE(LarsonSekaninaFilter(viewer, "mode-ls", false, kComaCx, kComaCy, 0, 12));
  ASSERT_EQ(viewer.showCount, 1);
  int compared = 0, jetPixels = 0;
  for (int y = 0; y < kComaH; ++y) {
    for (int x = 0; x < kComaW; ++x) {
      // The circle has a radius of 24 and the nearest edge, the top row, is 27 from the centre, so
      // a turned position keeps about 3 pixels of margin.
      if (!AwayFromEdges(x, y)) continue;
      ASSERT_NEAR(viewer.shown[y * kComaW + x], expected[y * kComaW + x], 2) << x << ", " << y;
      ++compared;
      // Pixel (2, 27) lies 28 to the left of the centre, away from the jet, and serves as the
      // background level. The count looks at the reference, so it shows that the scene really has
      // a jet to compare.
      jetPixels += expected[y * kComaW + x] > expected[kComaCy * kComaW + 2] + 500;
    }
  }
  // A circle of radius 24 covers about 1810 pixels; the bound guards against a mask that skips
  // nearly everything.
  EXPECT_GT(compared, 1500);
  EXPECT_GT(jetPixels, 10) << "the jet stands out of the round coma";
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(LarsonSekaninaTest, OnlyTheExactModeTextIsTwoSidedAndTheViewCentreCanReplaceTheGivenOne) {
  const auto coma = ComaWithJet();
  const auto oneSided = Reference(coma, -9, 0, "one");
  struct Case {
    const char* mode;
    bool autoCentre;
    int cx, cy;
  };
  // The first text differs from "mode-ls" only in case. The second case passes a wrong centre, (3,
  // 4), which must give way to the view centre for the result to match the same reference.
  for (const Case& c : {Case{"MODE-LS", false, kComaCx, kComaCy}, Case{"none", true, 3, 4}}) {
    FixedViewer viewer(coma, kComaW, kComaH);
    viewer.viewCentreX = kComaCx;
    viewer.viewCentreY = kComaCy;
    ASSERT_TRUE(LarsonSekaninaFilter(viewer, c.mode, c.autoCentre, c.cx, c.cy, 0, -9)) << c.mode;
    for (int y = 0; y < kComaH; ++y) {
      for (int x = 0; x < kComaW; ++x) {
        if (!AwayFromEdges(x, y)) continue;
        ASSERT_NEAR(viewer.shown[y * kComaW + x], oneSided[y * kComaW + x], 2) << c.mode << " " << x << ", " << y;
      }
    }
  }
}

TEST_F(LarsonSekaninaTest, NoViewerOrNoRotationIsRefusedWithItsAlert) {
  struct Case {
    bool open;
    double rotation;
    const char* alert;
  };
  for (const Case& c : {Case{false, 10, "Image Viewer must be open"}, Case{true, 0, "Rotational Shift must be non-zero"}}) {
    FixedViewer viewer(ComaWithJet(), kComaW, kComaH);
    viewer.open = c.open;
    // alerts_ collects over both cases, so the count is taken relative to the value before the
    // call.
    const size_t before = alerts_.Count();
    // Each case breaks one condition only: the closed viewer gets a valid rotation of 10, and the
    // zero rotation comes with a radial shift of 1, which does not make up for it.
    EXPECT_FALSE(LarsonSekaninaFilter(viewer, "mode-ls", false, kComaCx, kComaCy, 1, c.rotation));
    ASSERT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
    EXPECT_EQ(alerts_.Alerts().back().request.text, c.alert);
    EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical);
    EXPECT_EQ(viewer.showCount, 0);
  }
}

TEST_F(LarsonSekaninaTest, ARadialShiftStretchesEachCopyByItsOwnSignBeforeItTurns) {
  // One-sided, so only the forward copy (stretched outwards, turned forwards) counts: a swapped
  // sign shows.
  const auto coma = ComaWithJet();
  const auto expected = Reference(coma, 7, 1.5, "one");
  FixedViewer viewer(coma, kComaW, kComaH);
  ASSERT_TRUE(LarsonSekaninaFilter(viewer, "one-sided", false, kComaCx, kComaCy, 1.5, 7));
  for (int y = 0; y < kComaH; ++y) {
    for (int x = 0; x < kComaW; ++x) {
      // The stretch of 1.5 moves a sample at most to radius 25.5, still short of the 27 to the top
      // row.
      if (!AwayFromEdges(x, y)) continue;
      ASSERT_NEAR(viewer.shown[y * kComaW + x], expected[y * kComaW + x], 2) << x << ", " << y;
    }
  }
}

TEST_F(LarsonSekaninaTest, ACentreOutsideTheImageIsAccepted) {
  // The rays then start outside; every sample stays inside the image or reads 0.
  for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{{-40, 500}, {kComaW + 3, -7}}) {
    FixedViewer viewer(ComaWithJet(), kComaW, kComaH);
    EXPECT_TRUE(LarsonSekaninaFilter(viewer, "mode-ls", false, cx, cy, 2.5, 3)) << cx << ", " << cy;
    // shown stays empty until ShowFilteredImage runs, so a size of 3584 proves that a result was
    // delivered. The pixel values are not compared here.
    EXPECT_EQ(viewer.shown.size(), static_cast<size_t>(kComaW * kComaH));
  }
}

}  // namespace
