// The image statistics report offscreen, with the program's main object: rows sent as the image
// statistics tool sends them fill the table, sorting keeps the row numbers, a plot fills the plot
// window, the CSV export, a selected row opens the viewer centred on the star; and a real
// collection on the first sample frame fills the report, whose "Median Residual" shows the
// residual graph with graded cells.
#include "astrometry/windows/wnd_img_stats_report.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/catalog_codes.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "astrometry/windows/wnd_img_stats.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_payload.h"
#include "image/img_data.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/graph_residual_dlg.h"
#include "ui/image_surface.h"
#include "ui/my_submenu.h"
#include "ui/plot_graph_dlg.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/view_graph_residual.h"
#include "ui/windows/wnd_graph_residual.h"
#include "ui/windows/wnd_plot_graph.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Drives the report window from both ends: one test sends handmade rows to the window's logic
// object, the other runs a real collection from the viewer's menu. In each, data passes from the
// logic into the table, and from there menu actions or a selection open further windows, which the
// tests look up by name. Flush runs after steps that open or fill a window, before its contents
// are read. The core works with a pointer to an image owned by the test, so each test ends by
// closing the windows and clearing the image list. The sample files are in a folder beside the
// tests folder.
fs::path SamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

// Builds a row whose magnitudes agree with each other: the calculated one is fainter by adMag, so
// dMag, catalogue minus calculated, is -adMag. Fields not set here are zero.
IMG_STAT MakeRow(double ctX, double ctY, double tMag, double adMag) {
  IMG_STAT s{};
  s.in_x = ctX + 0.1;
  s.in_y = ctY - 0.1;
  s.ct_x = ctX;
  s.ct_y = ctY;
  s.tMag = tMag;
  s.cMag = tMag + adMag;
  s.dMag = -adMag;
  s.adMag = adMag;
  // Brighter stars get a higher ratio: magnitude 11 gives 50 and 13 gives 25. The magnitude must
  // stay above 9, where the divisor reaches zero.
  s.SNR_Obj = 100 / (tMag - 9);
  s.SNR_Pk = 3;
  s.FWHM = 3;
  return s;
}

class ImgStatsReportWindowTest : public NorvexTest {
 protected:
  // Null while the window is not open or when another type stands under that name, so tests can
  // also use it to wait for the report.
  WndImgStatsReport* Wnd() { return dynamic_cast<WndImgStatsReport*>(norvex().getWindow("WndImgStatsReport")); }
  // A cell without an item reads as an empty string, so a missing value fails a comparison instead
  // of dereferencing null.
  static std::string Cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string();
  }
  // The windows go first and the image list last, so no open window is left showing an image that
  // has been taken away. The list has to be cleared before the test returns, because the image
  // dies with the test's harness.
  void CloseAll() {
    for (const char* name : {"WndImgStatsReport", "WndImgStats", "WndPlotGraph", "WndGraphResidual", "WndImgViewer"}) {
      core().ShowCatalogWindow(name, false);
    }
    Flush();
    core().SetImages({});
  }
};

