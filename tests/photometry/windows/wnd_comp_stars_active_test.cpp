// The active comparison-stars window offscreen through the real program: opened from the viewer's
// Photometry > "Open Active Comp Stars", its menus' check marks from the settings file, the
// table's texts with the amber check-star row, "Generate Data" on the loaded frames, the row
// actions, "Exit" keeping the list, and the window grabbed to PNG.
#include "photometry/windows/wnd_comp_stars_active.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/catalog_star_list.h"
#include "controller/app_core.h"
#include "core/app_data_paths.h"
#include "controller/windows/norvex_fixture.h"
#include "photometry/windows/comp_star_windows_fixture.h"
#include "photometry/windows/view_graph_comp_star.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace {

using namespace testsupport;

// Follows one list of comparison stars through the life of its window: settings read, stars added,
// data generated, a star's role changed, the window hidden and shown, the list emptied. The stars
// and their measured series belong to the dialog that core() hands out, and the table and graph
// show what it holds. The steps build on each other, since the row selected by the table refresh
// is the one the later row action changes. No catalogue is loaded, so the test checks how many
// measurements there are and not their values.
class WndCompStarsActiveTest : public phototest::CompStarWindowsTest {
 protected:
  WndCompStarsActive* OpenFromViewer() {
    WndImgViewer* viewer = OpenViewer();
    if (!viewer) return nullptr;
    viewer->performMenuAction("onPhotometryOpenActiveCompStars");
    Flush();
    return dynamic_cast<WndCompStarsActive*>(core().FindWindow("WndCompStarsActive"));
  }
  // Starts from MakeCatalogStar() so that the fields not set here have their usual initial values.
  // The band magnitudes are in thousandths: 12345 - 11000 = 1345, which the table shows as 1.345.
  // The name has to fit s.name together with its terminating null.
  static CATALOG_STAR Star(double ra, double dec, double mag, const char* name) {
    CATALOG_STAR s = MakeCatalogStar();
    s.ra = ra;
    s.dec = dec;
    s.magnitude = mag;
    std::strcpy(s.name, name);
    s.bandMag[1] = 12345;
    s.bandMag[2] = 11000;
    return s;
  }
};

