// Run type 11 (calibration and resize steps) and run type 16 (merge by time) through the controller, and
// command-line mode 10.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "automation/config.h"
#include "automation/override_getters.h"
#include "controller/processing/resize_host.h"
#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "processing/resize_engine.h"
#include "processing/resize_images_dlg.h"
#include "processing/settings_calibrate.h"
#include "run_fixture.h"
#include "support/image_harness.h"

namespace {

// Fixture for runs over a folder of small frames of one constant value. The frames lie in a
// subfolder because the controller's runs write beside it, into night_c for calibration and resize
// and night_m for a merge. With constant frames the expected result of a step is a single number
// repeated over the image.
class ResizeMergeRunTest : public runtest::RunTest {
 protected:
  // Frames of these values in dir_/night, 12 x 10, one second apart, entered in the image list.
  std::vector<std::string> AddNightFrames(const std::vector<int>& values) {
    // A test may call this twice: an existing folder is left as it is, and the rename below
    // replaces a frame of the same name.
    std::filesystem::create_directories(night_);
    std::vector<std::string> paths;
    for (size_t i = 0; i < values.size(); ++i) {
      const std::string path = WriteFrame("f" + std::to_string(i) + ".fits", values[i]);
      const std::string moved = (night_ / ("f" + std::to_string(i) + ".fits")).string();
      std::filesystem::rename(path, moved);
      paths.push_back(moved);
    }
    // Entering the paths is left to the caller through EnterFiles, while the command-line tests
    // pass night_ itself as an argument.
    return paths;
  }
  static std::vector<uint16_t> ReadPixels(const std::filesystem::path& path, int width, int height) {
    testsupport::ImageHarness harness(width, height);
    // A file that is missing or cannot be loaded gives an empty vector. It never equals the
    // expected pixels, so the comparison fails without a check of its own.
    if (harness.Load(path.string()) != IMG_LOAD_OK) return {};
    return harness.Pixels();
  }

  std::filesystem::path night_ = dir_ / "night";
};

TEST_F(ResizeMergeRunTest, ResizeRunWritesBinnedFilesIntoTheStepFolder) {
  SETTINGS_RESIZE settings{};
  // The stored value 1 stands for binning by two, so 12 x 10 becomes 6 x 5, which is the 30 pixels
  // compared below.
  settings.binning = 1;
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(settings));
  EnterFiles(*core().GetImageManagerDlg(), AddNightFrames({100, 300}));
  // A null answer means the run was started. Its work goes on afterwards, so the outcome and the
  // files are read only after WaitIdle.
  EXPECT_EQ(core().RunCalibrateResize(CALIBRATION_STEP_RESIZE), nullptr);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  const std::filesystem::path out = dir_ / "night_c";
  EXPECT_EQ(ReadPixels(out / "f0.fits", 6, 5), std::vector<uint16_t>(30, 100));
  EXPECT_EQ(ReadPixels(out / "f1.fits", 6, 5), std::vector<uint16_t>(30, 300));
  EXPECT_FALSE(core().ResizeSplitsImages());
  EXPECT_EQ(core().GetResizeOutputFolders(), std::set<std::string>{out.string()});
  EXPECT_TRUE(StatusLogged("Finished resizing."));
}

// With "Start Express processing automatically" on, a resize run hands its output folder to the
// Express pipeline; a resize whose settings cut the images into subsets (one folder each) does not.
TEST_F(ResizeMergeRunTest, AutomaticExpressFollowsOnlyAResizeThatKeepsTheImagesWhole) {
  SETTINGS_IMG_DIR folders{};
  folders.autoExpress = 1;
  ASSERT_TRUE(WriteImgDirSettings(folders));
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split);
    SETTINGS_RESIZE settings{};
    settings.binning = 1;
    // One cut gives two subsets and so two output folders; zero cuts keep the images whole, with
    // one folder.
    settings.horzDivisions = split ? 1 : 0;
    ASSERT_TRUE(CResizeImagesDlg::SaveSettings(settings));
    // The answer comes from the settings just saved, before any run has started.
    EXPECT_EQ(core().ResizeSplitsImages(), split);
    EnterFiles(*core().GetImageManagerDlg(), AddNightFrames({100, 300}));
    EXPECT_EQ(core().RunCalibrateResize(CALIBRATION_STEP_RESIZE), nullptr);
    WaitIdle();
    EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
    EXPECT_EQ(core().GetResizeOutputFolders().size(), split ? 2u : 1u);
    // Express enters the output files some time after the resize has ended, so the test waits for
    // the count to reach 2. In the split case 0 is expected, and the check is repeated after
    // WaitIdle to catch a pipeline that starts late.
    platform::DefaultPlainLoop().RunUntil([&] { return core().GetImageManagerCount() == (split ? 0 : 2); }, 30);
    WaitIdle();
    EXPECT_EQ(core().GetImageManagerCount(), split ? 0 : 2) << "the Express pipeline took the output folder";
    // The next round has to start from an empty list, otherwise its count would include these two
    // entries.
    core().ClearImageList();
  }
}

