// The standard-pairs window offscreen over the real main object: opened from
// the generate- transforms window's Transforms > "Generate from Measurements"
// over measurements loaded there, the pop-ups, Refresh with new limits, the
// graph's click selection and menu, Generate opening the coefficients window
// and its Save; grabbed to PNG.
#include "transforms/windows/wnd_std_mag_pairs.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cstring>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "transforms/std_measurement_file.h"
#include "transforms/transform_names.h"
#include "transforms/windows/view_graph_std_pair.h"
#include "transforms/windows/wnd_generate_transforms.h"
#include "transforms/windows/wnd_std_coefficients.h"
#include "ui/my_menu_item.h"
#include "ui/windows/view_axis_range.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

STD_MEASUREMENT Star(int filter, double date, double stdMag, double instMag,
                     double dec) {
  STD_MEASUREMENT m;
  std::memset(&m, 0, sizeof m);
  m.filter = filter, m.date = date, m.stdMag = stdMag, m.instMag = instMag,
  m.ra = 10.0, m.dec = dec;
  m.errStd = 0.01, m.errInst = 0.005, m.snr = 200, m.adu = 1000;
  return m;
}

class WndStdMagPairsTest : public NorvexTest {
protected:
  void TearDown() override {
    FileChooser::setPanelRunner(nullptr);
    for (const char *name :
         {"WndStdCoefficients", "WndStdMagPairs", "WndGenerateTransforms"})
      core().ShowCatalogWindow(name, false);
    Flush();
    NorvexTest::TearDown();
  }
  testsupport::TempDir dir_;
};

