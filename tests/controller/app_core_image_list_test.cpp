// The controller with its image list: the medians of the listed files, and the target's ephemeris
// attached to the loaded images, followed and used for the motion between the first and last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_types.h"
#include "image/img_data.h"
#include "run_fixture.h"
#include "support/solved_frame.h"

namespace {

using runtest::RunTest;

constexpr double kT0 = 1709618828;  // 2024-03-05T06:07:08 UTC

class ImageListRunTest : public RunTest {
 protected:
  // A 32 x 24 plate-solved frame starting `start` seconds after kT0.
  std::string WriteSolvedFrame(const std::string& name, double start, double exposure, int value) {
    testsupport::SolvedFrame frame;
    frame.start = kT0 + start;
    frame.exposure = exposure;
    frame.value = value;
    const std::string path = (dir_ / name).string();
    testsupport::WriteSolvedFrame(path, frame);
    return path;
  }
  static void SkyOf(double x, double y, double* ra, double* dec) {
    testsupport::SolvedFrameSkyOf(testsupport::SolvedFrame{}, x, y, ra, dec);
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
