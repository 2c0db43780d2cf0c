// The image-evaluation graph: the series a record adds, the four scale rules with the median line,
// the x ticks, points outside a fixed scale, the symbol columns, the measurement drag, a view too
// narrow for the x labels, and the settings file against bytes written by hand.
#include "processing/eval_images_graph_dlg.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/app_data_paths.h"
#include "platform/main_thread.h"
#include "processing/eval_images_graph.h"
#include "processing/eval_images_graph_host.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "ui/draw_context.h"
#include "ui/image_surface.h"

namespace {

// The size is held in plain fields so that a test can resize the view between two draws.
class FakeGraphView : public EvalImagesGraphView {
 public:
  int ViewWidth() const override { return width; }
  int ViewHeight() const override { return height; }
  void SetNeedsDisplay() override { ++redraws; }
  int width = 640, height = 420, redraws = 0;
};

class FakeGraphWindow : public EvalImagesGraphWindow {
 public:
  void UpdateMenuCheckboxes() override { ++tickUpdates; }
  // An empty optional stands for a dialog in which no path was chosen.
  std::optional<std::string> ChooseCsvSavePath() override { return std::nullopt; }
  void OpenWithDesktopApplication(const std::string&) override {}
  int tickUpdates = 0;
};

class EvalImagesGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // The graph needs its view before the dialog is attached and loaded. OnLoad comes last, as it
    // brings in the settings and updates the menu ticks.
    graph_.SetView(&view_);
    dlg_.Attach(&window_, &graph_, nullptr, nullptr);
    dlg_.OnLoad();
  }
  // One draw pass onto a surface of the view's size.
  void Draw() {
    ImageSurface surface(view_.width, view_.height);
    cairo_t* cr = cairo_create(surface.Handle());
    {
      // The inner block ends the draw context before cairo_destroy releases the cairo_t it refers
      // to.
      ScopedDrawContext current(cr);
      graph_.Draw();
    }
    cairo_destroy(cr);
  }
  // Images 0..n-1 with the FWHM values (all regions), shift 5 + index and match 80.
  void AddImages(const std::vector<double>& fwhm) {
    // The first image deliberately gets a shift of 5, not 0, so that a test can see the dialog
    // replace it.
    for (size_t i = 0; i < fwhm.size(); ++i) {
      EVAL_IMAGE_RESULT r;
      r.imageIndex = static_cast<int>(i);
      for (EVAL_REGION_STATS* s : {&r.total, &r.inner, &r.outer}) {
        s->medianFwhm = fwhm[i];
        s->medianShift = 5.0 + static_cast<double>(i);
        s->match = 80;
      }
      dlg_.AddResult(r);
    }
  }
  // Writes one setting through a member pointer and then notifies the dialog, which both refreshes
  // the graph and writes the settings file. Setting the field alone would do neither.
  void Choose(int32_t SETTINGS_EVAL_IMG_GRAPH::*field, int value) {
    dlg_.Settings().*field = value;
    dlg_.OnSettingsChanged();
  }

  // Declared first so that the scoped data folder is in place before the dialog exists and is
  // still there when the dialog is destroyed.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FakeGraphView view_;
  FakeGraphWindow window_;
  EvalImagesGraph graph_;
  CEvalImagesGraphDlg dlg_;
};

TEST_F(EvalImagesGraphTest, StartsBusyAndShowsNoDataWithoutPoints) {
  EXPECT_TRUE(graph_.IsBusy());
  EXPECT_EQ(graph_.Message(), "Processing... please wait.");
  Draw();
  EXPECT_TRUE(graph_.DrawnPoints().empty());
  // Rebuild ends the busy state even with no records, so the message changes from waiting to no
  // data.
  dlg_.Rebuild();
  Draw();
  EXPECT_EQ(graph_.Message(), "No data.  Please run the image evaluation routine.");
  EXPECT_EQ(alerts_.Count(), 0u) << "the symbol sheet loads";
}

