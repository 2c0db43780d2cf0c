// Drizzling three frames of one night through the program's command line (mode 16): one VR image
// with the summed exposure that fitsverify accepts, whose stars lie where the reference frame's do
// (one pixel lower on both axes, the drizzle's own pixel rule); and a job that cannot write exits 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "astrometry/star_extraction.h"
#include "compute/gpu_context.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "platform/child_process.h"
#include "platform/main_thread.h"
#include "processing/star_map.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRoachWidth = 1432, kRoachHeight = 1370;

// The night's three frames, linked (not copied) into folder.
void LinkRoachFrames(const fs::path& folder) {
  fs::create_directories(folder);
  for (const auto& entry :
       fs::directory_iterator(testsupport::SharedDataDir() / "fits" / "5945_Roachapproach_Lowell42in_20190326")) {
    fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
}

platform::ChildResult RunDrizzleProgram(const fs::path& in, const fs::path& out) {
  platform::ChildOptions options;
  options.timeoutSeconds = 300;
  // Processor only, scale 1, group by filter, average, first image as reference, drop factor 1.
  return platform::ChildProcess::Run({testsupport::ProgramPath(), "16", "1", "1", "0", "0", "1", "1.0", in.string(), out.string()},
                                     options);
}

double MedianOfOffsets(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 1e9 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

TEST(DrizzleProgramRealData, ModeSixteenDrizzlesTheNightOntoTheFirstFrame) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  const fs::path in = dir / "night", out = dir / "drizzled";
  LinkRoachFrames(in);
  const platform::ChildResult run = RunDrizzleProgram(in, out);
  ASSERT_TRUE(run.Succeeded()) << run.exitStatus << "\n" << run.out << run.err;
  std::vector<fs::path> written;
  for (const auto& entry : fs::directory_iterator(out)) {
    if (entry.path().extension() == ".fit") written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written.front().filename(), "out_VR.fit");
  // The frames' deprecated EPOCH card comes along as fitsverify's one warning; no errors.
  const platform::ChildResult verify = platform::ChildProcess::Run({"fitsverify", written.front().string()});
  EXPECT_NE(verify.out.find("and 0 error(s)"), std::string::npos) << verify.out;

  GpuContext context;
  context.Init(static_cast<uint64_t>(kRoachWidth) * kRoachHeight * 2 * 2, 2, kRoachWidth, kRoachHeight, true, false);
  CImgData reference, drizzled;
  reference.AttachBuffer(&context);
  drizzled.AttachBuffer(&context);
  ASSERT_EQ(reference.Load((in / "20190326.0126.fits").string(), 0, true, true), IMG_LOAD_OK);
  ASSERT_EQ(drizzled.Load(written.front().string(), 1, true, true), IMG_LOAD_OK);
  EXPECT_DOUBLE_EQ(drizzled.GetExposure(), 900);
  ExtractedStarList refStars, outStars;
  ASSERT_TRUE(ExtractStars(nullptr, &reference, -1, reference.GetPixels(), &refStars, 200, 1, true, true, nullptr, 1));
  ASSERT_TRUE(ExtractStars(nullptr, &drizzled, -1, drizzled.GetPixels(), &outStars, 200, 1, true, true, nullptr, 1));
  StarMap map;
  map.Create(kRoachWidth, kRoachHeight);
  for (EXTRACTED_STAR& s : refStars) map.Insert(&s);
  std::vector<double> xs, ys;
  for (const EXTRACTED_STAR& s : outStars) {
    // Output pixel (x, y) shows reference pixel (x + 1, y + 1).
    if (const EXTRACTED_STAR* match = map.FindNearest(s.x + 1, s.y + 1)) {
      xs.push_back(s.x + 1 - match->x);
      ys.push_back(s.y + 1 - match->y);
    }
  }
  map.Free(false);
  EXPECT_GE(xs.size(), 20u);
  const double dx = MedianOfOffsets(xs), dy = MedianOfOffsets(ys);
  EXPECT_LT(std::hypot(dx, dy), 0.3) << "(" << dx << ", " << dy << ")";
}

TEST(DrizzleProgramRealData, UnwritableOutputFolderExitsOne) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  const fs::path in = dir / "night", blocked = dir / "blocked";
  LinkRoachFrames(in);
  testsupport::WriteBytes(blocked, {1, 2, 3});
  const platform::ChildResult run = RunDrizzleProgram(in, blocked);
  ASSERT_TRUE(run.exited) << run.error;
  EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
}

}  // namespace
