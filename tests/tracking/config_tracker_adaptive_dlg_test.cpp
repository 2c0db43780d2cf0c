// The adaptive tracker configuration: its settings file, the automatic filling from the plug-in
// options, the ephemeris limits, the rate-list preview, OK's checks, the toggles and the memory
// estimate.
#include "tracking/config_tracker_adaptive_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "image/img_data.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"
#include "tracking/tracker_config.h"
#include "tracking/tracker_run_options.h"

namespace {

using testsupport::ReadBytes;
using testsupport::ScopedAppData;
using testsupport::WriteBytes;

// The file as the program stores it: the version word, then each value in order without padding.
std::vector<uint8_t> HandWrittenFile(uint32_t version) {
  // Apart from the position angle limit, each setting differs from the value in ExpectDefaults, so
  // a field that is skipped or read from the wrong offset shows up in the tests.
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

// The state of a dialog that has loaded and configured nothing. Tests also call it after a refused
// call, to prove that nothing was half applied.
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
  // 4 bytes of version, eight doubles (64), three 32-bit integers (12) and six single bytes make
  // 86. Padding between the fields would make the file longer.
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

  // The old file goes first, so the bytes compared below can come from WriteSettings alone.
  std::filesystem::remove(path);
  ASSERT_TRUE(dlg.WriteSettings());
  EXPECT_EQ(ReadBytes(path), bytes);
}

TEST(ConfigTrackerAdaptive, MissingShortOrForeignFilesKeepTheDefaults) {
  ScopedAppData appData;
  const std::string path = appData.File("tracker_conf_adaptive.dat");
  std::vector<uint8_t> shortFile = HandWrittenFile(0x20006);
  // 85 bytes: what is cut is the last byte of the reserved double. All the real settings are still
  // there, and the file is refused all the same.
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
    // This has to run before the loop below, which leaves a file at the same path.
    CConfigTrackerAdaptiveDlg dlg;
    EXPECT_FALSE(dlg.ReadSettings()) << "missing file";
    ExpectDefaults(dlg);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(path, c.bytes);
    CConfigTrackerAdaptiveDlg dlg;
    // A refused file must not be applied in part: the short one holds a readable rate start of
    // 12.5, yet the dialog has to stay at 16.
    EXPECT_FALSE(dlg.ReadSettings());
    ExpectDefaults(dlg);
  }
}

TEST(ConfigTrackerAdaptive, AutomaticConfigurationFromDefaultRunOptions) {
  TrackerRunOptions options;
  InitTrackerRunOptions(options);
  CConfigTrackerAdaptiveDlg dlg;
  dlg.ConfigureFromRunOptions(options, 20.0);
  EXPECT_EQ(dlg.GetRateStart(), 5.0);  // 20 s / streak of 4 pixels
  // The rate stop, the granularity of 80 and the single thread differ from a new dialog's 1e12, 67
  // and 2, so these checks fail if the configuration leaves the fields untouched.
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

// The slower speed is lowered and the faster one raised by 0.2, or by 5 percent in the fast case,
// where 10 gives 9.5 and 20 gives 21. Angles widen by 10 degrees on each side. A range through
// north has a start above its stop: 350 and 10 give 340 to 20, whichever image comes first.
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
    // A null return means there is no error text to show. The call also turns on both limits,
    // which are off in a new dialog.
    EXPECT_EQ(dlg.ApplyDatasetEphemeris(c.first, c.last), nullptr);
    EXPECT_TRUE(dlg.IsSpeedLimited());
    EXPECT_TRUE(dlg.IsPALimited());
    // Sums such as 0.1 + 0.2 are not exact in binary, hence a tolerance instead of equality.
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
  // One dialog took both refused calls, so a limit turned on by the end that does have a motion
  // would show here.
  ExpectDefaults(dlg);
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
  // The slider gives a fractional position; the fraction is dropped, which leaves the granularity
  // of 100 that the expected shifts rest on.
  dlg.OnSliderGranularity(100.7);
  // Rates are in seconds per pixel. The frames span 300 s, so a rate start of 30 allows at most 10
  // pixels of shift: 9.4 still fits, while a further 2.1 would make 11.5.
  dlg.SetRates(30, 1e12, 1.03);
  std::vector<MyMotionVector> rows;
  ASSERT_TRUE(dlg.RefreshVectors(image, &rows));
  const double shifts[] = {1.0, 3.1, 5.2, 7.3, 9.4};
  const int frames[] = {3, 2, 2, 2, 2};
  ASSERT_EQ(rows.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].Idx, i);
    // The time span divided by the total shift: the second row has 300 / 3.1, about 96.8 s per
    // pixel.
    EXPECT_NEAR(rows[i].Speed1, 300.0 / shifts[i], 1e-9);
    EXPECT_EQ(rows[i].DeltaPixels, frames[i]);
    // The whole pixels are kept and the fraction is cut, not rounded: 9.4 becomes 9.
    EXPECT_EQ(rows[i].DistancePixels, static_cast<int>(shifts[i]));
  }
  EXPECT_EQ(rows[5].Speed1, 1e9);
  // The closing entry counts too: six entries for X and six for Y give 4 * 6 * 6 = 144, where five
  // would give 100.
  EXPECT_EQ(dlg.GetVectorCount(), 4 * 6 * 6);
  EXPECT_EQ(dlg.VectorCountText(), "Total number of motion vectors = 144 (4*X*Y)");

  // A cancelled refresh leaves the count as it was.
  dlg.SetRates(30, 1e12, 0.5);
  // The finer step set above would change the count if the refresh ran to its end, so the 144
  // below shows that the cancel flag was obeyed.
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
    // The application data folder is shared by all the cases, so a file saved by a refused one
    // would also be found in those that follow.
    EXPECT_FALSE(std::filesystem::exists(appData.File("tracker_conf_adaptive.dat")));
  }
  CConfigTrackerAdaptiveDlg dlg;
  // The smallest accepted values: 0.0001 meets both minimums, and a start equal to the stop
  // passes.
  dlg.SetRates(0.0001, 0.0001, 0.0001);
  EXPECT_EQ(dlg.OnOK(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(appData.File("tracker_conf_adaptive.dat")));
}