TEST_F(WndStdMagPairsTest,
       GenerateFromMeasurementsShowsThePairsOfTheLoadedMeasurements) {
  // Three B-V stars whose instrumental colour is 0.9 of the standard colour
  // plus 0.5.
  std::vector<STD_MEASUREMENT> measured;
  const double colours[] = {0.2, 0.6, 1.1};
  for (int i = 0; i < 3; ++i) {
    measured.push_back(Star(kFilterB, 1000, 11 + colours[i],
                            -10 + 0.9 * colours[i] + 0.5, 20 + 0.01 * i));
    measured.push_back(Star(kFilterV, 1060, 11, -10, 20 + 0.01 * i));
  }
  const auto path = dir_ / "measurements.txt";
  testsupport::WriteBinaryFile(path, FormatStdMeasurements(measured));

  core().ShowCatalogWindow("WndGenerateTransforms", true);
  Flush();
  auto *generate = dynamic_cast<WndGenerateTransforms *>(
      core().FindWindow("WndGenerateTransforms"));
  ASSERT_NE(generate, nullptr);
  ASSERT_TRUE(
      generate->getDlgGenerateTransforms()->LoadStdMeasurements(path.string()));
  ASSERT_EQ(generate->getDlgGenerateTransforms()->GetMeasurements().size(), 6u);
  generate->performMenuAction("onTransformsGenerateFromMeasurements");
  Flush();

  auto *wnd =
      dynamic_cast<WndStdMagPairs *>(core().FindWindow("WndStdMagPairs"));
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->getDlgStdMagPairs(), nullptr);
  EXPECT_EQ(wnd->comboHorz()->count(), 1);
  EXPECT_EQ(wnd->comboHorz()->currentText(), "B-V");
  EXPECT_EQ(wnd->comboVert()->count(), 3);
  EXPECT_EQ(wnd->comboSize()->currentText(), "3");
  ASSERT_EQ(wnd->tablePairs()->rowCount(), 3);
  EXPECT_EQ(wnd->tablePairs()->item(2, 2)->text(), "1.1000");
  EXPECT_EQ(wnd->tablePairs()->item(2, 3)->text(), "1.4900");
  EXPECT_NEAR(wnd->getDlgStdMagPairs()->LastFit().slope, 0.9, 1e-9);
  ASSERT_NE(wnd->Graph(), nullptr);
  EXPECT_EQ(wnd->Graph()->Title(), "Slope: 0.900   R2: 1.000");
  EXPECT_EQ(wnd->Graph()->Points().size(), 3u);
  // Both axis strips and the graph span the points with a quarter-extent
  // margin: B-V 0.2 ... 1.1, b-v 0.68 ... 1.49.
  const struct {
    ViewAxisRange *strip;
    double low, high, graphLow, graphHigh;
  } axes[] = {{wnd->viewAxisHorz(), 0.2 - 0.225, 1.1 + 0.225,
               wnd->Graph()->GetXMin(), wnd->Graph()->GetXMax()},
              {wnd->viewAxisVert(), 0.68 - 0.2025, 1.49 + 0.2025,
               wnd->Graph()->GetYMin(), wnd->Graph()->GetYMax()}};
  for (const auto &a : axes) {
    EXPECT_NEAR(a.strip->getAxisRangeCtrl()->GetLow(), a.low, 1e-9);
    EXPECT_NEAR(a.strip->getAxisRangeCtrl()->GetHigh(), a.high, 1e-9);
    EXPECT_NEAR(a.graphLow, a.low, 1e-9);
    EXPECT_NEAR(a.graphHigh, a.high, 1e-9);
  }

  // SNR 200 is above a maximum of 150: every pair leaves the table; the limit
  // is stored.
  wnd->txtMinSNR()->setText("10");
  wnd->window()->findChildren<QLineEdit *>()[1]->setText("150");
  wnd->btnRefresh()->click();
  EXPECT_EQ(wnd->tablePairs()->rowCount(), 0);

  // Opening again builds afresh with the stored limits.
  generate->performMenuAction("onTransformsGenerateFromMeasurements");
  Flush();
  wnd = dynamic_cast<WndStdMagPairs *>(core().FindWindow("WndStdMagPairs"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtMinSNR()->text(), "10.00");
  EXPECT_EQ(wnd->tablePairs()->rowCount(), 0);
  wnd->txtMinSNR()->setText("50");
  wnd->window()->findChildren<QLineEdit *>()[1]->setText("900");
  wnd->btnRefresh()->click();
  ASSERT_EQ(wnd->tablePairs()->rowCount(), 3);

  const QImage grabbed =
      GrabWindowToPng(*wnd, (dir_ / "std_mag_pairs.png").string());
  EXPECT_GT(grabbed.width(), 300);
  // The picture holds the three filled markers and, the points lying on the
  // fit, the spread lines drawn over it.
  const auto count = [&](QRgb colour) {
    int n = 0;
    for (int y = 0; y < grabbed.height(); ++y)
      for (int x = 0; x < grabbed.width(); ++x)
        n += (grabbed.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
  };
  EXPECT_GT(count(qRgb(0, 128, 0)), 3 * 20);
  EXPECT_GT(count(qRgb(142, 55, 238)), 100);
  EXPECT_EQ(count(qRgb(255, 127, 39)), 0);

  // A click on the second point in the graph selects it; "Deactivate" of the
  // context menu takes it out of the table and the fit.
  ViewGraphStdPair *view = wnd->viewGraphStdPair();
  view->renderNow();
  CGraphStdPairCtrl *graph = wnd->Graph();
  int px = 0, py = 0;
  graph->DataToPixel(graph->Points()[1]->x, graph->Points()[1]->y, &px, &py);
  for (QEvent::Type type :
       {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(px + 2, py + 2),
                      view->mapToGlobal(QPointF(px + 2, py + 2)),
                      Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                       : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  }
  ASSERT_TRUE(graph->Points()[1]->selected);
  EXPECT_FALSE(graph->Points()[0]->selected);
  const QList<QAction *> actions = view->contextMenu()->actions();
  ASSERT_EQ(actions.size(), 5);
  EXPECT_EQ(actions[0]->text(), "Deactivate");
  EXPECT_TRUE(actions[3]->isSeparator());
  actions[0]->trigger();
  EXPECT_EQ(wnd->tablePairs()->rowCount(), 2);
  EXPECT_EQ(wnd->Graph()->Points().size(), 3u);

  // Generate: the coefficients window opens with the text of the fits; its
  // Save writes that text.
  testsupport::RecordingMessageBox alerts;
  const auto saved = dir_ / "coefficients.txt";
  std::vector<std::string> titles;
  FileChooser::setPanelRunner(
      [&](const FileChooserPanel &panel)
          -> std::optional<std::vector<std::string>> {
        titles.push_back(panel.title);
        return std::vector<std::string>{saved.string()};
      });
  wnd->btnGenerate()->click();
  Flush();
  auto *coefficients = dynamic_cast<WndStdCoefficients *>(
      core().FindWindow("WndStdCoefficients"));
  ASSERT_NE(coefficients, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(coefficients->window()->frameAutosaveName(),
            "autosave_wnd_std_coefficients");
  const std::string text = coefficients->GetOutputText();
  EXPECT_EQ(text.rfind("[Setup]\ndescription= Norvex - Version 13.8.9, ", 0),
            0u)
      << text;
  EXPECT_NE(text.find("\n[Coefficients]\nTbv= 1.111\nTb_bv= "),
            std::string::npos)
      << text;
  ASSERT_TRUE(PumpUntil(
      [&] { return coefficients->txtOutput()->text() == text; }, 10))
      << "the view shows the text";
  MyMenuItem *save =
      coefficients->viewMenuBar()->getMenuItemWithSelector("onMenuFileSave");
  ASSERT_NE(save, nullptr);
  ASSERT_TRUE(save->invokeIfEnabled());
  EXPECT_EQ(titles, std::vector<std::string>{"Text Files"});
  EXPECT_EQ(testsupport::ReadBinaryFile(saved), text);
  EXPECT_TRUE(alerts.Alerts().empty());
  // The deactivated pair stays deactivated after generating.
  EXPECT_EQ(wnd->tablePairs()->rowCount(), 2);
  GrabWindowToPng(*coefficients, (dir_ / "std_coefficients.png").string());
}

} // namespace
} // namespace windowtest
