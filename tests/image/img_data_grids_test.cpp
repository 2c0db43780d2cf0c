// The plate-solution grids of an image (sky grid, coordinate grids, the grid samplers), the 10th
// percentile of a box, the times of parts of a frame table and the photometric zero point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "compute/img_frame_entry.h"
#include "image/frame_range_times.h"
#include "image/grid_sampling.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "support/image_harness.h"
#include "support/star_field.h"

namespace {

// A TAN solution of `scale` arcsec per pixel, north up, east left, (ra, dec) at FITS pixel
// (crpix1, crpix2).
WCS_SOLUTION GridTestWcs(double ra, double dec, double crpix1, double crpix2, double scale) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRVAL1 = ra;
  w.CRVAL2 = dec;
  w.CRPIX1 = crpix1;
  w.CRPIX2 = crpix2;
  w.CD1_1 = -scale / 3600.0;
  w.CD2_2 = scale / 3600.0;
  WcsInvertCD(&w);
  return w;
}

void Solve(CImgData& image, int width, int height, const WCS_SOLUTION& wcs) {
  image.SetSize(width, height);
  image.CopyWCS(wcs);
  image.SetWCSValid(true);
}

TEST(SkyGrid, NodeCountsOfTheImageSize) {
  const struct {
    int width, height, gw, gh;
  } cases[] = {{1000, 800, 201, 161}, {1001, 804, 201, 161}, {4, 9, 1, 2}};
  for (const auto& c : cases) {
    CImgData image;
    Solve(image, c.width, c.height, GridTestWcs(10, 20, c.width / 2.0, c.height / 2.0, 1.5));
    ASSERT_TRUE(image.BuildSkyGrid());
    int gw = 0, gh = 0;
    image.GetSkyGridSize(&gw, &gh);
    EXPECT_EQ(gw, c.gw) << c.width << " x " << c.height;
    EXPECT_EQ(gh, c.gh) << c.width << " x " << c.height;
  }
}

TEST(SkyGrid, NodesHoldTheirPixelsSkyPositionInFixedPoint) {
  CImgData image;
  // The reference point at FITS pixel (11, 1), pixel index (10, 0): node (2, 0). RA grows to the
  // left, so nodes 0 and 1 lie past RA 0.
  Solve(image, 100, 80, GridTestWcs(359.9999, -30, 11, 1, 2.0));
  ASSERT_TRUE(image.BuildSkyGrid());
  int gw = 0, gh = 0;
  image.GetSkyGridSize(&gw, &gh);
  EXPECT_EQ(image.GetSkyGridRa()[2], 3599999000u);
  EXPECT_GT(image.GetSkyGridRa()[2], static_cast<uint32_t>(std::numeric_limits<int32_t>::max()));
  EXPECT_EQ(image.GetSkyGridDec()[2], 700000000u);
  EXPECT_LT(image.GetSkyGridRa()[0], 1000000u) << "20 arcsec east of RA 359.9999";
  // Node (3, 2) is pixel (15, 10), FITS (16, 11).
  const auto sky = WcsPixelToSky(*image.GetWCS(), 16, 11);
  const size_t node = 2 * static_cast<size_t>(gw) + 3;
  const double ra = std::fmod(sky[0] + 360.0, 360.0);
  EXPECT_EQ(image.GetSkyGridRa()[node], static_cast<uint32_t>(ra * 1e7 + 0.5));
  EXPECT_EQ(image.GetSkyGridDec()[node], static_cast<uint32_t>(sky[1] * 1e7 + 1e9 + 0.5));
}

TEST(SkyGrid, InterpolatesAcrossRaZeroAndFailsWithoutGrid) {
  CImgData image;
  double ra = 1, dec = 1;
  EXPECT_FALSE(image.SkyAtGridPoint(3, 3, &ra, &dec));
  EXPECT_EQ(ra, 0);
  EXPECT_EQ(dec, 0);
  Solve(image, 100, 80, GridTestWcs(359.9999, 10, 6, 1, 2.0));
  EXPECT_FALSE(image.ReloadWCS()) << "no header to read a solution from";
  Solve(image, 100, 80, GridTestWcs(359.9999, 10, 6, 1, 2.0));
  ASSERT_TRUE(image.BuildSkyGrid());
  // Between node 0 (just past RA 0) and node 1 (RA 359.9999): never an average of 0 and 360.
  for (double x : {0.0, 1.0, 2.5, 4.0, 5.0, 7.5}) {
    ASSERT_TRUE(image.SkyAtGridPoint(x, 2.5, &ra, &dec));
    const auto truth = WcsPixelToSky(*image.GetWCS(), x + 1, 3.5);
    double diff = std::fmod(ra - truth[0] + 540.0, 360.0) - 180.0;
    EXPECT_LT(std::abs(diff) * 3.6e6, 1.0) << "x " << x << " ra " << ra;
    EXPECT_NEAR(dec, truth[1], 1e-6);
  }
  image.FreeSkyCoordGrids();
  EXPECT_FALSE(image.SkyAtGridPoint(3, 3, &ra, &dec));
}