TEST_F(ImgStatsReportWindowTest, RowsFillTheTableAndDriveThePlotsTheCsvAndTheViewer) {
  testsupport::ImageHarness harness(512, 512);
  ASSERT_EQ(harness.Load((SamplesDir() / "demofield" / "frame000.fit").string()), IMG_LOAD_OK);
  core().SetImages({&harness.image()});
  core().ShowImgStatsReport(true, false);
  Flush();
  WndImgStatsReport* wnd = Wnd();
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_img_stats_report");
  const auto& submenus = wnd->viewMenuBar()->submenus();
  ASSERT_EQ(submenus.size(), 2u);
  EXPECT_EQ(submenus[0]->getTitle(), "File");
  EXPECT_EQ(submenus[1]->getTitle(), "Plot");
  // Menu items are found by their action names, the same strings that performMenuAction takes
  // further down.
  EXPECT_NE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportToCSV"), nullptr);
  for (const char* action : {"onMenuPlotSNRVsMag", "onMenuPlotSNRVsMagErr", "onMenuPlotSNRVsMaxRes",
                             "onMenuPlotMaxResVsMag", "onMenuPlotMagVsFWHM", "onMenuPlotTrueVsCalcMag",
                             "onMenuPlotMedianResidual"}) {
    EXPECT_NE(wnd->viewMenuBar()->getMenuItemWithSelector(action), nullptr) << action;
  }

  // Three rows sent with Max Stars 3 and a fourth beyond it, then the end of the collection.
  CWnd* logic = core().WindowLogicWnd("WndImgStatsReport");
  ASSERT_NE(logic, nullptr);
  // The fourth row is there to be refused. If it were kept, its adMag of 0.9 would move the median
  // of 0.3, 0.1 and 0.2 away from 0.2, and the table would have four rows.
  const IMG_STAT rows[4] = {MakeRow(100.7, 200.2, 13, 0.3), MakeRow(300.2, 50.9, 11, 0.1),
                            MakeRow(250.5, 400.5, 12, 0.2), MakeRow(10, 10, 14, 0.9)};
  for (const IMG_STAT& row : rows) {
    // Each message carries its own heap copy of the row and hands over its ownership; the limit of
    // 3 travels with every row.
    logic->SendMessage(MSG_IMG_STATS_ROW, 3, MessagePayload::Object(std::make_unique<IMG_STAT>(row)));
  }
  SendMessage(logic, MSG_IMG_STATS_DONE, 0, 0);
  Flush();
  QTableWidget* table = wnd->tableStats();
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(wnd->txtMedianADMag()->text().toStdString(), "Median(admag)=0.200000");
  // The centroid 100.7 is shown as 100, so the cell is truncated; rounding would give 101.
  EXPECT_EQ(Cell(table, 0, 1), "100");
  EXPECT_EQ(Cell(table, 0, 2), "200");
  EXPECT_EQ(Cell(table, 0, 10), "13.000000");

  // Sorted by catalogue magnitude the row numbers no longer run in order.
  wnd->sortByColumn("tMag", true);
  // The magnitudes arrived as 13, 11 and 12, so ascending order puts rows 2, 3 and 1 on top of
  // each other.
  EXPECT_EQ(Cell(table, 0, 0), "2");
  EXPECT_EQ(Cell(table, 1, 0), "3");
  EXPECT_EQ(Cell(table, 2, 0), "1");

  // A plot fills the plot window.
  wnd->performMenuAction("onMenuPlotSNRVsMagErr");
  Flush();
  auto* plot = dynamic_cast<WndPlotGraph*>(norvex().getWindow("WndPlotGraph"));
  ASSERT_NE(plot, nullptr);
  CPlotGraphDlg* graph = plot->getDlgPlotGraph();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->XName(), "MagErr");
  EXPECT_EQ(graph->YName(), "SNR");
  // One point for each row kept. The errors run from 0.1 to 0.3, yet the axis is expected to span
  // 0 to 1, so it is not fitted tightly to the points.
  EXPECT_EQ(graph->Points().size(), 3u);
  EXPECT_DOUBLE_EQ(graph->MinX(), 0);
  EXPECT_DOUBLE_EQ(graph->MaxX(), 1);
  testsupport::TempDir dir;
  EXPECT_FALSE(GrabWindowToPng(*plot, (dir / "plot.png").string()).isNull());

  // The CSV export through the window, answered "No".
  {
    testsupport::RecordingMessageBox box;
    // The answer is queued before the export, since the question comes up inside that call. "No"
    // does not undo the export: the file must exist all the same.
    box.QueueAnswers({1});  // "No"
    wnd->exportToCSV((dir / "stats.csv").string());
    EXPECT_TRUE(fs::exists(dir / "stats.csv"));
    EXPECT_EQ(box.Count(), 1u);
  }

  // With the viewer closed, a selected row opens it centred on the truncated centroid.
  ASSERT_EQ(core().GetImgViewerDlg(), nullptr);
  // The index counts rows as now sorted, so the last one is the magnitude 13 star. Taking the
  // index as the order of arrival would centre on (250, 400) instead.
  table->selectRow(2);  // row 1 of the collection: (100.7, 200.2)
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  int cx = 0, cy = 0, ex = 100, ey = 200;
  viewer->GetCenter(&cx, &cy);
  // Converts the truncated centroid to display coordinates in place, so both points are compared
  // in the same system.
  viewer->ImageToDisplayRounded(ex, ey);
  EXPECT_EQ(cx, ex);
  EXPECT_EQ(cy, ey);
  EXPECT_FALSE(viewer->IsShowCrosshair());

  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir / "img_stats_report.png").string()).isNull());
  CloseAll();
}

