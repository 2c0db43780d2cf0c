// A first pass of mutual-event photometry on ten synthetic frames with two movers of flux ratio
// 0.4 moving 2 pixels a frame: the rows come from the target's image outward, the tracked centres
// stay within 0.5 pixel of the truth, and both fluxes are photutils' exact circles of radius
// sqrt(r² + r + 1/3) at those centres (the target's sky fixed at the region's median), on frames
// with a sky of 1000 and of 0; an abort measures nothing more.
#include "photometry/phemu_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "image/aperture_photometry.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace {

constexpr int kPhemuWidth = 128, kPhemuHeight = 96, kPhemuFrames = 10;

// The movers' truth in frame i: target at (30 + 2i + 0.3, 35.6), reference at (32 + 2i + 0.7, 62.2).
double TargetX(int i) { return 30.3 + 2 * i; }
double ReferenceX(int i) { return 32.7 + 2 * i; }
constexpr double kTargetY = 35.6, kReferenceY = 62.2;

std::vector<std::vector<uint16_t>> PhemuFrames(double sky) {
  std::vector<std::vector<uint16_t>> frames;
  for (int i = 0; i < kPhemuFrames; ++i) {
    testsupport::StarFieldOptions options;
    options.width = kPhemuWidth;
    options.height = kPhemuHeight;
    options.sky = sky;
    options.noise = sky > 0 ? 5 : 0;
    options.seed = 7 + i;
    const std::vector<testsupport::SyntheticStar> stars = {
        {TargetX(i), kTargetY, 50000, 1.6}, {ReferenceX(i), kReferenceY, 125000, 1.6},
        {15.5, 85.5, 40000, 1.6},           {110.5, 12.5, 30000, 1.6}};
    frames.push_back(testsupport::RenderStarField(options, stars));
  }
  return frames;
}

PhemuPassSettings PhemuSettings() {
  PhemuPassSettings s;
  InitApertureSettings(&s.aperture);
  InitObservatoryInfo(s.observatory);
  s.observatory.camera_gain = 1.2;
  InitSkyBkgndSettings(&s.sky);
  s.skyRegion = {90, 60, 20, 20};
  s.searchRadius = 10;
  return s;
}

nlohmann::json PhotutilsFlux(const std::string& path, double radius, const std::vector<double>& xySky) {
  std::vector<std::string> args = {"flux", path, std::to_string(radius)};
  for (double v : xySky) {
    char text[40];
    std::snprintf(text, sizeof text, "%.10g", v);
    args.push_back(text);
  }
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "image" / "aperture_reference.py", args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? nlohmann::json::parse(r.out) : nlohmann::json::array();
}

TEST(PhemuPass, TracksBothMoversFromTheTargetsImageAndMatchesExactCircles) {
  testsupport::TempDir dir;
  for (const double sky : {1000.0, 0.0}) {
    const auto frames = PhemuFrames(sky);
    const PhemuPassSettings settings = PhemuSettings();
    PhemuObjects set;
    set.target = {static_cast<int>(TargetX(5)), static_cast<int>(kTargetY), static_cast<int>(TargetX(5)),
                  static_cast<int>(kTargetY)};
    set.reference = {static_cast<int>(ReferenceX(5)), static_cast<int>(kReferenceY), static_cast<int>(ReferenceX(5)),
                     static_cast<int>(kReferenceY)};
    std::atomic<bool> abort{false};
    std::vector<PhemuResultRow> rows;
    PhemuObjects first, last;
    const auto image = [&](int i) {
      return PhemuImage{frames[i].data(), kPhemuWidth, kPhemuHeight, 1700000000.0 + 60 * i, 30};
    };
    RunPhemuFirstPass(image, kPhemuFrames, 5, set, settings, abort, &rows, &first, &last);
    ASSERT_EQ(rows.size(), 10u);
    const int order[] = {5, 4, 3, 2, 1, 0, 6, 7, 8, 9};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(rows[k].imageIndex, order[k]);
    EXPECT_EQ(first.target.currentX, static_cast<int>(TargetX(0)));
    EXPECT_EQ(last.reference.currentX, static_cast<int>(ReferenceX(9)));

    const double r = settings.aperture.radius1[0];
    for (const PhemuResultRow& row : rows) {
      const int i = row.imageIndex;
      EXPECT_EQ(row.time, 1700000000.0 + 60 * i);
      EXPECT_LT(std::hypot(row.targetX - TargetX(i), row.targetY - kTargetY), 0.5) << "frame " << i;
      EXPECT_LT(std::hypot(row.refX - ReferenceX(i), row.refY - kReferenceY), 0.5) << "frame " << i;
      if (sky == 0 && i != 0 && i != 5 && i != 9) continue;  // three frames suffice without sky
      const std::string path = (dir / ("f" + std::to_string(i) + ".fits")).string();
      testsupport::WriteBinaryFile(path,
                                   testsupport::UnsignedInt16FitsBytes(kPhemuWidth, kPhemuHeight, frames[i]));
      // The reference's sky is ours, from its ring; the target's is the region's median.
      APERTURE_RESULT ref;
      MeasureAperture(frames[i].data(), settings.aperture, settings.observatory, settings.sky, kPhemuWidth,
                      kPhemuHeight, row.refX, row.refY, &ref, 0);
      const auto expected = PhotutilsFlux(path, std::sqrt(r * r + r + 1.0 / 3),
                                          {row.targetX - 0.5, row.targetY - 0.5, row.sky, row.refX - 0.5,
                                           row.refY - 0.5, ref.sky});
      ASSERT_EQ(expected.size(), 2u);
      EXPECT_NEAR(row.targetFlux, expected[0].get<double>(), 0.01 * expected[0].get<double>()) << "frame " << i;
      EXPECT_NEAR(row.refFlux, expected[1].get<double>(), 0.01 * expected[1].get<double>()) << "frame " << i;
      EXPECT_NEAR(row.targetFlux / row.refFlux, 0.4, 0.02) << "frame " << i;
      if (sky == 0) {
        EXPECT_EQ(row.sky, 0);
      }
    }
  }
}

TEST(PhemuPass, AnAbortMeasuresNothingMoreAndMissingImagesAreSkipped) {
  const auto frames = PhemuFrames(1000);
  const PhemuPassSettings settings = PhemuSettings();
  PhemuObjects set;
  set.target = {40, 35, 40, 35};
  set.reference = {42, 62, 42, 62};
  std::atomic<bool> abort{false};
  std::vector<PhemuResultRow> rows;
  PhemuObjects first, last;
  int served = 0;
  // Image 5 is measured, image 4 does not exist, and the abort comes while image 3 is fetched.
  const auto image = [&](int i) {
    ++served;
    if (i == 3) abort = true;
    if (i == 4) return PhemuImage{};  // an image that does not exist
    return PhemuImage{frames[i].data(), kPhemuWidth, kPhemuHeight, 0, 30};
  };
  RunPhemuFirstPass(image, kPhemuFrames, 5, set, settings, abort, &rows, &first, &last);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].imageIndex, 5);
  EXPECT_EQ(served, 10) << "the pass runs to its end without measuring";
}

}  // namespace
