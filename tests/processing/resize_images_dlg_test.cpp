// The logic of the resize settings window: the validation of its six fields in order, what OK and
// Save Settings do with and without files or in settings-only mode, Defaults, the units and the
// per-observatory flag, and the overrides applied on load.
#include "processing/resize_images_dlg.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app_data_paths.h"
#include "processing/resize_images_dlg_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Drives the resize dialog without a real window, against a fake host that hands out a settable
// file count and override source and counts the resize runs. The common path is OnInitDialog, then
// a handler such as OnSaveSettings, OnOK or OnDefaults, then checks on the outcome, the recorded
// alerts and the settings file read back with LoadSettings. ScopedAppData comes first in each test
// or table row, so the files one case writes are not seen by the next. The dialog is given a
// pointer to the host, so the host is declared before it and destroyed after it.
class FakeResizeImagesDlgHost : public ResizeImagesDlgHost {
 public:
  int GetImageCount() override { return files; }
  const ResizeOverrideSource* GetOverrides() override { return overrides; }
  void RunResize() override { ++runs; }
  int files = 0;
  int runs = 0;
  // Not owned. Left null where only the file and the typed fields matter.
  const ResizeOverrideSource* overrides = nullptr;
};

// Every key gives its value; the bin factor 2.
class BinTwoOverrides : public ResizeOverrideSource {
 public:
  bool GetOverrideInt(const std::string& key, int& out, int offset) const override {
    // A key without a value returns false and leaves out alone, so the value from the file shows
    // through: the stored vertDivisions of 3 survives the load.
    if (key != "RESIZE_BIN_FACTOR") return false;
    // The caller's offset turns a factor into a list index: factor 2 with offset -1 gives the 1
    // the load test expects.
    out = 2 + offset;
    return true;
  }
  bool GetOverrideBool(const std::string&, bool&) const override { return false; }
};


TEST(ResizeImagesDlg, ValidationStopsAtTheFirstFieldOutOfRange) {
  const char* width = "Desired width must be between 0 and 99999";
  const char* height = "Desired height must be between 0 and 99999";
  const struct {
    // Filled by position: width, height, top, right, bottom, left. Two rows hold two bad fields
    // each, and their messages show that height is checked before top and right before bottom.
    ResizeFieldTexts fields;
    const char* error;  // null: valid
  } cases[] = {
      {{"99999", "99999", "90000", "90000", "90000", "90000"}, nullptr},
      {{"", "abc", "0", "0", "0", "0"}, nullptr},  // no number reads as 0
      {{"100000", "0", "0", "0", "0", "0"}, width},
      {{"-1", "0", "0", "0", "0", "0"}, width},
      {{"0", "100000", "90001", "0", "0", "0"}, height},  // the first failure only
      {{"0", "-7", "0", "0", "0", "0"}, height},
      {{"0", "0", "90001", "0", "0", "0"}, "Top crop must be between 0 and 90000"},
      {{"0", "0", "0", "90001", "-1", "0"}, "Right crop must be between 0 and 90000"},
      {{"0", "0", "0", "0", "-1", "0"}, "Bottom crop must be between 0 and 90000"},
      {{"0", "0", "0", "0", "0", "90001"}, "Left crop must be between 0 and 90000"},
  };
  for (const auto& c : cases) {
    testsupport::ScopedAppData appData;
    testsupport::RecordingMessageBox box;
    FakeResizeImagesDlgHost host;
    CResizeImagesDlg dlg(&host);
    dlg.OnInitDialog();
    const CResizeImagesDlg::Outcome outcome = dlg.OnSaveSettings(c.fields);
    SETTINGS_RESIZE stored;
    // Null overrides, so the result depends on the file alone.
    const bool saved = CResizeImagesDlg::LoadSettings(nullptr, &stored);
    if (c.error) {
      EXPECT_EQ(outcome, CResizeImagesDlg::Outcome::kStay) << c.error;
      // ASSERT, because the next lines index the first alert. A failure here leaves the whole
      // test, not just this row.
      ASSERT_EQ(box.Count(), 1u) << c.error;
      EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
      EXPECT_EQ(box.Alerts()[0].request.text, c.error);
      EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kCritical);
      EXPECT_FALSE(saved) << "nothing is saved";
      // This bites in the two width rows, where 100000 and -1 must not reach m_settings; the other
      // failing rows have width 0 anyway.
      EXPECT_EQ(dlg.m_settings.desiredWidth, 0);
      continue;
    }
    EXPECT_EQ(outcome, CResizeImagesDlg::Outcome::kClose);
    // The host has no files here, yet no hint appears: that message belongs to OnOK, not to
    // OnSaveSettings.
    EXPECT_EQ(box.Count(), 0u);
    ASSERT_TRUE(saved);
    EXPECT_EQ(stored.desiredWidth, dlg.m_settings.desiredWidth);
    EXPECT_EQ(stored.cropLeft, dlg.m_settings.cropLeft);
    EXPECT_EQ(host.runs, 0);
  }
}

