// The pseudo-flat settings file against bytes written by hand, and the window logic: the fields it
// shows, the background mode switch, and what OK saves or refuses.
#include "processing/settings_pseudo_flat_dlg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/window_controller_link.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// The defaults as stored: version 0x1FFFF, keep the level, 5000, 33, 41, 3.
const std::vector<uint8_t> kPseudoFlatDefaultFile = {0xFF, 0xFF, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                     0x88, 0x13, 0x00, 0x00, 0x21, 0x00, 0x00, 0x00,
                                                     0x29, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00};
// Set the level to 1234, order statistic 50, width 9, 2 passes.
const std::vector<uint8_t> kPseudoFlatChangedFile = {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                     0xD2, 0x04, 0x00, 0x00, 50,   0x00, 0x00, 0x00,
                                                     9,    0x00, 0x00, 0x00, 2,    0x00, 0x00, 0x00};

// The last state the dialog sent through ShowChecks, kept as one value so that each call replaces
// all three flags together.
struct PseudoFlatChecks {
  bool maintain;
  bool setNew;
  bool levelEnabled;
};

// Stands in for the window. The field map works both ways: the dialog writes its texts there, and
// a test overwrites one to act as the user typing before OnOK. It is also a WindowControllerLink,
// so the same object can be given to SetWnd.
class FakePseudoFlatView : public SettingsPseudoFlatView, public WindowControllerLink {
 public:
  // at() throws for a field that was never set, so reading one before it has been shown fails the
  // test instead of yielding an empty text.
  std::string GetFieldText(PseudoFlatField field) const override { return fields.at(field); }
  void SetFieldText(PseudoFlatField field, const std::string& text) override { fields[field] = text; }
  void ShowChecks(bool maintain, bool setNew, bool levelEnabled) override { checks = {maintain, setNew, levelEnabled}; }
  void OrderFront() override {}
  void OrderOut() override {}
  void RequestClose() override { ++closes; }

  std::map<PseudoFlatField, std::string> fields;
  PseudoFlatChecks checks{};
  int closes = 0;
};

class SettingsPseudoFlatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    dlg_.SetWnd(&view_);
  }
  std::string Path() const { return BuildSettingsFilePath(kPseudoFlatSettingsFile, false); }

  // Members are built in this order and destroyed in reverse: the dialog, which is given a pointer
  // to view_, goes before the view, and the app data folder goes last. The test framework makes a
  // new fixture for each test.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakePseudoFlatView view_;
  CSettingsPseudoFlatDlg dlg_{&view_};
};

