// The X/Y graph window: opened through the controller, filled in the callers' order, drawn by its
// view, and driven through its sliders, check boxes, button and mouse.
#include "ui/windows/wnd_plot_graph.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/window_frame_store.h"

namespace windowtest {
namespace {

class PlotGraphWindowTest : public NorvexTest {
 protected:
  // Opens the window and fills it as the star-extraction tools do.
  CPlotGraphDlg* OpenFilled() {
    core().ShowCatalogWindow("WndPlotGraph", true);
    CPlotGraphDlg* dlg = core().WindowLogic<CPlotGraphDlg>("WndPlotGraph");
    if (!dlg) return nullptr;
    dlg->ClearPoints();
    for (int i = 0; i <= 10; ++i) dlg->AddPoint(i, i <= 3 ? 1.0 : 9.0);
    dlg->SetAxisNames("Mag", "SNR");
    dlg->ComputeDataRange();
    dlg->SetMinX(false, 0);
    dlg->SetMaxX(true, 0);
    dlg->SetMinY(false, 0);
    dlg->SetMaxY(true, 1);
    dlg->SetSliderScale(10, 1);
    dlg->UpdateSliders();
    dlg->SetThresholdParams(false, PLOT_SWEEP_LEFT_TO_RIGHT, 3, 5, 0.75);
    dlg->EvaluateThreshold();
    dlg->UpdateThresholdControls();
    dlg->Redraw();
    return dlg;
  }
  WndPlotGraph* Wnd() { return dynamic_cast<WndPlotGraph*>(norvex().getWindow("WndPlotGraph")); }
};

TEST_F(PlotGraphWindowTest, OpensWithItsControlsFilledByTheCaller) {
  CPlotGraphDlg* dlg = OpenFilled();
  ASSERT_NE(dlg, nullptr);
  WndPlotGraph* wnd = Wnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->windowTitle().toStdString(), "Plot: SNR vs Mag");
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_plot_graph");
  EXPECT_EQ(wnd->slider(PlotSlider::kMaxX)->maximum(), 100);
  EXPECT_EQ(wnd->slider(PlotSlider::kMaxX)->value(), 100);
  EXPECT_EQ(wnd->slider(PlotSlider::kMinY)->value(), 0);
  EXPECT_EQ(wnd->slider(PlotSlider::kMaxY)->maximum(), 10);  // max Y 9, widened by the caller
  EXPECT_EQ(wnd->field(PlotField::kThreshold)->text().toStdString(), "5.000000");
  EXPECT_EQ(wnd->field(PlotField::kMinSamples)->text().toStdString(), "3");
  EXPECT_EQ(wnd->field(PlotField::kMinPctSatisfyThreshold)->text().toStdString(), "75.000000");
  EXPECT_TRUE(wnd->checkBox(PlotCheck::kAbove)->isChecked());
  EXPECT_TRUE(wnd->checkBox(PlotCheck::kLeftToRight)->isChecked());
  EXPECT_FALSE(wnd->checkBox(PlotCheck::kUpToDown)->isChecked());
  // Windows of 4 points: from x = 2 they hold y 1, 1, 9, 9 (half), from x = 3 three quarters.
  EXPECT_TRUE(dlg->IsFound());
  EXPECT_DOUBLE_EQ(dlg->ResultPosition(), 3);

