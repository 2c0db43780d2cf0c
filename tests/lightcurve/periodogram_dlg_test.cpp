// The periodogram window's logic over a stand-in window: the plot's set-up, the units of the period
// axis, the fit of both axes and strips to the trials, the scale and its settings file (bytes by
// hand), the CSV's bytes and its failure, and the graph settings it paints with while the
// light-curve window is open and after it closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/periodogram_dlg.h"
#include "support/file_bytes.h"
#include "support/lightcurve_plot_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

struct StripSpan {
  bool horizontal;
  double low, high;
};

// The periodogram window as its logic sees it, with a real plot control on a counted view and a
// light-curve window that can be opened and closed.
class PeriodogramWindow : public LightcurveWindowView, public PeriodogramHost {
 public:
  PeriodogramWindow() {
    ctrl.SetView(&plotView);
    ctrl.SetHost(&plotHost);
    ctrl.SetTextMeasure(testsupport::LcFixedMetrics);
  }
  CLightcurveCtrl* GetLightcurveCtrl() override { return &ctrl; }
  void SetMenuChecked(const char* action, bool checked) override { checks[action] = checked; }
  void SetAxisRangeSpan(bool horizontal, double low, double high) override { spans.push_back({horizontal, low, high}); }
  void SetVertRangeInverted(bool) override {}
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override {
    panels.push_back(extension + "|" + title);
    return answer;
  }
  void OpenInTextEditor(const std::string& path) override { opened.push_back(path); }
  CLightcurveDlg* GetDlgLightcurve() override { return plotHost.dlg.get(); }
  CPhotometryDlg* GetDlgPhotometry() override { return nullptr; }
  void ClosePeriodogram() override { ++closes; }

  testsupport::LcPlotView plotView;
  testsupport::LcPlotHost plotHost;
  CLightcurveCtrl ctrl;
  std::map<std::string, bool> checks;
  std::vector<StripSpan> spans;
  std::vector<std::string> panels;
  std::optional<std::string> answer;
  std::vector<std::string> opened;
  int closes = 0;
};

// Trials in days with their RMSE in hundredths of a magnitude, in ascending period.
void FillTrials(CPeriodogramDlg& dlg, const std::vector<std::pair<double, double>>& trials) {
  LcPointList& points = dlg.GetPoints();
  points.clear();
  for (const auto& [period, rmse] : trials) {
    LC_POINT p;
    p.time = period;
    p.magnitude = rmse;
    points.push_back(p);
  }
}

std::string SettingsBytes(uint32_t version, uint8_t flag) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((version >> (8 * i)) & 0xFF);
  return bytes + static_cast<char>(flag);
}

bool SamePixels(const ImageSurface& a, const ImageSurface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      const SurfacePixel p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      if (p.red != q.red || p.green != q.green || p.blue != q.blue) return false;
    }
  }
  return true;
}

class PeriodogramDlgTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  PeriodogramWindow window;
};

TEST_F(PeriodogramDlgTest, NewWindowSetsThePlotUpBeforeAnySearch) {
  CPeriodogramDlg dlg(window, window);
  dlg.OnInitDialog();
  EXPECT_EQ(window.ctrl.GetTitleText(), "Period Spectrum");
  EXPECT_EQ(window.ctrl.GetXAxisTitle(), "Period (s)");
  EXPECT_EQ(window.ctrl.GetYAxisTitle(), "RMSE (x0.01 mag)");
  EXPECT_EQ(window.ctrl.GetNotesText(), "");
  EXPECT_EQ(window.ctrl.GetStyle(), 0u);
  EXPECT_FALSE(window.ctrl.GetLogX());
  EXPECT_EQ(dlg.GetTimeUnit(), 3);
  EXPECT_TRUE(window.checks[pgaction::kScaleLinear]);
  EXPECT_FALSE(window.checks[pgaction::kScaleLog]);
  // No trials yet: a refresh leaves the axes and the strips alone.
  const double xMin = window.ctrl.GetXMin(), xMax = window.ctrl.GetXMax();
  dlg.Refresh();
  EXPECT_EQ(window.ctrl.GetXMin(), xMin);
  EXPECT_EQ(window.ctrl.GetXMax(), xMax);
  EXPECT_TRUE(window.spans.empty());
}

