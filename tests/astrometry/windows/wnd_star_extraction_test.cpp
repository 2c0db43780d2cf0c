// The star-extraction window offscreen, with the program's main object: the viewer's "Extracted
// Sources" opens it over the first sample frame, Update lists the stars brightest first, the
// pop-ups reach the extraction, sorting keeps each row's star and rank, a selected row centres the
// viewer, and the viewer marks the stars.
#include "astrometry/windows/wnd_star_extraction.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "astrometry/star_extraction.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "support/image_harness.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kExtractedMarkColor = 0xFF0000C8u;

class StarExtractionWindowTest : public NorvexTest {
 protected:
  WndStarExtraction* Wnd() { return dynamic_cast<WndStarExtraction*>(norvex().getWindow("WndStarExtraction")); }

  // Frame 0 of the sample field as image 0, shown by the viewer, and the window opened through the
  // viewer's menu item.
  WndStarExtraction* OpenOnSampleFrame(testsupport::ImageHarness& harness) {
    const fs::path frame = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame000.fit";
    if (harness.Load(frame.string()) != IMG_LOAD_OK) return nullptr;
    core().SetImages({&harness.image()});
    core().ShowDlgImgViewer();
    Flush();
    auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
    if (viewer == nullptr) return nullptr;
    viewer->performMenuAction("onViewExtractedSources");
    Flush();
    return Wnd();
  }
  void CloseAll() {
    core().ShowCatalogWindow("WndStarExtraction", false);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
  }
  static std::string Cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string();
  }
};

