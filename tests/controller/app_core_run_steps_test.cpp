// The controller's own run steps: the shuffle run's output naming and saving, a plug-in's own
// output folder, and the refusals of the star-catalogue load.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "image/fits_file_info.h"
#include "image/img_data.h"
#include "run_fixture.h"
#include "tracking/image_shuffle.h"

namespace {

namespace fs = std::filesystem;
using runtest::RunTest;

// Every test here runs with the adjacent-folder policy stored, so a saving run writes to a sibling
// of the data folder whose path is the data folder's plus "_s".
class RunStepsTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    SETTINGS_IMG_DIR settings{};
    settings.policy = IMG_DIR_ADJACENT;
    ASSERT_TRUE(WriteImgDirSettings(settings));
  }
  void TearDown() override {
    RunTest::TearDown();
    // The sibling lies outside dir_, so it needs its own removal. remove_all does nothing when a
    // test never made the folder.
    fs::remove_all(dir_.str() + "_s");
  }
  // The observation time of a FITS file (UTC seconds), -1 when it has none.
  static double DateObs(const std::string& path) {
    double t = -1;
    return ReadFITSObsTime(path, &t) ? t : -1;
  }
};

TEST_F(RunStepsTest, ShuffleRunSavesEveryImageBesideTheSetWithTheTimesExchanged) {
  const std::vector<std::string> paths = AddFrames({100, 200, 300, 400});
  std::vector<double> before;
  // The times are read before the run starts, so they show the originals as they were prior to any
  // write.
  for (const auto& p : paths) before.push_back(DateObs(p));
  core().SetRunType(RUN_SHUFFLE);
  ASSERT_EQ(core().StartRun(false), nullptr);
  // The run reports through the main-thread loop, so the test has to serve that loop until the
  // final text appears.
  platform::DefaultPlainLoop().RunUntil([&] { return view_.Saw("Processing complete."); }, 60);
  WaitIdle();

  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_TRUE(view_.Saw("Shuffling image timestamps..."));
  const std::string folder = dir_.str() + "_s";
  std::vector<double> after;
  for (const auto& p : paths) {
    // In the adjacent folder the files keep their own names; the "s_" prefix checked below is set
    // on the image but is not part of these names.
    const std::string saved = folder + "/" + fs::path(p).filename().string();
    ASSERT_TRUE(fs::exists(saved)) << saved;
    after.push_back(DateObs(saved));
  }
  for (int i = 0; i < core().GetImageCount(); ++i) {
    EXPECT_EQ(core().GetImage(i)->GetSavePrefix(), "s_");
    EXPECT_EQ(core().GetImage(i)->GetOutputDir(), folder);
  }
  // The saved set carries the same time stamps, exchanged among the images.
  std::vector<double> sortedBefore = before, sortedAfter = after;
  // Sorting takes the order out, so equality means that no time was lost, doubled or invented. The
  // unsorted comparison after it needs at least one time to have moved: t1, t0, t3, t2 passes
  // both, while t0, t1, t2, t3 fails the second.
  std::sort(sortedBefore.begin(), sortedBefore.end());
  std::sort(sortedAfter.begin(), sortedAfter.end());
  EXPECT_EQ(sortedAfter, sortedBefore);
  EXPECT_NE(after, before);
  // The originals are untouched.
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(DateObs(paths[i]), before[i]);
}

TEST_F(RunStepsTest, PluginFolderReplacesTheUsualOutputFolder) {
  AddFrames({100, 200});
  core().SetRunType(RUN_MEDIAN_COMBINE);
  // The median combine only serves to leave two loaded images in the controller; ShuffleTimestamps
  // is then called directly, outside a run.
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndImgViewer 1"); }, 60);
  WaitIdle();
  ASSERT_EQ(core().GetImageCount(), 2);
  SHUFFLE_RUN_OPTIONS options;
  options.Override_Output_Dir = 1;
  options.Path_Output_Dir = (dir_ / "plugin").string();
  EXPECT_TRUE(core().ShuffleTimestamps(&options));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(core().GetImage(i)->GetOutputDir(), options.Path_Output_Dir);
    EXPECT_EQ(core().GetImage(i)->GetSavePrefix(), "s_");
    EXPECT_TRUE(core().GetImage(i)->GetSaveEnabled());
  }
  EXPECT_FALSE(fs::exists(dir_.str() + "_s")) << "the usual folder is not made";
}

TEST_F(RunStepsTest, StepsWithoutImagesDoNothing) {
  EXPECT_FALSE(core().InjectTestTargets(nullptr));
  EXPECT_FALSE(core().ShuffleTimestamps(nullptr));
}

TEST_F(RunStepsTest, StarCatalogueLoadIsRefusedWithTheFirstReasonThatApplies) {
  EXPECT_FALSE(core().LoadStarCatalog(true));
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No images have been processed");
  EXPECT_EQ(alerts_.Alerts()[0].request.style, MessageBoxStyle::kInfo);
  // Frames without a plate solution.
  AddFrames({100, 200});
  // The median combine leaves its frames loaded, so the second attempt gets past the image check
  // and stops at the missing WCS.
  core().SetRunType(RUN_MEDIAN_COMBINE);
  ASSERT_EQ(core().StartRun(false), nullptr);
  platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndImgViewer 1"); }, 60);
  WaitIdle();
  EXPECT_FALSE(core().LoadStarCatalog(true));
  ASSERT_EQ(alerts_.Count(), 2u);
  EXPECT_EQ(alerts_.Alerts()[1].request.text,
            "First image must have World Coordinate System (WCS) information in the FITS header");
  // A refused load must not leave the controller marked as loading.
  EXPECT_FALSE(core().IsLoadingStarCatalog());
}

}  // namespace
