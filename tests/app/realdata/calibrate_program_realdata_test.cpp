// Calibrating and resizing a real night through the program's command line (modes 7 and 8): the
// 25 light frames of (2713) Luxembourg with the dark chosen from a folder of darks, written as
// valid FITS files into the given folder; a dark of another size ends the job with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/calibration_test_set.h"
#include "support/image_harness.h"
#include "support/norvex_program.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// The night's files whose name holds kind, linked (not copied) into folder.
int LinkNightFiles(const std::string& kind, const fs::path& folder) {
  fs::create_directories(folder);
  int count = 0;
  // Directory order is unspecified, so callers get only a count and must not rely on which file
  // was linked first.
  for (const auto& entry : fs::directory_iterator(testsupport::SharedDataDir() / "fits/2713_Luxembourg_WAO_20181013")) {
    const std::string name = entry.path().filename().string();
    if (name.find(kind) == std::string::npos) continue;
    // create_symlink throws when the name already exists, so the folder must not hold these links
    // yet; each test links into a folder of its own temporary directory.
    fs::create_symlink(entry.path(), folder / name);
    ++count;
  }
  return count;
}

// Takes the error_code form of the iterator, so a missing folder gives an empty list instead of an
// exception. The failing-dark test needs that, since it makes no output folder itself. The order
// of the list is unspecified.
std::vector<fs::path> FitsFilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().extension() == ".fit") files.push_back(entry.path());
  }
  return files;
}

using testsupport::RunNorvex;

// Each test gets a fresh fixture, so settings and files do not carry over. The Qt platform is set
// to offscreen before the program starts, so its user interface needs no display.
class CalibrateProgramRealData : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  testsupport::ScopedEnv platform_{"QT_QPA_PLATFORM", "offscreen"};
  testsupport::TempDir dir_;
};

TEST_F(CalibrateProgramRealData, ModeSevenCalibratesTheNightWithADarkFromAFolder) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path lights = dir_ / "lights", darks = dir_ / "darks", out = dir_ / "calibrated";
  // Pins the input count, so that the 25 outputs asked for below mean one per light frame; a
  // changed data folder stops the test here.
  ASSERT_EQ(LinkNightFiles(".Light.", lights), 25);
  ASSERT_EQ(LinkNightFiles(".Dark.", darks), 5);
  const platform::ChildResult run = RunNorvex({"7", "1", darks.string(), "0", "0", "0", lights.string(), out.string()});
  // An exit status has a meaning only if the child ended by itself, so this is asserted before the
  // status is compared.
  ASSERT_TRUE(run.exited) << run.error;
  EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
  const std::vector<fs::path> written = FitsFilesIn(out);
  ASSERT_EQ(written.size(), 25u);
  for (const fs::path& file : written) {
    const platform::ChildResult verify = testsupport::RunFitsverify(file.string());
    EXPECT_TRUE(verify.Succeeded()) << file << verify.out << verify.err;
  }
  // The calibrated background of light 15 lies near its raw level less the dark's.
  testsupport::ImageHarness first(1024, 1024);
  ASSERT_EQ(first.Load((out / "lux-180.000secs.Light.Open.00000015.fit").string()), IMG_LOAD_OK);
  // 5584 - 1047 = 4537, so medians from 4477 to 4597 pass. A light left without dark subtraction,
  // near 5584, would fail.
  EXPECT_NEAR(first.image().GetBackgroundMedian(), 5584 - 1047, 60);
}

TEST_F(CalibrateProgramRealData, ModeSevenWithADarkOfAnotherSizeFails) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path lights = dir_ / "lights", out = dir_ / "calibrated";
  ASSERT_EQ(LinkNightFiles(".Light.", lights), 25);
  const fs::path dark = dir_ / "small_dark.fit";
  // The dark is a readable 16-bit image with one constant value; only its 64 x 64 size sets it
  // apart from a usable one. Here the argument names a file, not a folder of darks.
  testsupport::WriteFits16(dark, 64, 64, std::vector<uint16_t>(64 * 64, 1000));
  const platform::ChildResult run = RunNorvex({"7", "1", dark.string(), "0", "0", "0", lights.string(), out.string()});
  ASSERT_TRUE(run.exited) << run.error;
  EXPECT_EQ(run.exitStatus, 1);
  // Both streams are joined, so the message may arrive on either.
  EXPECT_NE((run.out + run.err).find("Error: Dark frame does not match light frame dimensions"), std::string::npos)
      << run.out << run.err;
  EXPECT_TRUE(FitsFilesIn(out).empty());
}

TEST_F(CalibrateProgramRealData, ModeEightBinsTheNightByTwo) {
  NORVEX_REQUIRE_SHARED_DATA();
  const fs::path lights = dir_ / "lights", out = dir_ / "binned";
  ASSERT_EQ(LinkNightFiles(".Light.", lights), 25);
  const platform::ChildResult run =
      RunNorvex({"8", "1", "0", "0", "0", "0", "0", "0", "2", "1", "1", lights.string(), out.string()});
  ASSERT_TRUE(run.exited) << run.error;
  EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
  const std::vector<fs::path> written = FitsFilesIn(out);
  ASSERT_EQ(written.size(), 25u);
  // Binning by two halves each axis: 1024 / 2 = 512.
  testsupport::ImageHarness binned(512, 512);
  // front() is whichever file the directory listing gave first. Only that one is opened; the
  // others are covered by the count alone.
  ASSERT_EQ(binned.Load(written.front().string()), IMG_LOAD_OK);
  EXPECT_EQ(binned.image().GetWidth(), 512);
  EXPECT_EQ(binned.image().GetHeight(), 512);
  EXPECT_TRUE(testsupport::RunFitsverify(written.front().string()).Succeeded());
}

}  // namespace