// Settings-only mode is decided before the image list counts: with six files it still closes
// without a run. Outside that mode six files give one run and the window stays, while an empty
// list gives the hint and closes.
TEST(ResizeImagesDlg, OkSavesThenClosesRunsOrHintsByModeAndImageList) {
  const char* hint =
      "Settings saved OK\r\nIf you were intending to resize images, please add at least one image to the image list.";
  const struct {
    bool settingsOnly;
    int files;
    CResizeImagesDlg::Outcome outcome;
    int runs;
    const char* info;
  } cases[] = {
      {true, 6, CResizeImagesDlg::Outcome::kClose, 0, nullptr},
      {false, 6, CResizeImagesDlg::Outcome::kStay, 1, nullptr},
      {false, 0, CResizeImagesDlg::Outcome::kClose, 0, hint},
  };
  for (const auto& c : cases) {
    testsupport::ScopedAppData appData;
    testsupport::RecordingMessageBox box;
    FakeResizeImagesDlgHost host;
    host.files = c.files;
    CResizeImagesDlg dlg(&host);
    dlg.OnInitDialog();
    dlg.m_bSettingsOnly = c.settingsOnly;
    // Binning is not among the six texts OnOK receives, so it has to be set through its own
    // handler. The stored binning checked at the end proves that OnOK saves it along with the
    // fields.
    dlg.OnBinningChanged(1);
    // Six different values, so two swapped fields would show up in the stored record.
    EXPECT_EQ(dlg.OnOK({"640", "480", "1", "2", "3", "4"}), c.outcome);
    EXPECT_EQ(host.runs, c.runs);
    if (c.info) {
      ASSERT_EQ(box.Count(), 1u);
      EXPECT_EQ(box.Alerts()[0].request.caption, "Info");
      EXPECT_EQ(box.Alerts()[0].request.text, c.info);
      EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kInfo);
    } else {
      EXPECT_EQ(box.Count(), 0u);
    }
    SETTINGS_RESIZE stored;
    ASSERT_TRUE(CResizeImagesDlg::LoadSettings(nullptr, &stored)) << "saved in every case";
    EXPECT_EQ(stored.desiredWidth, 640);
    EXPECT_EQ(stored.desiredHeight, 480);
    EXPECT_EQ(stored.cropTop, 1);
    EXPECT_EQ(stored.cropRight, 2);
    EXPECT_EQ(stored.cropBottom, 3);
    EXPECT_EQ(stored.cropLeft, 4);
    EXPECT_EQ(stored.binning, 1);
  }
}

TEST(ResizeImagesDlg, LoadShowsFileAndOverridesAndDefaultsClearEverything) {
  testsupport::ScopedAppData appData;
  // Zeroed first, so that the fields not set below, such as cropLeft and binning, are stored as 0.
  SETTINGS_RESIZE stored{};
  stored.desiredWidth = 50;
  stored.cropBottom = 12;
  stored.vertDivisions = 3;
  stored.unitPercent = true;
  ASSERT_TRUE(CResizeImagesDlg::SaveSettings(stored));
  // Starts the flag at 0, so that the single toggle further down has to end at 1.
  WritePerObservatoryFlag(kResizeSettingsFile, 0);

  BinTwoOverrides overrides;
  FakeResizeImagesDlgHost host;
  host.overrides = &overrides;
  CResizeImagesDlg dlg(&host);
  dlg.OnInitDialog();
  const ResizeFieldTexts shown = dlg.ShownTexts();
  EXPECT_EQ(shown.desiredWidth, "50");
  EXPECT_EQ(shown.cropBottom, "12");
  EXPECT_EQ(shown.cropLeft, "0");
  // The file holds binning 0, so the 1 can only come from the override.
  EXPECT_EQ(dlg.m_settings.binning, 1) << "the override's bin factor 2 is index 1";
  EXPECT_EQ(dlg.m_settings.vertDivisions, 3);
  EXPECT_TRUE(dlg.m_settings.unitPercent);
  EXPECT_FALSE(dlg.m_bMakeUnique);

  dlg.OnMakeUniqueToggled();
  EXPECT_TRUE(dlg.m_bMakeUnique);
  // Neither OnOK nor OnSaveSettings has run by now, so the toggle itself must have written the
  // flag.
  EXPECT_EQ(ReadPerObservatoryFlag(kResizeSettingsFile), 1) << "written at once";
  dlg.OnUnitChanged(false);
  EXPECT_FALSE(dlg.m_settings.unitPercent);

  dlg.OnDefaults();
  const ResizeFieldTexts cleared = dlg.ShownTexts();
  // Pointers, since an initializer list cannot hold references and plain strings would be copied.
  for (const std::string* text : {&cleared.desiredWidth, &cleared.desiredHeight, &cleared.cropTop,
                                  &cleared.cropRight, &cleared.cropBottom, &cleared.cropLeft}) {
    EXPECT_EQ(*text, "0");
  }
  // The host still offers bin factor 2, so a 0 here shows that Defaults does not apply the
  // overrides again.
  EXPECT_EQ(dlg.m_settings.binning, 0);
  EXPECT_EQ(dlg.m_settings.vertDivisions, 0);
  EXPECT_FALSE(dlg.m_settings.unitPercent);
}

}  // namespace