TEST(SkyGrid, NotBuiltWithoutPlateSolution) {
  CImgData image;
  image.SetSize(100, 80);
  EXPECT_FALSE(image.BuildSkyGrid());
  int gw = -1, gh = -1;
  image.GetSkyGridSize(&gw, &gh);
  EXPECT_EQ(gw, 0);
  EXPECT_EQ(gh, 0);
}

TEST(CoordGrid, ShiftedImageGetsTheShiftAtEveryNode) {
  CImgData reference, other;
  Solve(reference, 60, 40, GridTestWcs(150, 2, 30, 20, 1.5));
  // The same sky 3.25 pixels further right and 1.5 lower in the other image.
  Solve(other, 60, 40, GridTestWcs(150, 2, 33.25, 21.5, 1.5));
  EXPECT_FALSE(other.BuildCoordGridFrom(reference)) << "the reference has no sky grid yet";
  ASSERT_TRUE(reference.BuildSkyGrid());
  ASSERT_TRUE(other.BuildCoordGridFrom(reference));
  const float *x = nullptr, *y = nullptr;
  int gw = 0, gh = 0, step = 0;
  other.GetCoordGrid(&x, &y, &gw, &gh, &step);
  ASSERT_EQ(gw, 13);
  ASSERT_EQ(gh, 9);
  EXPECT_EQ(step, 5);
  for (int r = 0; r < gh; ++r) {
    for (int c = 0; c < gw; ++c) {
      EXPECT_NEAR(x[r * gw + c], 5 * c + 3.25, 2e-3);
      EXPECT_NEAR(y[r * gw + c], 5 * r + 1.5, 2e-3);
    }
  }
  // The frame grids hold one such block per image; an image without solution gets no position.
  CImgData unsolved;
  unsolved.SetSize(60, 40);
  std::vector<CImgData*> images = {&reference, &other, &unsolved};
  const float *fx = nullptr, *fy = nullptr;
  CImgData holder;
  ASSERT_TRUE(holder.BuildFrameCoordGrids(reference, images, &fx, &fy, &gw, &gh, &step, 4));
  const size_t block = static_cast<size_t>(gw) * gh;
  for (size_t node = 0; node < block; ++node) {
    EXPECT_NEAR(fx[node], static_cast<float>(node % gw) * 5, 2e-3);
    EXPECT_NEAR(fx[block + node], x[node], 1e-4);
    EXPECT_NEAR(fy[block + node], y[node], 1e-4);
    EXPECT_LT(fx[2 * block + node], -1e8);
  }
  other.FreeCoordGrid();
  other.GetCoordGrid(&x, &y, &gw, &gh, &step);
  EXPECT_EQ(x, nullptr);
  EXPECT_EQ(gw, 0);
}

TEST(GridSampler, LastColumnAndHalfANodeBeyond) {
  // 3 x 2 nodes; the last column holds 8 and 10.
  const float grid[] = {0, 2, 8, 4, 6, 10};
  const uint32_t grid32[] = {0, 2, 4000000000u, 4, 6, 4000000000u};
  const struct {
    double x, y, value, value32;
  } cases[] = {
      {2.0, 0.0, 8, 4e9},                   // on the last column
      {2.5, 0.0, 11, 1.5 * 4e9 - 1},        // half a node beyond: the last cell carried on
      {2.0, 0.5, 9, 4e9},                   // between the last column's nodes
      {0.5, 0.5, 3, 3},                     // inside
      {1.0, 1.5, 8, 8},                     // half a node below the last row: carried on too
      {-0.5, 0.0, -1, -1},                  // before the first node: the first cell carried back
      {3.0, 0.0, 0, 0},                     // a whole node beyond: outside the grid
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(SampleGridBilinearFloat(grid, 3, 2, c.x, c.y), c.value) << c.x << ", " << c.y;
    EXPECT_DOUBLE_EQ(SampleGridBilinearU32(grid32, 3, 2, c.x, c.y), c.value32) << c.x << ", " << c.y;
  }
}

