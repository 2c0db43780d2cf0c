// Binning a real night 2 x 2 through run type 11: the 25 light frames of (2713) Luxembourg
// (1024 x 1024, 24 um pixels) become 512 x 512 files whose pixels are the truncated block means
// computed independently (astropy and numpy), with XBINNING 2 and XPIXSZ 48.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/run_fixture.h"
#include "core/run_types.h"
#include "processing/resize_images_dlg.h"
#include "support/image_harness.h"
#include "support/python_reference.h"

namespace {

using ResizeRunRealData = runtest::RunTest;

TEST_F(ResizeRunRealData, BinnedFramesMatchAnIndependentBlockMean) {
  NORVEX_REQUIRE_SHARED_DATA();
  // The frames are linked into a folder of the test, so the "_c" folder is made beside it.
  const std::filesystem::path in = dir_ / "lights";
  std::filesystem::create_directories(in);
  std::vector<std::string> paths;
  for (const auto& entry :
       std::filesystem::directory_iterator(testsupport::SharedDataDir() / "fits/2713_Luxembourg_WAO_20181013")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".Light.") == std::string::npos) continue;
    std::filesystem::create_symlink(entry.path(), in / name);
    paths.push_back((in / name).string());
  }
  ASSERT_EQ(paths.size(), 25u);
  std::sort(paths.begin(), paths.end());
  SETTINGS_RESIZE settings{};
  settings.binning = 1;
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(settings));
  EnterFiles(*core().GetImageManagerDlg(), paths);
  EXPECT_EQ(core().RunCalibrateResize(CALIBRATION_STEP_RESIZE), nullptr);
  WaitIdle();
  ASSERT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);

  const std::filesystem::path out = dir_ / "lights_c";
  testsupport::ImageHarness first(512, 512);
  ASSERT_EQ(first.Load((out / std::filesystem::path(paths[0]).filename()).string()), IMG_LOAD_OK);
  EXPECT_EQ(first.image().GetWidth(), 512);
  EXPECT_EQ(first.image().GetHeight(), 512);
  const platform::ChildResult verify = testsupport::RunFitsverify((out / std::filesystem::path(paths[0]).filename()).string());
  EXPECT_TRUE(verify.Succeeded()) << verify.out << verify.err;
  const platform::ChildResult check = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "processing" / "resize_reference.py", {in.string(), out.string(), "2"});
  EXPECT_TRUE(check.Succeeded()) << check.out << check.err;
  EXPECT_EQ(check.out, "25\n");
}

}  // namespace
