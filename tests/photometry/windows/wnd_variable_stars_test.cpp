// The variable-star windows offscreen through the real program against a VizieR stand-in on
// 127.0.0.1: the image viewer's Photometry > "Load Variable Stars" opens the window, which loads
// the field's stars into its table (sorted by a column on a header click, "---" for a missing
// period) and into the viewer's marks; a viewer pick selects the star's row; the Server and View
// menus keep their settings; File > "Settings..." opens the sources window. Both are grabbed to
// PNG.
#include "photometry/windows/wnd_variable_stars.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QAction>
#include <QImage>
#include <array>
#include <atomic>
#include <iterator>
#include <string>
#include <vector>

#include "core/format_text.h"
#include "core/windows/list_table.h"
#include "core/windows/my_text_view.h"
#include "photometry/settings_variable_stars.h"
#include "photometry/variable_stars_dlg.h"
#include "photometry/windows/comp_star_windows_fixture.h"
#include "photometry/windows/wnd_settings_variable_stars.h"
#include "support/vizier_stand_in.h"
#include "ui/windows/my_table_view.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_star_info.h"

namespace {

using testsupport::HttpRequest;

class WndVariableStarsTest : public phototest::CompStarWindowsTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndSettingsVariableStars", false);
    core().ShowCatalogWindow("WndVariableStars", false);
    Flush();
    CompStarWindowsTest::TearDown();
  }
  static int Column(const char* identifier) {
    for (size_t i = 0; i < std::size(kVariableStarColumns); ++i) {
      if (std::string(kVariableStarColumns[i]) == identifier) return static_cast<int>(i);
    }
    return -1;
  }
  static std::string Cell(MyTableView* table, int row, const char* identifier) {
    const QTableWidgetItem* item = table->item(row, Column(identifier));
    return item ? item->text().toStdString() : std::string();
  }
  // An answer line for a star placed at pixel (x, y) of the frames.
  std::string Line(double x, double y, const char* rest) {
    double ra = 0, dec = 0;
    testsupport::SolvedFrameSkyOf(frame_, x, y, &ra, &dec);
    return FormatText("0.500\t%.6f\t%+.6f\t%s\n", ra, dec, rest);
  }
};