TEST_F(EvalImagesGraphTest, EqualValuesUnderMinMaxSpanOneWithTheMedianOnThePoints) {
  Choose(&SETTINGS_EVAL_IMG_GRAPH::scale, 1);
  AddImages({2.5, 2.5, 2.5, 2.5});
  // Minimum and maximum are both 2.5, which would leave a range of zero height. The upper end is
  // moved up by one to 3.5.
  EXPECT_EQ(graph_.GetYMin(), 2.5);
  EXPECT_EQ(graph_.GetYMax(), 3.5);
  Draw();
  ASSERT_EQ(graph_.DrawnPoints().size(), 4u);
  // The four values are x and y of the start, then x and y of the end. Equal y values mean a
  // horizontal line, and the median of equal values must fall on the points within a pixel.
  double line[4];
  ASSERT_TRUE(graph_.DrewLine(line));
  EXPECT_NEAR(line[1], graph_.DrawnPoints()[0].second, 1.0);
  EXPECT_EQ(line[1], line[3]);
  EXPECT_EQ(graph_.Title(), "FWHM vs Image");
}

TEST_F(EvalImagesGraphTest, ScaleRulesGiveTheirRanges) {
  AddImages({1.2, 2.0, 2.1, 2.2, 2.3, 9.0});
  // The fences lie three IQRs beyond the quartiles: 2.0 - 0.9 = 1.1 and 2.3 + 0.9 = 3.2. The
  // resulting range of 0 to 5 leaves the 9.0 outside, while the min-max and zero-to-max rules both
  // stretch to include it.
  struct Case {
    int property, scale;
    double low, high;
  };
  // Outlier fences of 1.2 2.0 2.1 2.2 2.3 9.0: Q1 2.0 and Q3 2.3 (positions 1 and 4), IQR 0.3, so
  // 1.1 .. 3.2; FWHM widens to trunc(1.1) - 1 .. trunc(4.2) + 1. Matching stars under the outlier
  // rule is always 0 .. 100; a fixed FWHM 0 .. 10, a fixed shift 0 .. 3.
  const Case cases[] = {{0, 0, 0, 10}, {0, 1, 1.2, 9.0}, {0, 2, 0, 9.0}, {0, 3, 0, 5}, {3, 3, 0, 100}, {4, 0, 0, 3}};
  for (const Case& c : cases) {
    Choose(&SETTINGS_EVAL_IMG_GRAPH::property, c.property);
    Choose(&SETTINGS_EVAL_IMG_GRAPH::scale, c.scale);
    EXPECT_DOUBLE_EQ(graph_.GetYMin(), c.low) << c.property << " " << c.scale;
    EXPECT_DOUBLE_EQ(graph_.GetYMax(), c.high) << c.property << " " << c.scale;
  }
  EXPECT_EQ(graph_.YLabel(), "Image Shift");
}

TEST_F(EvalImagesGraphTest, FirstImageShiftIsPlottedAsZero) {
  AddImages({2, 2, 2});
  const auto& shift = dlg_.GetSeries(0, EvalGraphSeries::kShift);
  ASSERT_EQ(shift.size(), 3u);
  // The record holds 5, but the first image's shift is the plate residual and not a movement, so
  // the series stores 0. The second image keeps its 5 + 1 = 6.
  EXPECT_EQ(shift[0].second, 0);
  EXPECT_EQ(shift[1].second, 6);
  Choose(&SETTINGS_EVAL_IMG_GRAPH::property, 4);
  ASSERT_EQ(graph_.Points().size(), 3u);
  // Image indices count from 0 and the x axis from 1.
  EXPECT_EQ(graph_.Points()[0].x, 1);
  EXPECT_EQ(graph_.Points()[0].y, 0);
  // Stacked and summary records add nothing.
  EVAL_IMAGE_RESULT summary;
  summary.imageIndex = kEvalResultSummary;
  dlg_.AddResult(summary);
  EXPECT_EQ(dlg_.GetSeries(1, EvalGraphSeries::kFwhm).size(), 3u);
}

