// The command-line calibration (mode 7) and resize (mode 8) handlers: what each argument sets, the
// folder handed on with its follow-up code, and the refusal of a wrong argument count; and how
// the overrides reach a calibration run.
#include "processing/calibration_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/command_line_args.h"
#include "core/files_added_follow_up.h"
#include "platform/main_thread.h"
#include "processing/calibrate_images.h"
#include "processing/settings_calibrate.h"
#include "support/calibration_test_set.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;
using testsupport::CalibrationTestSet;

// Runs the calibration and resize command-line handlers on small FITS files, then reads the
// outcome back through the engine's getters and the folder recorded by the test set. The handlers
// take no parameters: the command line reaches them through the shared store that CopyArguments
// fills, so each test fills it first. The last test follows the values further, through
// CalibrationRunSettings and CalibrateImages, to show how they combine with settings saved on
// disk.
class CalibrationEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    fs::create_directories(dir_ / "darks");
    fs::create_directories(dir_ / "flats");
    fs::create_directories(dir_ / "lights");
    light_ = (dir_ / "lights" / "l.fit").string();
    testsupport::WriteFits16(light_, 8, 8, std::vector<uint16_t>(64, 1000));
    dark_ = (dir_ / "dark.fit").string();
    testsupport::WriteFits16(dark_, 8, 8, std::vector<uint16_t>(64, 300));
  }
  // The argument store is not part of the fixture, so without this a command line would still be
  // there when the next test starts.
  void TearDown() override { CopyArguments({}); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  std::string light_;
  std::string dark_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(CalibrationEngineTest, ModeSevenReadsDarkFlatAndSwitches) {
  struct Case {
    std::string dark, flat, normalise, fix;
    int32_t darkMode;
    std::string darkPath;
    int32_t flatMode;
    std::string flatPath;
    bool pseudo, normaliseOn, fixOn;
  };
  // For dark and flat, 0 gives mode 0 with an empty path, a folder gives mode 2 and a file name
  // mode 1. A flat of 1 asks for the pseudo flat instead, which leaves the flat mode at 0. The
  // file flat.fit is never created, yet it still counts as a file. The switches read 2 and x as
  // on.
  const Case cases[] = {
      {"0", "0", "0", "0", 0, "", 0, "", false, false, false},
      {Path("darks"), "1", "1", "0", 2, Path("darks"), 0, "", true, true, false},
      {dark_, Path("flats"), "0", "1", 1, dark_, 2, Path("flats"), false, false, true},
      {"0", Path("flat.fit"), "2", "x", 0, "", 1, Path("flat.fit"), false, true, true},
      // Only the first character counts: "10" is "1", "01" is "0".
      {"01", "10", "01", "0", 0, "", 0, "", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark + " " + c.flat);
    // Each row gets its own engine, so a value left by the row before cannot satisfy an
    // expectation.
    CalibrationTestSet set({light_});
    // Nine entries, counting the program name and the mode, which is the number mode 7 insists on.
    // The third is the force-processor switch.
    CopyArguments({"norvex", "7", "1", c.dark, c.flat, c.normalise, c.fix, "\"" + Path("lights") + "\"", Path("out")});
    ASSERT_TRUE(set.engine.HandleCmdLine_Calibrate());
    const CalibrationEngine& e = set.engine;
    EXPECT_TRUE(e.GetForceCpu());
    EXPECT_EQ(e.GetDarkMode(), c.darkMode);
    EXPECT_EQ(e.GetDarkPath(), c.darkPath);
    EXPECT_EQ(e.GetFlatMode(), c.flatMode);
    EXPECT_EQ(e.GetFlatPath(), c.flatPath);
    EXPECT_EQ(e.GetPseudoFlat(), c.pseudo);
    EXPECT_EQ(e.GetNormalise(), c.normaliseOn);
    EXPECT_EQ(e.GetFixHotPixels(), c.fixOn);
    EXPECT_EQ(e.GetOutputDir(), Path("out"));
    EXPECT_TRUE(e.IsCalibrationOverride());
    EXPECT_FALSE(e.IsResizeOverride());
    EXPECT_EQ(set.addedFolder, Path("lights"));  // quotes removed
    EXPECT_EQ(set.addedFollowUp, static_cast<int>(FilesAddedFollowUp::kCalibrate));
  }
}

TEST_F(CalibrationEngineTest, ModeEightReadsSizesCropsAndFactors) {
  CalibrationTestSet set({light_});
  // Fourteen entries for mode 8. After the sizes the crops run clockwise from the top, then come
  // the bin factor, the two division counts and the two folders.
  CopyArguments({"norvex", "8", "0", "800", "600", "1", "2", "3", "4x", "2", "3", "abc", Path("lights"), Path("out")});
  ASSERT_TRUE(set.engine.HandleCmdLine_Resize());
  const CalibrationEngine& e = set.engine;
  EXPECT_FALSE(e.GetForceCpu());
  EXPECT_EQ(e.GetResizeWidth(), 800);
  EXPECT_EQ(e.GetResizeHeight(), 600);
  EXPECT_EQ(e.GetCropTop(), 1);
  EXPECT_EQ(e.GetCropRight(), 2);
  EXPECT_EQ(e.GetCropBottom(), 3);
  EXPECT_EQ(e.GetCropLeft(), 4);  // leading digits, as atoi reads them
  EXPECT_EQ(e.GetBinFactor(), 2);
  EXPECT_EQ(e.GetHorzDivisions(), 3);
  // The text abc has no leading digits, so it reads as 0 and is not refused.
  EXPECT_EQ(e.GetVertDivisions(), 0);
  EXPECT_FALSE(e.GetUnitPercent());
  EXPECT_TRUE(e.IsResizeOverride());
  EXPECT_FALSE(e.IsCalibrationOverride());
  EXPECT_EQ(e.GetOutputDir(), Path("out"));
  EXPECT_EQ(set.addedFollowUp, static_cast<int>(FilesAddedFollowUp::kResize));
}

TEST_F(CalibrationEngineTest, AWrongArgumentCountIsRefusedAndChangesNothing) {
  struct Case {
    int mode;
    int count;
    const char* text;
  };
  const Case cases[] = {
      {7, 8, "Error: Expected [9] arguments; [8] were supplied."},
      {7, 10, "Error: Expected [9] arguments; [10] were supplied."},
      {8, 13, "Error: Expected [14] arguments; [13] were supplied."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CalibrationTestSet set({light_});
    // A recorder for each row starts empty, so the single alert expected below belongs to this
    // row's refusal.
    testsupport::RecordingMessageBox box;
    // The program name and mode are part of the count and ones fill the rest: a count of 8 adds
    // six of them.
    std::vector<std::string> args = {"norvex", std::to_string(c.mode)};
    while (static_cast<int>(args.size()) < c.count) args.push_back("1");
    CopyArguments(args);
    const bool ok = c.mode == 7 ? set.engine.HandleCmdLine_Calibrate() : set.engine.HandleCmdLine_Resize();
    EXPECT_FALSE(ok);
    ASSERT_EQ(box.Alerts().size(), 1u);
    EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
    EXPECT_EQ(box.Alerts()[0].request.text, c.text);
    // The count is checked before anything is stored, so neither override is set and no folder is
    // handed on.
    EXPECT_FALSE(set.engine.IsAnyOverride());
    EXPECT_TRUE(set.addedFolder.empty());
  }
}

TEST_F(CalibrationEngineTest, TheOverrideReplacesTheSettingsAndIsLoggedNotAsked) {
  // Saved settings: a bias of 100 applied, hot pixels off; the command line gives the dark.
  const std::string bias = Path("bias.fit");
  testsupport::WriteFits16(bias, 8, 8, std::vector<uint16_t>(64, 100));
  SETTINGS_CALIBRATE saved;
  InitCalibrateSettings(&saved);
  saved.biasMode = kCalibrateApplyFile;
  std::snprintf(saved.biasPath, sizeof saved.biasPath, "%s", bias.c_str());
  // Marks the dark as one that has the bias taken off it too, which the expected pixel value below
  // depends on.
  saved.calibrateDark = 1;
  ASSERT_TRUE(SaveCalibrateSettings(saved));
  CalibrationTestSet set({light_});
  CopyArguments({"norvex", "7", "1", dark_, "0", "1", "0", Path("lights"), Path("out")});
  ASSERT_TRUE(set.engine.HandleCmdLine_Calibrate());
  std::string outputDir;
  // The dark and normalise values come from the command line, while the bias, which mode 7 has no
  // argument for, is kept from the saved record.
  const SETTINGS_CALIBRATE s = CalibrationRunSettings(set, nullptr, &outputDir);
  EXPECT_EQ(s.darkMode, kCalibrateApplyFile);
  EXPECT_EQ(std::string(s.darkPath), dark_);
  EXPECT_EQ(s.biasMode, kCalibrateApplyFile);
  EXPECT_EQ(s.normalize, 1);
  EXPECT_EQ(outputDir, Path("out"));

  testsupport::RecordingStatusSink status;
  bool tookOver = true;
  ASSERT_TRUE(CalibrateImages(set, &tookOver, nullptr, nullptr, nullptr, true));
  // (1000 - (300 - 100) - 100) = 700: the dark holds the bias, which is subtracted once.
  EXPECT_EQ(set.At(0, 3, 3), 700);
  EXPECT_EQ(set.Image(0).GetOutputDir(), Path("out"));
  EXPECT_TRUE(alerts_.Alerts().empty());
  bool logged = false;
  // The whole log is searched because the position of this line among the others is not part of
  // the rule.
  for (const auto& line : status.Lines()) logged |= line.text == "bOverrideOutputDir=TRUE: szUserOutputDir=[" + Path("out") + "]";
  EXPECT_TRUE(logged);
}

}  // namespace
