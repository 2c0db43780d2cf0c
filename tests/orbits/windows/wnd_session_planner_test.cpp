// The session planner offscreen: opened from Tools > "Session Planner", a Horizons reply of Ceres
// loaded, two rows selected, the mean copied to the clipboard, the IOD report of the two rows read
// back, and the window grabbed to PNG.
#include "orbits/windows/wnd_session_planner.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <fstream>
#include <string>
#include <vector>

#include "orbit_settings_window_fixture.h"
#include "satellites/settings_report_iod.h"
#include "support/active_observatory.h"
#include "support/iod_report_lines.h"
#include "support/recording_message_box.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class SessionPlannerWindowTest : public OrbitSettingsWindowTest {
 protected:
  WndSessionPlanner* OpenFromToolsMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    for (QAction* top : bar.actions()) {
      if (top->text() != "Tools" || !top->menu()) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text() == "Session Planner") action->trigger();
      }
    }
    Flush();
    return dynamic_cast<WndSessionPlanner*>(norvex().getWindow("WndSessionPlanner"));
  }
};

TEST_F(SessionPlannerWindowTest, CeresRowsSelectedAndCopied) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  testsupport::ScopedReportCatalog catalog(103);
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  WndSessionPlanner* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_session_planner");
  EXPECT_EQ(wnd->field(PlannerField::kMinMoonAlt)->text(), "-90.0");
  EXPECT_FALSE(wnd->field(PlannerField::kMinMoonAlt)->isEnabled());

  wnd->getDlgSessionPlanner()->LoadEphemeris(
      (testsupport::SharedDataDir() / "horizons/ceres_ephemerides_range.txt").string(), kPlannerSourceHorizons,
      nullptr);
  QTableWidget* table = wnd->tableEphemeris();
  ASSERT_EQ(table->rowCount(), 4);
  EXPECT_EQ(table->item(0, 1)->text(), "2022-06-10 00:00");
  EXPECT_EQ(table->item(3, 1)->text(), "2022-07-10 00:00");
  EXPECT_EQ(table->horizontalHeaderItem(5)->text(), "Mag");
  EXPECT_EQ(table->contextMenuPolicy(), Qt::ActionsContextMenu);
  ASSERT_EQ(table->actions().size(), 1);
  EXPECT_EQ(table->actions()[0]->text(), "Generate IOD Report");

  // Select the first two rows; the coordinate line follows once the selection has settled.
  table->selectRow(0);
  table->selectionModel()->select(table->model()->index(1, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_TRUE(WaitFor([&] { return !wnd->txtCoordinates()->text().isEmpty(); }));
  // The mean of RA 101.73343, 106.56175 and Dec 26.78554, 26.59903 on the sphere (astropy:
  // 104.149567, 26.712708, that is 06 56 35.90 +26 42 45.7).
  EXPECT_EQ(wnd->txtCoordinates()->text(), "Ephemeris coordinates=[06 56 35.90] [+26 42 45.7]");

  wnd->btnCopy()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "[06 56 35.90] [+26 42 45.7]");
  EXPECT_EQ(wnd->btnCopy()->text(), "Copy OK");

  // The IOD report of the two selected rows reads back to their times and places within the
  // format's resolution (angle format 2: 0.001 min of time, 0.01 arcmin).
  std::remove(GetIODReportFilePath().c_str());
  table->actions()[0]->trigger();
  Flush();
  ASSERT_TRUE(std::ifstream(GetIODReportFilePath()))
      << "no IOD report written" << (alerts.Count() ? alerts.Alerts().back().request.text : "");
  struct Row {
    double time, ra, dec;
  };
  const double jun10 = 1654819200;
  const Row rows[] = {{jun10, 101.73343, 26.78554}, {jun10 + 864000, 106.56175, 26.59903}};
  const std::vector<testsupport::IODReportLine> lines = testsupport::ReadIODReportLines(GetIODReportFilePath());
  ASSERT_EQ(lines.size(), 2u);
  for (size_t read = 0; read < lines.size(); ++read) {
    const testsupport::IODReportLine& line = lines[read];
    EXPECT_EQ(line.text.substr(0, 5), "38826") << line.text;  // the object number
    EXPECT_NEAR(line.time, rows[read].time, 0.006) << line.text;  // the 0.01 s exposure's mid-time at most
    EXPECT_NEAR(line.ra, rows[read].ra, 0.00026) << line.text;
    EXPECT_NEAR(line.dec, rows[read].dec, 0.00017) << line.text;
    EXPECT_NEAR(line.mag, 14.0, 1e-9) << line.text;
  }

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "session_planner.png").string()).width(), 100);
}

}  // namespace
}  // namespace windowtest
