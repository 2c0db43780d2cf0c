// The adaptive tracker configuration: its settings file, the automatic filling from the auto-run
// settings and the plug-in options, the ephemeris limits, the motion corrections, the rate-list
// preview, OK's checks, the toggles and the memory estimate.
#include "tracking/config_tracker_adaptive_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "automation/auto_run_settings.h"
#include "core/little_endian.h"
#include "image/img_data.h"
#include "support/scoped_app_data.h"
#include "tracking/tracker_config.h"
#include "tracking/tracker_run_options.h"

namespace {

using testsupport::ScopedAppData;

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The file as the program stores it: the version word, then each value in order without padding.
std::vector<uint8_t> HandWrittenFile(uint32_t version) {
  ByteWriter w;
  w.Write<uint32_t>(version);
  w.Write<double>(12.5);    // rate start
  w.Write<double>(999999);  // rate stop
  w.Write<double>(1.25);    // step
  w.Write<uint8_t>(1);      // limit speed
  w.Write<uint8_t>(0);      // limit position angle
  w.Write<uint8_t>(1);      // force granularity
  w.Write<int32_t>(90);     // granularity
  w.Write<double>(0.75);    // speed start
  w.Write<double>(3.5);     // speed stop
  w.Write<double>(200);     // position angle start
  w.Write<double>(300);     // position angle stop
  w.Write<uint8_t>(0);      // crop
  w.Write<int32_t>(45);     // crop amount
  w.Write<uint8_t>(1);      // multithreading
  w.Write<int32_t>(5);      // threads
  w.Write<uint8_t>(0);      // reserved
  w.Write<double>(0);       // reserved
  return w.Take();
}

void ExpectDefaults(const CConfigTrackerAdaptiveDlg& dlg) {
  EXPECT_EQ(dlg.GetRateStart(), 16.0);
  EXPECT_EQ(dlg.GetRateStop(), 1e12);
  EXPECT_EQ(dlg.GetMinImageShift(), 0.5);
  EXPECT_FALSE(dlg.IsSpeedLimited());
  EXPECT_FALSE(dlg.IsPALimited());
  EXPECT_FALSE(dlg.IsGranularityForced());
  EXPECT_EQ(dlg.GetGranularity(), 67);
  EXPECT_EQ(dlg.GetSpeedStart(), 0.5);
  EXPECT_EQ(dlg.GetSpeedStop(), 10.0);
  EXPECT_EQ(dlg.GetPAStart(), 0);
  EXPECT_EQ(dlg.GetPAStop(), 360);
  EXPECT_TRUE(dlg.IsCropEnabled());
  EXPECT_EQ(dlg.GetCropAmount(), 30);
  EXPECT_FALSE(dlg.IsMultithreading());
  EXPECT_EQ(dlg.GetThreadCount(), 2);
  EXPECT_EQ(dlg.GetVectorCount(), 0);
}

TEST(ConfigTrackerAdaptive, SettingsFileReadsAndWritesTheStoredBytes) {
  ScopedAppData appData;
  const std::string path = appData.File("tracker_conf_adaptive.dat");
  const std::vector<uint8_t> bytes = HandWrittenFile(0x20006);
  ASSERT_EQ(bytes.size(), 86u);
  WriteBytes(path, bytes);

  CConfigTrackerAdaptiveDlg dlg;
  ASSERT_TRUE(dlg.ReadSettings());
  EXPECT_EQ(dlg.GetRateStart(), 12.5);
  EXPECT_EQ(dlg.GetRateStop(), 999999);
  EXPECT_EQ(dlg.GetMinImageShift(), 1.25);
  EXPECT_TRUE(dlg.IsSpeedLimited());
  EXPECT_FALSE(dlg.IsPALimited());
  EXPECT_TRUE(dlg.IsGranularityForced());
  EXPECT_EQ(dlg.GetGranularity(), 90);
  EXPECT_EQ(dlg.GetSpeedStart(), 0.75);
  EXPECT_EQ(dlg.GetSpeedStop(), 3.5);
  EXPECT_EQ(dlg.GetPAStart(), 200);
  EXPECT_EQ(dlg.GetPAStop(), 300);
  EXPECT_FALSE(dlg.IsCropEnabled());
  EXPECT_EQ(dlg.GetCropAmount(), 45);
  EXPECT_TRUE(dlg.IsMultithreading());
  EXPECT_EQ(dlg.GetThreadCount(), 5);

  std::filesystem::remove(path);
  ASSERT_TRUE(dlg.WriteSettings());
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST(ConfigTrackerAdaptive, MissingShortOrForeignFilesKeepTheDefaults) {
  ScopedAppData appData;
  const std::string path = appData.File("tracker_conf_adaptive.dat");
  std::vector<uint8_t> shortFile = HandWrittenFile(0x20006);
  shortFile.resize(shortFile.size() - 1);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"foreign version word", HandWrittenFile(0x20005)},
      {"one byte short", shortFile},
      {"version word only", std::vector<uint8_t>{0x06, 0x00, 0x02, 0x00}},
  };
  {
    CConfigTrackerAdaptiveDlg dlg;
    EXPECT_FALSE(dlg.ReadSettings()) << "missing file";
    ExpectDefaults(dlg);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    CConfigTrackerAdaptiveDlg dlg;
    EXPECT_FALSE(dlg.ReadSettings());
    ExpectDefaults(dlg);
  }
}