TEST_F(PeriodogramDlgTest, TimeUnitSetsTheAxisCaptionAndLabelScale) {
  struct Case {
    int32_t unit;
    const char* caption;
    double scale;
  };
  const Case cases[] = {{0, "Seconds", 86400.0}, {1, "Minutes", 1440.0},       {2, "Hours", 24.0},
                        {3, "Days", 1.0},        {4, "Weeks", 1.0 / 7.0},      {5, "Years", 1.0 / 365.2422}};
  CPeriodogramDlg dlg(window, window);
  dlg.OnInitDialog();
  FillTrials(dlg, {{0.25, 4.0}, {0.5, 2.0}});
  for (const Case& c : cases) {
    dlg.SetTimeUnit(c.unit);
    EXPECT_EQ(dlg.GetTimeUnit(), c.unit);
    EXPECT_EQ(window.ctrl.GetXAxisTitle(), c.caption) << c.unit;
    EXPECT_DOUBLE_EQ(window.ctrl.GetXLabelScale(), c.scale) << c.unit;
  }
  // The points stay in days whatever the unit.
  EXPECT_EQ(dlg.GetPoints()[1].time, 0.5);
  // A unit without a name changes nothing: the axis and the CSV stay in years.
  for (int32_t unknown : {-1, 6}) {
    dlg.SetTimeUnit(unknown);
    EXPECT_EQ(dlg.GetTimeUnit(), 5);
    EXPECT_EQ(window.ctrl.GetXAxisTitle(), "Years");
  }
}

TEST_F(PeriodogramDlgTest, RefreshFitsBothAxesAndStripsToTheTrials) {
  CPeriodogramDlg dlg(window, window);
  dlg.OnInitDialog();
  // The lowest RMSE lies inside the range, the highest at neither end.
  FillTrials(dlg, {{0.1, 5.0}, {0.2, 7.5}, {0.3, 1.25}, {0.4, 3.0}});
  const int redraws = window.plotView.redraws;
  dlg.Refresh();
  EXPECT_EQ(window.ctrl.GetXMin(), 0.1);
  EXPECT_EQ(window.ctrl.GetXMax(), 0.4);
  EXPECT_EQ(window.ctrl.GetYMin(), 1.25);
  EXPECT_EQ(window.ctrl.GetYMax(), 7.5);
  ASSERT_EQ(window.spans.size(), 2u);
  EXPECT_TRUE(window.spans[0].horizontal);
  EXPECT_EQ(window.spans[0].low, 0.1);
  EXPECT_EQ(window.spans[0].high, 0.4);
  EXPECT_FALSE(window.spans[1].horizontal);
  EXPECT_EQ(window.spans[1].low, 1.25);
  EXPECT_EQ(window.spans[1].high, 7.5);
  EXPECT_GT(window.plotView.redraws, redraws);

  // The strips zoom without touching the points.
  dlg.OnHorzRangeChanged(0.15, 0.35);
  dlg.OnVertRangeChanged(2.0, 6.0);
  EXPECT_EQ(window.ctrl.GetXMin(), 0.15);
  EXPECT_EQ(window.ctrl.GetXMax(), 0.35);
  EXPECT_EQ(window.ctrl.GetYMin(), 2.0);
  EXPECT_EQ(window.ctrl.GetYMax(), 6.0);
  EXPECT_EQ(dlg.GetPoints().size(), 4u);
}

