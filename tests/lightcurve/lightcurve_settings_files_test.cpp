// The light-curve window's settings files against bytes laid out by hand: data settings, magnitude
// settings, legend options and the plot style.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lightcurve/lc_data_settings.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lc_settings_magnitude.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::PutBytesAt;

// Each test lays out a settings file by hand as a 32-bit version word followed by a zero-filled
// record, writes it into a scoped app-data folder and checks the fields that the matching load
// function returns. The size passed to this helper leaves out the version word, so every offset is
// written as 4 + n, with n counted from the start of the record. Files in the current layout are
// also saved again and compared byte for byte. The two older graph layouts are only loaded, to
// check how their fields map to today's structure.
std::vector<uint8_t> Versioned(uint32_t version, size_t size) {
  std::vector<uint8_t> bytes(4 + size, 0);
  PutBytesAt(bytes, 0, version);
  return bytes;
}

TEST(LightcurveSettingsFilesTest, DataSettingsReadFromHandBytesAndWrittenBack) {
  testsupport::ScopedAppData appData;
  EXPECT_EQ(LoadLcDataSettings().outlierFactor, 3.0) << "defaults without a file";
  // The fields do not fill the 32 bytes: 2 to 7 and 20 to 23 of the record stay zero as gaps.
  std::vector<uint8_t> bytes = Versioned(0x1FFFF, 32);
  bytes[4 + 0] = 0;                        // exclude outliers off
  bytes[4 + 1] = 1;                        // combine on
  PutBytesAt(bytes, 4 + 8, 2.5);           // factor
  PutBytesAt(bytes, 4 + 16, int32_t{4});   // samples
  PutBytesAt(bytes, 4 + 24, 12.0);         // minutes
  testsupport::WriteBytes(appData.File("lc_data_settings.dat"), bytes);
  const LC_DATA_SETTINGS s = LoadLcDataSettings();
  EXPECT_EQ(s.excludeOutliers, 0);
  EXPECT_EQ(s.combineSamples, 1);
  EXPECT_EQ(s.outlierFactor, 2.5);
  EXPECT_EQ(s.samplesToCombine, 4);
  EXPECT_EQ(s.maxTimeDiffMinutes, 12.0);
  ASSERT_TRUE(SaveLcDataSettings(s));
  // The whole file is compared, so the save must also write the gaps between fields as zeros;
  // stray padding bytes would fail here.
  EXPECT_EQ(testsupport::ReadBytes(appData.File("lc_data_settings.dat")), bytes);

  // Only the version word changes and the record still holds 4 samples, so a result of 3 can come
  // only from the defaults.
  PutBytesAt(bytes, 0, uint32_t{0x20000});
  testsupport::WriteBytes(appData.File("lc_data_settings.dat"), bytes);
  EXPECT_EQ(LoadLcDataSettings().samplesToCombine, 3) << "a foreign version word keeps the defaults";
}

