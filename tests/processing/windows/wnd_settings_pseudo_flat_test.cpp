// The pseudo-flat settings window offscreen: opened as the calibration window's child, the mode
// boxes, OK refusing a bad value and saving a changed one, and a PNG grab of the window.
#include "processing/windows/wnd_settings_pseudo_flat.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Walks the pseudo-flat settings through one editing session: defaults shown, mode switched, a bad
// value refused, good values saved. Wnd finds the window by name and gives null once it is closed,
// while Stored reads the settings back independently of the window. The steps build on each other,
// as the mode chosen early is part of what the final OK saves.
class PseudoFlatWindowTest : public NorvexTest {
 protected:
  WndSettingsPseudoFlat* Wnd() {
    return dynamic_cast<WndSettingsPseudoFlat*>(norvex().getWindow("WndSettingsPseudoFlat"));
  }
  static SETTINGS_PSEUDO_FLAT Stored() {
    SETTINGS_PSEUDO_FLAT s;
    // Defaults are filled in before loading, so the record is initialised even if the load sets
    // nothing.
    InitPseudoFlatSettings(&s);
    LoadPseudoFlatSettings(&s);
    return s;
  }
};

TEST_F(PseudoFlatWindowTest, OpensAsAChildAndOkSavesTheChangedValues) {
  // Must exist before OK is clicked, since the refusal text is read from it.
  testsupport::RecordingMessageBox alerts;
  norvex().showChildWindow("WndSettingsPseudoFlat", true, nullptr);
  WndSettingsPseudoFlat* wnd = Wnd();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_pseudo_flat");
  EXPECT_EQ(wnd->txtWindowWidth()->text().toStdString(), "41");
  EXPECT_EQ(wnd->txtNumPasses()->text().toStdString(), "3");
  EXPECT_EQ(wnd->txtOrderStatistic()->text().toStdString(), "33");
  EXPECT_EQ(wnd->txtNewBkgndLevel()->text().toStdString(), "5000");
  EXPECT_TRUE(wnd->chkMaintainBkgnd()->isChecked());
  EXPECT_FALSE(wnd->chkSetNewBkgnd()->isChecked());
  // The level shows 5000 but cannot be edited while the background is maintained.
  EXPECT_FALSE(wnd->txtNewBkgndLevel()->isEnabled());

  // Either box switches the mode.
  wnd->chkSetNewBkgnd()->click();
  EXPECT_FALSE(wnd->chkMaintainBkgnd()->isChecked());
  EXPECT_TRUE(wnd->chkSetNewBkgnd()->isChecked());
  EXPECT_TRUE(wnd->txtNewBkgndLevel()->isEnabled());

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "pseudo_flat.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 100);

  // 11 is the first value above the upper limit of 10.
  wnd->txtNumPasses()->setText("11");
  wnd->btnOK()->click();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Number of passes must be between 1 and 10");
  ASSERT_NE(Wnd(), nullptr) << "the window stays open";

  wnd->txtNumPasses()->setText("5");
  wnd->txtNewBkgndLevel()->setText("2500");
  wnd->btnOK()->click();
  Flush();
  const SETTINGS_PSEUDO_FLAT s = Stored();
  EXPECT_EQ(s.bMaintainBkgnd, 0);
  EXPECT_EQ(s.nNumPasses, 5);
  EXPECT_EQ(s.nNewBkgndLevel, 2500);
  // The width was never edited, so saving must keep the 41 shown at opening.
  EXPECT_EQ(s.nWindowWidth, 41);
  EXPECT_EQ(Wnd(), nullptr) << "OK closes the window";
}

}  // namespace
}  // namespace windowtest