TEST_F(SettingsPseudoFlatTest, TheStoredRecordIsShownAndDefaultsThenOkWriteTheDefaultBytes) {
  // Must be written before OnInitDialog, which loads the file.
  testsupport::WriteBytes(Path(), kPseudoFlatChangedFile);
  dlg_.OnInitDialog();
  EXPECT_EQ(view_.fields[PseudoFlatField::kWindowWidth], "9");
  EXPECT_EQ(view_.fields[PseudoFlatField::kNumPasses], "2");
  EXPECT_EQ(view_.fields[PseudoFlatField::kOrderStatistic], "50");
  EXPECT_EQ(view_.fields[PseudoFlatField::kNewBkgndLevel], "1234");
  // The first body word is 0, meaning a new level is set. The two boxes are opposites, and the
  // level field is enabled only in this mode.
  EXPECT_FALSE(view_.checks.maintain);
  EXPECT_TRUE(view_.checks.setNew);
  EXPECT_TRUE(view_.checks.levelEnabled);

  // Changes the shown values only; the file keeps the changed record until OnOK.
  dlg_.OnLoadDefaults();
  EXPECT_EQ(testsupport::ReadBytes(Path()), kPseudoFlatChangedFile) << "nothing saved before OK";
  EXPECT_EQ(view_.fields[PseudoFlatField::kWindowWidth], "41");
  EXPECT_TRUE(view_.checks.maintain);
  EXPECT_FALSE(view_.checks.levelEnabled);
  // The defaults have to pass OnOK's own range checks, for example width 41 within 1 to 50.
  ASSERT_TRUE(dlg_.OnOK());
  EXPECT_EQ(testsupport::ReadBytes(Path()), kPseudoFlatDefaultFile);
  EXPECT_EQ(view_.closes, 1);
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(SettingsPseudoFlatTest, EitherBoxSwitchesTheBackgroundMode) {
  dlg_.OnInitDialog();
  ASSERT_TRUE(view_.checks.maintain);
  // No file exists, so the dialog starts from the defaults with the level maintained. Either
  // handler flips the mode rather than selecting its own box: four calls go to new, maintain, new
  // and back to maintain.
  dlg_.OnMaintainBkgndLevel();
  EXPECT_FALSE(view_.checks.maintain);
  EXPECT_TRUE(view_.checks.setNew);
  EXPECT_TRUE(view_.checks.levelEnabled);
  dlg_.OnSetNewBkgndLevel();
  EXPECT_TRUE(view_.checks.maintain);
  EXPECT_FALSE(view_.checks.setNew);
  dlg_.OnSetNewBkgndLevel();
  // The record follows the click at once, without OnOK.
  EXPECT_EQ(dlg_.GetSettings().bMaintainBkgnd, 0);
  dlg_.OnMaintainBkgndLevel();
  EXPECT_EQ(dlg_.GetSettings().bMaintainBkgnd, 1);
}

TEST_F(SettingsPseudoFlatTest, OkRefusesValuesOutOfRangeAndKeepsTheFile) {
  struct Case {
    PseudoFlatField field;
    const char* text;
    const char* message;
  };
  // The numbers lie just outside a limit, such as 0 and 51 for a width of 1 to 50. The text "wide"
  // holds no number and gets the same range message.
  const Case cases[] = {
      {PseudoFlatField::kWindowWidth, "0", "Window width must be between 1 and 50"},
      {PseudoFlatField::kWindowWidth, "51", "Window width must be between 1 and 50"},
      {PseudoFlatField::kWindowWidth, "wide", "Window width must be between 1 and 50"},
      {PseudoFlatField::kNumPasses, "0", "Number of passes must be between 1 and 10"},
      {PseudoFlatField::kNumPasses, "11", "Number of passes must be between 1 and 10"},
      {PseudoFlatField::kOrderStatistic, "101", "Order statistic must be between 0 and 100"},
      {PseudoFlatField::kOrderStatistic, "-1", "Order statistic must be between 0 and 100"},
      {PseudoFlatField::kNewBkgndLevel, "65536", "Desired background level must be between 0 and 65535"},
      {PseudoFlatField::kNewBkgndLevel, "-1", "Desired background level must be between 0 and 65535"},
  };
  testsupport::WriteBytes(Path(), kPseudoFlatChangedFile);
  for (const Case& c : cases) {
    // Reloads the stored record, so the bad text of the previous case is gone and one field at a
    // time is wrong.
    dlg_.OnInitDialog();
    // The level is checked even while it is not used.
    if (c.field == PseudoFlatField::kNewBkgndLevel) dlg_.OnMaintainBkgndLevel();
    view_.fields[c.field] = c.text;
    // The recorder is shared by all the cases and its count keeps growing, so each case checks for
    // exactly one more alert.
    const size_t before = alerts_.Count();
    EXPECT_FALSE(dlg_.OnOK()) << c.text;
    ASSERT_EQ(alerts_.Count(), before + 1);
    const auto alert = alerts_.Alerts().back().request;
    EXPECT_EQ(alert.caption, "Error");
    EXPECT_EQ(alert.text, c.message);
    EXPECT_EQ(alert.style, MessageBoxStyle::kCritical);
    EXPECT_EQ(testsupport::ReadBytes(Path()), kPseudoFlatChangedFile) << c.text;
  }
  // A refused OnOK must leave the window open; the counter covers all the cases together.
  EXPECT_EQ(view_.closes, 0);
}

TEST(SettingsPseudoFlat, AForeignOrShortFileLeavesTheRecordAsItWas) {
  testsupport::ScopedAppData appData;
  const std::string path = BuildSettingsFilePath(kPseudoFlatSettingsFile, false);
  std::vector<uint8_t> foreign = kPseudoFlatChangedFile;
  // The third byte of the little-endian word, so 0x1FFFF becomes 0x2FFFF.
  foreign[2] = 0x02;  // 0x2FFFF
  std::vector<uint8_t> shortFile = kPseudoFlatChangedFile;
  // 23 of 24 bytes, with only the top byte of the pass count missing.
  shortFile.pop_back();
  for (const auto& bytes : {foreign, shortFile}) {
    testsupport::WriteBytes(path, bytes);
    SETTINGS_PSEUDO_FLAT s;
    // The record is set up before the load. A refused file must leave 1, 5000 and 41 in place, not
    // its own 0, 1234 and 9.
    InitPseudoFlatSettings(&s);
    EXPECT_FALSE(LoadPseudoFlatSettings(&s));
    EXPECT_EQ(s.bMaintainBkgnd, 1);
    EXPECT_EQ(s.nNewBkgndLevel, 5000);
    EXPECT_EQ(s.nWindowWidth, 41);
  }
}

}  // namespace
