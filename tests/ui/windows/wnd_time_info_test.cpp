// The details sheet of an observatory profile offscreen, inside an add pass opened from
// Settings > Observatory: a negative timing rms is refused, zero is accepted, the second camera
// item stores CMOS (which the ADES writer reports as "CMO"), a cleared switch disables its field
// but keeps the value, and Cancel stores nothing.
#include "ui/windows/wnd_time_info.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "core/observatory_profiles.h"
#include "reports/ades_report.h"
#include "reports/report_fixtures.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/wnd_observatory_info.h"
#include "ui/windows/wnd_settings_observatory.h"

namespace windowtest {
namespace {

// Runs `step` on the first visible sheet of type T (polling the event loop).
template <typename T>
void WhenTimeInfoStepShown(std::function<void(T&)> step, int attemptsLeft = 400) {
  // Looks at most 401 times, 5 ms apart, and stops at the first match. The timers also fire inside
  // the event loop of a modal sheet, which is how a test can work its controls while the action
  // that opened it is still waiting.
  QTimer::singleShot(5, [step = std::move(step), attemptsLeft]() mutable {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* w = dynamic_cast<MyWindow*>(top);
      auto* sheet = w ? dynamic_cast<T*>(w->controller()) : nullptr;
      if (sheet && w->isVisible()) {
        step(*sheet);
        return;
      }
    }
    if (attemptsLeft > 0) WhenTimeInfoStepShown<T>(std::move(step), attemptsLeft - 1);
  });
}

// Fixture that runs a whole add pass with both real sheets, so that a test of the details sheet
// also covers what ends up in the stored list.
class TimeInfoSheetTest : public MainMenuTest {
 protected:
  // Opens Settings > Observatory, passes the site sheet and hands the details sheet to `step`.
  void RunAddPass(std::function<void(WndTimeInfo&)> step) {
    QAction* item = FindMenuItem(*menuBar_, "Settings", "Observatory");
    // The assertions here leave only RunAddPass. The calling test goes on, and its own checks then
    // fail as well.
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* wnd = dynamic_cast<WndSettingsObservatory*>(norvex().getWindow("WndSettingsObservatory"));
    ASSERT_NE(wnd, nullptr);
    // Nested steps: the outer one fills the site sheet, and the inner one, moved out of this
    // mutable lambda, gets the details sheet.
    WhenTimeInfoStepShown<WndObservatoryInfo>([step = std::move(step)](WndObservatoryInfo& site) mutable {
      site.txtObsCode()->setText("W12");
      site.txtObsName()->setText("Hill Top");
      site.txtLon()->setText("70.75");
      site.txtLat()->setText("30.5");
      site.txtHeight()->setText("2400");
      site.chkEast()->click();
      site.chkNorth()->click();
      site.txtDesign()->setText("refractor");
      site.txtAperture()->setText("0.2");
      site.txtFocalRatio()->setText("f/5");
      site.txtObsLabel()->setText("Remote");
      // The wait for the details sheet is set up before Next, because that click is what leads to
      // it.
      WhenTimeInfoStepShown<WndTimeInfo>(std::move(step));
      site.btnNext()->click();
    });
    MyMenuItem* add = wnd->viewMenuBar()->getMenuItemWithSelector("onActionAddObservatory");
    ASSERT_NE(add, nullptr);
    // Returns after both sheets have ended, so a test can read the stored list straight away, and
    // the locals its step captured are still alive while the step runs.
    EXPECT_TRUE(add->invokeIfEnabled());
  }
  static SETTINGS_OBSERVATORY Stored() {
    SETTINGS_OBSERVATORY list;
    LoadObservatoryList(list);
    return list;
  }