TEST_F(WndVariableStarsTest, LoadFromTheViewerFillsTheTableAndTheViewerMarks) {
  const std::string answer = "#\n# VizieR Astronomical Server\n_r\t_RAJ2000\t_DEJ2000\tmax\tmin\tPeriod\tType\tName\n"
                             "arcmin\tdeg\tdeg\tmag\tmag\td\t\t\n------\t------\t------\t---\t---\t---\t---\t---\n" +
                             Line(12, 12, "12.500\t13.100\t0.7500000\tRRAB\tV0001 Tst") +
                             Line(40, 14, "11.000\t11.600\t3.2500000\tDCEP\tV0002 Tst") +
                             Line(22, 34, "13.000\t0.300\t        \tM\tV0003 Tst");
  testsupport::VizierStandIn vizier([&](const HttpRequest&) { return testsupport::TextReply(200, answer); });
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryLoadVariableStars");
  Flush();
  auto* wnd = dynamic_cast<WndVariableStars*>(core().FindWindow("WndVariableStars"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_variable_stars");
  MyTableView* table = wnd->tableStars();
  ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3 && !wnd->getDlgVariableStars()->IsBusy(); }, 60));
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  EXPECT_EQ(wnd->window()->windowTitle(), "Known Variable Stars");
  ASSERT_EQ(vizier.Requests().size(), 1u);
  EXPECT_NE(vizier.Requests()[0].body.find("-c.r=2\n"), std::string::npos) << vizier.Requests()[0].body;

  // Sorted by MagMax on a header click.
  table->horizontalHeader()->setSortIndicator(Column("MagMax"), Qt::AscendingOrder);
  Flush();
  EXPECT_EQ(Cell(table, 0, "Name"), "V0002 Tst");
  EXPECT_EQ(Cell(table, 1, "Name"), "V0001 Tst");
  EXPECT_EQ(Cell(table, 2, "Name"), "V0003 Tst");
  EXPECT_EQ(Cell(table, 0, "Num"), "2");
  EXPECT_EQ(Cell(table, 0, "PeriodHours"), "78.000");
  EXPECT_EQ(Cell(table, 2, "PeriodDays"), "---");
  EXPECT_EQ(Cell(table, 2, "MagMin"), "13.300");
  EXPECT_EQ(Cell(table, 2, "Amp"), "0.300");
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "variable_stars.png").string()).isNull());

  // The viewer's marks, its star information and its pick of a star.
  CImgViewerDlg* viewerDlg = core().GetImgViewerDlg();
  ASSERT_NE(viewerDlg, nullptr);
  std::vector<std::array<double, 2>> marks;
  ASSERT_TRUE(viewerDlg->GetHost().GetVariableStarPositions(&marks));
  ASSERT_EQ(marks.size(), 3u);
  // The frames' plate solution counts pixels from 1 and puts the star at (40, 14); the viewer
  // counts from 0, as it does for its catalogue stars.
  EXPECT_NEAR(marks[1][0], 39, 0.01);
  EXPECT_NEAR(marks[1][1], 13, 0.01);
  double distance = 0;
  const VARIABLE_STAR* near = viewerDlg->GetHost().FindNearestVariableStar(42, 13, &distance);
  ASSERT_NE(near, nullptr);
  EXPECT_STREQ(near->name, "V0002 Tst");
  EXPECT_NEAR(distance, 3, 0.01);
  viewerDlg->GetHost().SelectVariableStarNear(21, 35);
  EXPECT_EQ(SelectedListRows(table), std::vector<int>{2});

  // A row selected in the table centres the viewer on its star after the short timer.
  wnd->SelectRow(0);
  ASSERT_TRUE(PumpUntil([&] { return !wnd->selectionTimer()->isActive(); }, 5));
  int cx = 0, cy = 0;
  viewerDlg->GetCenter(&cx, &cy);
  EXPECT_EQ(cx, 39);
  EXPECT_EQ(cy, 13);

  // "View Star Info" of the context menu shows the selected star in the star-information window.
  wnd->contextMenu()->findChild<QAction*>("onViewStarInfo")->trigger();
  Flush();
  auto* info = dynamic_cast<WndStarInfo*>(core().FindWindow("WndStarInfo"));
  ASSERT_NE(info, nullptr);
  const std::string infoText =
      info->txtStarInfo()->toPlainText().toStdString() + info->txtStar2()->toPlainText().toStdString();
  EXPECT_NE(infoText.find("V0002 Tst"), std::string::npos) << infoText;
  core().ShowCatalogWindow("WndStarInfo", false);

  // The View and Server menus keep their choices in the settings file.
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onViewShowInImgViewer")->isChecked());
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onServer0")->isChecked());
  wnd->performMenuAction("onViewShowInImgViewer");
  wnd->performMenuAction("onServer3");
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onViewShowInImgViewer")->isChecked());
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onServer3")->isChecked());
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onServer0")->isChecked());
  EXPECT_FALSE(viewerDlg->GetHost().GetVariableStarPositions(&marks)) << "not shown in the viewer";
  SETTINGS_VARIABLE_STARS saved;
  ReadSettingsVariableStars(&saved);
  EXPECT_FALSE(saved.showInViewer);
  EXPECT_EQ(saved.server, 3);

  // Reload List asks again; a second start meanwhile is refused.
  wnd->performMenuAction("onViewReloadList");
  EXPECT_EQ(table->rowCount(), 0);
  wnd->performMenuAction("onViewReloadList");
  EXPECT_EQ(alerts_.LastAlert(), "Error: Loading in progress -- please wait");
  ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 3 && !wnd->getDlgVariableStars()->IsBusy(); }, 60));
  EXPECT_EQ(vizier.Requests().size(), 2u);

  // File > Settings... opens the sources window.
  wnd->performMenuAction("onFileSettings");
  Flush();
  auto* settings = dynamic_cast<WndSettingsVariableStars*>(core().FindWindow("WndSettingsVariableStars"));
  ASSERT_NE(settings, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(settings->window()->frameAutosaveName(), "autosave_wnd_settings_variable_stars");
  EXPECT_TRUE(settings->chkEnableOnline()->isChecked());
  EXPECT_FALSE(settings->txtPathGaia()->isEnabled());
  EXPECT_EQ(settings->txtLimitMag()->text(), "18.0");
  settings->chkLimitMag()->click();
  EXPECT_TRUE(settings->txtLimitMag()->isEnabled());
  ASSERT_TRUE(PumpUntil([&] { return !settings->txtNotes()->toPlainText().isEmpty(); }, 5));
  EXPECT_NE(settings->txtNotes()->toPlainText().toStdString().find("Reload List"), std::string::npos);
  EXPECT_FALSE(GrabWindowToPng(*settings, (dir_ / "variable_star_settings.png").string()).isNull());
  settings->txtLimitMag()->setText("12.8");
  settings->btnOK()->click();
  Flush();
  EXPECT_EQ(core().FindWindow("WndSettingsVariableStars"), nullptr);
  SETTINGS_VARIABLE_STARS2 sources;
  ReadSettingsVariableStars2(&sources);
  EXPECT_TRUE(sources.useLimitMag);
  EXPECT_EQ(sources.limitMag, 12.8);

  // The next load takes the limit: the star of magnitude 13.0 at maximum is left out.
  wnd->performMenuAction("onViewReloadList");
  ASSERT_TRUE(PumpUntil([&] { return table->rowCount() == 2 && !wnd->getDlgVariableStars()->IsBusy(); }, 60));
}

// A mirror that fails ends the load with the window's message and an empty table; the user then
// picks the next mirror in the Server menu and reloads.
TEST_F(WndVariableStarsTest, AFailedMirrorThenTheNextOne) {
  const std::string answer = "------\n" + Line(40, 14, "11.000\t11.600\t3.2500000\tDCEP\tV0002 Tst");
  std::atomic<int> asked{0};
  testsupport::VizierStandIn vizier([&](const HttpRequest&) {
    return ++asked == 1 ? testsupport::TextReply(500, "------\nInternal error\n") : testsupport::TextReply(200, answer);
  });
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryLoadVariableStars");
  Flush();
  auto* wnd = dynamic_cast<WndVariableStars*>(core().FindWindow("WndVariableStars"));
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return alerts_.Count() == 1 && !wnd->getDlgVariableStars()->IsBusy(); }, 60));
  EXPECT_EQ(alerts_.LastAlert(), "Error: Could not retrieve data (check server connection)");
  EXPECT_EQ(wnd->tableStars()->rowCount(), 0);
  EXPECT_EQ(wnd->window()->windowTitle(), "Known Variable Stars");

  wnd->performMenuAction("onServer1");
  wnd->performMenuAction("onViewReloadList");
  ASSERT_TRUE(PumpUntil([&] { return wnd->tableStars()->rowCount() == 1; }, 60));
  EXPECT_EQ(Cell(wnd->tableStars(), 0, "Name"), "V0002 Tst");
  EXPECT_EQ(alerts_.Count(), 1u);
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onServer1")->isChecked());
}

}  // namespace