TEST(BoxPercentile, TenthPercentileOfTheClippedBox) {
  // A 10 x 4 image, pixel (x, y) = 100 + 10 y + x, so every value is distinct.
  std::vector<uint16_t> pixels(40);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 10; ++x) pixels[static_cast<size_t>(y) * 10 + x] = static_cast<uint16_t>(100 + 10 * y + x);
  }
  const struct {
    int x, y, xMin, yMin, xMax, yMax, radius;
    double expected;
  } cases[] = {
      {0, 0, 0, 0, 10, 4, 0, 0},      // one pixel: 0
      {1, 0, 0, 0, 2, 1, 1, 0},       // two pixels: 0
      {4, 0, 0, 0, 10, 1, 4, 100},    // nine pixels 100..108: position 0
      {5, 0, 0, 0, 10, 1, 5, 101},    // ten pixels 100..109: the second smallest
      {5, 1, 0, 0, 10, 4, 5, 104},    // 40 pixels, position 4
      {5, 1, -3, -3, 100, 100, 5, 104},  // limits beyond the image are clipped to it
  };
  for (const auto& c : cases) {
    double value = -1;
    const double result =
        BoxPercentile10(pixels.data(), 10, 4, c.x, c.y, c.xMin, c.yMin, c.xMax, c.yMax, c.radius, &value);
    EXPECT_EQ(value, c.expected) << c.x << ", " << c.y << " r " << c.radius;
    EXPECT_EQ(result, value);
  }
}

TEST(FrameRangeTimes, MidAndExposureWeightedTimes) {
  // Exposures 10, 20, 30 s with mid-times 0, 100, 200.
  std::vector<IMG_FRAME_ENTRY> frames = {{nullptr, -5, 10, 0, 0}, {nullptr, 90, 20, 0, 0}, {nullptr, 185, 30, 0, 0}};
  const struct {
    int first, last, mode;
    bool ok;
    double mid, weighted;
  } cases[] = {
      {0, 2, 0, true, 100, 800.0 / 6},     // mid-times: 133.3
      {0, 2, 1, true, 90, 7300.0 / 60},    // start times -5, 90, 185
      {0, 2, 2, true, 80, 110},            // start - exposure / 2: -10, 80, 170
      {1, 1, 0, true, 100, 100},
      {2, 5, 0, true, 200, 200},           // clipped to the table
      {3, 5, 0, false, 0, 0},              // no frame in the range
  };
  for (const auto& c : cases) {
    double mid = -1, weighted = -1;
    EXPECT_EQ(ComputeFrameRangeTimes(c.first, c.last, frames.data(), 3, c.mode, &mid, &weighted), c.ok);
    EXPECT_NEAR(mid, c.mid, 1e-9) << c.first << ".." << c.last << " mode " << c.mode;
    EXPECT_NEAR(weighted, c.weighted, 1e-9) << c.first << ".." << c.last << " mode " << c.mode;
  }
  EXPECT_NEAR(800.0 / 6, 133.3, 0.05);
}

TEST(FrameRangeTimes, PartsOfTheImageSet) {
  CImgData set;
  set.AllocFrameTable(5);
  for (int i = 0; i < 5; ++i) set.GetFrameTable()[i] = {nullptr, 100.0 * i, 10, 0, 0};
  const struct {
    int part, parts;
    bool ok;
    double mid;
  } cases[] = {{0, 2, true, 105}, {1, 2, true, 355}, {0, 3, true, 55}, {1, 3, true, 255}, {2, 3, true, 405},
               {3, 3, false, 0}};
  for (const auto& c : cases) {
    double mid = -1, weighted = -1;
    EXPECT_EQ(set.GetFrameSubsetTimes(c.part, c.parts, 0, &mid, &weighted), c.ok) << c.part << "/" << c.parts;
    EXPECT_NEAR(mid, c.mid, 1e-9) << c.part << "/" << c.parts;
  }
}