TEST_F(PeriodogramDlgTest, ScaleIsStoredAsVersionWordAndOneByte) {
  const std::string path = appData.File("periodogram_conf.dat");
  {
    CPeriodogramDlg dlg(window, window);
    dlg.OnInitDialog();
    dlg.OnScaleLog();
    EXPECT_TRUE(window.ctrl.GetLogX());
    EXPECT_TRUE(window.checks[pgaction::kScaleLog]);
    EXPECT_FALSE(window.checks[pgaction::kScaleLinear]);
    EXPECT_EQ(testsupport::ReadBinaryFile(path), std::string("\xFF\xFF\x01\x00\x01", 5));
    dlg.OnScaleLinear();
    EXPECT_FALSE(window.ctrl.GetLogX());
    EXPECT_EQ(testsupport::ReadBinaryFile(path), std::string("\xFF\xFF\x01\x00\x00", 5));
  }
  struct Case {
    const char* what;
    std::string bytes;
    bool log;
  };
  const Case cases[] = {
      {"log", SettingsBytes(0x1FFFF, 1), true},
      {"any non-zero byte", SettingsBytes(0x1FFFF, 0x80), true},
      {"linear", SettingsBytes(0x1FFFF, 0), false},
      {"another version word", SettingsBytes(0x20000, 1), false},
      {"the word in the other byte order", SettingsBytes(0xFFFF0100, 1), false},
      {"no record after the word", SettingsBytes(0x1FFFF, 1).substr(0, 4), false},
      {"shorter than the word", std::string("\xFF\xFF", 2), false},
  };
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(path, c.bytes);
    PeriodogramWindow fresh;
    CPeriodogramDlg dlg(fresh, fresh);
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetLogScale(), c.log) << c.what;
    EXPECT_EQ(fresh.ctrl.GetLogX(), c.log) << c.what;
    EXPECT_EQ(fresh.checks[pgaction::kScaleLog], c.log) << c.what;
    EXPECT_EQ(fresh.checks[pgaction::kScaleLinear], !c.log) << c.what;
  }
}

TEST_F(PeriodogramDlgTest, CsvHoldsOneLinePerTrialInTheWindowsUnit) {
  CPeriodogramDlg dlg(window, window);
  dlg.OnInitDialog();
  FillTrials(dlg, {{2.0 / 24.0, 3.25}, {2.5 / 24.0, 1.125}, {3.0 / 24.0, 10.5}});
  dlg.SetTimeUnit(2);
  const std::string path = appData.File("spectrum.csv");
  window.answer = path;
  alerts.QueueAnswers({1});  // "No": do not open it
  dlg.OnSaveCsv();
  EXPECT_EQ(testsupport::ReadBinaryFile(path),
            "Period(hours),RMSE\r\n2.000000,3.250000\r\n2.500000,1.125000\r\n3.000000,10.500000\r\n");
  ASSERT_EQ(window.panels.size(), 1u);
  EXPECT_EQ(window.panels[0], "csv|CSV files");
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kYesNo);
  EXPECT_EQ(alerts.LastAlert(), "Info: CSV file saved OK\r\nWould you like to open it?");
  EXPECT_TRUE(window.opened.empty());

  // In minutes, and "Yes" opens the file.
  dlg.SetTimeUnit(1);
  alerts.QueueAnswers({0});
  dlg.OnSaveCsv();
  EXPECT_EQ(testsupport::ReadBinaryFile(path),
            "Period(minutes),RMSE\r\n120.000000,3.250000\r\n150.000000,1.125000\r\n180.000000,10.500000\r\n");
  ASSERT_EQ(window.opened.size(), 1u);
  EXPECT_EQ(window.opened[0], path);
}

TEST_F(PeriodogramDlgTest, CsvThatCannotBeWrittenIsReportedAndNotOffered) {
  CPeriodogramDlg dlg(window, window);
  dlg.OnInitDialog();
  FillTrials(dlg, {{0.5, 1.0}});
  window.answer = appData.File("no such folder/spectrum.csv");
  dlg.OnSaveCsv();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(alerts.LastAlert().rfind("Error: The CSV file could not be written", 0), 0u) << alerts.LastAlert();
  EXPECT_TRUE(window.opened.empty());

  // A cancelled panel writes nothing and says nothing.
  window.answer.reset();
  dlg.OnSaveCsv();
  dlg.OnSavePng();
  EXPECT_EQ(alerts.Count(), 1u);
  ASSERT_EQ(window.panels.size(), 3u);
  EXPECT_EQ(window.panels[2], "png|PNG images");
}

