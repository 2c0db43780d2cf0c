// The minimum-threshold window's logic: slider, presets, and the settings it loads and saves.
#include "tracking/min_threshold_dlg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::ScopedAppData;
using testsupport::WriteBytes;

// Drives the dialog without a window and checks that slider, sensitivity, preset and settings file
// agree. Sensitivity is 100 minus the slider value, and the preset follows from it. This helper
// builds the expected file image, which the load test writes to disk before OnLoad and the save
// test compares with what OnOK wrote. Each test holds a ScopedAppData while its dialog reads or
// writes settings.
std::vector<uint8_t> MinThresholdFile(uint32_t version, int32_t sensitivity, int32_t index, int32_t preset) {
  // Four version bytes, then a 72-byte body; only its first 12 bytes are filled, the other 60 stay
  // zero.
  std::vector<uint8_t> b(4 + 72, 0);
  WriteLE<uint32_t>(&b[0], version);
  WriteLE<int32_t>(&b[4], sensitivity);
  WriteLE<int32_t>(&b[8], index);
  WriteLE<int32_t>(&b[12], preset);
  return b;
}

TEST(MinThresholdDlg, LoadTakesTheSavedSensitivityAndItsPreset) {
  const struct {
    uint32_t version;
    int32_t saved;
    int sensitivity;
    int preset;
  } cases[] = {
      {0x1FFFF, 76, 76, 0}, {0x1FFFF, 75, 75, 1}, {0x1FFFF, 26, 26, 1},
      {0x1FFFF, 25, 25, 2}, {0x20000, 90, 50, 1},  // a foreign file gives the defaults
  };
  for (const auto& c : cases) {
    ScopedAppData appData;
    // The stored preset is 1 in every case, yet 76 must load as preset 0 and 25 as preset 2, so
    // the preset has to come from the sensitivity.
    WriteBytes(appData.File("settings_min_threshold.dat"), MinThresholdFile(c.version, c.saved, 0, 1));
    CMinThresholdDlg dlg;
    dlg.OnLoad(nullptr);
    EXPECT_EQ(dlg.GetSensitivity(), c.sensitivity) << c.saved;
    EXPECT_EQ(dlg.GetPreset(), c.preset) << c.saved;
    EXPECT_EQ(dlg.GetSliderValue(), 100 - c.sensitivity) << c.saved;
  }
}

TEST(MinThresholdDlg, SliderAndPresets) {
  ScopedAppData appData;
  CMinThresholdDlg dlg;
  dlg.OnLoad(nullptr);
  const struct {
    double slider;
    int sensitivity;
    // A fractional slider value gives the higher whole sensitivity: 24.9 leaves 75.1, expected as
    // 76, which just crosses into preset 0.
    int preset;
  } moves[] = {{30, 70, 1}, {80, 20, 2}, {24.9, 76, 0}, {25, 75, 1}, {75, 25, 2}, {0, 100, 0}};
  for (const auto& m : moves) {
    dlg.OnSlider(m.slider);
    EXPECT_EQ(dlg.GetSensitivity(), m.sensitivity) << m.slider;
    EXPECT_EQ(dlg.GetPreset(), m.preset) << m.slider;
  }
  // Relies on the last move above, slider 0.
  EXPECT_EQ(dlg.GetSensitivityText(), "Sensitivity: 100%");
  dlg.OnSliderReset();
  EXPECT_EQ(dlg.GetSensitivity(), 50);
  EXPECT_EQ(dlg.GetPreset(), 1);

  const struct {
    int box;
    int sensitivity;
  } presets[] = {{1, 80}, {2, 50}, {3, 0}};
  for (const auto& p : presets) {
    dlg.OnPreset(p.box);
    EXPECT_EQ(dlg.GetSensitivity(), p.sensitivity) << p.box;
    // Boxes count from 1, presets from 0.
    EXPECT_EQ(dlg.GetPreset(), p.box - 1) << p.box;
  }
}

TEST(MinThresholdDlg, OkSavesSensitivityIndexAndPreset) {
  ScopedAppData appData;
  CMinThresholdDlg dlg;
  dlg.OnLoad(nullptr);  // no image: an empty curve
  dlg.OnSlider(0);      // sensitivity 100 -> index 1 on an empty curve
  ASSERT_TRUE(dlg.OnOK());
  EXPECT_EQ(dlg.GetMinThreshold(), 1);
  std::ifstream in(appData.File("settings_min_threshold.dat"), std::ios::binary);
  const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  // Comparing whole vectors also fixes the file's length and its zero tail.
  EXPECT_EQ(bytes, MinThresholdFile(0x1FFFF, 100, 1, 0));
}

}  // namespace
