// The tracker settings window offscreen through the main object: opened from Settings > Tracker,
// its refusals in order, OK writing the three files as their tables lay them out and the controller
// taking the new values at once, Cancel writing nothing, and a PNG grab.
#include "tracking/windows/wnd_settings_tracker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "tracking/settings_tracker.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// "settings_tracker2_conf.dat" as its table lays it out: version 0x20007, then the 96 bytes with
// the table's defaults except for the values given.
std::vector<uint8_t> Tracker2Bytes(uint8_t autoKnown, uint8_t allowFew, double minMovement, int32_t timeout,
                                   int32_t svmMode = 0, double high = 90, double medium = 50, double low = 25) {
  // Everything starts at zero, so bytes that are not set below are expected as zero in the file
  // too. Offsets used with r count from the start of the record, while PutBytesAt counts from the
  // start of the file, hence its added 4.
  std::vector<uint8_t> bytes(4 + 96, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20007);
  uint8_t* r = bytes.data() + 4;
  r[0] = autoKnown;
  r[1] = 0;  // autoComputeConfidence
  r[2] = 1;  // autoSave
  // A 32-bit 1 with its lowest byte first, at record offset 4.
  std::memcpy(r + 4, "\x01\0\0\0", 4);
  // Four doubles of 1.0 at record offsets 8, 16, 24 and 32, which are file offsets 12 to 36; the
  // percentages follow from record offset 40.
  for (int k = 0; k < 4; ++k) testsupport::PutBytesAt<double>(bytes, 4 + 8 + 8 * k, 1.0);
  testsupport::PutBytesAt<double>(bytes, 4 + 40, high);
  testsupport::PutBytesAt<double>(bytes, 4 + 48, medium);
  testsupport::PutBytesAt<double>(bytes, 4 + 56, low);
  testsupport::PutBytesAt<double>(bytes, 4 + 64, minMovement);
  r[72] = allowFew;
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 84, svmMode);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 88, timeout);
  return bytes;
}

// The directory is asked for at each call, so no path is kept from one test to the next.
fs::path AppFile(const char* name) { return fs::path(GetAppDataDir()) / name; }

// Opens the window as a user would, from the menu, and leaves it in the hands of the main object.
// The pointers are therefore borrowed: after a click that may close the window, the tests call
// Flush and look it up again with Wnd instead of using the old pointer.
class SettingsTrackerWindowTest : public MainMenuTest {
 protected:
  WndSettingsTracker* Open() {
    QAction* item = FindMenuItem(*menuBar_, "Settings", "Tracker");
    // A missing menu entry gives null, which the tests assert on before using the window.
    if (!item) return nullptr;
    item->trigger();
    return Wnd();
  }
  // The cast gives null when no window is registered under that name, which is how the tests tell
  // that it has closed.
  WndSettingsTracker* Wnd() { return dynamic_cast<WndSettingsTracker*>(norvex().getWindow("WndSettingsTracker")); }

};

