// The debayer window's logic: its menus, the make-unique switch and what OK does.
#include "processing/debayer_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Drives the debayer dialog's logic through a fake view that records the controls shown, the
// closings and the runs started. What the dialog saves is read back from the temporary
// application-data folder owned by the fixture. Settings may come from a common file or from an
// observatory's own copy, depending on a stored flag, so the fixture also pins the observatory id.
class FakeDebayerView : public DebayerView {
 public:
  void ShowControls(const DEBAYER_CONTROLS& controls) override { shown.push_back(controls); }
  void CloseWindow() override { ++closes; }
  int GetImageListCount() const override { return files; }
  void StartDebayerRun() override { ++runs; }

  // Every call is appended, so the last entry is what the user would see now and the size tells
  // how often the controls were refreshed.
  std::vector<DEBAYER_CONTROLS> shown;
  int closes = 0;
  int files = 0;
  int runs = 0;
};

class DebayerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // A fixed id makes the profile's copy resolve to the same place throughout a test. The source
    // is set outside the fixture, hence the reset in TearDown.
    SetSettingsObservatoryIdSource([] { return 1003; });
  }
  void TearDown() override { SetSettingsObservatoryIdSource(nullptr); }

  static SETTINGS_DEBAYER Stored() {
    SETTINGS_DEBAYER s;
    ReadDebayerSettings(&s);
    return s;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeDebayerView view_;
};

TEST_F(DebayerDlgTest, MenusShowTheStoredChoices) {
  SETTINGS_DEBAYER s;
  InitDebayerSettings(&s);
  s.pattern = 4;
  s.output = 0;
  s.mode = 1;
  ASSERT_TRUE(SaveDebayerSettings(s));
  CDebayerDlg dlg(&view_);
  dlg.Init();
  ASSERT_EQ(view_.shown.size(), 1u);
  const DEBAYER_CONTROLS& c = view_.shown.back();
  // The stored number is the index into this list, so 4 selects GRBG and 0 leaves the choice to
  // the run.
  EXPECT_EQ(c.patterns, (std::vector<std::string>{"Auto", "RGGB", "BGGR", "GBRG", "GRBG", "GRGB", "GBGR", "RGBG", "BGRG"}));
  EXPECT_EQ(c.outputs, (std::vector<std::string>{"Combined Luminance", "Split RGB", "Only G"}));
  EXPECT_EQ(c.modes, (std::vector<std::string>{"Superpixel", "Bilinear", "VNG"}));
  EXPECT_EQ(c.pattern, 4);
  EXPECT_EQ(c.output, 0);
  EXPECT_EQ(c.mode, 1);
  EXPECT_FALSE(c.unique);
  // Load defaults shows them without saving.
  dlg.OnLoadDefaults();
  EXPECT_EQ(view_.shown.back().pattern, 0);
  EXPECT_EQ(view_.shown.back().output, 1);
  EXPECT_EQ(view_.shown.back().mode, 2);
  EXPECT_EQ(Stored().pattern, 4);
}

TEST_F(DebayerDlgTest, OkSavesAndStartsTheRunOrExplains) {
  struct Case {
    const char* what;
    bool settingsOnly;
    int files;
    int runs, closes;
    bool alert;
  };
  // A started run leaves the window open, while the other two outcomes close it. The last row
  // lists two files to show that the settings-only switch outweighs them.
  const Case cases[] = {
      {"files listed", false, 2, 1, 0, false},
      {"no file", false, 0, 0, 1, true},
      {"settings only", true, 2, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDebayerView view;
    view.files = c.files;
    testsupport::RecordingMessageBox alerts;
    CDebayerDlg dlg(&view);
    dlg.Init();
    dlg.SetSettingsOnly(c.settingsOnly);
    // The three choices 7, 2 and 0 all differ from the defaults 0, 1 and 2, so a menu that failed
    // to save would show.
    dlg.OnPattern(7);
    dlg.OnOutput(2);
    dlg.OnMode(0);
    EXPECT_EQ(Stored().pattern, 0) << "menus alone do not save";
    dlg.OnOK();
    EXPECT_EQ(Stored().pattern, 7);
    EXPECT_EQ(Stored().output, 2);
    EXPECT_EQ(Stored().mode, 0);
    EXPECT_EQ(view.runs, c.runs);
    EXPECT_EQ(view.closes, c.closes);
    ASSERT_EQ(alerts.Count(), c.alert ? 1u : 0u);
    if (c.alert) {
      EXPECT_EQ(alerts.Alerts()[0].request.caption, "Info");
      EXPECT_EQ(alerts.Alerts()[0].request.text,
                "Settings saved OK\r\nIf you were intending to perform debayer, please add at least one image to "
                "the image list.");
    }
    // The rows share one application-data folder, so the defaults go back for the next row, which
    // expects pattern 0 before OK.
    SETTINGS_DEBAYER defaults;
    InitDebayerSettings(&defaults);
    ASSERT_TRUE(SaveDebayerSettings(defaults));
  }
}

// Make unique writes its flag at once; the profile's copy is then the one read.
TEST_F(DebayerDlgTest, MakeUniqueKeepsTheSettingsPerObservatory) {
  CDebayerDlg dlg(&view_);
  dlg.Init();
  dlg.OnMakeUnique();
  EXPECT_TRUE(view_.shown.back().unique);
  EXPECT_EQ(ReadPerObservatoryFlag(kDebayerSettingsFile), 1);
  dlg.OnPattern(2);
  ASSERT_TRUE(dlg.OnSaveSettings());
  EXPECT_EQ(Stored().pattern, 2);
  // Another save of the common file alone leaves the profile's copy in charge.
  SETTINGS_DEBAYER other;
  InitDebayerSettings(&other);
  other.pattern = 5;
  // WriteSettingsFile is given the path itself, so this changes the common file whatever the flag
  // says.
  ASSERT_TRUE(WriteSettingsFile(appData_.File(kDebayerSettingsFile), kDebayerSettingsVersion, other));
  EXPECT_EQ(Stored().pattern, 2);
  // The second call switches the flag off again, and the read returns to the common file with its
  // pattern 5.
  dlg.OnMakeUnique();
  EXPECT_EQ(ReadPerObservatoryFlag(kDebayerSettingsFile), 0);
  EXPECT_EQ(Stored().pattern, 5);
  dlg.OnCancel();
  EXPECT_EQ(view_.closes, 1);
}

}  // namespace