  testsupport::TempDir pictures_;
};

TEST_F(TimeInfoSheetTest, RefusesNegativeRmsAcceptsZeroAndStoresCmos) {
  testsupport::RecordingMessageBox alerts;
  bool grabbed = false;
  // Starts as true, so the check for false can pass only if the step really read a disabled field.
  bool offsetFieldEnabled = true;
  RunAddPass([&](WndTimeInfo& sheet) {
    EXPECT_TRUE(sheet.txtGain()->isEnabled());
    // Switching the rms on enables its field, and the value typed next is then checked by
    // Finished.
    sheet.chkRMSTime()->click();
    EXPECT_TRUE(sheet.txtRMSTime()->isEnabled());
    sheet.txtRMSTime()->setText("-0.001");
    sheet.btnFinished()->click();  // refused: the sheet stays open
    // Zero passes although the alert speaks of a positive value: the refusal is for values below
    // zero.
    sheet.txtRMSTime()->setText("0");
    sheet.txtOffset()->setText("1.25");
    sheet.chkOffset()->click();  // on
    sheet.chkOffset()->click();  // off again: the field is disabled, its value still read
    // Read here because the sheet has closed by the time the test makes its checks.
    offsetFieldEnabled = sheet.txtOffset()->isEnabled();
    // Stored as date_obs_reference 2.
    sheet.chkEnd()->click();
    sheet.comboCameraType()->setCurrentIndex(1);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test sends it
    // to reach a handler that listens for it.
    emit sheet.comboCameraType()->activated(1);
    // The number is read up to the first character that does not fit, so this is stored as 1.5.
    sheet.txtGain()->setText("1.5x");
    grabbed = !GrabWindowToPng(sheet, (pictures_ / "time_info.png").string()).isNull();
    sheet.btnFinished()->click();
  });
  EXPECT_TRUE(grabbed);
  EXPECT_FALSE(offsetFieldEnabled);
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "'rmsTime' must be a positive value.");

  const SETTINGS_OBSERVATORY stored = Stored();
  ASSERT_EQ(stored.profiles.size(), 1u);
  const OBSERVATORY_INFO& profile = *stored.profiles[0];
  EXPECT_EQ(profile.camera_type, OBS_CAMERA_CMOS);
  EXPECT_TRUE(profile.enable_rms_time);
  EXPECT_EQ(profile.rms_time, 0.0);
  EXPECT_FALSE(profile.enable_date_obs_offset);
  // The switch and the value are stored apart: the offset is off, yet 1.25 is kept for when it is
  // switched on again.
  EXPECT_EQ(profile.date_obs_offset, 1.25);
  EXPECT_EQ(profile.date_obs_reference, 2);
  EXPECT_EQ(profile.camera_gain, 1.5);

  // Carries the stored profile on into a report with one observation, to check that the camera
  // type chosen in the sheet reaches the detector line.
  REPORT_SETUP setup = reporttest::Setup();
  setup.observatory = profile;
  ObservationList list = reporttest::ListOf({reporttest::Entry("TRK0001", reporttest::March5(1, 0, 0), 17.5)});
  EXPECT_NE(FormatADESReport(list, setup).find("! detector CMO"), std::string::npos);
}

TEST_F(TimeInfoSheetTest, NegativeUncertaintyRefusedAndCancelStoresNothing) {
  testsupport::RecordingMessageBox alerts;
  RunAddPass([&](WndTimeInfo& sheet) {
    EXPECT_EQ(sheet.comboCameraType()->currentIndex(), 0) << "a new profile starts as CCD";
    sheet.txtUncTime()->setText("-1");
    sheet.btnFinished()->click();
    // Changes a second control before Cancel, so there is an edit that has to be dropped along
    // with the filled site sheet.
    sheet.comboCameraType()->setCurrentIndex(1);
    emit sheet.comboCameraType()->activated(1);
    sheet.btnCancel()->click();
  });
  // The field still holds -1 when Cancel is pressed, so a single alert shows that Cancel does not
  // check the input again.
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "'uncTime' must be a positive value.");
  EXPECT_TRUE(Stored().profiles.empty());
}

}  // namespace
}  // namespace windowtest
