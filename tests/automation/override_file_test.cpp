// The override file of an unattended run: where it is found, the template, and how its keys are
// laid over the run's settings (tracker kind, observatory, match tolerances, image shift).
#include "automation/auto_run_dlg.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "automation/override_getters.h"
#include "automation/override_template.h"
#include "core/command_line_args.h"
#include "platform/main_thread.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

// Every required key, as a user would write them.
const char* const kRequiredLines =
    "PERFORM_EXPRESS_CALIBRATION=FALSE\n"
    "RUN_TRACKER=TRUE\n"
    "CLOSE_ON_FINISH=FALSE\n"
    "SENSITIVITY_LEVEL=65\n"
    "MAX_OBJECT_STREAK=5.5\n"
    "LIMIT_SPEED=TRUE\n"
    "SPEED_START=0.3\n"
    "SPEED_STOP=2.5\n"
    "LIMIT_PA=true\n"
    "PA_START=100\n"
    "PA_STOP=200\n"
    "FORCE_GRANULARITY=TRUE\n"
    "GRANULARITY=80\n"
    "CROP_SEARCH=FALSE\n"
    "CROP_AMOUNT=10\n"
    "ENABLE_MULTITHREADING=FALSE\n"
    "NUM_THREADS=5\n"
    "NUM_TRACKS_TO_VERIFY=25\n"
    "MIN_TRACK_CONFIDENCE=4\n"
    "IMAGE_CONTRAST_LEVEL=2\n"
    "IMAGE_INTENSITY_LEVEL=-1\n";

// The record's bytes, padding included.
std::array<uint8_t, sizeof(AUTO_RUN_SETTINGS)> Bytes(const AUTO_RUN_SETTINGS& s) {
  std::array<uint8_t, sizeof(AUTO_RUN_SETTINGS)> bytes{};
  std::memcpy(bytes.data(), &s, sizeof s);
  return bytes;
}

class OverrideFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
    std::filesystem::create_directories(Dataset());
    SetProcessArguments({"norvex", "1", Dataset()});
  }
  void TearDown() override {
    SetOverrideConfigSource(nullptr);
    SetProcessArguments(std::vector<std::string>{});
  }

  // The texts of the auto-run log's lines, without their time stamps.
  std::vector<std::string> Log() const {
    std::ifstream in(appData_.File("auto_run/log_norvex.txt"), std::ios::binary);
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const size_t stamp = line.find("]: ");
      texts.push_back(stamp == std::string::npos ? line : line.substr(stamp + 3));
    }
    return texts;
  }
  std::string Dataset() const { return (appData_.dir() / "M31").string(); }
  void WriteOverride(const std::string& text) {
    std::ofstream((appData_.dir() / "override.txt").string(), std::ios::binary) << text;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingStatusSink status_;
  CAutoRunDlg dlg_;
};

TEST_F(OverrideFileTest, RequiredKeysReplaceTheSettings) {
  WriteOverride(kRequiredLines);
  dlg_.GetSettings().imageSelection = 4;
  dlg_.GetSettings().saveZeroMotion = true;
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  const AUTO_RUN_SETTINGS& s = dlg_.GetSettings();
  EXPECT_FALSE(s.performExpress);
  EXPECT_TRUE(s.runTracker);
  EXPECT_FALSE(s.closeOnFinish);
  EXPECT_EQ(s.sensitivityLevel, 65);
  EXPECT_DOUBLE_EQ(s.maxObjectStreak, 5.5);
  EXPECT_TRUE(s.limitSpeed);
  EXPECT_DOUBLE_EQ(s.speedStart, 0.3);
  EXPECT_DOUBLE_EQ(s.speedStop, 2.5);
  EXPECT_TRUE(s.limitPA);
  EXPECT_DOUBLE_EQ(s.paStart, 100);
  EXPECT_DOUBLE_EQ(s.paStop, 200);
  EXPECT_TRUE(s.forceGranularity);
  EXPECT_EQ(s.granularity, 80);
  EXPECT_FALSE(s.cropSearch);
  EXPECT_EQ(s.cropAmount, 10);
  EXPECT_FALSE(s.enableMultithreading);
  EXPECT_EQ(s.numThreads, 5);
  EXPECT_EQ(s.numTracksToVerify, 25);
  EXPECT_EQ(s.minTrackConfidence, 4);
  EXPECT_EQ(s.imageContrastLevel, 2);
  EXPECT_EQ(s.imageIntensityLevel, -1);
  // Fields that no key names keep what they held.
  EXPECT_EQ(s.imageSelection, 4);
  EXPECT_TRUE(s.saveZeroMotion);
  EXPECT_DOUBLE_EQ(s.minImageShift, -1);
  ASSERT_FALSE(Log().empty());
  EXPECT_EQ(Log().front(), "LoadOverrideFile: No user-specified path for override file; using path of '" +
                              (appData_.dir() / "override.txt").string() + "'");
}

