// The logic of the alignment settings window: what the controls show for a stored record, the
// choices, Defaults, the per-observatory flag, and what OK and Save Settings do.
#include "processing/align_images_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "processing/align_images_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Plays the host the window talks to. A test sets hasList and files before pressing a button, and
// starts counts the StartAlignment calls, so a run launched twice shows up as clearly as one not
// launched.
class FakeAlignImagesHost : public AlignImagesHost {
 public:
  bool HasImageList() override { return hasList; }
  int GetImageListCount() override { return files; }
  void StartAlignment() override { ++starts; }
  bool hasList = true;
  int files = 0;
  int starts = 0;
};

// A settings file of version 0x20000 with the record's five fields.
void StoreAlignRecord(int32_t interpolation, int32_t mode, uint8_t distortion, int32_t downsample) {
  // The stream truncates on opening, so a second call replaces the earlier record instead of
  // adding to it. Callers create a ScopedAppData beforehand, so the path is resolved while it is
  // in force.
  std::ofstream out(BuildSettingsFilePath(kAlignSettingsFile, false), std::ios::binary);
  const auto put = [&out](uint32_t v) {
    // Bytes go out lowest first whatever the host's byte order: 0x20000 is written as 00 00 02 00.
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(0x20000);
  put(static_cast<uint32_t>(interpolation));
  put(static_cast<uint32_t>(mode));
  // The flag takes one byte and three zero bytes pad it to four, so the next value starts at
  // offset 16 and the whole file is 24 bytes long. Without the padding the last two fields would
  // be read from the wrong place.
  out.put(static_cast<char>(distortion)).put(0).put(0).put(0);
  // No parameter feeds this field; each stored record carries 7 here.
  put(7);
  put(static_cast<uint32_t>(downsample));
}

TEST(AlignImagesDlg, ControlsShowTheStoredRecord) {
  testsupport::ScopedAppData appData;
  const struct {
    int32_t interpolation, mode;
    uint8_t distortion;
    int32_t downsample;
    int interpolationIndex, modeIndex, downsampleIndex;
    bool enabled, distShown;
  } cases[] = {
      {100, 100, 1, 3, 0, 0, 3, true, true},
      {101, 100, 0, 0, 1, 0, 0, true, false},
      {102, 101, 0, 0, 2, 1, 0, false, true},   // plate-solution match: the box shows ticked
      {104, 101, 0, 12, -1, 1, 8, false, true},  // no item for 104; downsample 12 shows as "8"
      {103, 7, 1, 8, -1, 1, 8, false, true},     // any mode but 100 is plate-solution match
  };
  // One data folder serves the whole table, because each pass overwrites the record and opens a
  // new dialog on it.
  for (const auto& c : cases) {
    StoreAlignRecord(c.interpolation, c.mode, c.distortion, c.downsample);
    CAlignImagesDlg dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.InterpolationIndex(), c.interpolationIndex) << c.interpolation;
    EXPECT_EQ(dlg.ModeIndex(), c.modeIndex) << c.interpolation;
    EXPECT_EQ(dlg.DownsampleIndex(), c.downsampleIndex) << c.interpolation;
    EXPECT_EQ(dlg.StarMatchControlsEnabled(), c.enabled) << c.interpolation;
    // The tick on show and the stored flag can differ: with mode 101 and flag 0 the box shows
    // ticked, while Settings().distortion is still 0.
    EXPECT_EQ(dlg.DistCorrShown(), c.distShown) << c.interpolation;
    // Unchosen values stay as stored.
    EXPECT_EQ(dlg.Settings().interpolation, c.interpolation);
    // A value the list cannot show must survive opening the window: 12 selects index 8 but is
    // still 12 in the settings.
    EXPECT_EQ(dlg.Settings().downsample, c.downsample);
    EXPECT_EQ(dlg.Settings().distortion, c.distortion);
  }
}