TEST(ConfigTrackerAdaptive, AutomaticConfigurationFromAutoRunSettings) {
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
  settings.cropSearch = false;
  settings.cropAmount = 12;
  settings.enableMultithreading = true;
  settings.numThreads = 4;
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
    dataset.imageCount = 12;
    dlg.ConfigureFromAutoRun(settings, dataset, [](const std::string&) {});
    TRACKER_CONFIG config{};
    config.skipConfig = 0;
    config.timeLimitMinutes = 7;
    config.minMovement = 5;
    dlg.FillTrackerConfig(config);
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
TEST(ConfigTrackerAdaptive, AutoRunLimitsFromEphemerisThenCorrections) {
  testsupport::TempDir parent;
  const std::string dataset = (parent / "M31").string();
  AUTO_RUN_SETTINGS settings;
  ResetAutoRunSettings(settings);  // limits off: speeds 0.2 .. 0.8, angles as stored
  const EntryMotion first{1.0, 100}, last{2.0, 120};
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
    std::filesystem::remove(adjust);
    if (c.corrections) std::ofstream(adjust) << c.corrections;
    AutoRunDataset info;
    info.medianExposure = 30;
    info.imageCount = c.images;
    if (c.firstEphemeris) info.first = first;
    if (c.lastEphemeris) info.last = last;
    info.datasetPath = dataset;
    std::vector<std::string> log;
    CConfigTrackerAdaptiveDlg dlg;
    dlg.ConfigureFromAutoRun(settings, info, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(dlg.IsSpeedLimited(), c.limited);
    EXPECT_EQ(dlg.IsPALimited(), c.limited);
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

TEST(ConfigTrackerAdaptive, AutomaticConfigurationFromDefaultRunOptions) {
  TrackerRunOptions options;
  InitTrackerRunOptions(options);
  CConfigTrackerAdaptiveDlg dlg;
  dlg.ConfigureFromRunOptions(options, 20.0);
  EXPECT_EQ(dlg.GetRateStart(), 5.0);  // 20 s / streak of 4 pixels
  EXPECT_EQ(dlg.GetRateStop(), 999999);
  EXPECT_EQ(dlg.GetMinImageShift(), 0.5);
  EXPECT_EQ(dlg.GetGranularity(), 80);
  EXPECT_FALSE(dlg.IsGranularityForced());
  EXPECT_TRUE(dlg.IsCropEnabled());
  EXPECT_EQ(dlg.GetCropAmount(), 30);
  EXPECT_FALSE(dlg.IsMultithreading());
  EXPECT_EQ(dlg.GetThreadCount(), 1);
  EXPECT_FALSE(dlg.IsSpeedLimited());
  EXPECT_FALSE(dlg.IsPALimited());
}

TEST(ConfigTrackerAdaptive, EphemerisLimitsWidenTheMotionOfFirstAndLastImage) {
  const struct {
    const char* name;
    EntryMotion first, last;
    double speedStart, speedStop, paStart, paStop;
  } cases[] = {
      {"speeds 1 and 2, angles 100 and 120", {1.0, 100}, {2.0, 120}, 0.8, 2.2, 90, 130},
      {"slow: speed start floored at 0.01", {0.1, 100}, {0.1, 120}, 0.01, 0.3, 90, 130},
      {"through north", {1.0, 350}, {1.0, 10}, 0.8, 1.2, 340, 20},
      {"through north, the other way", {1.0, 10}, {1.0, 350}, 0.8, 1.2, 340, 20},
      {"fast: 5 percent margins", {10.0, 45}, {20.0, 45}, 9.5, 21.0, 35, 55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CConfigTrackerAdaptiveDlg dlg;
    EXPECT_EQ(dlg.ApplyDatasetEphemeris(c.first, c.last), nullptr);
    EXPECT_TRUE(dlg.IsSpeedLimited());
    EXPECT_TRUE(dlg.IsPALimited());
    EXPECT_NEAR(dlg.GetSpeedStart(), c.speedStart, 1e-12);
    EXPECT_NEAR(dlg.GetSpeedStop(), c.speedStop, 1e-12);
    EXPECT_NEAR(dlg.GetPAStart(), c.paStart, 1e-12);
    EXPECT_NEAR(dlg.GetPAStop(), c.paStop, 1e-12);
  }
}

TEST(ConfigTrackerAdaptive, EphemerisMissingAtAnEndChangesNothing) {
  CConfigTrackerAdaptiveDlg dlg;
  EXPECT_STREQ(dlg.ApplyDatasetEphemeris(std::nullopt, EntryMotion{1, 1}),
               "Ephemeris has not been loaded for this dataset");
  EXPECT_STREQ(dlg.ApplyDatasetEphemeris(EntryMotion{1, 1}, std::nullopt), "Error retrieving ephemeris for last image");
  ExpectDefaults(dlg);
}

TEST(ConfigTrackerAdaptive, MotionCorrectionsFileAdjustsTheLimits) {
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
      std::ofstream out(path);
      out << c.text;
    }
    CConfigTrackerAdaptiveDlg dlg;
    dlg.SetSpeedLimits(1.0, 2.0);
    dlg.SetPALimits(0, 30);
    std::string why;
    EXPECT_EQ(dlg.ApplyMotionAdjustFile(path, &why), c.applied);
    EXPECT_EQ(why.empty(), c.applied);
    EXPECT_NEAR(dlg.GetSpeedStart(), c.speedStart, 1e-12);
    EXPECT_NEAR(dlg.GetSpeedStop(), c.speedStop, 1e-12);
    EXPECT_NEAR(dlg.GetPAStart(), c.paStart, 1e-12);
    EXPECT_NEAR(dlg.GetPAStop(), c.paStop, 1e-12);
  }
  CConfigTrackerAdaptiveDlg dlg;
  std::string why = "x";
  EXPECT_FALSE(dlg.ApplyMotionAdjustFile(appData.File("none.txt"), &why));
  EXPECT_TRUE(why.empty()) << "a missing file is no error";
}

// Frames at 0, 70 and 300 s of a 256 x 256 image: granularity 100, rate start 30 and step 1.03
// give total shifts 1.0, 3.1, 5.2, 7.3 and 9.4 pixels (moving frames 3, 2, 2, 2, 2) and the
// closing entry.
TEST(ConfigTrackerAdaptive, PreviewRowsAndVectorCountWithoutLimits) {
  CImgData image;
  image.SetSize(256, 256);
  image.AllocFrameTable(3);
  const double starts[] = {0, 70, 300};
  for (int k = 0; k < 3; ++k) image.GetFrameTable()[k].startTime = starts[k];
  CConfigTrackerAdaptiveDlg dlg;
  dlg.OnForceGranularity(true);
  dlg.OnSliderGranularity(100.7);
  dlg.SetRates(30, 1e12, 1.03);
  std::vector<MyMotionVector> rows;
  ASSERT_TRUE(dlg.RefreshVectors(image, &rows));
  const double shifts[] = {1.0, 3.1, 5.2, 7.3, 9.4};
  const int frames[] = {3, 2, 2, 2, 2};
  ASSERT_EQ(rows.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].Idx, i);
    EXPECT_NEAR(rows[i].Speed1, 300.0 / shifts[i], 1e-9);
    EXPECT_EQ(rows[i].DeltaPixels, frames[i]);
    EXPECT_EQ(rows[i].DistancePixels, static_cast<int>(shifts[i]));
  }
  EXPECT_EQ(rows[5].Speed1, 1e9);
  EXPECT_EQ(dlg.GetVectorCount(), 4 * 6 * 6);
  EXPECT_EQ(dlg.VectorCountText(), "Total number of motion vectors = 144 (4*X*Y)");

  // A cancelled refresh leaves the count as it was.
  dlg.SetRates(30, 1e12, 0.5);
  dlg.SetCancel(true);
  EXPECT_FALSE(dlg.RefreshVectors(image, &rows));
  EXPECT_EQ(dlg.GetVectorCount(), 144);
}