// A plate-solved field of stars whose fluxes follow catalogue magnitudes with a zero point.
class ZeroPointTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 300, kHeight = 200;

  void Render(double zeroPoint, int count) {
    stars_.clear();
    magnitudes_.clear();
    for (int i = 0; i < count; ++i) {
      const double m = 12.0 + 0.12 * i;
      magnitudes_.push_back(m);
      stars_.push_back({20.5 + 37.0 * (i % 7), 20.5 + 33.0 * (i / 7), std::pow(10.0, -0.4 * (m - zeroPoint)), 1.0});
    }
    testsupport::StarFieldOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.sky = 800;
    options.noise = 5;
    const auto pixels = testsupport::RenderStarField(options, stars_);
    std::copy(pixels.begin(), pixels.end(), harness_.context().GetHostBuffer());
    CImgData& image = harness_.image();
    image.SetPixels(harness_.context().GetHostBuffer());
    Solve(image, kWidth, kHeight, GridTestWcs(80, 10, 150, 100, 1.4));
  }

  ZERO_POINT_STARS Stars(int usable) {
    ZERO_POINT_STARS s;
    s.catalogLoaded = true;
    s.count = static_cast<int>(stars_.size());
    s.magnitude = [this](int i) { return magnitudes_[static_cast<size_t>(i)]; };
    s.locate = [this, usable](int i, double* x, double* y) {
      if (i >= usable) return false;
      *x = stars_[static_cast<size_t>(i)].x;
      *y = stars_[static_cast<size_t>(i)].y;
      return true;
    };
    return s;
  }

  testsupport::ImageHarness harness_{kWidth, kHeight};
  std::vector<testsupport::SyntheticStar> stars_;
  std::vector<double> magnitudes_;
};

TEST_F(ZeroPointTest, RecoversTheZeroPointOfTheField) {
  Render(22.5, 30);
  double zp = 0, scatter = -1;
  std::string error = "x";
  ASSERT_TRUE(harness_.image().ComputeZeroPoint(Stars(30), &zp, &scatter, &error)) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_NEAR(zp, 22.50, 0.02);
  EXPECT_LT(scatter, 0.02 * 0.02);
}

TEST_F(ZeroPointTest, RefusalsAndTheirTexts) {
  Render(22.5, 30);
  const struct {
    int count, usable;
    bool solved, loaded;
    const char* error;
  } cases[] = {
      {30, 2, true, true, "Insufficient photometry stars"},
      {30, 3, true, true, ""},
      {2, 2, true, true, "No suitable photometry stars found"},
      {30, 30, true, false, "Star catalog not loaded"},
      {30, 30, false, true, "Image must be plate solved"},
  };
  for (const auto& c : cases) {
    harness_.image().SetWCSValid(c.solved);
    ZERO_POINT_STARS stars = Stars(c.usable);
    stars.count = c.count;
    stars.catalogLoaded = c.loaded;
    double zp = 1, scatter = 1;
    std::string error;
    EXPECT_EQ(harness_.image().ComputeZeroPoint(stars, &zp, &scatter, &error), std::string(c.error).empty());
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

// A side that is not a multiple of the grid step leaves pixels beyond the last node: they take the
// last cell's slope, so every pixel of the image, to the far edge, gets its own sky position.
TEST(SkyGrid, FarEdgeOfSidesThatAreNoMultipleOfTheStep) {
  CImgData image, other;
  Solve(image, 512, 513, GridTestWcs(150, 30, 256.5, 257, 1.7));
  ASSERT_TRUE(image.BuildSkyGrid());
  int gw = 0, gh = 0;
  image.GetSkyGridSize(&gw, &gh);
  ASSERT_EQ(gw, 103);  // the last node at pixel 510, inside the image
  ASSERT_EQ(gh, 103);
  for (const double y : {0.0, 250.0, 509.0, 510.0, 511.0, 512.0}) {
    for (const double x : {0.0, 250.0, 509.0, 510.0, 510.5, 511.0}) {
      double ra = 0, dec = 0;
      ASSERT_TRUE(image.SkyAtGridPoint(x, y, &ra, &dec));
      const auto truth = WcsPixelToSky(*image.GetWCS(), x + 1, y + 1);
      EXPECT_NEAR((ra - truth[0]) * std::cos(truth[1] * M_PI / 180) * 3600, 0, 0.01) << x << ", " << y;
      EXPECT_NEAR((dec - truth[1]) * 3600, 0, 0.01) << x << ", " << y;
    }
  }
  // The coordinate grid of a shifted image, sampled at the far corner, gives the shifted pixel.
  Solve(other, 512, 513, GridTestWcs(150, 30, 259.75, 258.5, 1.7));
  ASSERT_TRUE(other.BuildCoordGridFrom(image));
  const float *px = nullptr, *py = nullptr;
  int step = 0;
  other.GetCoordGrid(&px, &py, &gw, &gh, &step);
  for (const auto& [x, y] : {std::pair{511.0, 512.0}, std::pair{511.0, 0.0}, std::pair{0.0, 512.0}}) {
    const double sx = SampleGridBilinearFloat(px, gw, gh, x / step, y / step);
    const double sy = SampleGridBilinearFloat(py, gw, gh, x / step, y / step);
    EXPECT_NEAR(sx, x + 3.25, 0.01) << x << ", " << y;
    EXPECT_NEAR(sy, y + 1.5, 0.01) << x << ", " << y;
  }
}
