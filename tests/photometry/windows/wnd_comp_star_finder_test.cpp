// The comparison-star finder window offscreen through the real program: Photometry > "Find Comp
// Stars" opens it and searches the catalogue's stars on the loaded frames; the table lists them
// with their colour cells, the graph plots them, the refresh button searches again with the typed
// limits, a row goes to the active comparison stars, and the window is grabbed to PNG.
#include "photometry/windows/wnd_comp_star_finder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QSlider>

#include "photometry/comp_stars_active_dlg.h"
#include "photometry/graph_comp_star_ctrl.h"
#include "photometry/windows/comp_star_windows_fixture.h"
#include "photometry/windows/view_graph_comp_star.h"
#include "ui/windows/my_table_view.h"

namespace {

class WndCompStarFinderTest : public phototest::CompStarWindowsTest {};

TEST_F(WndCompStarFinderTest, FindCompStarsSearchesTheCatalogueAndListsItsStars) {
  LoadCatalogue();
  WndImgViewer* viewer = OpenViewer();
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onPhotometryFindCompStars");
  Flush();
  auto* wnd = dynamic_cast<WndCompStarFinder*>(core().FindWindow("WndCompStarFinder"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  CCompStarFinderDlg* dlg = wnd->getDlgCompStarFinder();
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_comp_star_finder");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 60));
  Flush();
  // The defaults ask for B-V 0.5 to 0.9; the catalogue's stars have B-V 0.
  EXPECT_EQ(dlg->Candidates().size(), stars_.size());
  EXPECT_EQ(wnd->tableCompStars()->rowCount(), 0);
  EXPECT_EQ(wnd->text(0)->text(), "9.0");
  EXPECT_EQ(wnd->sliderRadius()->value(), 150);
  EXPECT_FALSE(wnd->sliderRadius()->isEnabled());

  // Filter off, refresh: every star is listed and plotted.
  wnd->chkApply()->click();
  EXPECT_FALSE(wnd->check(0)->isEnabled());
  wnd->btnRefresh()->click();
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy() && wnd->tableCompStars()->rowCount() > 0; }, 60));
  Flush();
  MyTableView* table = wnd->tableCompStars();
  ASSERT_EQ(table->rowCount(), static_cast<int>(stars_.size()));
  EXPECT_EQ(table->item(0, 0)->text(), "1");
  EXPECT_EQ(table->item(0, 4)->text(), "  0.000");
  CGraphCompStarCtrl* graph = wnd->viewGraphCompStar()->getGraphCompStarCtrl();
  EXPECT_FALSE(graph->IsStatusShown());
  EXPECT_EQ(graph->XTitle(), "Instrument Magnitude");
  EXPECT_TRUE(graph->HasLine());
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir_ / "finder.png").string()).isNull());

  // A row to the active comparison stars: their window opens with the star.
  table->selectRow(0);
  wnd->tableMenu()->actions().front()->trigger();
  Flush();
  CCompStarsActiveDlg* active = core().GetDlgCompStarsActive();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->GetCount(), 1u);
}

}  // namespace