// The plot's context menu and arrow keys edit light-curve points; a periodogram's trials are not
// such points and the light-curve window must not be refreshed from them.
TEST_F(PeriodogramDlgTest, PlotOffersNoPointCommands) {
  CPeriodogramDlg dlg(window, window);
  dlg.OnInitDialog();
  FillTrials(dlg, {{0.1, 5.0}, {0.2, 2.0}, {0.3, 4.0}});
  dlg.Refresh();
  ASSERT_TRUE(window.plotHost.OpenWindow(LC_GRAPH_SETTINGS()));
  testsupport::PaintLightcurve(window.ctrl, 400, 300);
  const int x = (window.ctrl.Context().plotLeft + window.ctrl.Context().plotRight) / 2;
  const int y = (window.ctrl.Context().plotTop + window.ctrl.Context().plotBottom) / 2;
  EXPECT_FALSE(window.ctrl.WantsDefaultMenu(x, y));
  for (LC_POINT& p : dlg.GetPoints()) p.selected = 1;
  window.ctrl.ApplyMagOffset(true, false, false, false);
  window.ctrl.ApplyTimeOffset(true, false, false, false);
  EXPECT_EQ(dlg.GetPoints()[1].magnitude, 2.0);
  EXPECT_EQ(dlg.GetPoints()[1].time, 0.2);
  // The same place of a light-curve plot offers the menu.
  window.ctrl.SetPeriodogramMode(false);
  EXPECT_TRUE(window.ctrl.WantsDefaultMenu(x, y));
}

TEST_F(PeriodogramDlgTest, ExitClosesThroughTheProgram) {
  CPeriodogramDlg dlg(window, window);
  dlg.OnExit();
  EXPECT_EQ(window.closes, 1);
}

// The plot draws with the light-curve window's graph settings while it is open and with the
// defaults once it has closed, as if it had never been open.
TEST_F(PeriodogramDlgTest, PaintsWithTheLightcurveSettingsOrTheDefaults) {
  const std::vector<std::pair<double, double>> trials = {{0.1, 5.0}, {0.2, 2.0}, {0.3, 4.0}, {0.4, 1.0}};
  auto paintFresh = [&] {
    PeriodogramWindow other;
    CPeriodogramDlg dlg(other, other);
    dlg.OnInitDialog();
    FillTrials(dlg, trials);
    dlg.Refresh();
    return testsupport::PaintLightcurve(other.ctrl, 400, 300);
  };
  const ImageSurface neverOpen = paintFresh();

  CPeriodogramDlg dlg(window, window);
  window.plotHost.periodogram = &dlg;
  dlg.OnInitDialog();
  FillTrials(dlg, trials);
  dlg.Refresh();
  LC_GRAPH_SETTINGS big;
  big.nSizePeriod = 6;
  big.nSizeMarkLabel = 18;
  big.nSizeTitle = 18;
  ASSERT_TRUE(window.plotHost.OpenWindow(big));
  const ImageSurface withWindow = testsupport::PaintLightcurve(window.ctrl, 400, 300);
  EXPECT_FALSE(SamePixels(withWindow, neverOpen));

  // A change of the light-curve window's settings reaches the open periodogram.
  const int redraws = window.plotView.redraws;
  LC_GRAPH_SETTINGS small = big;
  small.nSizePeriod = 1;
  window.plotHost.dlg->OnGraphSettingsChanged(small, false);
  EXPECT_GT(window.plotView.redraws, redraws);
  EXPECT_FALSE(SamePixels(testsupport::PaintLightcurve(window.ctrl, 400, 300), withWindow));

  window.plotHost.dlg.reset();
  dlg.Redraw();
  EXPECT_TRUE(SamePixels(testsupport::PaintLightcurve(window.ctrl, 400, 300), neverOpen));
}

}  // namespace
