// The growth-curve plot window's logic over a recording host and view: the plot title from the
// comet photometry window's names, the point handle that outlives the window, and the PNG export.
#include "comets/comet_results_kopr_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Returns the names even with windowOpen false, so the closed case can show that they are ignored
// then.
class RecordingKOPRHost : public CometResultsKOPRHost {
 public:
  bool GetCometNames(std::string* cometName, std::string* longName) override {
    *cometName = comet;
    *longName = longName_;
    return windowOpen;
  }
  bool windowOpen = true;
  std::string comet, longName_;
};

class RecordingKOPRView : public CometResultsKOPRView {
 public:
  void InvalidatePlot() override { ++invalidations; }
  // Records the path and reports success without writing a file, so the path used in the test need
  // not be writable.
  bool SavePlotToPng(const std::string& path) override {
    saved.push_back(path);
    return true;
  }
  std::optional<std::string> ChoosePngPath() override { return path; }
  int invalidations = 0;
  std::vector<std::string> saved;
  std::optional<std::string> path;
};

TEST(CometResultsKOPRDlg, TitleFromTheCometPhotometryNames) {
  struct Case {
    bool open;
    std::string comet, longName, title;
  };
  // The last case runs past the title's limit of 255 characters: 300 x's followed by " (y)" would
  // make 304, so the cut leaves only x's and the long name is lost.
  const Case cases[] = {
      {true, "C/2020 F3", "NEOWISE", "C/2020 F3 (NEOWISE)"},
      {true, "C/2020 F3", "", "C/2020 F3"},
      {true, "", "NEOWISE", "NEOWISE"},
      {true, "", "", "Unspecified Comet"},
      {false, "C/2020 F3", "NEOWISE", "Unspecified Comet"},
      {true, std::string(300, 'x'), "y", std::string(255, 'x')},
  };
  for (const Case& c : cases) {
    RecordingKOPRHost host;
    // The names must be in place before Init, after which the title is read.
    host.windowOpen = c.open, host.comet = c.comet, host.longName_ = c.longName;
    RecordingKOPRView view;
    CCometResultsKOPRDlg dlg(&host, &view);
    dlg.Init();
    EXPECT_EQ(dlg.GetViewKOPR()->GetTitle(), c.title) << c.comet << " / " << c.longName;
  }
}

TEST(CometResultsKOPRDlg, PointsGoThroughAHandleThatOutlivesTheWindowAndThePlotSavesAsPng) {
  RecordingKOPRHost host;
  RecordingKOPRView view;
  // Declared outside the block so that the handle is still held once the dialog has been
  // destroyed.
  std::shared_ptr<GrowthCurveSink> sink;
  {
    CCometResultsKOPRDlg dlg(&host, &view);
    sink = dlg.GetPointSink();
    sink->AddPoint(1, kKoprUnitPixels, 3, 12.5, 400);
    ASSERT_EQ(dlg.GetViewKOPR()->GetPoints().size(), 1u);
    dlg.OnFileSaveToFile();
    EXPECT_TRUE(view.saved.empty()) << "a cancelled panel saves nothing";
    view.path = "/tmp/plot.png";
    dlg.OnFileSaveToFile();
    EXPECT_EQ(view.saved, std::vector<std::string>{"/tmp/plot.png"});
    dlg.OnTimerRefresh();
    dlg.Redraw();
    // The counter has run since the view was built, so the total of two also covers the added
    // point and both save calls.
    EXPECT_EQ(view.invalidations, 2);
  }
  // The window closed while the run still adds points.
  sink->AddPoint(1, kKoprUnitPixels, 3.5, 12.4, 410);
  // Released only after the dialog is gone: if this is the last owner, the sink is destroyed here
  // and its cleanup must not rely on the window.
  sink.reset();
}

}  // namespace
