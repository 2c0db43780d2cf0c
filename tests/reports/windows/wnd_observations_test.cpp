// The observations window offscreen: opened through the controller, rows shown, Delete on the
// selected row, the auto-reset switch, and Add to Observation List filling the observation list
// through the real label dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/norvex_fixture.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_dlg.h"
#include "reports/windows/label_ades_answer.h"
#include "reports/windows/wnd_observations.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

// Builds an observation whose first and last values are equal. The texts are fixed and match 150
// degrees (10 hours) and +10 degrees; a different ra changes the number only. The label stays
// empty, so a track name has to come from the label dialog.
OBSERVATION_ENTRY HandMeasured(double t, double ra) {
  OBSERVATION_ENTRY e{};
  std::strcpy(e.raText, "10 00 00.00");
  std::strcpy(e.decText, "+10 00 00.0");
  e.timeFirst = e.timeLast = t;
  e.exposureFirst = e.exposureLast = 60;
  e.ra = ra;
  e.dec = 10;
  e.mag = 17.5;
  e.frameFirst = e.frameLast = 3;
  // Zero would read as a measured motion of nothing, so the missing motion is marked explicitly.
  e.motionX0 = e.motionY0 = e.motionX1 = e.motionY1 = kNoMotion;
  return e;
}


class ObservationsWindowTest : public NorvexTest {
 protected:
  testsupport::RecordingMessageBox boxes_;
  testsupport::TempDir pictures_;
};

// The steps build on each other: the deletion leaves two rows, and switching auto reset off is
// what keeps those two in the table after they are added to the list.
TEST_F(ObservationsWindowTest, OpensDeletesAndAddsToTheObservationList) {
  core().ShowObservations(true);
  auto* wnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_observations");
  CObservationsDlg* dlg = wnd->getDlgObservations();
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(wnd->chkAutoReset()->isChecked());
  const double t = 1.7e9;
  // Three observations 600 seconds apart, each 1/360 degree (10 arc seconds) further in right
  // ascension.
  for (int i = 0; i < 3; ++i) dlg->AppendObservation(HandMeasured(t + 600 * i, 150 + i / 360.0));
  // The observations went straight to the dialog, so the table is reloaded before its rows are
  // counted.
  wnd->reloadTable();
  ASSERT_EQ(wnd->tableObservations()->rowCount(), 3);
  EXPECT_EQ(wnd->tableObservations()->item(0, 7)->text().toStdString(), "---");
  EXPECT_EQ(wnd->tableObservations()->item(1, 0)->text().toStdString(), "1");

  wnd->tableObservations()->selectRow(1);
  wnd->btnDelete()->click();
  ASSERT_EQ(wnd->tableObservations()->rowCount(), 2);
  EXPECT_EQ(dlg->GetObservations().size(), 2u);
  // The third observation has moved up to row 1 and shows "1" where it had "2": the first column
  // follows the position in the table and is not a lasting number.
  EXPECT_EQ(wnd->tableObservations()->item(1, 0)->text().toStdString(), "1");

  wnd->chkAutoReset()->click();
  EXPECT_FALSE(dlg->GetAutoReset());
  EXPECT_FALSE(wnd->chkAutoReset()->isChecked());
  EXPECT_FALSE(GrabWindowToPng(*wnd, (pictures_ / "observations.png").string()).isNull());

  // Without the image viewer, whose overlay lists them, nothing is added.
  ConfirmLabelWhenShown("HM00001");
  wnd->btnAddToTargetList()->click();
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "GetDlgImgViewer() returned NULL");
  // The observation list may not exist yet at this point, and that is fine; if it does, it must be
  // empty.
  if (CObsListADESDlg* early = core().GetDlgObsListADES()) {
    EXPECT_TRUE(early->GetEntries().empty());
  }

  core().ShowDlgImgViewer();
  ASSERT_NE(core().GetImgViewerDlg(), nullptr);
  ConfirmLabelWhenShown("HM00001");
  wnd->btnAddToTargetList()->click();
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetEntries().size(), 2u);
  // One answer in the label dialog names both observations, so they form a single track.
  for (const auto& e : list->GetEntries()) EXPECT_STREQ(e->trkSub, "HM00001");
  EXPECT_EQ(wnd->tableObservations()->rowCount(), 2) << "auto reset is off: the rows stay";
  // Still the one box from the attempt without the viewer; this time nothing was reported.
  EXPECT_EQ(boxes_.Count(), 1u);
  ObsOverlay& overlay = *core().GetImgViewerDlg()->GetObsOverlay();
  EXPECT_EQ(overlay.GetObservationCount(), 2);
  EXPECT_STREQ(overlay.GetObjectInfo().trkSub, "HM00001");
  core().ShowCatalogWindow("WndImgViewer", false);
}

// Edit > Delete from the main menu: the menu's own window is active then, and the observations
// table that had the focus before takes the command.
TEST_F(ObservationsWindowTest, EditDeleteFromTheMainMenuDeletesTheSelectedRows) {
  core().ShowObservations(true);
  auto* wnd = dynamic_cast<WndObservations*>(norvex().getWindow("WndObservations"));
  ASSERT_NE(wnd, nullptr);
  CObservationsDlg* dlg = wnd->getDlgObservations();
  for (int i = 0; i < 3; ++i) dlg->AppendObservation(HandMeasured(1.7e9 + 600 * i, 150 + i / 360.0));
  wnd->reloadTable();
  // Checked before a row is selected, so that the later true is known to come from the selection.
  EXPECT_FALSE(validateDelete(norvex())) << "no row selected";
  wnd->tableObservations()->selectRow(1);
  // The user works in the table, then opens the main menu in its own window.
  wnd->window()->show();
  // Offscreen there is no user to activate a window, so the test does it. The table takes the
  // focus while its window is active, and the events are processed before the switch to the other
  // window.
  QApplication::setActiveWindow(wnd->window());
  wnd->tableObservations()->setFocus();
  QCoreApplication::processEvents();
  // A plain widget plays the main menu's window; what matters is that another window is active.
  QWidget menuWindow;
  menuWindow.show();
  QApplication::setActiveWindow(&menuWindow);
  QCoreApplication::processEvents();
  // A precondition: if the observations window were still active, the checks below would not show
  // that the command finds its way back to the table.
  ASSERT_NE(QApplication::activeWindow(), wnd->window());
  EXPECT_TRUE(validateDelete(norvex())) << "Delete is offered";
  deleteInWindows(norvex());
  // The row has to go from the table and from the dialog's data alike.
  EXPECT_EQ(wnd->tableObservations()->rowCount(), 2);
  EXPECT_EQ(dlg->GetObservations().size(), 2u);
  EXPECT_EQ(boxes_.Count(), 0u);
}

}  // namespace
}  // namespace windowtest
