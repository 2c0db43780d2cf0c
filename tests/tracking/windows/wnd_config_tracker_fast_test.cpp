// The Z.A.Z.O. settings window as the program makes it: the defaults without a file, the limits
// enabling their fields, the preset buttons, OK saving what the fields say (also to the profile's
// copy when the per-observatory box is on), Cancel saving nothing, and the grab to PNG.
#include "tracking/windows/wnd_config_tracker_fast.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <memory>
#include <string>

#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "registered_window.h"
#include "support/file_bytes.h"

namespace windowtest {
namespace {

// Drives the settings window through its real widgets and compares three views of the same state:
// what the fields show, what GetSettings returns and what is stored on disk. Each test makes its
// own window with MakeWindow and stops on a null pointer before touching a widget.
// BuildSettingsFilePath picks the common file with false and the per-observatory copy with true.
// The expected defaults hold because a test starts without a saved file.
class ConfigTrackerFastWindowTest : public NorvexTest {
 protected:
  std::unique_ptr<WndConfigTrackerFast> MakeWindow() {
    return MakeRegisteredWindow<WndConfigTrackerFast>(norvex(), "WndConfigTrackerFast");
  }
};

TEST_F(ConfigTrackerFastWindowTest, ShowsTheDefaultsWithoutAFileAndIsGrabbed) {
  std::unique_ptr<WndConfigTrackerFast> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->isModal());
  EXPECT_EQ(wnd->getReturnCode(), 0);
  EXPECT_EQ(wnd->txtSpeedStart()->text().toStdString(), "840.00");
  EXPECT_EQ(wnd->txtSpeedStop()->text().toStdString(), "960.00");
  EXPECT_EQ(wnd->txtPAStart()->text().toStdString(), "80.0");
  EXPECT_EQ(wnd->txtPAStop()->text().toStdString(), "100.0");
  EXPECT_FALSE(wnd->chkLimitSpeed()->isChecked());
  EXPECT_FALSE(wnd->chkLimitPA()->isChecked());
  // One field of each pair is sampled here; both limits are off, so their fields must be closed to
  // input.
  EXPECT_FALSE(wnd->txtSpeedStart()->isEnabled());
  EXPECT_FALSE(wnd->txtPAStop()->isEnabled());
  EXPECT_TRUE(wnd->btnStandard()->isChecked());
  EXPECT_FALSE(wnd->btnMaximum()->isChecked());
  EXPECT_FALSE(wnd->chkMakeUnique()->isChecked());
  const std::string png = (appData_.dir() / "config_tracker_fast.png").string();
  EXPECT_FALSE(GrabWindowToPng(*wnd, png).isNull());
  wnd->doClose();
}

TEST_F(ConfigTrackerFastWindowTest, LimitsEnableTheirFieldsAndPresetsSwitch) {
  std::unique_ptr<WndConfigTrackerFast> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  wnd->chkLimitSpeed()->click();
  EXPECT_TRUE(wnd->txtSpeedStart()->isEnabled());
  EXPECT_TRUE(wnd->txtSpeedStop()->isEnabled());
  EXPECT_FALSE(wnd->txtPAStart()->isEnabled());
  wnd->chkLimitPA()->click();
  EXPECT_TRUE(wnd->txtPAStart()->isEnabled());
  // The second click takes the speed limit back while the PA limit stays on, so GetSettings must
  // give 0 and 1: neither box may carry the other along.
  wnd->chkLimitSpeed()->click();
  EXPECT_FALSE(wnd->txtSpeedStart()->isEnabled());
  EXPECT_EQ(wnd->getDlgConfigTrackerFast()->GetSettings().limitSpeed, 0);
  EXPECT_EQ(wnd->getDlgConfigTrackerFast()->GetSettings().limitPA, 1);
  wnd->btnMaximum()->click();
  // The preset is kept as a number, 1 for the Maximum button and 0 for Standard, and choosing one
  // button releases the other.
  EXPECT_EQ(wnd->getDlgConfigTrackerFast()->GetSettings().preset, 1);
  EXPECT_FALSE(wnd->btnStandard()->isChecked());
  wnd->btnStandard()->click();
  EXPECT_EQ(wnd->getDlgConfigTrackerFast()->GetSettings().preset, 0);
  EXPECT_FALSE(wnd->btnMaximum()->isChecked());
  wnd->doClose();
}

TEST_F(ConfigTrackerFastWindowTest, OkSavesTheFieldsToBothFilesAndEndsWithOne) {
  // The id source is set before the window is made, and reset to nullptr at the end because it is
  // set through a free function and would outlast this test.
  SetSettingsObservatoryIdSource([] { return 1009; });
  std::unique_ptr<WndConfigTrackerFast> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  wnd->chkMakeUnique()->click();
  EXPECT_EQ(ReadPerObservatoryFlag(kFastTrackerSettingsFile), 1) << "the flag is written at once";
  wnd->chkLimitPA()->click();
  wnd->txtSpeedStart()->setText("300");
  // The leading blank must not spoil the number: 450.5 is expected below. The speed limit is off
  // here, yet the speeds are still saved.
  wnd->txtSpeedStop()->setText(" 450.5");
  wnd->txtPAStart()->setText("350");
  wnd->txtPAStop()->setText("ten");  // no number: 0
  wnd->btnMaximum()->click();
  wnd->btnOK()->click();
  EXPECT_EQ(wnd->getReturnCode(), 1);
  SETTINGS_FAST_TRACKER s;
  ASSERT_TRUE(LoadSettingsFastTracker(&s));
  EXPECT_EQ(s.limitSpeed, 0);
  EXPECT_EQ(s.limitPA, 1);
  EXPECT_EQ(s.speedStart, 300.0);
  EXPECT_EQ(s.speedStop, 450.5);
  EXPECT_EQ(s.paStart, 350.0);
  EXPECT_EQ(s.paStop, 0.0);
  EXPECT_EQ(s.preset, 1);
  // Equal bytes show that a single OK wrote the same record to the common file and to the
  // per-observatory copy.
  EXPECT_EQ(testsupport::ReadBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, false)),
            testsupport::ReadBytes(BuildSettingsFilePath(kFastTrackerSettingsFile, true)));
  // The window opens again with the saved values.
  std::unique_ptr<WndConfigTrackerFast> again = MakeWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->chkMakeUnique()->isChecked());
  // Speeds are shown with two decimals and PA values with one, so 450.5 comes back as "450.50" and
  // 350 as "350.0".
  EXPECT_EQ(again->txtSpeedStop()->text().toStdString(), "450.50");
  EXPECT_EQ(again->txtPAStart()->text().toStdString(), "350.0");
  EXPECT_TRUE(again->btnMaximum()->isChecked());
  again->doClose();
  SetSettingsObservatoryIdSource(nullptr);
}

TEST_F(ConfigTrackerFastWindowTest, CancelSavesNothingAndEndsWithZero) {
  std::unique_ptr<WndConfigTrackerFast> wnd = MakeWindow();
  ASSERT_NE(wnd, nullptr);
  wnd->chkLimitSpeed()->click();
  wnd->btnCancel()->click();
  // The code is 0 before a button is pressed as well, so the missing file below is what shows that
  // the changed limit was dropped.
  EXPECT_EQ(wnd->getReturnCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(BuildSettingsFilePath(kFastTrackerSettingsFile, false)));
}

}  // namespace
}  // namespace windowtest
