// The light-curve window's settings files against bytes laid out by hand: data settings, magnitude
// settings, legend options and the plot style.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lightcurve/lc_data_settings.h"
#include "lightcurve/lc_settings_magnitude.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::PutBytesAt;

std::vector<uint8_t> Versioned(uint32_t version, size_t size) {
  std::vector<uint8_t> bytes(4 + size, 0);
  PutBytesAt(bytes, 0, version);
  return bytes;
}

TEST(LightcurveSettingsFilesTest, DataSettingsReadFromHandBytesAndWrittenBack) {
  testsupport::ScopedAppData appData;
  EXPECT_EQ(LoadLcDataSettings().outlierFactor, 3.0) << "defaults without a file";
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
  EXPECT_EQ(testsupport::ReadBytes(appData.File("lc_data_settings.dat")), bytes);

  PutBytesAt(bytes, 0, uint32_t{0x20000});
  testsupport::WriteBytes(appData.File("lc_data_settings.dat"), bytes);
  EXPECT_EQ(LoadLcDataSettings().samplesToCombine, 3) << "a foreign version word keeps the defaults";
}

TEST(LightcurveSettingsFilesTest, MagnitudeSettingsStyleAndLegendOptions) {
  testsupport::ScopedAppData appData;
  const LC_SETTINGS_MAGNITUDE defaults = LoadLcMagnitudeSettings();
  EXPECT_EQ(defaults.inverted, 1);
  EXPECT_EQ(defaults.showErrors, 1);
  EXPECT_EQ(defaults.timeUnit, 2);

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

  EXPECT_EQ(LoadLcPlotStyle(0), 0);
  ASSERT_TRUE(SaveLcPlotStyle(2));
  std::vector<uint8_t> style = Versioned(0x1FFFF, 4);
  PutBytesAt(style, 4, int32_t{2});
  EXPECT_EQ(testsupport::ReadBytes(appData.File("conf_lightcurve.dat")), style);
  EXPECT_EQ(LoadLcPlotStyle(0), 2);

  const SETTINGS_LIGHTCURVE_LEGEND legendDefaults = LoadLcLegendSettings();
  EXPECT_EQ(legendDefaults.includeSetNumber, 1);
  EXPECT_EQ(legendDefaults.appendUt, 0);
  EXPECT_EQ(legendDefaults.labelStyle, 1) << "Start MM/DD";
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

}  // namespace
