// The TLE propagator window in the program, offscreen: opened from the Satellites menu, a pasted
// TLE added with a label, the label filter, the cells of the table, the context menu's match flag,
// the step-size menu, the delayed selection save on a fake timer, and a grab to PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "image/image_manager_dlg.h"
#include "orbits/session_planner_dlg.h"
#include "orbits/windows/wnd_session_planner.h"
#include "support/active_observatory.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/tle_store.h"
#include "satellites/windows/wnd_tle_propagator.h"
#include "support/file_bytes.h"
#include "support/manual_timers.h"
#include "support/recording_message_box.h"
#include "support/recording_status_sink.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

const char* kLine1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const char* kLine2 = "2 25544  51.6471 357.1945 0001234  93.0945 269.7966 15.50103472254307";

class WndTLEPropagatorTest : public MainMenuTest {
 protected:
  // Pastes a TLE into the text view, types the label and presses Add.
  static void AddPasted(WndTLEPropagator& wnd, const std::string& name, const std::string& label) {
    wnd.txtTLE()->setPlainText(QString::fromStdString(name + "\n" + kLine1 + "\n" + kLine2 + "\n"));
    wnd.comboNewLabel()->setEditText(QString::fromStdString(label));
    wnd.btnAdd()->click();
  }
  static QString Cell(WndTLEPropagator& wnd, int row, int column) {
    const QTableWidgetItem* item = wnd.tblTLEs()->item(row, column);
    return item ? item->text() : QString("(none)");
  }
  static int Column(WndTLEPropagator& wnd, const char* id) {
    for (int c = 0; c < wnd.tblTLEs()->columnCount(); ++c)
      if (wnd.tblTLEs()->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == id) return c;
    return -1;
  }
  // The selected flag of the stored item at index, as the list file holds it.
  uint8_t StoredSelectedFlag(std::size_t index) const {
    const std::string list = testsupport::ReadBinaryFile(appData_.File("tle_propagator/list-tles.dat"));
    const std::size_t at = 8 + index * sizeof(MY_TLE_LIST_ITEM) + 368;
    return at < list.size() ? static_cast<uint8_t>(list[at]) : 0xFF;
  }

  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndTLEPropagatorTest, StoreTableFilterMenusAndDelayedSelectionSave) {
  testsupport::ManualTimers timers(backend_.get());
  QAction* item = FindMenuItem(*menuBar_, "Satellites", "TLE Propagator");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  auto* wnd = dynamic_cast<WndTLEPropagator*>(norvex().getWindow("WndTLEPropagator"));
  ASSERT_NE(wnd, nullptr) << "the propagator window, not a placeholder";
  CTLEPropagatorDlg* dlg = wnd->getDlgTLEPropagator();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator"), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_tle_propagator3");
  for (const char* action : {"onStepSizeSameAsSessionPlanner", "onStepSize1Second", "onStepSize60Minute"}) {
    MyMenuItem* step = wnd->viewMenuBar()->getMenuItemWithSelector(action);
    ASSERT_NE(step, nullptr) << action;
    EXPECT_EQ(step->isChecked(), std::string(action) == "onStepSizeSameAsSessionPlanner") << action;
  }

  // Pasted TLEs, three with a label that holds a blank and parentheses.
  AddPasted(*wnd, "ISS (ZARYA)", "x (y)");
  EXPECT_TRUE(wnd->txtTLE()->toPlainText().isEmpty()) << "the view is emptied after an addition";
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("tle_propagator/next_id.txt")), "2\r\n");
  AddPasted(*wnd, "SECOND", "x (y)");
  AddPasted(*wnd, "THIRD", "x (y)");
  AddPasted(*wnd, "OTHER", "other");
  ASSERT_EQ(wnd->tblTLEs()->rowCount(), 4);
  QComboBox* filter = wnd->comboFilterLabel();
  ASSERT_EQ(filter->count(), 3);
  EXPECT_EQ(filter->itemText(0), "All (4)");
  EXPECT_EQ(filter->itemText(2), "x (y) (3)");

  filter->setCurrentIndex(2);
  emit filter->activated(2);
  ASSERT_EQ(wnd->tblTLEs()->rowCount(), 3);
  EXPECT_EQ(Cell(*wnd, 2, Column(*wnd, "Num")), "3");
  EXPECT_EQ(Cell(*wnd, 2, Column(*wnd, "Name")), "THIRD");
  EXPECT_EQ(Cell(*wnd, 0, Column(*wnd, "Ecc")), "0.00012");
  EXPECT_EQ(Cell(*wnd, 0, Column(*wnd, "RevsPerDay")), "15.50103");
  EXPECT_EQ(Cell(*wnd, 0, Column(*wnd, "ArtSatMatch")), "No");

  // A selection change reaches the list file 0.5 s later, not before.
  timers.Advance(1);
  wnd->tblTLEs()->selectRow(1);
  EXPECT_TRUE(wnd->isSavePending());
  timers.Advance(0.4);
  EXPECT_EQ(StoredSelectedFlag(1), 0);
  timers.Advance(0.2);
  EXPECT_EQ(StoredSelectedFlag(1), 1);
  EXPECT_EQ(StoredSelectedFlag(0), 0);

  // The context menu in its order; "Enable ArtSat Match" marks the selected row.
  QStringList titles;
  for (QAction* action : wnd->contextActions()) titles << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(titles, QStringList({"Attach to Dataset", "Attach to Session Planner", "Attach to Satellite Viewer", "-",
                                 "Show Upcoming Positions", "Enable ArtSat Match", "Disable ArtSat Match",
                                 "Show TLE text", "Refresh TLE", "-", "Delete"}));
  wnd->contextActions()[5]->trigger();
  EXPECT_EQ(Cell(*wnd, 1, Column(*wnd, "ArtSatMatch")), "Yes");
  EXPECT_EQ(Cell(*wnd, 0, Column(*wnd, "ArtSatMatch")), "No");
  wnd->contextActions()[7]->trigger();
  EXPECT_TRUE(wnd->txtTLE()->toPlainText().startsWith("SECOND")) << "Show TLE text";

  // Attach to Satellite Viewer opens the viewer, which starts its query over the selected TLE.
  const size_t alertsBefore = alerts_.Count();
  wnd->contextActions()[2]->trigger();
  Flush();
  CPlotSatDlg* viewer = core().WindowLogic<CPlotSatDlg>("WndPlotSat");
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !viewer->IsQueryInProgress(); }, 30));
  EXPECT_EQ(alerts_.Count(), alertsBefore) << alerts_.LastAlert();

  // The step-size menu moves its one check mark and saves the choice.
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onStepSize1Minute")->invokeIfEnabled());
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onStepSize1Minute")->isChecked());
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onStepSizeSameAsSessionPlanner")->isChecked());
  EXPECT_EQ(dlg->Settings().stepChoice, 103);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("settings_tle_propagator.dat")).size(), 68u);

  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_tle_propagator.png"));
  EXPECT_GT(image.width(), 50);
  EXPECT_GT(image.height(), 50);

  core().ShowCatalogWindow("WndTLEPropagator", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator"), nullptr);
  timers.Advance(1);  // a save scheduled before the close reaches nothing
}