TEST(AlignImagesDlg, ChoicesDefaultsAndTheObservatoryFlag) {
  testsupport::ScopedAppData appData;
  // Starts from 104 and 12, which have no list item of their own, so each handler's effect stands
  // out: 104 becomes 101, 12 becomes 4 and the flag goes from 1 to 0.
  StoreAlignRecord(104, 100, 1, 12);
  CAlignImagesDlg dlg;
  dlg.OnInitDialog();
  dlg.OnInterpolationChanged(1);
  dlg.OnModeChanged(1);
  dlg.OnDownsampleChanged(4);
  // The mode is plate-solution match at this point, so the box shows ticked whatever the flag
  // holds; the toggle still flips the stored 1 to 0, which shows once the mode goes back to star
  // matching.
  dlg.OnDistCorrToggled();
  EXPECT_EQ(dlg.Settings().interpolation, 101);
  EXPECT_EQ(dlg.Settings().matchMode, 101);
  EXPECT_EQ(dlg.Settings().downsample, 4);
  EXPECT_EQ(dlg.Settings().distortion, 0);
  dlg.OnModeChanged(0);
  EXPECT_EQ(dlg.Settings().matchMode, 100);
  EXPECT_TRUE(dlg.StarMatchControlsEnabled());
  EXPECT_FALSE(dlg.DistCorrShown());
  dlg.OnDefaults();
  EXPECT_EQ(dlg.InterpolationIndex(), 2);
  EXPECT_EQ(dlg.ModeIndex(), 1);
  EXPECT_EQ(dlg.DownsampleIndex(), 0);
  EXPECT_EQ(dlg.Settings().distortion, 0);
  EXPECT_EQ(dlg.Settings().referenceIndex, 0);
  EXPECT_FALSE(dlg.StarMatchControlsEnabled());
  EXPECT_TRUE(dlg.DistCorrShown());
  SETTINGS_ALIGNMENT stored;
  // Reads the file again behind the dialog's back: the choices above and Defaults live in the
  // dialog's own copy until a save.
  ASSERT_TRUE(ReadAlignSettings(&stored));
  EXPECT_EQ(stored.interpolation, 104) << "Defaults save nothing";

  EXPECT_FALSE(dlg.PerObservatory());
  dlg.OnMakeUniqueToggled();
  EXPECT_TRUE(dlg.PerObservatory());
  EXPECT_EQ(ReadPerObservatoryFlag(kAlignSettingsFile), 1) << "written at once";
  dlg.OnMakeUniqueToggled();
  EXPECT_EQ(ReadPerObservatoryFlag(kAlignSettingsFile), 0);
}

TEST(AlignImagesDlg, OkSavesAndStartsTheRunWithTwoFiles) {
  const struct {
    bool hasList, settingsOnly;
    int files;
    CAlignImagesDlg::Outcome outcome;
    int starts;
    bool saved;
    const char* box;
  } cases[] = {
      {false, false, 5, CAlignImagesDlg::Outcome::kStay, 0, false, nullptr},
      {true, false, 2, CAlignImagesDlg::Outcome::kStay, 1, true, nullptr},
      {true, true, 2, CAlignImagesDlg::Outcome::kClose, 0, true, nullptr},
      {true, false, 1, CAlignImagesDlg::Outcome::kClose, 0, true,
       "Settings saved OK\r\nIf you were intending to perform alignment, please add at least two images to the "
       "image list."},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case, so a record saved by one case cannot make ReadAlignSettings
    // succeed in the next.
    testsupport::ScopedAppData appData;
    testsupport::RecordingMessageBox boxes;
    FakeAlignImagesHost host;
    host.hasList = c.hasList;
    host.files = c.files;
    CAlignImagesDlg dlg(&host);
    dlg.SetSettingsOnly(c.settingsOnly);
    dlg.OnInitDialog();
    // Picks code 100 through the window, so finding 100 in the file shows that the choice itself
    // was saved.
    dlg.OnInterpolationChanged(0);
    EXPECT_EQ(dlg.OnOK(), c.outcome) << c.files;
    EXPECT_EQ(host.starts, c.starts) << c.files;
    SETTINGS_ALIGNMENT stored;
    EXPECT_EQ(ReadAlignSettings(&stored), c.saved) << c.files;
    if (c.saved) {
      EXPECT_EQ(stored.interpolation, 100);
    }
    ASSERT_EQ(boxes.Count(), c.box ? 1u : 0u) << c.files;
    if (c.box) {
      EXPECT_EQ(boxes.Alerts()[0].request.caption, "Info");
      EXPECT_EQ(boxes.Alerts()[0].request.text, c.box);
      EXPECT_EQ(boxes.Alerts()[0].request.style, MessageBoxStyle::kInfo);
    }
  }
}

TEST(AlignImagesDlg, UnwritableSettingsKeepTheWindowOpen) {
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox boxes;
  // A folder where the file should be cannot be replaced by a file.
  std::filesystem::create_directories(BuildSettingsFilePath(kAlignSettingsFile, false));
  FakeAlignImagesHost host;
  // Three files are enough for a run, so a start count of zero shows that the failed save held it
  // back.
  host.files = 3;
  CAlignImagesDlg dlg(&host);
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.OnOK(), CAlignImagesDlg::Outcome::kStay);
  EXPECT_EQ(dlg.OnSaveSettings(), CAlignImagesDlg::Outcome::kStay);
  EXPECT_EQ(host.starts, 0);
  ASSERT_EQ(boxes.Count(), 2u);
  for (const auto& alert : boxes.Alerts()) {
    EXPECT_EQ(alert.request.caption, "Error");
    EXPECT_EQ(alert.request.text, "Failed to save settings");
    EXPECT_EQ(alert.request.style, MessageBoxStyle::kCritical);
  }
  // The folder is empty, so a plain remove clears the way. The same dialog then saves and closes:
  // two failed attempts leave it usable.
  std::filesystem::remove(BuildSettingsFilePath(kAlignSettingsFile, false));
  EXPECT_EQ(dlg.OnSaveSettings(), CAlignImagesDlg::Outcome::kClose);
}

}  // namespace