TEST_F(ImgStatsReportWindowTest, ACollectionOnTheSampleFrameFillsTheReportAndTheResidualGraph) {
  testsupport::ImageHarness harness(512, 512);
  const fs::path frame = SamplesDir() / "demofield" / "frame000.fit";
  ASSERT_EQ(harness.Load(frame.string()), IMG_LOAD_OK);
  // The plate may already have come with the image; it is read separately only when absent, and
  // has to be in place before the catalogue is loaded for this field.
  if (!harness.image().HasWCS()) {
    ASSERT_TRUE(harness.image().LoadWCSFromFile(frame.string()));
    harness.image().SetWCSValid(true);
  }
  core().SetImages({&harness.image()});
  SETTINGS_STARCATALOG s;
  // Defaults come first, then the fields this test depends on; the other way round they would be
  // overwritten.
  InitStarCatalogSettings(&s);
  s.online = 0;
  s.kind = kCatalogKindEDR3;
  s.bandIndex = 0;
  s.keepBrightest = 0;
  std::snprintf(CatalogFolder(s, kCatalogKindEDR3), kCatalogFolderSize, "%s",
                (SamplesDir() / "catalog" / "gaia_edr3").c_str());
  // LoadStarCatalog is given no settings, so they have to be written beforehand.
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  ASSERT_TRUE(core().LoadStarCatalog(true));
  // The load goes on after the call returns, so events are pumped until it reports its end.
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 30));
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onFileGenerateStats");
  Flush();
  auto* stats = dynamic_cast<WndImgStats*>(norvex().getWindow("WndImgStats"));
  ASSERT_NE(stats, nullptr);
  stats->txtMaxStars()->setText("60");
  stats->comboStarSelection()->setCurrentIndex(0);
  stats->btnStart()->click();
  // The report does not exist when Start is clicked, hence the null check in the condition. The
  // wait ends at the first nonzero row count and no events run before the next check, so the 60
  // rows must appear together.
  ASSERT_TRUE(PumpUntil([&] { return Wnd() != nullptr && Wnd()->tableStats()->rowCount() > 0; }, 60));
  WndImgStatsReport* wnd = Wnd();
  EXPECT_EQ(wnd->tableStats()->rowCount(), 60);
  // Only the 14 characters of the label are compared, as the value depends on the measured stars.
  EXPECT_EQ(wnd->txtMedianADMag()->text().left(14).toStdString(), "Median(admag)=");

  wnd->performMenuAction("onMenuPlotMedianResidual");
  Flush();
  auto* graph = dynamic_cast<WndGraphResidual*>(norvex().getWindow("WndGraphResidual"));
  ASSERT_NE(graph, nullptr);
  ViewGraphResidual* view = graph->getViewGraphResidual();
  // The size is set before rendering, because the cell positions read below must match the surface
  // that is drawn.
  view->resize(512, 512);
  graph->getDlgGraphResidual()->Poll();
  const ImageSurface* surface = view->renderNow();
  ASSERT_NE(surface, nullptr);
  // The cell centres painted in a grade colour (0xAABBGGRR words).
  const CGraphResidualDlg* dlg = graph->getDlgGraphResidual();
  const int n = dlg->Divisions();
  int graded = 0;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      // Samples the middle of the cell, half a cell in from its left and top edges, clear of the
      // grid lines.
      const SurfacePixel p = surface->PixelAt(dlg->GridLeft() + c * dlg->CellWidth() + dlg->CellWidth() / 2,
                                              dlg->GridTop() + r * dlg->CellHeight() + dlg->CellHeight() / 2);
      for (int g = 0; g < 9; ++g) {
        const uint32_t w = CGraphResidualDlg::GradeColor(g);
        // Red is the lowest byte: 0xFF0000C8 means red 200, green 0, blue 0. A difference of 2 per
        // channel is allowed for drawing.
        if (std::abs(p.red - static_cast<int>(w & 0xFF)) <= 2 && std::abs(p.green - static_cast<int>((w >> 8) & 0xFF)) <= 2 &&
            std::abs(p.blue - static_cast<int>((w >> 16) & 0xFF)) <= 2) {
          ++graded;
          // Stops at the first match, so a cell counts once even if two grades have similar
          // colours.
          break;
        }
      }
    }
  }
  // One graded cell is enough, since the 60 stars need not give every cell a grade.
  EXPECT_GT(graded, 0) << "no graded cell";
  testsupport::TempDir dir;
  EXPECT_FALSE(GrabWindowToPng(*graph, (dir / "graph_residual.png").string()).isNull());
  CloseAll();
}

}  // namespace
}  // namespace windowtest