TEST_F(WndTLEPropagatorTest, AttachmentsReachTheImageListAndTheSessionPlanner) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  const double times[] = {1604790000.0, 1604793725.0, 1604797200.5};
  for (double t : times) {
    auto entry = std::make_unique<IMG_MGR_ENTRY>();
    entry->path = appData_.File("frame_" + std::to_string(static_cast<int64_t>(t)) + ".fits");
    entry->obsTime = t;
    core().GetImageManagerDlg()->AddEntry(std::move(entry));
  }
  core().ShowCatalogWindow("WndTLEPropagator", true);
  Flush();
  auto* wnd = dynamic_cast<WndTLEPropagator*>(norvex().getWindow("WndTLEPropagator"));
  ASSERT_NE(wnd, nullptr);
  CTLEPropagatorDlg* dlg = wnd->getDlgTLEPropagator();
  AddPasted(*wnd, "ISS (ZARYA)", "");
  wnd->tblTLEs()->selectRow(0);

  // Ephemeris > Attach to Dataset: one line per image of the list, at its time.
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onEphemerisAttachDataset")->invokeIfEnabled());
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsPropagationBusy(); }, 30));
  const std::vector<LINE_EPHEMERIS>& lines = core().GetImageManagerDlg()->GetDatasetEphemeris();
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(lines[i].time, times[i], 1e-3);

  // Attach to Session Planner opens the planner and fills its span at the propagator's step.
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onStepSize1Minute")->invokeIfEnabled());
  core().ShowCatalogWindow("WndSessionPlanner", true);
  Flush();
  auto* plannerWnd = dynamic_cast<WndSessionPlanner*>(norvex().getWindow("WndSessionPlanner"));
  ASSERT_NE(plannerWnd, nullptr);
  plannerWnd->field(PlannerField::kStart)->setText("2020-11-07 23:00:00");
  plannerWnd->field(PlannerField::kStop)->setText("2020-11-07 23:10:00");
  plannerWnd->field(PlannerField::kHourOffset)->setText("0");
  wnd->contextActions()[1]->trigger();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsPropagationBusy(); }, 30));
  CSessionPlannerDlg* planner = core().WindowLogic<CSessionPlannerDlg>("WndSessionPlanner");
  ASSERT_NE(planner, nullptr);
  EXPECT_EQ(planner->Rows().size(), 12u);
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