TEST_F(WndCompStarsActiveTest, OpensFromTheViewerGeneratesDataAndKeepsTheListWhenHidden) {
  // Settings: graph kind 2, automatic scaling.
  std::string settings(4 + 16, '\0');
  // The file is 20 bytes long: the version at 0, the graph kind at 4, the scaling at 8 and zeros
  // from 12 on. It has to be written before the window opens, because the check marks tested below
  // come from it.
  const uint32_t version = 0x1FFFF;
  const int32_t kind = 2, scaling = 0;
  std::memcpy(&settings[0], &version, 4);
  std::memcpy(&settings[4], &kind, 4);
  std::memcpy(&settings[8], &scaling, 4);
  WriteBinaryFile(GetAppDataDir() + "/settings_comp_stars_active.dat", settings);

  WndCompStarsActive* wnd = OpenFromViewer();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  CCompStarsActiveDlg* dlg = core().GetDlgCompStarsActive();
  ASSERT_EQ(dlg, wnd->getDlgCompStarsActive());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_comp_stars_active");
  MyMenuBarView* bar = wnd->viewMenuBar();
  // The first five entries are the graph kinds and the last three the scalings, with one mark in
  // each group. Kind 2, counted from 0, is the computed magnitude, and scaling 0 is automatic.
  const std::pair<const char*, bool> marks[] = {
      {"onMenuGraphSNRvsTime", false},     {"onMenuGraphRawMagvsTime", false}, {"onMenuGraphComputedMagvsTime", true},
      {"onMenuGraphAllCompsAvg", false},   {"onMenuGraphAllCompsMedian", false}, {"onMenuScalingAutomatic", true},
      {"onMenuScaling1Mag", false},        {"onMenuScaling2Mag", false}};
  for (const auto& [action, checked] : marks) {
    ASSERT_NE(bar->getMenuItemWithSelector(action), nullptr) << action;
    EXPECT_EQ(bar->getMenuItemWithSelector(action)->isChecked(), checked) << action;
  }

  CATALOG_STAR check = Star(150.001, 0.002, 13.5, "");
  // The flag is added with |= so that the flags set by MakeCatalogStar() stay. It is what turns
  // the row amber.
  check.flags |= CATALOG_STAR_CHECK_STAR;
  dlg->AppendCopy(Star(150.002, 0.001, 12.25, "A"));
  dlg->AppendCopy(check);
  // AppendCopy() changes the list; the table is filled from it here, before its rows are read.
  dlg->RefreshTable();
  Flush();
  MyTableView* table = wnd->tableCompStars();
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->item(0, 0)->text(), "1");
  EXPECT_EQ(table->item(0, 1)->text(), "150.002000");
  EXPECT_EQ(table->item(0, 3)->text(), " 12.250");
  EXPECT_EQ(table->item(0, 4)->text(), "  1.345");
  EXPECT_EQ(table->item(1, 6)->text(), "---");
  EXPECT_EQ(table->item(1, 0)->background().color(), QColor(255, 201, 14));
  EXPECT_NE(table->item(0, 0)->background().color(), QColor(255, 201, 14));
  // This selection is used again: nothing selects another row before "Set as Comp Star" is
  // triggered, so that action works on the check star.
  EXPECT_EQ(wnd->SelectedRows(), std::vector<int>{1}) << "the last row ends selected";

  // "Generate Data" measures both stars on the three frames (without a catalogue every
  // measurement fails, and still stands in the series).
  wnd->performMenuAction("onMenuGraphGenerateData");
  // The measuring goes on after the menu action returns, so events are pumped until the dialog is
  // no longer busy. Reading the series earlier could find them incomplete.
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 60));
  Flush();
  EXPECT_EQ(dlg->GetSeries(0).size(), static_cast<size_t>(kFrames));
  EXPECT_EQ(dlg->GetSeries(1).size(), static_cast<size_t>(kFrames));
  CGraphCompStarCtrl* graph = wnd->viewGraphCompStar()->getGraphCompStarCtrl();
  EXPECT_FALSE(graph->IsStatusShown());
  wnd->performMenuAction("onMenuGraphSNRvsTime");
  EXPECT_TRUE(bar->getMenuItemWithSelector("onMenuGraphSNRvsTime")->isChecked());
  EXPECT_FALSE(bar->getMenuItemWithSelector("onMenuGraphComputedMagvsTime")->isChecked());
  EXPECT_EQ(graph->Title(), "SNR vs Time");
  // Two stars with three measurements each make six, but the graph holds three points, so it plots
  // the series of one star and not of the whole list.
  EXPECT_EQ(graph->Points().size(), static_cast<size_t>(kFrames));
  const QImage shot = GrabWindowToPng(*wnd, (dir_ / "comp_stars_active.png").string());
  ASSERT_FALSE(shot.isNull());

  // "Set as Comp Star" on the amber row, then "Exit": the list survives reopening.
  QAction* compStar = wnd->tableMenu()->findChild<QAction*>("onMenuSetAsCompStar");
  ASSERT_NE(compStar, nullptr);
  compStar->trigger();
  Flush();
  // Losing the amber colour shows that the row is no longer treated as the check star.
  EXPECT_NE(table->item(1, 0)->background().color(), QColor(255, 201, 14));
  wnd->performMenuAction("onMenuFileExit");
  // Exit only hides the window. The wnd, table and graph pointers taken before it are used again
  // below, and they would dangle if it destroyed the window.
  core().ShowCompStarsActive(true);
  Flush();
  // The same dialog with both stars proves that the list was kept and not built anew.
  ASSERT_EQ(core().GetDlgCompStarsActive(), dlg);
  EXPECT_EQ(dlg->GetCount(), 2u);
  QAction* remove = wnd->tableMenu()->findChild<QAction*>("onMenuRemove");
  // Remove acts on the selected rows, so selecting all of them empties the list in one step, and
  // the graph goes back to its idle status text.
  table->selectAll();
  remove->trigger();
  Flush();
  EXPECT_EQ(dlg->GetCount(), 0u);
  EXPECT_EQ(graph->Status(), "Ready.");
}

}  // namespace