TEST(ConfigTrackerAdaptive, OkChecksTheRatesBeforeSaving) {
  ScopedAppData appData;
  const struct {
    const char* name;
    double rateStart, rateStop, step;
    const char* error;
  } cases[] = {
      {"rate start too small", 0.00009, 1e12, 0.5, "Start value must be 0.0001 or greater"},
      {"step too small", 10, 1e12, 0.00009, "Step must be 0.0001 or greater"},
      {"start above stop", 10, 5, 0.5, "Start value must be less than stop value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CConfigTrackerAdaptiveDlg dlg;
    dlg.SetRates(c.rateStart, c.rateStop, c.step);
    EXPECT_STREQ(dlg.OnOK(), c.error);
    EXPECT_FALSE(std::filesystem::exists(appData.File("tracker_conf_adaptive.dat")));
  }
  CConfigTrackerAdaptiveDlg dlg;
  dlg.SetRates(0.0001, 0.0001, 0.0001);
  EXPECT_EQ(dlg.OnOK(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(appData.File("tracker_conf_adaptive.dat")));
}

TEST(ConfigTrackerAdaptive, OpeningAndTogglesRestoreTheirValues) {
  ScopedAppData appData;
  WriteBytes(appData.File("tracker_conf_adaptive.dat"), HandWrittenFile(0x20006));
  CConfigTrackerAdaptiveDlg dlg;
  dlg.OnLoad(40.0);
  // The stored rates give way to a quarter of the median exposure, the rest is the file's.
  EXPECT_EQ(dlg.GetRateStart(), 10.0);
  EXPECT_EQ(dlg.GetRateStop(), 999999);
  EXPECT_EQ(dlg.GetMinImageShift(), 0.5);
  EXPECT_EQ(dlg.GetGranularity(), 90);
  dlg.OnForceGranularity(false);
  EXPECT_EQ(dlg.GetGranularity(), 67);
  dlg.OnAdjustImageShift(true);
  dlg.SetRates(10, 1e12, 2.0);
  dlg.OnAdjustImageShift(false);
  EXPECT_EQ(dlg.GetMinImageShift(), 0.5);
  dlg.OnComboMultithreading(2);
  EXPECT_EQ(dlg.GetThreadCount(), 4);

  CConfigTrackerAdaptiveDlg fresh;
  EXPECT_STREQ(fresh.OnLimitSpeed(true, false),
               "WCS information is required in order to determine speed in arcsec/min\r\nPlease plate solve at "
               "least the first image to use this feature");
  EXPECT_STREQ(fresh.OnLimitPA(true, false),
               "WCS information is required in order to determine PA\r\nPlease plate solve at least the first "
               "image to use this feature");
  EXPECT_FALSE(fresh.IsSpeedLimited());
  EXPECT_FALSE(fresh.IsPALimited());
  EXPECT_EQ(fresh.OnLimitSpeed(true, true), nullptr);
  EXPECT_EQ(fresh.OnLimitPA(true, true), nullptr);
  EXPECT_TRUE(fresh.IsSpeedLimited());
  EXPECT_TRUE(fresh.IsPALimited());
  EXPECT_EQ(fresh.OnLimitSpeed(false, false), nullptr);
  EXPECT_FALSE(fresh.IsSpeedLimited());
}

TEST(ConfigTrackerAdaptive, SpeedOfTheFastestRateAndBack) {
  // 1.5 arcseconds per pixel at 7.5 s per pixel: 12 arcseconds per minute.
  EXPECT_NEAR(CConfigTrackerAdaptiveDlg::SpeedFromRate(7.5, 1.5), 12.0, 1e-9);
  EXPECT_NEAR(CConfigTrackerAdaptiveDlg::RateFromSpeed(12.0, 1.5), 7.5, 1e-9);
  EXPECT_NEAR(CConfigTrackerAdaptiveDlg::SpeedFromRate(30, 2.0), 4.0, 1e-9);
}

TEST(ConfigTrackerAdaptive, MemoryEstimate) {
  const struct {
    int width, height, files;
    bool multithreading;
    int threads;
    double bytes;
    const char* text;
  } cases[] = {
      {1000, 1000, 20, false, 2, 60000000, "Estimated memory usage = 57.22 MB"},
      {1, 1, 1, false, 2, 22, "Estimated memory usage = 22 bytes"},
      {10, 10, 1, false, 2, 2200, "Estimated memory usage = 2.15 KB"},
      {10000, 10000, 20, true, 3, 8e9, "Estimated memory usage = 7.45 GB"},
  };
  for (const auto& c : cases) {
    const double bytes =
        CConfigTrackerAdaptiveDlg::EstimateMemoryBytes(c.width, c.height, c.files, c.multithreading, c.threads);
    EXPECT_EQ(bytes, c.bytes) << c.text;
    EXPECT_EQ(CConfigTrackerAdaptiveDlg::MemoryEstimateText(bytes), c.text);
  }
}

}  // namespace