  core().ShowCatalogWindow("WndPlotGraph", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CPlotGraphDlg>("WndPlotGraph"), nullptr);
}

TEST_F(PlotGraphWindowTest, SavedFrameWinsOverTheInitialSize) {
  const QRect saved(120, 140, 900, 520);
  WindowFrameStore::Save("autosave_wnd_plot_graph", saved);
  core().ShowCatalogWindow("WndPlotGraph", true);
  ASSERT_NE(Wnd(), nullptr);
  EXPECT_EQ(Wnd()->window()->frame().size(), saved.size());
}

TEST_F(PlotGraphWindowTest, ViewShowsTheGraphDrawnThroughTheLogic) {
  ASSERT_NE(OpenFilled(), nullptr);
  ViewPlotGraph* view = Wnd()->getViewPlotGraph();
  view->resize(400, 300);
  const QImage image = view->grab().toImage();
  ASSERT_EQ(image.width(), 400);
  ASSERT_EQ(image.height(), 300);
  // x 0..10 and y 0..10 over x 50..400 and y 0..250: the point (5, 9) is at (225, 25); its marker's
  // top edge on y = 23 half-shades row 22.
  const QColor edge = image.pixelColor(225, 22);
  EXPECT_NEAR(edge.red(), 128, 3);
  EXPECT_EQ(image.pixelColor(225, 25), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(300, 150), QColor(Qt::white));
}

TEST_F(PlotGraphWindowTest, MouseMovesMoveTheCrosshair) {
  ASSERT_NE(OpenFilled(), nullptr);
  ViewPlotGraph* view = Wnd()->getViewPlotGraph();
  view->resize(400, 300);
  QMouseEvent move(QEvent::MouseMove, QPointF(300.8, 120.4), view->mapToGlobal(QPointF(300.8, 120.4)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &move);
  const ImageSurface* s = view->renderNow();
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->PixelAt(300, 200).red, 128, 3);  // vertical line at x = 300
  EXPECT_NEAR(s->PixelAt(100, 119).red, 128, 3);  // horizontal line at y = 120
  EXPECT_EQ(s->PixelAt(302, 200).red, 255);
}

TEST_F(PlotGraphWindowTest, SlidersSetTheRangeAndADoubleClickChangesNothing) {
  CPlotGraphDlg* dlg = OpenFilled();
  ASSERT_NE(dlg, nullptr);
  QSlider* minX = Wnd()->slider(PlotSlider::kMinX);
  minX->setValue(37);
  EXPECT_DOUBLE_EQ(dlg->MinX(), 3.7);
  Wnd()->slider(PlotSlider::kMaxX)->setValue(20);  // below the minimum: pulled up to it
  EXPECT_EQ(Wnd()->slider(PlotSlider::kMaxX)->value(), 37);
  EXPECT_DOUBLE_EQ(dlg->MaxX(), 3.7);

  const QPointF at(minX->width() - 2.0, minX->height() / 2.0);
  QMouseEvent twice(QEvent::MouseButtonDblClick, at, minX->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(minX, &twice);
  EXPECT_EQ(minX->value(), 37);
  EXPECT_DOUBLE_EQ(dlg->MinX(), 3.7);
}

TEST_F(PlotGraphWindowTest, CheckBoxesAndTheUpdateButtonDriveTheAnalysis) {
  CPlotGraphDlg* dlg = OpenFilled();
  ASSERT_NE(dlg, nullptr);
  WndPlotGraph* wnd = Wnd();
  wnd->checkBox(PlotCheck::kBelow)->click();
  wnd->checkBox(PlotCheck::kRightToLeft)->click();
  EXPECT_TRUE(dlg->IsBelow());
  EXPECT_EQ(dlg->Direction(), PLOT_SWEEP_RIGHT_TO_LEFT);
  EXPECT_FALSE(wnd->checkBox(PlotCheck::kAbove)->isChecked());
  EXPECT_FALSE(wnd->checkBox(PlotCheck::kLeftToRight)->isChecked());
  EXPECT_DOUBLE_EQ(dlg->ResultFraction(), 0.75);  // not run again yet

  wnd->field(PlotField::kThreshold)->setText("1,5");
  wnd->field(PlotField::kMinSamples)->setText("2");
  wnd->field(PlotField::kMinPctSatisfyThreshold)->setText("100");
  wnd->updateButton()->click();
  // From the right, the first three points at or below 1.5 start at x = 3.
  EXPECT_TRUE(dlg->IsFound());
  EXPECT_DOUBLE_EQ(dlg->ResultPosition(), 3);
  EXPECT_DOUBLE_EQ(dlg->ResultFraction(), 1.0);
}

}  // namespace
}  // namespace windowtest
