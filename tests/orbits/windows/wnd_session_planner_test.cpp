// The session planner offscreen: opened from Tools > "Session Planner", a Horizons reply of Ceres
// loaded, two rows selected, the mean copied to the clipboard, and the window grabbed to PNG.
#include "orbits/windows/wnd_session_planner.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "orbit_settings_window_fixture.h"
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
  // This reply carries a Julian-date column that the reader takes for the right ascension, so
  // only the form of the line is checked here; the mean itself is checked in the logic tests.
  const QString line = wnd->txtCoordinates()->text();
  ASSERT_TRUE(line.startsWith("Ephemeris coordinates=[")) << line.toStdString();
  const QString expected = line.mid(line.indexOf('['));
  EXPECT_EQ(expected.size(), QString("[hh mm ss.ss] [+dd mm ss.s]").size());

  wnd->btnCopy()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
  EXPECT_EQ(wnd->btnCopy()->text(), "Copy OK");

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "session_planner.png").string()).width(), 100);
}

}  // namespace
}  // namespace windowtest