TEST_F(StarExtractionWindowTest, UpdateListsTheStarsAndSortingKeepsEachRowsStarAndRank) {
  testsupport::ImageHarness harness(512, 512);
  WndStarExtraction* wnd = OpenOnSampleFrame(harness);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_star_extraction");
  ASSERT_EQ(wnd->comboDownsample()->count(), 10);
  EXPECT_EQ(wnd->comboDownsample()->itemText(9).toStdString(), "10");
  ASSERT_EQ(wnd->comboMode()->count(), 2);
  EXPECT_EQ(wnd->comboMode()->itemText(0).toStdString(), "Default");
  EXPECT_EQ(wnd->comboMode()->itemText(1).toStdString(), "Extended");

  wnd->btnUpdate()->click();
  Flush();
  const auto& items = wnd->getArrItems();
  ASSERT_GT(items.size(), 20u);
  QTableWidget* table = wnd->tableSources();
  ASSERT_EQ(table->rowCount(), static_cast<int>(items.size()));
  for (size_t i = 1; i < items.size(); ++i) EXPECT_GE(items[i - 1].Flux, items[i].Flux) << "brightest first";
  EXPECT_EQ(Cell(table, 0, 0), "1");
  char x[32];
  std::snprintf(x, sizeof x, "%.2f", items[0].star->x);
  EXPECT_EQ(Cell(table, 0, 5), x);

  // Ascending by flux and back: every row keeps its star and its 1-based extraction rank.
  for (const bool ascending : {true, false}) {
    wnd->sortByColumn("Flux", ascending);
    const auto& sorted = wnd->getArrItems();
    for (size_t i = 0; i < sorted.size(); ++i) {
      const int rank = std::stoi(Cell(table, static_cast<int>(i), 0));
      EXPECT_EQ(rank, sorted[i].Num + 1);
      EXPECT_EQ(sorted[i].star, &wnd->getDlgStarExtraction()->GetStars()[static_cast<size_t>(sorted[i].Num)]);
      EXPECT_EQ(std::stoi(Cell(table, static_cast<int>(i), 1)), sorted[i].star->flux);
      if (i > 0) EXPECT_TRUE(ascending ? sorted[i - 1].Flux <= sorted[i].Flux : sorted[i - 1].Flux >= sorted[i].Flux);
    }
  }
  EXPECT_EQ(Cell(table, 0, 0), "1") << "descending flux puts the first-ranked star back on top";

  // A selected row puts the view centre on the star's pixel.
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  table->selectRow(3);
  Flush();
  const EXTRACTED_STAR& star = *wnd->getArrItems()[3].star;
  int cx = 0, cy = 0, ex = static_cast<int>(star.x), ey = static_cast<int>(star.y);
  viewer->GetCenter(&cx, &cy);
  viewer->ImageToDisplayRounded(ex, ey);
  EXPECT_EQ(cx, ex);
  EXPECT_EQ(cy, ey);
  EXPECT_LE(std::abs(static_cast<int>(star.x) + 0.5 - star.x), 0.5);
  EXPECT_LE(std::abs(static_cast<int>(star.y) + 0.5 - star.y), 0.5);

  // The switch is on: the rendered bitmap holds a box around the star now at the centre.
  ASSERT_TRUE(viewer->IsShowExtractedSources());
  CImgViewerCtrl* ctrl = viewer->GetViewCtrl();
  ctrl->RenderMain(false);
  const int width = ctrl->GetMainWidth(), height = ctrl->GetMainHeight();
  const uint32_t* bitmap = ctrl->GetMainBuffer();
  auto at = [&](int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height ? bitmap[static_cast<size_t>(py) * width + px] : 0u;
  };
  auto boxAt = [&](int bx, int by) {
    for (int k = -3; k <= 3; ++k) {
      if (at(bx + k, by - 3) != kExtractedMarkColor || at(bx + k, by + 3) != kExtractedMarkColor ||
          at(bx - 3, by + k) != kExtractedMarkColor || at(bx + 3, by + k) != kExtractedMarkColor) {
        return false;
      }
    }
    return true;
  };
  bool found = false;
  for (int by = height / 2 - 4; by <= height / 2 + 4 && !found; ++by) {
    for (int bx = width / 2 - 4; bx <= width / 2 + 4 && !found; ++bx) found = boxAt(bx, by);
  }
  EXPECT_TRUE(found) << "no extracted-source box at the view centre";
  // Switched off, the box is gone.
  viewer->ToggleShowExtractedSources();
  ctrl->RenderMain(false);
  bool still = false;
  for (int by = height / 2 - 4; by <= height / 2 + 4; ++by) {
    for (int bx = width / 2 - 4; bx <= width / 2 + 4; ++bx) still = still || boxAt(bx, by);
  }
  EXPECT_FALSE(still);

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "star_extraction.png").string());
  EXPECT_GT(grabbed.width(), 100);

  CloseAll();
}

TEST_F(StarExtractionWindowTest, TheTenthFactorReachesBothExtractors) {
  testsupport::ImageHarness harness(512, 512);
  WndStarExtraction* wnd = OpenOnSampleFrame(harness);
  ASSERT_NE(wnd, nullptr);
  wnd->comboDownsample()->setCurrentIndex(9);
  EXPECT_EQ(wnd->getDlgStarExtraction()->GetDownsampleIndex(), 9);
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    wnd->comboMode()->setCurrentIndex(mode);
    EXPECT_EQ(wnd->getDlgStarExtraction()->GetMode(), mode);
    wnd->btnUpdate()->click();
    Flush();
    // Level 9: bin factor 10 with the wide aperture (Default) or image2xy downsampling by 10.
    ExtractedStarList expected;
    ExtractSources(&harness.image(), &harness.image(), 0, 9, mode == 1, &expected);
    const auto& items = wnd->getArrItems();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_DOUBLE_EQ(items[i].X, expected[i].x);
      EXPECT_DOUBLE_EQ(items[i].Y, expected[i].y);
      EXPECT_EQ(items[i].Flux, expected[i].flux);
    }
  }
  // Another factor gives another list, so the comparison above tells the factors apart.
  ExtractedStarList full;
  ExtractSources(&harness.image(), &harness.image(), 0, 0, true, &full);
  EXPECT_NE(full.size(), wnd->getArrItems().size());
  CloseAll();
}

}  // namespace
}  // namespace windowtest