TEST_F(EvalImagesGraphTest, FixedScaleLeavesOutFwhmAboveTenAndFiveImagesTickOneToFive) {
  Choose(&SETTINGS_EVAL_IMG_GRAPH::scale, 0);
  AddImages({3, 12, 4, 15, 5});
  Draw();
  // 12 and 15 lie above the fixed maximum of 10 and are skipped, not clamped to the edge. The
  // ticks still cover all five images.
  EXPECT_EQ(graph_.DrawnPoints().size(), 3u);
  EXPECT_EQ(graph_.DrawnXTicks(), (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST_F(EvalImagesGraphTest, SymbolColumnAndSizeFollowTheMenus) {
  AddImages({2, 3});
  struct Case {
    int symbol, transparency, size;
    int column, pixels;
  };
  // The column is symbol + 1, plus 3 when transparency is 0: symbol 2 gives 6 without transparency
  // and 3 with it. The size in pixels is 2 * size + 3, hence 3, 5 and 7.
  for (const Case c : {Case{2, 0, 0, 6, 3}, Case{2, 1, 1, 3, 5}, Case{0, 1, 2, 1, 7}, Case{1, 0, 2, 5, 7}}) {
    Choose(&SETTINGS_EVAL_IMG_GRAPH::symbol, c.symbol);
    Choose(&SETTINGS_EVAL_IMG_GRAPH::transparency, c.transparency);
    Choose(&SETTINGS_EVAL_IMG_GRAPH::size, c.size);
    EXPECT_EQ(graph_.Symbol(), c.column);
    EXPECT_EQ(graph_.SymbolSize(), c.pixels);
  }
}

TEST_F(EvalImagesGraphTest, DragStartingOutsideThePlotDrawsNothing) {
  AddImages({2, 3, 4});
  Draw();
  const EvalGraphLayout layout = graph_.Layout();
  // Where the button goes down decides the drag. This press is 5 pixels left of the plot, so
  // moving into the plot afterwards does not start one.
  graph_.OnMouseDown(layout.left - 5, layout.top + 20);
  graph_.OnMouseMoved(layout.left + 50, layout.top + 60);
  Draw();
  EXPECT_FALSE(graph_.IsDragActive());
  EXPECT_FALSE(graph_.DrewDragBox());
  // Inside, the box follows the pointer; leaving the view keeps it; release ends it.
  graph_.OnMouseDown(layout.left + 20, layout.top + 20);
  graph_.OnMouseMoved(layout.left + 80, layout.top + 90);
  // DrewDragBox reports on the latest draw, so every mouse event is followed by a Draw before the
  // check.
  Draw();
  EXPECT_TRUE(graph_.DrewDragBox());
  graph_.OnMouseExited();
  Draw();
  EXPECT_TRUE(graph_.DrewDragBox());
  graph_.OnMouseUp();
  Draw();
  EXPECT_FALSE(graph_.DrewDragBox());
}

TEST_F(EvalImagesGraphTest, NarrowViewsDrawOneTickAtXmin) {
  AddImages({2, 3, 4, 5, 6});
  for (int width : {60, 1, 0}) {
    // The width of 0 is raised to 1, so no surface without width is created. A view this narrow
    // may draw no tick at all, hence the upper bound instead of an exact count.
    view_.width = std::max(width, 1);
    Draw();
    ASSERT_LE(graph_.DrawnXTicks().size(), 1u) << width;
    for (double tick : graph_.DrawnXTicks()) EXPECT_EQ(tick, 1) << width;
  }
}

TEST_F(EvalImagesGraphTest, SettingsFileHoldsTheDocumentedBytes) {
  // Defaults when there is no file: diamond, outlier bounds.
  EXPECT_EQ(dlg_.Settings().symbol, 1);
  EXPECT_EQ(dlg_.Settings().scale, 3);
  EXPECT_EQ(window_.tickUpdates, 1);
  Choose(&SETTINGS_EVAL_IMG_GRAPH::region, 2);
  Choose(&SETTINGS_EVAL_IMG_GRAPH::transparency, 1);
  // The file is a 4-byte version followed by 80 bytes of settings, so a field sits at 4 plus its
  // offset in the structure. The values are small and stored low byte first, so setting one byte
  // per field is enough.
  std::vector<uint8_t> expected(84, 0);
  const uint32_t version = 0x20007;
  std::memcpy(expected.data(), &version, 4);
  expected[4 + 0] = 2;   // region
  expected[4 + 8] = 1;   // symbol
  expected[4 + 16] = 1;  // transparency
  expected[4 + 20] = 3;  // scale
  const std::string path = BuildSettingsFilePath(kEvalImgGraphSettingsFile, false);
  EXPECT_EQ(testsupport::ReadBytes(path), expected);
  // A file of another version leaves the defaults.
  expected[0] = 6;
  testsupport::WriteBytes(path, expected);
  SETTINGS_EVAL_IMG_GRAPH s;
  EXPECT_FALSE(LoadEvalImgGraphSettings(&s));
  EXPECT_EQ(s.region, 0);
  EXPECT_EQ(s.scale, 3);
}

}  // namespace
