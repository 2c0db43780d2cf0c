// The controller with its image list: the medians of the listed files, and the target's ephemeris
// attached to the loaded images, followed and used for the motion between the first and last.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/run_types.h"
#include "image/img_data.h"
#include "run_fixture.h"

namespace {

using runtest::RunTest;

constexpr double kT0 = 1709618828;  // 2024-03-05T06:07:08 UTC
constexpr double kDeg = M_PI / 180;
constexpr double kRa0 = 150, kScale = 1.5;  // the frames' plate: reference point on pixel (0, 0)

std::string Exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17G", value);
  return text;
}

std::string IsoTime(double t) {
  const auto whole = static_cast<time_t>(t);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[40];
  std::strftime(text, sizeof text, "'%Y-%m-%dT%H:%M:%S'", &parts);
  return text;
}

class ImageListRunTest : public RunTest {
 protected:
  // A 32 x 24 frame starting `start` seconds after kT0, with a TAN solution carrying zero SIP
  // terms of order 3.
  std::string WriteSolvedFrame(const std::string& name, double start, double exposure, int value) {
    using testsupport::FitsValueCard;
    std::vector<std::string> cards = {
        FitsValueCard("SIMPLE", "T"),        FitsValueCard("BITPIX", "16"),
        FitsValueCard("NAXIS", "2"),         FitsValueCard("NAXIS1", "32"),
        FitsValueCard("NAXIS2", "24"),       FitsValueCard("BZERO", "32768"),
        FitsValueCard("DATE-OBS", IsoTime(kT0 + start)), FitsValueCard("EXPTIME", Exact(exposure)),
        FitsValueCard("CTYPE1", "'RA---TAN-SIP'"), FitsValueCard("CTYPE2", "'DEC--TAN-SIP'"),
        FitsValueCard("CRVAL1", Exact(kRa0)), FitsValueCard("CRVAL2", "0"),
        FitsValueCard("CRPIX1", "0"),        FitsValueCard("CRPIX2", "0"),
        FitsValueCard("CD1_1", Exact(-kScale / 3600)), FitsValueCard("CD1_2", "0"),
        FitsValueCard("CD2_1", "0"),         FitsValueCard("CD2_2", Exact(kScale / 3600)),
    };
    for (const char* poly : {"A", "B", "AP", "BP"}) {
      cards.push_back(FitsValueCard(std::string(poly) + "_ORDER", "3"));
      for (const char* term : {"0_0", "0_1", "1_0", "0_2", "0_3", "1_1", "1_2", "2_0", "2_1", "3_0"}) {
        cards.push_back(FitsValueCard(std::string(poly) + "_" + term, "0"));
      }
    }
    std::vector<int16_t> samples(32 * 24, static_cast<int16_t>(value - 32768));
    const std::string path = (dir_ / name).string();
    testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards) +
                                           testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples)));
    return path;
  }

  // The sky position of pixel (x, y) of the frames' plate (gnomonic projection on the equator).
  static void SkyOf(double x, double y, double* ra, double* dec) {
    const double perPixel = kScale / 3600 * kDeg;
    *ra = kRa0 - std::atan(x * perPixel) / kDeg;
    *dec = std::atan(y * perPixel * std::cos((*ra - kRa0) * kDeg)) / kDeg;
  }
};

TEST_F(ImageListRunTest, MediansOfTheListedFilesAreTheUpperMiddleValues) {
  double exposure = -1, offset = -1;
  core().GetMedianExposureAndOffset(&exposure, &offset);
  EXPECT_EQ(exposure, 0);
  EXPECT_EQ(offset, 0);
  // Exposures 10, 30, 20 and 40 s starting 0, 180, 60 and 120 s after the first.
  EnterFiles(*core().GetImageManagerDlg(),
             {WriteSolvedFrame("a.fits", 0, 10, 100), WriteSolvedFrame("b.fits", 180, 30, 100),
              WriteSolvedFrame("c.fits", 60, 20, 100), WriteSolvedFrame("d.fits", 120, 40, 100)});
  core().GetMedianExposureAndOffset(&exposure, &offset);
  EXPECT_EQ(exposure, 30);
  EXPECT_EQ(offset, 120);
}

TEST_F(ImageListRunTest, EphemerisPositionsReachTheLoadedImagesAndTheirFrames) {
  // Three frames of 30 s starting a minute apart: mid-exposure 15, 75 and 135 s after kT0.
  EnterFiles(*core().GetImageManagerDlg(), {WriteSolvedFrame("f0.fits", 0, 30, 100),
                                            WriteSolvedFrame("f1.fits", 60, 30, 200),
                                            WriteSolvedFrame("f2.fits", 120, 30, 300)});
  core().SetRunType(RUN_MEDIAN_COMBINE);
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndImgViewer 1"); }, 60);
  WaitIdle();
  ASSERT_EQ(core().GetImageCount(), 3);
  ASSERT_TRUE(core().GetImage(0)->HasWCS());

  std::vector<SATELLITE_EPHEMERIS_POINT> points;
  for (int k = 0; k < 3; ++k) {
    SATELLITE_EPHEMERIS_POINT p;
    p.time = kT0 + 15 + 60 * k;
    SkyOf(5 + 3 * k, 4 + 2 * k, &p.ra, &p.dec);
    p.motionRate = 2.5f;
    p.motionPA = 120;
    points.push_back(p);
  }
  CImageManagerDlg& list = *core().GetImageManagerDlg();
  const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>> results = {points};
  list.GenerateEphemeris("", EPH_SOURCE_SATELLITE, &results);
  ASSERT_EQ(list.GetDatasetEphemeris().size(), 3u);

  const IMG_FRAME_ENTRY* frames = core().GetImage(0)->GetFrameTable();
  ASSERT_NE(frames, nullptr);
  for (int k = 0; k < 3; ++k) {
    double x = 0, y = 0;
    ASSERT_TRUE(core().GetImage(k)->GetEphemerisXY(&x, &y)) << k;
    EXPECT_NEAR(x, 5 + 3 * k, 1e-6) << k;
    EXPECT_NEAR(y, 4 + 2 * k, 1e-6) << k;
    EXPECT_NEAR(frames[k].x, 5 + 3 * k, 1e-6) << k;
    EXPECT_NEAR(frames[k].y, 4 + 2 * k, 1e-6) << k;
  }

  // Following the target: on by default.
  double fx = 0, fy = 0;
  ASSERT_TRUE(list.GetFollowPosition(1, &fx, &fy));
  EXPECT_NEAR(fx, 8, 1e-6);
  EXPECT_NEAR(fy, 6, 1e-6);
  EXPECT_FALSE(list.GetFollowPosition(3, &fx, &fy)) << "no such image";
  list.ToggleFollowObject();
  EXPECT_FALSE(list.GetFollowPosition(1, &fx, &fy));
  list.ToggleFollowObject();

  EXPECT_EQ(list.GetDatasetMidTime(), kT0 + 60) << "mean of the first and last observation times";

  // The motion between the first and the last image: the position halfway, at 75 s.
  double rx0 = 0, ry0 = 0, rx1 = 0, ry1 = 0, mx = 0, my = 0;
  ASSERT_TRUE(list.GetEphemerisMotion(&rx0, &ry0, &rx1, &ry1, &mx, &my, false, nullptr));
  EXPECT_NEAR(mx, 8, 1e-6);
  EXPECT_NEAR(my, 6, 1e-6);
  EXPECT_EQ(rx0, rx1);
  EXPECT_EQ(ry0, ry1);
  EXPECT_EQ(alerts_.Count(), 0u);
}

}  // namespace