TEST(LightcurveSettingsFilesTest, MagnitudeSettingsStyleAndLegendOptions) {
  testsupport::ScopedAppData appData;
  // This load has to come before any file is written, because it checks the values used when none
  // exists.
  const LC_SETTINGS_MAGNITUDE defaults = LoadLcMagnitudeSettings();
  EXPECT_EQ(defaults.inverted, 1);
  EXPECT_EQ(defaults.showErrors, 1);
  EXPECT_EQ(defaults.timeUnit, 2);

  // The error-bar, inversion and time-unit values all differ from the defaults checked above, so a
  // load that ignored the file could not pass.
  std::vector<uint8_t> bytes = Versioned(0x20001, 64);
  bytes[4 + 0] = 1;                       // centre
  bytes[4 + 1] = 0;                       // not inverted
  bytes[4 + 2] = 0;                       // no error bars
  PutBytesAt(bytes, 4 + 4, int32_t{1});   // minutes
  bytes[4 + 40] = 1;                      // JD labels
  testsupport::WriteBytes(appData.File("settings_lc_magnitude.dat"), bytes);
  const LC_SETTINGS_MAGNITUDE m = LoadLcMagnitudeSettings();
  EXPECT_EQ(m.centerZero, 1);
  EXPECT_EQ(m.inverted, 0);
  EXPECT_EQ(m.showErrors, 0);
  EXPECT_EQ(m.timeUnit, 1);
  EXPECT_EQ(m.jdLabels, 1);
  ASSERT_TRUE(SaveLcMagnitudeSettings(m));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_lc_magnitude.dat")), bytes);

  // The same argument, 0, gives 0 while there is no file and 2 after the save, so a stored style
  // wins over the argument.
  EXPECT_EQ(LoadLcPlotStyle(0), 0);
  ASSERT_TRUE(SaveLcPlotStyle(2));
  // Here the program writes the file first and the hand-made bytes are the expectation: eight
  // bytes, the version word and one 32-bit style.
  std::vector<uint8_t> style = Versioned(0x1FFFF, 4);
  PutBytesAt(style, 4, int32_t{2});
  EXPECT_EQ(testsupport::ReadBytes(appData.File("conf_lightcurve.dat")), style);
  EXPECT_EQ(LoadLcPlotStyle(0), 2);

  const SETTINGS_LIGHTCURVE_LEGEND legendDefaults = LoadLcLegendSettings();
  EXPECT_EQ(legendDefaults.includeSetNumber, 1);
  EXPECT_EQ(legendDefaults.appendUt, 0);
  EXPECT_EQ(legendDefaults.labelStyle, 1) << "Start MM/DD";
  // Each of the three options is set to something other than its default: 1 becomes 0, 0 becomes
  // 1, and label style 1 becomes 7.
  std::vector<uint8_t> legend = Versioned(0x1FFFF, 64);
  legend[4 + 0] = 0;
  legend[4 + 1] = 1;
  PutBytesAt(legend, 4 + 4, int32_t{7});
  testsupport::WriteBytes(appData.File("settings_lightcurve_legend_options.dat"), legend);
  const SETTINGS_LIGHTCURVE_LEGEND l = LoadLcLegendSettings();
  EXPECT_EQ(l.includeSetNumber, 0);
  EXPECT_EQ(l.appendUt, 1);
  EXPECT_EQ(l.labelStyle, 7);
  ASSERT_TRUE(SaveLcLegendSettings(l));
  EXPECT_EQ(testsupport::ReadBytes(appData.File("settings_lightcurve_legend_options.dat")), legend);
}