TEST_F(OverrideFileTest, BlanksAroundEqualsReadAsEmptyValue) {
  WriteOverride(std::string(kRequiredLines) + "RUN_TRACKER = TRUE\n");
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  EXPECT_FALSE(dlg_.GetSettings().runTracker);
}

TEST_F(OverrideFileTest, RefusedFileChangesNothing) {
  const std::vector<std::string> files = {
      std::string(kRequiredLines) + "NOT_A_KEY=1\n",
      "PERFORM_EXPRESS_CALIBRATION=FALSE\nOBSERVATORY_ID=1234\nOBJ_MATCH_PA=12\n",  // required keys missing
  };
  for (const std::string& text : files) {
    WriteOverride(text);
    CAutoRunDlg dlg;
    SetOverrideConfigSource([&dlg] { return dlg.GetConfig(); });
    const auto before = Bytes(dlg.GetSettings());
    EXPECT_FALSE(dlg.LoadOverrideFile(Dataset()));
    EXPECT_EQ(Bytes(dlg.GetSettings()), before);
    EXPECT_FALSE(dlg.GetObjMatchOverride().paSet);
    // The getters answer none of the refused file's keys.
    EXPECT_FALSE(GetOverrideValue("OBSERVATORY_ID").has_value());
    EXPECT_FALSE(GetOverrideValue("OBJ_MATCH_PA").has_value());
    bool express = false;
    ASSERT_TRUE(GetOverrideBool("PERFORM_EXPRESS_CALIBRATION", express));
    EXPECT_TRUE(express);
  }
}

TEST_F(OverrideFileTest, FirstMissingRequiredKeyOfTheTableIsNamed) {
  std::string text = kRequiredLines;
  for (const char* line : {"NUM_THREADS=5\n", "SPEED_STOP=2.5\n"}) text.erase(text.find(line), std::string(line).size());
  WriteOverride(text);
  EXPECT_FALSE(dlg_.LoadOverrideFile(Dataset()));
  platform::DefaultPlainLoop().ProcessPending();
  std::vector<std::string> missing;
  for (const auto& line : status_.Lines()) {
    if (line.text.find("not specified") != std::string::npos) missing.push_back(line.text);
  }
  EXPECT_EQ(missing, std::vector<std::string>{"CConfig::AllParametersInitialized: Error: [SPEED_STOP] not specified"});
}

TEST_F(OverrideFileTest, MissingFileIsLogged) {
  EXPECT_FALSE(dlg_.LoadOverrideFile(Dataset()));
  ASSERT_EQ(Log().size(), 3u);
  EXPECT_EQ(Log()[1], "LoadOverrideFile: Unable to load override file (may be unavailable)");
  // The file is named with the reason.
  const std::string path = CAutoRunDlg::OverrideFilePath(Dataset(), GetProcessArguments(), nullptr);
  EXPECT_EQ(Log()[2], "LoadOverrideFile: The override file '" + path + "' cannot be opened: No such file or directory");
  EXPECT_FALSE(dlg_.IsOverrideValueRefused());
}

TEST_F(OverrideFileTest, FourthArgumentNamesTheFile) {
  const std::string other = (appData_.dir() / "mine.txt").string();
  std::ofstream(other, std::ios::binary) << kRequiredLines << "SENSITIVITY_LEVEL=77\n";
  SetProcessArguments({"norvex", "1", Dataset(), "\"" + other + "\""});
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  EXPECT_EQ(dlg_.GetSettings().sensitivityLevel, 77);
  EXPECT_EQ(Log().front(), "LoadOverrideFile: User-specified override file path='" + other + "'");

  struct Case {
    std::string dataset;
    std::vector<std::string> args;
    std::string path;
    bool given;
  };
  const Case cases[] = {
      {"/data/night1", {"norvex", "1", "/data/night1"}, "/data/override.txt", false},
      {"night1", {"norvex", "1", "night1"}, "override.txt", false},
      {"/data/night1", {"norvex", "1", "/data/night1", "a.t"}, "/data/override.txt", false},  // under 4 characters
      {"/data/night1", {"norvex", "1", "/data/night1", "\"/x/o.txt\""}, "/x/o.txt", true},
  };
  for (const Case& c : cases) {
    bool given = !c.given;
    EXPECT_EQ(CAutoRunDlg::OverrideFilePath(c.dataset, c.args, &given), c.path);
    EXPECT_EQ(given, c.given);
  }
}