TEST_F(SettingsTrackerWindowTest, MenuOpensTheWindowAndOkWritesTheFilesAndReachesTheController) {
  testsupport::RecordingMessageBox alerts;
  WndSettingsTracker* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "Settings > Tracker opened no settings window";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_tracker");
  EXPECT_EQ(wnd->txtMaxTracks()->text().toStdString(), "1000");
  EXPECT_EQ(wnd->txtAutoTimeout()->text().toStdString(), "0");
  EXPECT_EQ(wnd->txtMinMovement()->text().toStdString(), "5.0");
  EXPECT_FALSE(wnd->chkAutoKnownObjects()->isChecked());
  EXPECT_FALSE(wnd->chkAutoComputeConfidence()->isChecked());
  EXPECT_TRUE(wnd->chkAutoSave()->isChecked());
  EXPECT_TRUE(wnd->chkRequire11Images()->isChecked());
  // The checked box stands for a minimum of 11 images; with the box cleared, the same call gives 4
  // further down.
  EXPECT_EQ(core().GetMinImageCount(), 11);

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "settings_tracker.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  wnd->txtMaxTracks()->setText("250");
  // A negative time-out is accepted without a message and stored as 0, unlike the maximum number
  // of tracks, which is refused when out of range.
  wnd->txtAutoTimeout()->setText("-5");
  wnd->txtMinMovement()->setText("7.5");
  wnd->chkAutoKnownObjects()->click();
  wnd->chkRequire11Images()->click();
  EXPECT_FALSE(wnd->chkRequire11Images()->isChecked());
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(alerts.Count(), 0u);
  EXPECT_EQ(Wnd(), nullptr) << "OK closes the window";

  // This file holds just the version and one 32-bit number, 8 bytes in all.
  std::vector<uint8_t> maxTracks(8, 0);
  testsupport::PutBytesAt<uint32_t>(maxTracks, 0, 0x1FFFF);
  testsupport::PutBytesAt<int32_t>(maxTracks, 4, 250);
  EXPECT_EQ(testsupport::ReadBytes(AppFile("settings_tracker_conf.dat")), maxTracks);
  // The second argument is 1 because the 11-images box was cleared: the file stores the permission
  // to use fewer images, the reverse of what the box says.
  EXPECT_EQ(testsupport::ReadBytes(AppFile("settings_tracker2_conf.dat")), Tracker2Bytes(1, 1, 7.5, 0))
      << "a negative time-out is stored as 0";
  // No classifier path or model was entered, so the whole record after the version is expected as
  // zeros.
  std::vector<uint8_t> tracker3(4 + 20536, 0);
  testsupport::PutBytesAt<uint32_t>(tracker3, 0, 0x1FFFF);
  EXPECT_EQ(testsupport::ReadBytes(AppFile("settings_tracker3_conf.dat")), tracker3);

  // The controller reads its settings again: the next tracker run takes these values.
  EXPECT_EQ(core().GetMinImageCount(), 4);
  // Read from the running controller and not from the file, so writing the files alone would not
  // satisfy this check.
  EXPECT_DOUBLE_EQ(core().GetSettingsTracker().minMovement, 7.5);
  EXPECT_EQ(core().GetSettingsTracker().autoTimeout, 0);

  // Opened again, the window shows what was saved.
  wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtMaxTracks()->text().toStdString(), "250");
  EXPECT_EQ(wnd->txtMinMovement()->text().toStdString(), "7.5");
  EXPECT_TRUE(wnd->chkAutoKnownObjects()->isChecked());
  EXPECT_FALSE(wnd->chkRequire11Images()->isChecked());
}