// The settings as the resize step loads them: the file, then an unattended run's override file
// read by the auto-run's configuration; "CURRENT_VALUE" keeps the file's value.
TEST(ResizeOverrides, TheOverrideFileReplacesTheStoredSettings) {
  // This test does without the fixture, so it sets up its own application data folder for the
  // settings file.
  testsupport::ScopedAppData appData;
  SETTINGS_RESIZE stored{};
  stored.desiredWidth = 800;
  stored.cropTop = 7;
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(stored));
  CConfig config;
  // Each key must be known to the configuration before a line can set it. The width and the top
  // crop get no line below, so they keep CURRENT_VALUE and with it the stored 800 and 7.
  for (const char* key : {"RESIZE_DESIRED_WIDTH", "RESIZE_CROP_HORIZONTAL", "RESIZE_CROP_LEFT", "RESIZE_BIN_FACTOR",
                          "RESIZE_UNIT_PCT", "RESIZE_CROP_TOP"}) {
    config.AddKey(key, false, "CURRENT_VALUE");
  }
  for (const char* line : {"RESIZE_CROP_HORIZONTAL=100", "RESIZE_CROP_LEFT=10", "RESIZE_BIN_FACTOR=2",
                           "RESIZE_UNIT_PCT=true"}) {
    ASSERT_TRUE(config.ParseLine(line)) << line;
  }
  // The source returns a pointer to the local config, so it is set back to null before config goes
  // away.
  SetOverrideConfigSource([&config] { return &config; });
  SETTINGS_RESIZE s;
  const AppCoreResizeOverrides overrides;
  EXPECT_TRUE(CResizeImagesDlg::LoadSettings(&overrides, &s));
  SetOverrideConfigSource(nullptr);
  EXPECT_EQ(s.desiredWidth, 800);
  EXPECT_EQ(s.cropTop, 7);
  EXPECT_EQ(s.cropLeft, 10);
  EXPECT_EQ(s.cropRight, 50);
  // The override names the factor, the record holds the stored form: factor 2 becomes binning 1.
  EXPECT_EQ(s.binning, 1);
  EXPECT_TRUE(s.unitPercent);

  // Outside an unattended run the file's values stand.
  EXPECT_TRUE(CResizeImagesDlg::LoadSettings(&overrides, &s));
  // Back to 0, which also shows that the first load changed only the record s and wrote no
  // override into the settings file.
  EXPECT_EQ(s.binning, 0);
  EXPECT_EQ(s.cropRight, 0);
}

TEST_F(ResizeMergeRunTest, CalibrationThenResizeRunInThatOrder) {
  SETTINGS_CALIBRATE calibrate;
  InitCalibrateSettings(&calibrate);
  calibrate.invertPixels = 1;
  ASSERT_TRUE(SaveCalibrateSettings(calibrate));
  SETTINGS_RESIZE resize{};
  resize.binning = 1;
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(resize));
  const std::vector<std::string> frames = AddNightFrames({100, 300});
  EnterFiles(*core().GetImageManagerDlg(), frames);
  // The steps are bits joined by |, so one call asks for both and one output folder receives the
  // result.
  core().RunCalibrateResize(CALIBRATION_STEP_CALIBRATE | CALIBRATION_STEP_RESIZE);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  const std::filesystem::path out = dir_ / "night_c";
  // Inverting gives 65535 - 100 = 65435, and averaging equal pixels keeps it. The size of 6 x 5
  // shows that the resize ran as well.
  EXPECT_EQ(ReadPixels(out / "f0.fits", 6, 5), std::vector<uint16_t>(30, 65535 - 100));
  EXPECT_EQ(ReadPixels(out / "f1.fits", 6, 5), std::vector<uint16_t>(30, 65535 - 300));

  // The calibration alone (the completed run emptied the list): the save step writes the
  // inverted frames at their size.
  std::filesystem::remove_all(out);
  EXPECT_EQ(core().GetImageManagerCount(), 0);
  // The source frames still hold 100 and 300 because the first run wrote to night_c. Had it
  // inverted them in place, a second inversion would give 300 again in f1 rather than 65235.
  EnterFiles(*core().GetImageManagerDlg(), frames);
  core().RunCalibrateResize(CALIBRATION_STEP_CALIBRATE);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  EXPECT_EQ(ReadPixels(out / "f1.fits", 12, 10), std::vector<uint16_t>(120, 65535 - 300));
}

