// The residual graph, the sky-coverage chart and the session viewer opened through the controller
// with stand-ins for the report and the dataset navigator, driven through their pop-up, menu bar
// and mouse, and grabbed to PNG.
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/appearance.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "support/file_bytes.h"
#include "ui/graph_residual_source.h"
#include "ui/my_menu_item.h"
#include "ui/sky_coverage_source.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/view_frame_values.h"
#include "ui/windows/wnd_graph_residual.h"
#include "ui/windows/wnd_session_viewer.h"
#include "ui/windows/wnd_sky_coverage.h"

namespace windowtest {
namespace {

// The image-statistics report as the graph sees it.
class StandInReport : public CWnd, public GraphResidualSource {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
  // Assignment replaces whatever the caller's vector held, so rows from an earlier call don't pile
  // up.
  void GetResidualRows(std::vector<GraphResidualRow>* out) const override { *out = rows; }
  uint64_t GetResidualRowsRevision() const override { return revision; }
  std::vector<GraphResidualRow> rows;
  // Adding to rows leaves this number as it is; a test that changes the rows raises it by hand
  // before it polls the graph.
  uint64_t revision = 1;
};

// The dataset navigator as the chart sees it.
class StandInNavigator : public CWnd, public SkyCoverageSource {
 public:
  void HandleMessage(int, int64_t, int64_t) override {}
  std::vector<SkyCoverageDataset> GetSkyCoverageDatasets() const override { return datasets; }
  // Every mark is cleared before the search, so at most one dataset is marked afterwards. A
  // negative index means nothing was near enough and leaves the whole list unmarked, which the far
  // click in the chart test relies on.
  void SelectNearest(double ra, double dec) override {
    for (SkyCoverageDataset& d : datasets) d.marked = false;
    const int i = NearestSkyCoverageDataset(datasets, ra, dec);
    if (i >= 0) datasets[i].marked = true;
  }
  std::vector<SkyCoverageDataset> datasets;
};

// Takes the point in the view's own coordinates and derives the global one from it. sendEvent
// delivers before it returns, so the effects can be checked on the next line and the event may
// live on the stack.
void SendViewMouse(QWidget* view, QEvent::Type type, QPointF at, Qt::MouseButton button) {
  // A move reports no button as held, so the view sees hovering and not a drag.
  QMouseEvent event(type, at, view->mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(view, &event);
}

class CustomViewsTest : public NorvexTest {
 protected:
  // The session viewer test installs a writer that refers to a local vector, already gone by now,
  // so the writer is removed before anything else here can log. The core then lets go of the image
  // pointers while image_ still exists.
  void TearDown() override {
    SetAutoRunLogWriter(nullptr);
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // The core is given this object's address, so it is a member that outlives the test body and
  // TearDown.
  CImgData image_;
};

TEST_F(CustomViewsTest, ResidualGraphFollowsTheReportAndTheMouse) {
  norvex().windowClasses().Register("WndImgStatsReport", Factory<LogicProbeController<StandInReport>>());
  image_.SetSize(400, 300);
  core().SetImages({&image_});
  core().ShowCatalogWindow("WndImgStatsReport", true);
  auto* report = core().WindowLogic<StandInReport>("WndImgStatsReport");
  ASSERT_NE(report, nullptr);
  // Cell (0, 0) of a 10 × 10 grid over 400 × 300 covers x 0 … 39, y 0 … 29.
  for (double r : {0.1, 0.3, 0.5, 0.9, 1.0}) report->rows.push_back({10, 10, r, 2.0});
  // Falls in the same cell but must not count: its last value is 1.4 where the others have 2.0.
  // The five rows before it give the median 0.500 and the count 5 expected below; with this one
  // the count would be 6.
  report->rows.push_back({10, 10, 9.0, 1.4});

  core().ShowCatalogWindow("WndGraphResidual", true);
  auto* wnd = dynamic_cast<WndGraphResidual*>(norvex().getWindow("WndGraphResidual"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_graph_residual");
  ASSERT_EQ(wnd->divisionsPopUp()->count(), 32);
  ViewGraphResidual* view = wnd->getViewGraphResidual();
  view->resize(512, 512);
  wnd->divisionsPopUp()->setCurrentIndex(9);
  // setCurrentIndex alone doesn't emit activated, which Qt keeps for a choice by the user, so the
  // test emits it. The entries start at 1 division, hence index 9 for 10.
  emit wnd->divisionsPopUp()->activated(9);
  EXPECT_EQ(wnd->getDlgGraphResidual()->Divisions(), 10);

  // Ten cells of 51 take 510 of the 512 pixels across and leave 1 at each side; ten of 38 take 380
  // and leave 66 above and below. The probe at (26, 85) is the middle of the first cell, clear of
  // its edges.
  const ImageSurface* s = view->renderNow();
  ASSERT_NE(s, nullptr);
  // 400 × 300 in 512²: cells 51 × 38 from (1, 66); grade 2 is 136, 245, 99.
  const SurfacePixel cell = s->PixelAt(1 + 25, 66 + 19);
  EXPECT_NEAR(cell.red, 136, 2);
  EXPECT_NEAR(cell.green, 245, 2);
  EXPECT_NEAR(cell.blue, 99, 2);
  // No mouse event has reached the view yet, so the fields show their empty state although the
  // cell is already coloured.
  EXPECT_EQ(wnd->medianResidualField()->text().toStdString(), "---");
  EXPECT_EQ(wnd->numSamplesField()->text().toStdString(), "0");

  // Inside cell (0, 0), which spans x 1 … 51 and y 66 … 103 in the view.
  SendViewMouse(view, QEvent::MouseMove, QPointF(20.5, 80.5), Qt::NoButton);
  ASSERT_TRUE(wnd->getDlgGraphResidual()->HoverValid());
  view->renderNow();
  EXPECT_EQ(wnd->medianResidualField()->text().toStdString(), "0.500");
  EXPECT_EQ(wnd->numSamplesField()->text().toStdString(), "5");

  // New rows reach the graph through the poll, without a redisplay loop.
  report->rows.push_back({10, 10, 0.95, 2.0});
  ++report->revision;
  wnd->getDlgGraphResidual()->Poll();
  view->renderNow();
  EXPECT_EQ(wnd->numSamplesField()->text().toStdString(), "6");
  // Sorted, the six values are 0.1, 0.3, 0.5, 0.9, 0.95, 1.0. With an even count the upper of the
  // two middle values is taken, 0.9, and not their mean of 0.7.
  EXPECT_EQ(wnd->medianResidualField()->text().toStdString(), "0.900");

  const std::string png = (appData_.dir() / "graph_residual.png").string();
  const QImage grabbed = GrabWindowToPng(*wnd, png);
  ASSERT_FALSE(grabbed.isNull());
  EXPECT_GT(std::filesystem::file_size(png), 0u);

  core().ShowCatalogWindow("WndGraphResidual", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CGraphResidualDlg>("WndGraphResidual"), nullptr);
}

TEST_F(CustomViewsTest, SkyChartTakesItsPlotSizeFromTheMenuAndSelectsByClick) {
  norvex().windowClasses().Register("WndDatasetNavigator", Factory<LogicProbeController<StandInNavigator>>());
  core().ShowCatalogWindow("WndDatasetNavigator", true);
  auto* navigator = core().WindowLogic<StandInNavigator>("WndDatasetNavigator");
  ASSERT_NE(navigator, nullptr);
  SkyCoverageDataset d;
  d.raKnown = d.decKnown = true;
  d.ra = 172.5;
  d.dec = 5;
  navigator->datasets = {d};

  core().ShowCatalogWindow("WndSkyCoverage", true);
  auto* wnd = dynamic_cast<WndSkyCoverage*>(norvex().getWindow("WndSkyCoverage"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_sky_coverage");
  ASSERT_EQ(wnd->viewMenuBar()->submenus().size(), 2u);
  EXPECT_EQ(wnd->viewMenuBar()->submenus()[0]->getTitle(), "Overlay");
  EXPECT_EQ(wnd->viewMenuBar()->submenus()[1]->getTitle(), "Plot Size");
  // Size 3 is the checked entry before anything has been chosen.
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onMenuPlotSize3")->isChecked());
  CSkyCoverageDlg* dlg = wnd->getDlgSkyCoverage();
  ASSERT_NE(dlg, nullptr);
  dlg->Refresh();

  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onMenuPlotSize9")->invokeIfEnabled());
  EXPECT_EQ(dlg->GetSettings().plotSize, 9);
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onMenuPlotSize9")->isChecked());
  // The sizes exclude each other: checking one takes the check off the former.
  EXPECT_FALSE(wnd->viewMenuBar()->getMenuItemWithSelector("onMenuPlotSize3")->isChecked());
  // The choice is in the file while the window is still open, so saving doesn't wait for the
  // close.
  EXPECT_EQ(testsupport::ReadBytes(appData_.File("settings_sky_coverage.dat"))[8], 9);

  // In a 438 × 240 view (one pixel per degree) the dataset's square spans 242 … 264 at y = 97.
  ViewImgSkyCoverage* view = wnd->viewImgSkyCoverage();
  view->resize(438, 240);
  const ImageSurface* s = view->renderNow();
  ASSERT_NE(s, nullptr);
  // Right ascension grows to the left: x = 66 + 360 − 172.5 = 253.5, the middle of the square. The
  // loop stays inside both ends, where blending could change the colour.
  for (int x = 243; x <= 262; ++x) EXPECT_EQ(s->PixelAt(x, 97).red, 255) << x;
  EXPECT_LT(s->PixelAt(241, 97).blue, 100);

  // A click 3° from the dataset selects it; 5° away clears the mark.
  SendViewMouse(view, QEvent::MouseButtonRelease, QPointF(66 + 360 - 175.5, 97), Qt::LeftButton);
  // A release without a press before it is enough to select.
  EXPECT_TRUE(navigator->datasets[0].marked);
  // x = 248.5 stands for a right ascension of 177.5. The miss still has to reach the navigator,
  // since it is SelectNearest that removes the old mark.
  SendViewMouse(view, QEvent::MouseButtonRelease, QPointF(66 + 360 - 177.5, 97), Qt::LeftButton);
  EXPECT_FALSE(navigator->datasets[0].marked);

  const std::string png = (appData_.dir() / "sky_coverage.png").string();
  ASSERT_FALSE(GrabWindowToPng(*wnd, png).isNull());

  core().ShowCatalogWindow("WndSkyCoverage", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CSkyCoverageDlg>("WndSkyCoverage"), nullptr);
}

TEST_F(CustomViewsTest, SessionViewerOpensLogsAndClosesWithoutAContext) {
  std::vector<std::string> lines;
  // Installed before the window opens, because the lines checked below are written while it opens.
  SetAutoRunLogWriter([&](const std::string& text) { lines.push_back(text); });
  core().ShowCatalogWindow("WndSessionViewer", true);
  auto* wnd = dynamic_cast<WndSessionViewer*>(norvex().getWindow("WndSessionViewer"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_session_viewer");
  ASSERT_NE(core().WindowLogic<CSessionViewerDlg>("WndSessionViewer"), nullptr);
  ViewSessionViewer* view = wnd->viewSession();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->getViewSessionViewer(), nullptr);
  EXPECT_FALSE(view->getViewSessionViewer()->didPan);
  view->setDidPan(true);
  EXPECT_TRUE(view->getViewSessionViewer()->didPan);
  // Compares whole lines, so a message with extra text around it would not be found.
  const auto logged = [&](const char* line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
  EXPECT_TRUE(logged("[debug] initOpenGL is called"));
  // Whether a context can be made depends on the platform, so the failure line is required only
  // when the view has none. The initOpenGL line is expected either way.
  if (!view->hasOwnContext()) {
    EXPECT_TRUE(logged("[debug] Failed to create OpenGL context"));
  }
  Flush();
  core().ShowCatalogWindow("WndSessionViewer", false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndSessionViewer"), nullptr);
}

TEST_F(CustomViewsTest, FrameValuesViewDrawsThroughItsLogicInBothAppearances) {
  ViewFrameValues view;
  view.resize(101, 200);
  ASSERT_NE(view.getMyFrameValuesCtrl(), nullptr);
  // All nine pixels have the largest 16-bit value, so the dark rendering below can't owe its black
  // to the data.
  const std::vector<uint16_t> pixels(9, 65535);
  view.getMyFrameValuesCtrl()->Fill(pixels.data(), 3, 3, 1, 1);
  EXPECT_EQ(view.getMyFrameValuesCtrl()->Value(1, 1), 65535);
  const ImageSurface* s = view.renderNow();
  ASSERT_NE(s, nullptr);
  // The frame at 19.2 shades pixel 19 more than pixel 18; the cell is white inside.
  EXPECT_LT(s->PixelAt(19, 2).red, s->PixelAt(18, 2).red);
  // Pixel 18 must be shaded as well, which shows the line is blended and not snapped to a whole
  // pixel. A line one pixel wide around 19.2 would cover 18.7 … 19.7, that is 0.3 of pixel 18 and
  // 0.7 of pixel 19.
  EXPECT_LT(s->PixelAt(18, 2).red, 255);
  EXPECT_EQ(s->PixelAt(10, 2).red, 255);

  SetDarkAppearanceCheck([] { return true; });
  s = view.renderNow();
  // The check is global, so it is reset right after the one rendering that needs it and before any
  // expectation.
  SetDarkAppearanceCheck(nullptr);
  EXPECT_EQ(s->PixelAt(10, 2).red, 0);
  // The comparison turns round with the appearance: the line is now lighter than the cell, and
  // pixel 19, which it covers more, is the brighter one.
  EXPECT_GT(s->PixelAt(19, 2).red, s->PixelAt(18, 2).red);

  view.willClose();
  EXPECT_EQ(view.getMyFrameValuesCtrl(), nullptr);
  ASSERT_NE(view.renderNow(), nullptr) << "a closed view draws nothing of its own";
}

}  // namespace
}  // namespace windowtest