TEST(ConfigTrackerAdaptive, OpeningAndTogglesRestoreTheirValues) {
  ScopedAppData appData;
  WriteBytes(appData.File("tracker_conf_adaptive.dat"), HandWrittenFile(0x20006));
  CConfigTrackerAdaptiveDlg dlg;
  // OnLoad reads the stored file and then replaces the rate start: 40 / 4 = 10 instead of the 12.5
  // in the file.
  dlg.OnLoad(40.0);
  // The stored rates give way to a quarter of the median exposure, the rest is the file's.
  EXPECT_EQ(dlg.GetRateStart(), 10.0);
  EXPECT_EQ(dlg.GetRateStop(), 999999);
  // The file holds 1.25, but the step comes out at 0.5, the value of a new dialog.
  EXPECT_EQ(dlg.GetMinImageShift(), 0.5);
  EXPECT_EQ(dlg.GetGranularity(), 90);
  dlg.OnForceGranularity(false);
  // Releasing the forced granularity gives up the stored 90 and returns to the default of 67.
  EXPECT_EQ(dlg.GetGranularity(), 67);
  dlg.OnAdjustImageShift(true);
  dlg.SetRates(10, 1e12, 2.0);
  dlg.OnAdjustImageShift(false);
  // Turning the adjustment off discards the 2.0 set in between and brings 0.5 back.
  EXPECT_EQ(dlg.GetMinImageShift(), 0.5);
  dlg.OnComboMultithreading(2);
  // The argument is the position in the list, not the number of threads: entry 2 stands for 4
  // threads.
  EXPECT_EQ(dlg.GetThreadCount(), 4);

  // A dialog that has loaded nothing, so both limits start out off. The second argument tells
  // whether WCS information is there; without it, turning a limit on returns a message and the
  // limit stays off.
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
  // Turning a limit off needs no WCS information, so this gives no message.
  EXPECT_EQ(fresh.OnLimitSpeed(false, false), nullptr);
  EXPECT_FALSE(fresh.IsSpeedLimited());
}

// The speed is 60 * scale / rate, and the way back is the same formula solved for the rate: 60 *
// 1.5 / 12 = 7.5.
TEST(ConfigTrackerAdaptive, SpeedOfTheFastestRateAndBack) {
  // 1.5 arcseconds per pixel at 7.5 s per pixel: 12 arcseconds per minute.
  EXPECT_NEAR(CConfigTrackerAdaptiveDlg::SpeedFromRate(7.5, 1.5), 12.0, 1e-9);
  EXPECT_NEAR(CConfigTrackerAdaptiveDlg::RateFromSpeed(12.0, 1.5), 7.5, 1e-9);
  EXPECT_NEAR(CConfigTrackerAdaptiveDlg::SpeedFromRate(30, 2.0), 4.0, 1e-9);
}

// Per pixel, the cases without multithreading come to 20 bytes plus 2 for each file: 22 with one
// file, 60 with twenty. With three threads the twenty files take 80.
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
    // Units change at steps of 1024, not 1000: 60000000 / 1048576 = 57.22 MB. Amounts below 1024
    // are shown as whole bytes.
    EXPECT_EQ(CConfigTrackerAdaptiveDlg::MemoryEstimateText(bytes), c.text);
  }
}

}  // namespace