TEST_F(SettingsTrackerWindowTest, RefusalsKeepTheWindowOpenAndSaveNothing) {
  struct Case {
    const char* maxTracks;
    // The classifier mode and its files, written before the window opens.
    int32_t svmMode;
    const char* svmPredict;
    const char* primaryModel;
    double high, medium, low;
    const char* expected;  // null: accepted
  };
  // Each refused case breaks one rule, or passes the earlier ones, so its message tells which
  // check stopped it. The track count must lie between 1 and 1000000000, and text that is no
  // number is refused like 0. The percentages may be equal, as 90, 90 and 0 in the last case show.
  const Case cases[] = {
      {"0", 0, "", "", 90, 50, 25, "Please specify the maximum number of tracks."},
      {"1000000001", 0, "", "", 90, 50, 25, "Please specify the maximum number of tracks."},
      {"x", 0, "", "", 90, 50, 25, "Please specify the maximum number of tracks."},
      {"10", 1, "", "model", 90, 50, 25, "Please specify a path to svm-predict file."},
      {"10", 1, "/usr/bin/svm-predict", "", 90, 50, 25, "Please specify a path to the custom model (primary)"},
      {"10", 1, "/usr/bin/svm-predict", "model", 40, 50, 25, "'High %' must be at least equal to 'Medium %'"},
      {"10", 1, "/usr/bin/svm-predict", "model", 90, 50, 60, "'Medium %' must be at least equal to 'Low %'"},
      {"10", 1, "/usr/bin/svm-predict", "model", 90, 50, -1, "'Low %' must be at least equal to 0%"},
      // Without the classifier mode the percentages are not checked.
      {"10", 0, "", "", 40, 50, 60, nullptr},
      {"1000000000", 1, "/usr/bin/svm-predict", "model", 90, 90, 0, nullptr},
  };
  for (const Case& c : cases) {
    // The cases share the code below, so a failure needs the case's input and expected result
    // beside it.
    SCOPED_TRACE(std::string(c.maxTracks) + " " + (c.expected ? c.expected : "accepted"));
    for (const char* name : {"settings_tracker_conf.dat", "settings_tracker2_conf.dat", "settings_tracker3_conf.dat"}) {
      // The cases share one directory, and an accepted case leaves its files there. Removing a
      // file that does not exist is no error for fs::remove.
      fs::remove(AppFile(name));
    }
    // The test changes only the track count in the window, so the mode and the percentages have to
    // come from a file written before Open.
    const std::vector<uint8_t> stored = Tracker2Bytes(0, 0, 5.0, 0, c.svmMode, c.high, c.medium, c.low);
    testsupport::WriteBytes(AppFile("settings_tracker2_conf.dat"), stored);
    // Zeroing the record first keeps the bytes behind each copied string at zero.
    SETTINGS_TRACKER3 paths{};
    std::strcpy(paths.svmPredictPath, c.svmPredict);
    std::strcpy(paths.primaryModelPath, c.primaryModel);
    ASSERT_TRUE(SaveSettingsTracker3(paths));
    // Kept as the reference for the accepted cases, where OK must write the same bytes back.
    const std::vector<uint8_t> stored3 = testsupport::ReadBytes(AppFile("settings_tracker3_conf.dat"));

    // A new recorder for each case, so the count starts at 0 again.
    testsupport::RecordingMessageBox alerts;
    WndSettingsTracker* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    wnd->txtMaxTracks()->setText(c.maxTracks);
    wnd->btnOK()->click();
    Flush();
    if (c.expected) {
      ASSERT_EQ(alerts.Count(), 1u);
      EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
      EXPECT_EQ(alerts.Alerts()[0].request.text, c.expected);
      EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
      ASSERT_NE(Wnd(), nullptr) << "the window stays open";
      // This file was removed at the start of the case, so its absence shows that the refusal came
      // before the first write.
      EXPECT_FALSE(fs::exists(AppFile("settings_tracker_conf.dat"))) << "nothing is saved";
      EXPECT_EQ(testsupport::ReadBytes(AppFile("settings_tracker2_conf.dat")), stored);
      // The refused window is still open; it is closed here so that the next case opens one that
      // reads its own files.
      Wnd()->btnCancel()->click();
      Flush();
    } else {
      EXPECT_EQ(alerts.Count(), 0u);
      EXPECT_EQ(Wnd(), nullptr);
      // The track count was accepted, so OK had to create the file removed above.
      EXPECT_TRUE(fs::exists(AppFile("settings_tracker_conf.dat")));
      EXPECT_EQ(testsupport::ReadBytes(AppFile("settings_tracker3_conf.dat")), stored3)
          << "the classifier record is written back unchanged";
    }
  }
}

TEST_F(SettingsTrackerWindowTest, CancelAndDefaultsWriteNothing) {
  WndSettingsTracker* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  wnd->txtMaxTracks()->setText("42");
  wnd->chkAutoSave()->click();
  // Defaults acts on the widgets: 42 goes back to 1000 and the box that was just cleared is
  // checked again.
  wnd->btnDefaults()->click();
  EXPECT_EQ(wnd->txtMaxTracks()->text().toStdString(), "1000");
  EXPECT_TRUE(wnd->chkAutoSave()->isChecked());
  // The value is changed once more, because after Defaults there would be no edit left for Cancel
  // to discard.
  wnd->txtMaxTracks()->setText("42");
  wnd->btnCancel()->click();
  Flush();
  EXPECT_EQ(Wnd(), nullptr);
  // None of the files existed before, so this covers both buttons: neither Defaults nor Cancel may
  // create one.
  for (const char* name : {"settings_tracker_conf.dat", "settings_tracker2_conf.dat", "settings_tracker3_conf.dat"}) {
    EXPECT_FALSE(fs::exists(AppFile(name))) << name;
  }
}

}  // namespace
}  // namespace windowtest