TEST_F(OverrideFileTest, TrackerTypeTable) {
  struct Case {
    int32_t held;        // trackerFlags before the file
    const char* lines;   // tracker-type lines of the file
    int32_t flags;       // trackerFlags after
    bool synthetic;
  };
  const Case cases[] = {
      {2 | 8, "", 2 | 8, true},
      {4 | 8, "", 4 | 8, false},
      {2, "TRACKER_TYPE_FAST=TRUE\n", 2, true},  // the synthetic key keeps its default TRUE
      {2, "TRACKER_TYPE_SYNTHETIC=FALSE\nTRACKER_TYPE_FAST=TRUE\n", 4, false},
      {4, "TRACKER_TYPE_SYNTHETIC=TRUE\n", 2, true},
      {4, "TRACKER_TYPE_SYNTHETIC=TRUE\nTRACKER_TYPE_FAST=TRUE\n", 2, true},
      {3, "TRACKER_TYPE_SYNTHETIC=FALSE\nTRACKER_TYPE_FAST=FALSE\n", 1, true},
      {4, "TRACKER_TYPE_SYNTHETIC=CURRENT_VALUE\nTRACKER_TYPE_FAST=CURRENT_VALUE\n", 0, true},
      {6, "TRACKER_TYPE_SYNTHETIC=false\n", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteOverride(std::string(kRequiredLines) + c.lines);
    CAutoRunDlg dlg;
    dlg.GetSettings().trackerFlags = c.held;
    ASSERT_TRUE(dlg.LoadOverrideFile(Dataset()));
    EXPECT_EQ(dlg.GetSettings().trackerFlags, c.flags);
    EXPECT_EQ(IsSyntheticTrackerChoice(dlg.GetSettings().trackerFlags), c.synthetic);
  }
}

TEST_F(OverrideFileTest, ObservatoryTable) {
  struct Case {
    const char* lines;
    int32_t observatory;
  };
  const Case cases[] = {
      {"", -1},
      {"OBSERVATORY_ID=1005\n", 1005},
      {"OBSERVATORY_ID=999\nOBSERVATORY_NUMBER=2\n", -1},
      {"OBSERVATORY_NUMBER=2\n", 2},
      {"OBSERVATORY_NUMBER=0\n", -1},
      {"OBSERVATORY_ID=CURRENT_VALUE\nOBSERVATORY_NUMBER=3\n", 3},
      {"OBSERVATORY_ID=1000\nOBSERVATORY_NUMBER=3\n", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteOverride(std::string(kRequiredLines) + c.lines);
    CAutoRunDlg dlg;
    dlg.GetSettings().observatoryOverride = 1001;
    ASSERT_TRUE(dlg.LoadOverrideFile(Dataset()));
    EXPECT_EQ(dlg.GetSettings().observatoryOverride, c.observatory);
  }
}

TEST_F(OverrideFileTest, MatchTolerancesAndImageShift) {
  WriteOverride(std::string(kRequiredLines) +
                "OBJ_MATCH_DISTANCE=2.5\nOBJ_MATCH_PA=CURRENT_VALUE\nTRACKER_MIN_IMAGE_SHIFT_IN_PIXELS=3.5\n");
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  const SETTINGS_OVERRIDE_OBJ_MATCH& m = dlg_.GetObjMatchOverride();
  EXPECT_TRUE(m.distanceSet);
  EXPECT_DOUBLE_EQ(m.distance, 2.5);
  EXPECT_FALSE(m.speedSet);
  EXPECT_DOUBLE_EQ(m.speed, 1);
  EXPECT_FALSE(m.paSet);
  EXPECT_DOUBLE_EQ(m.pa, 30);
  EXPECT_DOUBLE_EQ(dlg_.GetSettings().minImageShift, 3.5);

  // A later file without the keys restores the defaults.
  WriteOverride(kRequiredLines);
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  EXPECT_FALSE(dlg_.GetObjMatchOverride().distanceSet);
  EXPECT_DOUBLE_EQ(dlg_.GetObjMatchOverride().distance, 1.5);
  EXPECT_DOUBLE_EQ(dlg_.GetSettings().minImageShift, -1);
}

TEST_F(OverrideFileTest, GettersAnswerOnlyDuringARun) {
  WriteOverride(std::string(kRequiredLines) +
                "EXPR_PERFORM_ALIGN=true\nEXPR_PERFORM_CALIBRATE=CURRENT_VALUE\nRESIZE_BIN_FACTOR=2\n"
                "RESIZE_CROP_HORIZONTAL=100\nEXPR_PERFORM_DRIZZLE=TRUE\nRESIZE_UNIT_PCT=true\nPLTSVR_SCALE_LOWER=0.75\n");
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  bool align = false;
  EXPECT_FALSE(GetOverrideBool("EXPR_PERFORM_ALIGN", align));  // no run active yet

  SetOverrideConfigSource([this] { return dlg_.IsCmdLineRun() ? dlg_.GetConfig() : nullptr; });
  EXPECT_FALSE(GetOverrideBool("EXPR_PERFORM_ALIGN", align));
  dlg_.SetCmdLineRun(true);
  struct BoolCase {
    const char* key;
    bool found;
    bool value;
  };
  const BoolCase bools[] = {{"EXPR_PERFORM_ALIGN", true, true},      {"EXPR_PERFORM_CALIBRATE", false, false},
                            {"EXPR_PERFORM_DEBAYER", false, false},  {"EXPR_PERFORM_DRIZZLE", true, true},
                            {"RESIZE_UNIT_PCT", true, true},         {"NO_SUCH_KEY", false, false}};
  for (const BoolCase& c : bools) {
    bool value = false;
    EXPECT_EQ(GetOverrideBool(c.key, value), c.found) << c.key;
    EXPECT_EQ(value, c.value) << c.key;
  }
  int bin = 0, crop = 0, untouched = 42;
  EXPECT_TRUE(GetOverrideInt("RESIZE_BIN_FACTOR", bin, -1));
  EXPECT_EQ(bin, 1);
  EXPECT_TRUE(GetOverrideInt("RESIZE_CROP_HORIZONTAL", crop, 0));
  EXPECT_EQ(crop, 100);
  EXPECT_FALSE(GetOverrideInt("RESIZE_CROP_LEFT", untouched, 0));
  EXPECT_EQ(untouched, 42);
  double scale = 0;
  EXPECT_TRUE(GetOverrideDouble("PLTSVR_SCALE_LOWER", scale));
  EXPECT_DOUBLE_EQ(scale, 0.75);
}

TEST_F(OverrideFileTest, TemplateOfTheDefaults) {
  dlg_.BuildConfig();
  const std::string text = OverrideTemplateText(*dlg_.GetConfig());
  const std::string rule = "################################\r\n";
  EXPECT_EQ(text.rfind(rule + "# Norvex Override File          #\r\n" + rule + "\r\n" + rule +
                           "# Required items               #\r\n" + rule + "PERFORM_EXPRESS_CALIBRATION=TRUE\r\n",
                       0),
            0u);
  const size_t optional = text.find("# Optional items               #\r\n");
  ASSERT_NE(optional, std::string::npos);
  for (const char* line : {"RUN_TRACKER=TRUE\r\n", "SENSITIVITY_LEVEL=50\r\n", "SPEED_START=0.200000\r\n",
                           "MAX_OBJECT_STREAK=4.000000\r\n", "CLOSE_ON_FINISH=TRUE\r\n"}) {
    const size_t at = text.find(line);
    EXPECT_LT(at, optional) << line;
  }
  for (const char* line : {"OBJ_MATCH_PA=CURRENT_VALUE\r\n", "TRACKER_TYPE_SYNTHETIC=TRUE\r\n",
                           "TRACKER_TYPE_FAST=FALSE\r\n", "ENABLE_CLUSTER_OPERATION=CURRENT_VALUE\r\n"}) {
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    EXPECT_GT(at, optional) << line;
  }
  EXPECT_EQ(text.find("PLTSVR_ENABLE_2ND_ATTEMPT"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - rule.size()), rule);

  // The template, saved as it is, loads and leaves every setting as it was.
  WriteOverride(text);
  const auto before = Bytes(dlg_.GetSettings());
  ASSERT_TRUE(dlg_.LoadOverrideFile(Dataset()));
  EXPECT_EQ(Bytes(dlg_.GetSettings()), before);
}

}  // namespace