TEST_F(ResizeMergeRunTest, CommandLineModesSevenAndEight) {
  AddNightFrames({100, 300});
  const std::string dark = (dir_ / "dark.fits").string();
  // The dark is kept outside night_, so it is not taken for one of the lights.
  std::filesystem::rename(WriteFrame("d.fits", 40), dark);
  const std::string out = (dir_ / "calibrated").string();
  // Master 40 + 100 lies above the lights' background of 100: the pedestal becomes 100.
  EXPECT_EQ(RunCommandLine({"norvex", "7", "1", dark, "0", "0", "0", night_.string(), out}), "quit 0");
  // Light minus dark plus pedestal: 100 - 40 + 100 = 160, and for the second frame 300 - 40 + 100
  // = 360.
  EXPECT_EQ(ReadPixels(std::filesystem::path(out) / "f0.fits", 12, 10), std::vector<uint16_t>(120, 160));
  EXPECT_EQ(ReadPixels(std::filesystem::path(out) / "f1.fits", 12, 10), std::vector<uint16_t>(120, 360));
  EXPECT_TRUE(StatusLogged("Pedestal not defined; setting pedestal=[100] ADU"));

  const std::string small = (dir_ / "small.fits").string();
  // A dark of 6 x 5 against lights of 12 x 10. The run must end with code 1, and a new output
  // folder makes sure that no file of the run above is found there.
  std::filesystem::rename(WriteFrame("s.fits", 40, 6, 5), small);
  const std::string out2 = (dir_ / "calibrated2").string();
  EXPECT_EQ(RunCommandLine({"norvex", "7", "1", small, "0", "0", "0", night_.string(), out2}), "quit 1");
  EXPECT_TRUE(StatusLogged("Error: Dark frame does not match light frame dimensions"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out2) / "f0.fits"));
}

TEST_F(ResizeMergeRunTest, CommandLineModeEightBinsByTwo) {
  AddNightFrames({100, 300});
  const std::string out = (dir_ / "binned").string();
  EXPECT_EQ(RunCommandLine({"norvex", "8", "1", "0", "0", "0", "0", "0", "0", "2", "1", "1", night_.string(), out}),
            "quit 0");
  // Binning averages: four pixels of 300 give 300, where a sum would give 1200.
  EXPECT_EQ(ReadPixels(std::filesystem::path(out) / "f1.fits", 6, 5), std::vector<uint16_t>(30, 300));
}

TEST_F(ResizeMergeRunTest, MergeRunAveragesCloseImagesAndSavesTheSurvivors) {
  // Frames at seconds 10, 11, 12, 13: with the default 2 s the first three merge.
  EnterFiles(*core().GetImageManagerDlg(), AddNightFrames({100, 300, 500, 40}));
  EXPECT_EQ(core().RunMerge(), nullptr);
  WaitIdle();
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  // The log counts images from 1 and the file names from 0, so [1,3] is f0 to f2. The span is
  // measured from the first frame of a group: 12 - 10 = 2 s still fits, but 13 - 10 = 3 s does
  // not, although the last frame is only one second after its neighbour.
  EXPECT_TRUE(StatusLogged("Merging images [1,3]"));
  EXPECT_TRUE(StatusLogged("Merging images [4,4]"));
  const std::filesystem::path out = dir_ / "night_m";
  // (100 + 300 + 500) / 3 = 300, saved under the name of the group's first frame. The frame left
  // alone keeps its value of 40 and its own name.
  EXPECT_EQ(ReadPixels(out / "f0.fits", 12, 10), std::vector<uint16_t>(120, 300));
  EXPECT_EQ(ReadPixels(out / "f3.fits", 12, 10), std::vector<uint16_t>(120, 40));
  EXPECT_FALSE(std::filesystem::exists(out / "f1.fits"));
}

TEST_F(ResizeMergeRunTest, CommandLineModeTen) {
  AddNightFrames({100, 300});
  const std::string out = (dir_ / "merged").string();
  // The program name counts as an argument, so the right number is 6. The two lists have 5 and 7,
  // one short and one over.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"norvex", "10", "4", "2", night_.string()},
        std::vector<std::string>{"norvex", "10", "4", "2", night_.string(), out, "extra"}}) {
    const size_t before = alerts_.Count();
    EXPECT_EQ(RunCommandLine(args), "quit 1");
    ASSERT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.Alerts().back().request.text,
              "Error: Expected [6] arguments; [" + std::to_string(args.size()) + "] were supplied.");
  }
  // The list with seven arguments did name the output folder, so its absence shows that the count
  // is checked before any work is done.
  EXPECT_FALSE(std::filesystem::exists(out));

  EXPECT_EQ(RunCommandLine({"norvex", "10", "4", "0.5", night_.string(), out}), "quit 0");
  // 0.5 s apart at most: the frames a second apart stay apart.
  EXPECT_EQ(ReadPixels(std::filesystem::path(out) / "f0.fits", 12, 10), std::vector<uint16_t>(120, 100));
  EXPECT_EQ(ReadPixels(std::filesystem::path(out) / "f1.fits", 12, 10), std::vector<uint16_t>(120, 300));

  // A new folder, because the first already holds an f1.fits and the check that the merged frame
  // is gone would fail there.
  const std::string out2 = (dir_ / "merged2").string();
  EXPECT_EQ(RunCommandLine({"norvex", "10", "4", "1.5", night_.string(), out2}), "quit 0");
  // One second lies within 1.5, so the two frames become one: (100 + 300) / 2 = 200.
  EXPECT_EQ(ReadPixels(std::filesystem::path(out2) / "f0.fits", 12, 10), std::vector<uint16_t>(120, 200));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out2) / "f1.fits"));

  // An input folder that does not exist ends the program with code 1.
  EXPECT_EQ(RunCommandLine({"norvex", "10", "4", "1.5", (dir_ / "missing").string(), out2}), "quit 1");
}

}  // namespace
