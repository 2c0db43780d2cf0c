// The display-transform logic: angle steps and typed angles, the enabling rules, defaults, the
// hand-over to the viewer, the delayed save on a fake clock and the two copies of the file.
#include "viewer/transform_display_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/manual_timers.h"
#include "support/scoped_app_data.h"

namespace {

// Exercises CTransformDisplayDlg without a window: each change goes to the host at once, while the
// file is written later by a timer or directly by SaveNow and SaveSettings. The recording host
// keeps every transform handed over, so tests can check both the last value and the number of
// hand-overs. Tests that build a dialog first set up scoped application data and manual timers,
// which must outlive it. Saved settings are kept in a common and a per-observatory file, and the
// tests compare their bytes.
class RecordingTransformHost : public TransformDisplayHost {
 public:
  void SetViewerDisplayTransform(const SETTINGS_TRANSFORM_DISPLAY& transform) override { handed.push_back(transform); }
  std::vector<SETTINGS_TRANSFORM_DISPLAY> handed;
};

// The second argument selects the copy: false for the common file, true for the per-observatory
// one.
std::string TransformCommonPath() { return BuildSettingsFilePath(kTransformDisplayFile, false); }
std::string TransformObservatoryPath() { return BuildSettingsFilePath(kTransformDisplayFile, true); }

// Typing stores the leading number unfolded, or 0 if there is none. A step folds the sum into the
// circle: 355 + 15 = 370 gives 10, -30 + 5 = -25 gives 335, and 400 - 5 = 395 gives 35.
TEST(TransformDisplayDlg, StepsFoldIntoTheCircleAndTypedAnglesStayAsTyped) {
  struct Case {
    double start;
    const char* typed;  // typed before the step when set
    int button;         // -1 none; 0..4 = -15, -5, 0, +5, +15
    double expected;
  } cases[] = {
      {355, nullptr, 4, 10}, {5, nullptr, 0, 350},  {0, "-30", -1, -30},   {0, "-30", 3, 335},
      {0, "400.5", -1, 400.5}, {0, "400", 1, 35},   {123, nullptr, 2, 0},  {0, "abc", -1, 0},
      {0, "12.5deg", -1, 12.5}, {0, "", -1, 0},
  };
  const double deltas[5] = {-15, -5, 0, 5, 15};
  testsupport::ScopedAppData appData;
  testsupport::ManualTimers timers;
  for (const Case& c : cases) {
    RecordingTransformHost host;
    CTransformDisplayDlg dlg(&host);
    dlg.SetTypedAngle(std::to_string(c.start));
    if (c.typed) dlg.SetTypedAngle(c.typed);
    // The middle button passes true, which sets the angle to 0 rather than adding 0: 123 becomes
    // 0.
    if (c.button >= 0) dlg.AddRotation(deltas[c.button], c.button == 2);
    EXPECT_DOUBLE_EQ(dlg.GetSettings().customAngle, c.expected) << c.start << " " << (c.typed ? c.typed : "");
    // Must stop here when nothing was handed over, since back() on an empty vector is undefined.
    ASSERT_FALSE(host.handed.empty());
    EXPECT_DOUBLE_EQ(host.handed.back().customAngle, c.expected) << "each change goes to the viewer";
  }
}

// The mode buttons need rotation switched on; the custom controls need the custom mode as well.
TEST(TransformDisplayDlg, EnablingFollowsRotateAndMode) {
  struct Case {
    uint8_t rotate;
    int32_t mode;
    bool modeButtons, customControls;
  } cases[] = {{0, kRotateNorthUp, false, false},
               {0, kRotateCustom, false, false},
               {1, kRotateNorthUp, true, false},
               {1, kRotateCustom, true, true}};
  for (const Case& c : cases) {
    SETTINGS_TRANSFORM_DISPLAY s{};
    s.rotate = c.rotate;
    s.rotationMode = c.mode;
    const TransformDisplayEnabling e = TransformDisplayEnablingFor(s);
    EXPECT_EQ(e.modeButtons, c.modeButtons) << int(c.rotate) << c.mode;
    EXPECT_EQ(e.customControls, c.customControls) << int(c.rotate) << c.mode;
  }
}

TEST(TransformDisplayDlg, LoadDefaultsClearsEverything) {
  testsupport::ScopedAppData appData;
  testsupport::ManualTimers timers;
  RecordingTransformHost host;
  CTransformDisplayDlg dlg(&host);
  dlg.ToggleFlipHorizontal();
  dlg.ToggleFlipVertical();
  dlg.ToggleRotate();
  dlg.SetRotationMode(kRotateCustom);
  dlg.AddRotation(15);
  dlg.LoadDefaults();
  const SETTINGS_TRANSFORM_DISPLAY& s = dlg.GetSettings();
  EXPECT_EQ(s.flipHorizontal, 0);
  EXPECT_EQ(s.flipVertical, 0);
  EXPECT_EQ(s.rotate, 0);
  EXPECT_EQ(s.rotationMode, kRotateNorthUp);
  EXPECT_EQ(dlg.AngleText(), "0.00");
  // Five changes and one for LoadDefaults, which hands over once and not per field.
  EXPECT_EQ(host.handed.size(), 6u);
}

TEST(TransformDisplayDlg, ChangesSaveOnceHalfASecondAfterTheLast) {
  testsupport::ScopedAppData appData;
  testsupport::ManualTimers timers;
  RecordingTransformHost host;
  CTransformDisplayDlg dlg(&host);
  // Each step restarts the half second. After five rounds 2.0 s have passed, but never more than
  // 0.4 s since the last change.
  for (int i = 0; i < 5; ++i) {
    dlg.AddRotation(5);
    timers.Advance(0.4);
  }
  EXPECT_FALSE(std::filesystem::exists(TransformCommonPath())) << "no save while changes keep coming";
  // 0.4 + 0.11 = 0.51 s after the last change, just past the delay.
  timers.Advance(0.11);
  ASSERT_TRUE(std::filesystem::exists(TransformCommonPath()));
  EXPECT_FALSE(dlg.IsSavePending());
  SETTINGS_TRANSFORM_DISPLAY read{};
  ASSERT_TRUE(CTransformDisplayDlg::LoadSettings(read));
  EXPECT_DOUBLE_EQ(read.customAngle, 25);
}

TEST(TransformDisplayDlg, SaveWritesBothCopiesSoThePerObservatoryFlagReadsTheSame) {
  testsupport::ScopedAppData appData;
  testsupport::ManualTimers timers;
  {
    // A null host is allowed: changes and saving work without a viewer.
    CTransformDisplayDlg dlg(nullptr);
    dlg.Init();
    EXPECT_FALSE(dlg.IsPerObservatory());
    dlg.ToggleFlipVertical();
    dlg.ToggleRotate();
    dlg.SetRotationMode(kRotateCustom);
    dlg.SetTypedAngle("-30");
    dlg.SaveNow();
    EXPECT_FALSE(dlg.IsSavePending());
    // The file bytes: version word 0x1FFFF little-endian, then the 16-byte record.
    const std::string bytes = testsupport::ReadBinaryFile(TransformObservatoryPath());
    // 4 bytes of version and 16 of record: four single bytes, a 32-bit mode and the angle as a
    // double.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFF\x01\x00", 4));
    // Horizontal flip 0, vertical flip 1, rotate 1, then a padding byte that must be written as
    // zero.
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x00\x01\x01\x00", 4));
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(testsupport::ReadBinaryFile(TransformCommonPath()), bytes);
    dlg.TogglePerObservatory();
    EXPECT_EQ(ReadPerObservatoryFlag(kTransformDisplayFile), 1);
  }
  // The flag now selects the per-observatory copy. Its settings match because SaveNow wrote both
  // files.
  CTransformDisplayDlg again(nullptr);
  again.Init();
  EXPECT_TRUE(again.IsPerObservatory());
  EXPECT_EQ(again.GetSettings().flipVertical, 1);
  EXPECT_EQ(again.GetSettings().rotationMode, kRotateCustom);
  EXPECT_DOUBLE_EQ(again.GetSettings().customAngle, -30);
}

TEST(TransformDisplayDlg, UnwritableCommonFileLeavesThePerObservatoryCopyUntouched) {
  testsupport::ScopedAppData appData;
  testsupport::ManualTimers timers;
  // A complete file with an all-zero record. The flip toggled below would change its fifth byte,
  // so a stray write would show.
  const std::string before = std::string("\xFF\xFF\x01\x00", 4) + std::string(16, '\0');
  testsupport::WriteBinaryFile(TransformObservatoryPath(), before);
  // A folder where the common file should be: it cannot be written.
  std::filesystem::create_directory(TransformCommonPath());
  CTransformDisplayDlg dlg(nullptr);
  dlg.ToggleFlipHorizontal();
  // The common file has to be written first and its failure has to end the save; otherwise the two
  // copies would differ.
  EXPECT_FALSE(dlg.SaveSettings());
  EXPECT_EQ(testsupport::ReadBinaryFile(TransformObservatoryPath()), before);
}

}  // namespace
