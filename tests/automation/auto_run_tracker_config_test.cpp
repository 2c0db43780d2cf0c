// The auto-run's adaptive tracker configuration: the filling from the auto-run settings, the
// dataset ephemeris and the motion corrections beside the dataset, and the corrections file.
#include "automation/auto_run_tracker_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/auto_run_settings.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "tracking/tracker_config.h"

namespace {

using testsupport::ScopedAppData;

// Checks the path from settings to TRACKER_CONFIG in two steps: ConfigureTrackerFromAutoRun fills
// the dialog, then FillTrackerConfig writes the dialog's values into the record.
TEST(AutoRunTrackerConfig, AutomaticConfigurationFromAutoRunSettings) {
  AUTO_RUN_SETTINGS settings;
  ResetAutoRunSettings(settings);
  settings.limitSpeed = true;
  settings.speedStart = 0.4;
  settings.speedStop = 2.5;
  settings.limitPA = true;
  settings.paStart = 220;
  settings.paStop = 340;
  settings.forceGranularity = true;
  settings.granularity = 75;
  // Cropping is off but its amount is set, to show that the amount is handed on regardless of its
  // switch: cropPixels is still expected to be 12.
  settings.cropSearch = false;
  settings.cropAmount = 12;
  settings.enableMultithreading = true;
  settings.numThreads = 4;
  // The rate start is the exposure divided by the longest streak, so 30 / 6 gives 5 and 30 / 3
  // gives 10. A streak of zero cannot be a divisor and takes 30 / 4 = 7.5 instead. The step is the
  // given shift when that is above zero, otherwise 0.5.
  const struct {
    const char* name;
    double maxStreak;
    double minShift;
    double rateStart;
    double step;
  } cases[] = {
      {"streak gives the rate start", 4.0, -1, 30.0 / 4.0, 0.5},
      {"no streak: a quarter of the exposure", 0, -1, 7.5, 0.5},
      {"a given image shift is the step", 6.0, 1.5, 5.0, 1.5},
      {"a zero image shift keeps 0.5", 3.0, 0, 10.0, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    settings.maxObjectStreak = c.maxStreak;
    settings.minImageShift = c.minShift;
    CConfigTrackerAdaptiveDlg dlg;
    AutoRunDataset dataset;
    dataset.medianExposure = 30.0;
    // The count is above one, but neither ephemeris entry nor a dataset path is set, so the speed
    // and angle limits are expected exactly as the settings give them.
    dataset.imageCount = 12;
    ConfigureTrackerFromAutoRun(dlg, settings, dataset, [](const std::string&) {});
    TRACKER_CONFIG config{};
    config.skipConfig = 0;
    // Marker values for two fields outside the dialog's reach; had FillTrackerConfig cleared or
    // overwritten the record as a whole, the 7 and the 5 would be gone at the end of the loop.
    config.timeLimitMinutes = 7;
    config.minMovement = 5;
    dlg.FillTrackerConfig(config);
    // This value comes from a division and is compared with a tolerance of a few units in the last
    // place; the fields below are copied or constant and must match exactly.
    EXPECT_DOUBLE_EQ(config.rateStart, c.rateStart);
    EXPECT_EQ(config.rateStop, 999999);
    EXPECT_EQ(config.minImageShift, c.step);
    EXPECT_EQ(config.forceGranularity, 1);
    EXPECT_EQ(config.granularityPct, 75);
    EXPECT_EQ(config.limitSpeed, 1);
    EXPECT_EQ(config.speedStart, 0.4);
    EXPECT_EQ(config.speedStop, 2.5);
    EXPECT_EQ(config.limitPositionAngle, 1);
    EXPECT_EQ(config.positionAngleStart, 220);
    EXPECT_EQ(config.positionAngleStop, 340);
    EXPECT_EQ(config.cropSearch, 0);
    EXPECT_EQ(config.cropPixels, 12);
    EXPECT_EQ(config.multithreading, 1);
    EXPECT_EQ(config.threadCount, 4);
    // The fields the configuration does not own stay as the controller wrote them.
    EXPECT_EQ(config.timeLimitMinutes, 7);
    EXPECT_EQ(config.minMovement, 5);
  }
}

// With more than one image the dataset ephemeris replaces the settings' limits and the
// corrections beside the dataset folder are added to them, in that order.
TEST(AutoRunTrackerConfig, AutoRunLimitsFromEphemerisThenCorrections) {
  testsupport::TempDir parent;
  // The dataset folder itself is not created. The corrections file is looked up next to it, in its
  // parent, so the path is enough.
  const std::string dataset = (parent / "M31").string();
  AUTO_RUN_SETTINGS settings;
  ResetAutoRunSettings(settings);  // limits off: speeds 0.2 .. 0.8, angles as stored
  // Speed and position angle of the two ends of the dataset. Together they give limits wider than
  // their own span: 1.0 to 2.0 becomes 0.8 to 2.2, and 100 to 120 becomes 90 to 130.
  const EntryMotion first{1.0, 100}, last{2.0, 120};
  // The order shows in the second case: the correction of 0.3 lands on the ephemeris limit, 2.2 +
  // 0.3 = 2.5, not on the settings' 0.8. The angle start goes 90 - 100 = -10 and wraps to 350.
  // Without an ephemeris, 0.8 + 0.3 = 1.1 is stored while limiting stays off, because a correction
  // does not switch it on.
  const struct {
    const char* name;
    int images;
    bool firstEphemeris, lastEphemeris;
    const char* corrections;  // null: no file
    bool limited;
    double speedStart, speedStop, paStart, paStop;
    const char* logged;  // a text that one log line holds (null: none asked)
  } cases[] = {
      {"ephemeris alone", 12, true, true, nullptr, true, 0.8, 2.2, 90, 130,
       "ConfigureFromAutoRun: Motion limits from the dataset ephemeris."},
      {"ephemeris, then corrections", 12, true, true, "SPEED_STOP_ADJUST=0.3\nPA_START_ADJUST=-100\n", true, 0.8, 2.5,
       350, 130, nullptr},
      {"one image: neither", 1, true, true, "SPEED_STOP_ADJUST=0.3\n", false, 0.2, 0.8, settings.paStart,
       settings.paStop, nullptr},
      {"no ephemeris: the settings' limits are corrected", 12, false, false, "SPEED_STOP_ADJUST=0.3\n", false, 0.2, 1.1,
       settings.paStart, settings.paStop, nullptr},
      {"last entry without ephemeris", 12, true, false, nullptr, false, 0.2, 0.8, settings.paStart, settings.paStop,
       "ConfigureFromAutoRun: Error retrieving ephemeris for last image"},
      {"refused corrections", 12, false, false, "SPEED_STOP=1\n", false, 0.2, 0.8, settings.paStart, settings.paStop,
       "auto-run-motion-adjust.txt' ignored: the file could not be read or holds a line that is not KEY=VALUE."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string adjust = (parent / "auto-run-motion-adjust.txt").string();
    // The cases share one parent folder, so the file of the case before has to go, or a case
    // without corrections would pick it up.
    std::filesystem::remove(adjust);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the configuration reads it.
    if (c.corrections) std::ofstream(adjust) << c.corrections;
    AutoRunDataset info;
    info.medianExposure = 30;
    info.imageCount = c.images;
    // Entries without a motion are left unset. One end alone is not enough: with the first set and
    // the last missing, the settings' limits remain and the failure is logged.
    if (c.firstEphemeris) info.first = first;
    if (c.lastEphemeris) info.last = last;
    info.datasetPath = dataset;
    std::vector<std::string> log;
    CConfigTrackerAdaptiveDlg dlg;
    ConfigureTrackerFromAutoRun(dlg, settings, info, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(dlg.IsSpeedLimited(), c.limited);
    EXPECT_EQ(dlg.IsPALimited(), c.limited);
    // The limits result from sums such as 0.8 + 0.3, which binary doubles do not hold exactly,
    // hence the small tolerance.
    EXPECT_NEAR(dlg.GetSpeedStart(), c.speedStart, 1e-12);
    EXPECT_NEAR(dlg.GetSpeedStop(), c.speedStop, 1e-12);
    EXPECT_NEAR(dlg.GetPAStart(), c.paStart, 1e-12);
    EXPECT_NEAR(dlg.GetPAStop(), c.paStop, 1e-12);
    if (c.logged) {
      const auto holds = [&](const std::string& line) { return line.find(c.logged) != std::string::npos; };
      EXPECT_TRUE(std::any_of(log.begin(), log.end(), holds)) << c.logged;
    }
  }
}

// Starts each case from speeds 1.0 to 2.0 and angles 0 to 30. Angles wrap, 0 - 15 giving 345,
// whereas a speed stops at zero, 1.0 - 5 giving 0. A refused file changes nothing: the valid first
// line of the last case would have made the stop 3.0, but it stays 2.0.
TEST(AutoRunTrackerConfig, MotionCorrectionsFileAdjustsTheLimits) {
  ScopedAppData appData;
  const std::string path = appData.File("auto-run-motion-adjust.txt");
  const struct {
    const char* name;
    const char* text;
    bool applied;
    double speedStart, speedStop, paStart, paStop;
  } cases[] = {
      {"every key, and a comment",
       "# widen\nSPEED_START_ADJUST=-0.2\nSPEED_STOP_ADJUST=0.5\nPA_START_ADJUST=-15\nPA_STOP_ADJUST=5 # north\n", true,
       0.8, 2.5, 345, 35},
      {"one key, the others unchanged", "SPEED_STOP_ADJUST=1\n", true, 1.0, 3.0, 0, 30},
      {"speed start stays at 0 or above", "SPEED_START_ADJUST=-5\n", true, 0.0, 2.0, 0, 30},
      {"an unknown key refuses the file", "SPEED_STOP_ADJUST=1\nSPEED_ADJUST=2\n", false, 1.0, 2.0, 0, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream, so the text is on disk before ApplyMotionAdjustFile
      // opens it; opening it again also drops the text of the previous case.
      std::ofstream out(path);
      out << c.text;
    }
    CConfigTrackerAdaptiveDlg dlg;
    dlg.SetSpeedLimits(1.0, 2.0);
    dlg.SetPALimits(0, 30);
    std::string why;
    EXPECT_EQ(ApplyMotionAdjustFile(dlg, path, &why), c.applied);
    // A reason is given exactly when the existing file was refused.
    EXPECT_EQ(why.empty(), c.applied);
    EXPECT_NEAR(dlg.GetSpeedStart(), c.speedStart, 1e-12);
    EXPECT_NEAR(dlg.GetSpeedStop(), c.speedStop, 1e-12);
    EXPECT_NEAR(dlg.GetPAStart(), c.paStart, 1e-12);
    EXPECT_NEAR(dlg.GetPAStop(), c.paStop, 1e-12);
  }
  CConfigTrackerAdaptiveDlg dlg;
  // Starts non-empty to prove that the call clears it. A missing file and a refused one both
  // return false, so a caller tells them apart by whether the reason is empty.
  std::string why = "x";
  EXPECT_FALSE(ApplyMotionAdjustFile(dlg, appData.File("none.txt"), &why));
  EXPECT_TRUE(why.empty()) << "a missing file is no error";
}

}  // namespace