// Attach to Dataset with images far from the TLE's epoch still propagates, with a status line
// that names how old the TLE is at the images' times (or how far before its epoch they lie).
TEST_F(WndTLEPropagatorTest, ATLEFarFromItsEpochIsPropagatedWithAWarningNamingItsAge) {
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  core().ShowCatalogWindow("WndTLEPropagator", true);
  Flush();
  auto* wnd = dynamic_cast<WndTLEPropagator*>(norvex().getWindow("WndTLEPropagator"));
  ASSERT_NE(wnd, nullptr);
  CTLEPropagatorDlg* dlg = wnd->getDlgTLEPropagator();
  AddPasted(*wnd, "ISS (ZARYA)", "");
  wnd->tblTLEs()->selectRow(0);
  // Epoch 2020 day 312.93274306: 2020-11-07 22:23:09 UTC.
  const double epoch = 1577836800.0 + 311.93274306 * 86400.0;
  struct Case {
    double days;          // image time from the epoch
    std::string warning;  // empty: none
  };
  const std::vector<Case> cases = {
      {29.5, ""},
      {2190.0, "Warning: the TLE of 25544 (ISS (ZARYA)) is 2190.0 days old at the times propagated to (epoch "
               "2020-11-07 22:23 UTC); its positions may be far off."},
      {-40.3, "Warning: the epoch of the TLE of 25544 (ISS (ZARYA)) lies 40.3 days after the times propagated to "
               "(epoch 2020-11-07 22:23 UTC); its positions may be far off."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    core().GetImageManagerDlg()->ClearEntries();
    auto entry = std::make_unique<IMG_MGR_ENTRY>();
    entry->path = appData_.File("frame.fits");
    entry->obsTime = epoch + c.days * 86400.0;
    core().GetImageManagerDlg()->AddEntry(std::move(entry));
    testsupport::RecordingStatusSink status;
    ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onEphemerisAttachDataset")->invokeIfEnabled());
    ASSERT_TRUE(PumpUntil([&] { return !dlg->IsPropagationBusy(); }, 30));
    Flush();
    EXPECT_EQ(core().GetImageManagerDlg()->GetDatasetEphemeris().size(), 1u) << "propagated all the same";
    std::vector<std::string> warnings;
    for (const auto& line : status.Lines()) {
      if (line.text.starts_with("Warning: ")) warnings.push_back(line.text);
    }
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << warnings.front();
    } else {
      EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
    }
  }
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

}  // namespace
}  // namespace windowtest