TEST(LightcurveGraphSettingsTest, CurrentLayoutAndBothOlderLayoutsFromHandBytes) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("lc_graph_settings.dat");
  // One structure serves all the loads in this test, so each load must replace what the previous
  // one left. The legend type, for example, is 3 after the first file and must be 0 after the
  // second.
  LC_GRAPH_SETTINGS s;
  EXPECT_FALSE(LoadGraphSettings(s));
  EXPECT_EQ(s.dRangeFixed, 0.8);
  EXPECT_EQ(s.nSizePlots, 2u);
  EXPECT_EQ(s.bDisplayLegend, 1);

  // 0x20013: the record as it is.
  std::vector<uint8_t> current = Versioned(0x20013, 1056);
  // Only the four letters are copied; the zero bytes after them end the title string.
  std::memcpy(&current[4], "Eros", 4);
  PutBytesAt(current, 4 + 912, 1.5);
  PutBytesAt(current, 4 + 920, 0.02);
  current[4 + 950] = 1;                         // legend
  PutBytesAt(current, 4 + 984, uint32_t{5});    // nSizePlots
  PutBytesAt(current, 4 + 1036, uint32_t{3});   // nLegendType
  PutBytesAt(current, 4 + 1040, uint32_t{0x10});
  testsupport::WriteBytes(path, current);
  ASSERT_TRUE(LoadGraphSettings(s));
  EXPECT_STREQ(s.szTitle, "Eros");
  EXPECT_EQ(s.dRangeFixed, 1.5);
  EXPECT_EQ(s.dIntervalFixed, 0.02);
  // The title flag was left zero in the file, next to a legend flag that is set, which shows that
  // the flags are read from their own bytes.
  EXPECT_EQ(s.bDisplayTitle, 0);
  EXPECT_EQ(s.nSizePlots, 5u);
  EXPECT_EQ(s.nLegendType, 3u);
  EXPECT_EQ(s.nLegendFlags, 0x10u);
  ASSERT_TRUE(SaveGraphSettings(s));
  EXPECT_EQ(testsupport::ReadBytes(path), current);

  // 0x20003 (1016 bytes) with vertical mode 2: a fixed interval of 0.05.
  std::vector<uint8_t> old3 = Versioned(0x20003, 1016);
  std::memcpy(&old3[4], "Old", 3);
  // In this layout the display flags start at 912, where the current record keeps the fixed range
  // as a double, so the version word must be checked before any field is read.
  old3[4 + 912] = 1;                              // title shown
  old3[4 + 913] = 0;                              // axis captions hidden
  old3[4 + 914] = 1;                              // tick labels
  old3[4 + 915] = 1;                              // notes
  old3[4 + 916] = 0;                              // legend hidden
  PutBytesAt(old3, 4 + 920, uint32_t{14});        // nSizeTitle
  // The eight 32-bit sizes start at 920, so the fifth is at 920 + 4 * 4 = 936 and the block ends
  // at 952, where the fixed range begins.
  PutBytesAt(old3, 4 + 936, uint32_t{4});         // nSizePlots (fifth of the eight)
  PutBytesAt(old3, 4 + 952, 0.6);                 // fixed range
  // One mode number stands here for what are now two flags: 2 becomes a fixed interval with the
  // fixed range off.
  PutBytesAt(old3, 4 + 960, uint32_t{2});         // vertical mode
  PutBytesAt(old3, 4 + 964, uint32_t{2});         // red curve
  PutBytesAt(old3, 4 + 1000, uint32_t{1});        // title mode
  PutBytesAt(old3, 4 + 1004, uint32_t{3});        // dotted lines
  testsupport::WriteBytes(path, old3);
  ASSERT_TRUE(LoadGraphSettings(s));
  EXPECT_STREQ(s.szTitle, "Old");
  EXPECT_EQ(s.bFixedInterval, 1);
  EXPECT_EQ(s.bFixedRange, 0);
  // No byte above holds 0.05, nor the horizontal 0.5 and 0.1 below; the load supplies them for
  // this layout. The stored range of 0.6 is kept although the mode does not use it.
  EXPECT_EQ(s.dIntervalFixed, 0.05);
  EXPECT_EQ(s.dRangeFixed, 0.6);
  EXPECT_EQ(s.dHorzFixedInterval, 0.5);
  EXPECT_EQ(s.dHorzFixedIntervalPhase, 0.1);
  EXPECT_EQ(s.bDisplayTitle, 1);
  EXPECT_EQ(s.bDisplayAxisLabels, 0);
  EXPECT_EQ(s.bDisplayLegend, 0);
  EXPECT_EQ(s.nSizeTitle, 14u);
  EXPECT_EQ(s.nSizePlots, 4u);
  EXPECT_EQ(s.nColorCurve, 2u);
  EXPECT_EQ(s.nTitleMode, 1u);
  EXPECT_EQ(s.nHorzLines, 3u);
  EXPECT_EQ(s.nLegendType, 0u);

  // 0x20011 (1064 bytes) with vertical mode 1: a fixed range.
  std::vector<uint8_t> old11 = Versioned(0x20011, 1064);
  // Unlike 0x20003, this layout stores the interval itself, so 0.25 must come through instead of
  // the 0.05 filled in there.
  PutBytesAt(old11, 4 + 920, 0.25);               // dIntervalFixed
  old11[4 + 944] = 1;                             // bDisplayTitle
  // The flags are single bytes from 944, so the fifth is at 944 + 4 = 948.
  old11[4 + 948] = 1;                             // bDisplayLegend (fifth flag)
  old11[4 + 951] = 1;                             // bHorzFixedInterval
  old11[4 + 952] = 1;                             // bHorzFixedIntervalPhase
  // Mode 1 is the opposite case to the previous file: the fixed range goes on and the fixed
  // interval off.
  PutBytesAt(old11, 4 + 964, uint32_t{1});        // vertical mode
  PutBytesAt(old11, 4 + 968, uint32_t{1});        // nColorCurve
  PutBytesAt(old11, 4 + 1000, uint32_t{6});       // nSizePeriod (ninth)
  testsupport::WriteBytes(path, old11);
  ASSERT_TRUE(LoadGraphSettings(s));
  EXPECT_EQ(s.dIntervalFixed, 0.25);
  EXPECT_EQ(s.bFixedRange, 1);
  EXPECT_EQ(s.bFixedInterval, 0);
  EXPECT_EQ(s.bDisplayTitle, 1);
  EXPECT_EQ(s.bDisplayLegend, 1);
  EXPECT_EQ(s.bHorzFixedInterval, 1);
  EXPECT_EQ(s.bHorzFixedIntervalPhase, 1);
  EXPECT_EQ(s.nColorCurve, 1u);
  EXPECT_EQ(s.nSizePeriod, 6u);
  // A zero in the file is taken as it is: neither the default of 2 nor the 4 from the previous
  // load may show through.
  EXPECT_EQ(s.nSizePlots, 0u) << "built from zeros";
}

}  // namespace
