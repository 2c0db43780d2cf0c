// The residual graph's logic: plot fitting, grid geometry, cell medians and membership, grades,
// the grey of thin cells, the hover outline and the two text fields, on drawn surfaces.
#include "ui/graph_residual_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "surface_probe.h"
#include "ui/image_surface.h"

using uitest::Near;

namespace {

// One object plays both roles: it hands itself out as the source while hasReport is set, so
// clearing the flag makes the report disappear without destroying anything.
class ResidualTestHost : public GraphResidualHost, public GraphResidualSource {
 public:
  // The size is written even when there is no image, so only the return value tells whether it
  // counts.
  bool GetFirstImageSize(int* w, int* h) override {
    *w = width;
    *h = height;
    return hasImage;
  }
  const GraphResidualSource* GetResidualSource() override { return hasReport ? this : nullptr; }
  void GetResidualRows(std::vector<GraphResidualRow>* out) const override { *out = rows; }
  // The revision does not follow the rows. A test that wants a change to be noticed through it has
  // to raise it by hand.
  uint64_t GetResidualRowsRevision() const override { return revision; }

  bool hasImage = true, hasReport = true;
  int width = 4000, height = 3000;
  std::vector<GraphResidualRow> rows;
  uint64_t revision = 1;
};

class ResidualTestWindow : public GraphResidualWindow {
 public:
  void SetDivisionItems(const std::vector<std::string>& i, int s) override {
    items = i;
    selected = s;
  }
  int SelectedDivisionIndex() const override { return selected; }
  void SetNumSamplesText(const std::string& t) override { numSamples = t; }
  void SetMedianResidualText(const std::string& t) override { median = t; }
  void SetNeedsDisplay() override { ++redraws; }
  bool MousePosition(double* x, double* y) const override {
    *x = mouseX;
    *y = mouseY;
    return true;
  }
  std::vector<std::string> items;
  int selected = -1;
  // This start text differs from anything the tests expect the dialog to write, so a field that
  // was never written stands out.
  std::string numSamples = "unset", median = "unset";
  int redraws = 0;
  double mouseX = 0, mouseY = 0;
};

// The host and the window are declared before the dialog, so they exist when it receives their
// addresses and outlive it at destruction.
struct ResidualGraph {
  ResidualGraph() : dlg(&host) {
    // The window is set first because InitControls fills the pop-up through it.
    dlg.SetWnd(nullptr, &window);
    dlg.InitControls();
  }
  // The pop-up index counts from 0, so ten divisions are index 9. The dialog reads the selection
  // back from the window when it is told of the change.
  void SetDivisions(int n) {
    window.selected = n - 1;
    dlg.OnPopUpDivisions();
  }
  // Each call draws on a new surface that is not cleared to a colour, so a pixel with alpha 0 was
  // not painted.
  ImageSurface Render(int w = 512, int h = 512) {
    ImageSurface s(w, h);
    s.Draw([&] { dlg.Draw(w, h); });
    return s;
  }
  // The view pixel at the centre of cell (c, r) after a draw.
  SurfacePixel CellCentre(const ImageSurface& s, int c, int r) const {
    return s.PixelAt(dlg.GridLeft() + c * dlg.CellWidth() + dlg.CellWidth() / 2,
                     dlg.GridTop() + r * dlg.CellHeight() + dlg.CellHeight() / 2);
  }
  // The default figure of 2.0 lies above the 1.5 from which a star counts, so every star added
  // without a figure takes part.
  void AddStars(double x, double y, std::initializer_list<double> residuals, double figure = 2.0) {
    for (double r : residuals) host.rows.push_back({x, y, r, figure});
  }
  ResidualTestHost host;
  ResidualTestWindow window;
  CGraphResidualDlg dlg;
};

void ExpectResidualColor(const SurfacePixel& p, uint32_t packed, const std::string& what) {
  // The low byte is red, then green, then blue: 0xFF2020FF is expected as 255, 32, 32.
  EXPECT_TRUE(Near(p, packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF))
      << what << ": " << int(p.red) << "," << int(p.green) << "," << int(p.blue);
}

}  // namespace

TEST(GraphResidual, PopUpHoldsOneToThirtyTwoAndPlotFitsTheImageAspect) {
  ResidualGraph g;
  ASSERT_EQ(g.window.items.size(), 32u);
  EXPECT_EQ(g.window.items.front(), "1");
  EXPECT_EQ(g.window.items.back(), "32");
  EXPECT_EQ(g.window.selected, 0);
  EXPECT_EQ(g.dlg.Divisions(), 1);
  // Fitted at construction into the initial 512 × 512 view.
  EXPECT_EQ(g.dlg.PlotWidth(), 512);
  // The width is the limit here: 512 × 3000 / 4000 = 384.
  EXPECT_EQ(g.dlg.PlotHeight(), 384);

  g.SetDivisions(10);
  EXPECT_EQ(g.dlg.Divisions(), 10);
  g.Render();
  // Cells have whole sizes: 512 / 10 gives 51 and 384 / 10 gives 38. The grid is then 510 × 380
  // and is centred in the view, at (512 - 510) / 2 = 1 and (512 - 380) / 2 = 66.
  EXPECT_EQ(g.dlg.CellWidth(), 51);
  EXPECT_EQ(g.dlg.CellHeight(), 38);
  EXPECT_EQ(g.dlg.GridLeft(), 1);
  EXPECT_EQ(g.dlg.GridTop(), 66);

  // A tall image in a wide view fills the height: 1000 × 2000 in 600 × 400 → 200 × 400.
  g.host.width = 1000;
  g.host.height = 2000;
  g.Render(600, 400);
  EXPECT_EQ(g.dlg.PlotWidth(), 200);
  EXPECT_EQ(g.dlg.PlotHeight(), 400);
}

TEST(GraphResidual, MediansTakeTheUpperMiddleAndGradesStartAtTheirLowerBound) {
  struct Case {
    std::vector<double> values;
    double median;
  } cases[] = {{{}, -1}, {{0.7}, 0.7}, {{0.2, 0.4}, 0.3}, {{0.9, 0.1, 0.5, 0.3}, 0.5}, {{3, 1, 2}, 2}};
  // No values give -1, and two values give their mean. Four values give the upper of the middle
  // pair: 0.1, 0.3, 0.5, 0.9 has median 0.5, not 0.4.
  for (Case& c : cases) EXPECT_DOUBLE_EQ(CGraphResidualDlg::MedianOf(c.values), c.median);

  struct Grade {
    double median;
    int grade;
  } grades[] = {{0.0, 0}, {0.19999, 0}, {0.2, 1}, {0.4, 2}, {0.6, 3}, {0.8, 4}, {1.2, 5},
                {1.6, 6}, {2.0, 7},     {2.999, 7}, {3.0, 8}, {50, 8}};
  // A bound belongs to the grade it opens, so 0.19999 is still grade 0 and 0.2 is grade 1. From
  // 3.0 upwards everything is grade 8.
  for (const Grade& g : grades) EXPECT_EQ(CGraphResidualDlg::GradeOf(g.median), g.grade) << g.median;
  EXPECT_EQ(CGraphResidualDlg::GradeColor(0), 0xFFFAF496u);
  EXPECT_EQ(CGraphResidualDlg::GradeColor(8), 0xFF2020FFu);
}

TEST(GraphResidual, AStarOnARightEdgeBelongsToTheNextCellAndLowFiguresNeverCount) {
  // 4000 wide in 10 columns: column 0 covers x 0 … 399, column 1 from 400.
  const std::vector<GraphResidualRow> rows = {
      {399.9, 10, 1.0, 2.0}, {400.0, 10, 2.0, 2.0}, {100, 10, 9.0, 1.4}, {100, 10, 0.5, 1.5}};
  // With y = 10 all stars lie in row 0, which covers 0 to 299 of the 3000 high image, so only x
  // and the figure decide.
  const GraphResidualCell c0 = CGraphResidualDlg::CellStats(rows, 0, 0, 10, 4000, 3000);
  const GraphResidualCell c1 = CGraphResidualDlg::CellStats(rows, 1, 0, 10, 4000, 3000);
  EXPECT_EQ(c0.count, 2);  // 399.9 and the figure-1.5 star; the figure-1.4 star is out
  // The two remaining residuals, 0.5 and 1.0, are averaged.
  EXPECT_DOUBLE_EQ(c0.median, 0.75);
  EXPECT_EQ(c1.count, 1);
  EXPECT_DOUBLE_EQ(c1.median, 2.0);
  // Truncated bounds with an awkward width: 1001 / 3 → 0 … 333, 333 … 667, 667 … 1001.
  const std::vector<GraphResidualRow> edge = {{333, 0, 1, 2}, {666.9, 0, 1, 2}, {667, 0, 1, 2}};
  // The star at 333 sits on the right edge of column 0 and goes to column 1, together with 666.9,
  // while 667 opens column 2. The counts are 0, 2 and 1, so no star is lost or counted twice.
  EXPECT_EQ(CGraphResidualDlg::CellStats(edge, 0, 0, 3, 1001, 10).count, 0);
  EXPECT_EQ(CGraphResidualDlg::CellStats(edge, 1, 0, 3, 1001, 10).count, 2);
  EXPECT_EQ(CGraphResidualDlg::CellStats(edge, 2, 0, 3, 1001, 10).count, 1);
}

TEST(GraphResidual, CellsTakeTheirGradeColourAndFourStarsStayGreyWhileHoverShowsTheirMedian) {
  ResidualGraph g;
  g.SetDivisions(10);
  // Cell (0, 0): five stars, median 0.5 → grade 2. Cell (1, 0): four stars, median 3.5 (grade 8 if
  // it counted). Cell (2, 0): five stars at 3 → grade 8.
  g.AddStars(100, 100, {0.1, 0.3, 0.5, 0.9, 1.0});
  g.AddStars(500, 100, {3, 3.5, 4, 5});
  g.AddStars(900, 100, {3, 3, 3, 3, 3});
  ImageSurface s = g.Render();
  ExpectResidualColor(g.CellCentre(s, 0, 0), CGraphResidualDlg::GradeColor(2), "five stars, median 0.5");
  ExpectResidualColor(g.CellCentre(s, 1, 0), CGraphResidualDlg::kNoDataColor, "four stars");
  ExpectResidualColor(g.CellCentre(s, 2, 0), CGraphResidualDlg::GradeColor(8), "median 3");
  ExpectResidualColor(g.CellCentre(s, 5, 5), CGraphResidualDlg::kNoDataColor, "empty cell");
  ExpectResidualColor(s.PixelAt(256, 10), CGraphResidualDlg::kBackgroundColor, "outside the grid");
  EXPECT_EQ(g.window.median, "---");
  EXPECT_EQ(g.window.numSamples, "0");

  // The mouse over cell (1, 0): left 1 + 51 = 52, top 66.
  const int redraws = g.window.redraws;
  // (60 - 1) / 51 gives column 1 and (70 - 66) / 38 gives row 0.
  g.window.mouseX = 60;
  g.window.mouseY = 70;
  g.dlg.OnMouseMove();
  EXPECT_TRUE(g.dlg.HoverValid());
  EXPECT_EQ(g.dlg.HoverColumn(), 1);
  EXPECT_EQ(g.window.redraws, redraws + 1);
  g.dlg.OnMouseMove();  // same cell: nothing
  EXPECT_EQ(g.window.redraws, redraws + 1);
  s = g.Render();
  EXPECT_EQ(g.window.median, "4.000");  // upper middle of 3, 3.5, 4, 5
  // The fields report the cell's own count and median even though four stars are too few for a
  // grade colour.
  EXPECT_EQ(g.window.numSamples, "4");
  ExpectResidualColor(g.CellCentre(s, 1, 0), CGraphResidualDlg::kNoDataColor, "hovered four stars");
  // The red outline lies on top on all four sides, the shared edges with neighbours included.
  const int left = g.dlg.GridLeft() + g.dlg.CellWidth(), top = g.dlg.GridTop();
  // The probes sit on the left, right, top and bottom edges of the cell: (52, 85), (103, 85), (77,
  // 66) and (77, 104). The outline has to come after all cell fills, or a neighbour would paint
  // over a shared edge.
  for (auto [x, y] : {std::pair{left, top + 19}, {left + 51, top + 19}, {left + 25, top}, {left + 25, top + 38}}) {
    const SurfacePixel p = s.PixelAt(x, y);
    EXPECT_GT(p.red, 100) << x << "," << y;
    EXPECT_LT(p.green, p.red) << x << "," << y;
  }

  // Off the grid: no cell, the fields go back.
  g.window.mouseX = 5;
  // x = 5 is within the grid's columns, but y = 20 is above its top at 66, so the row alone rules
  // the cell out.
  g.window.mouseY = 20;
  g.dlg.OnMouseMove();
  EXPECT_FALSE(g.dlg.HoverValid());
  g.Render();
  EXPECT_EQ(g.window.median, "---");
  EXPECT_EQ(g.window.numSamples, "0");
}

TEST(GraphResidual, WithoutRowsOrReportTheFieldsShowNothingAndWithoutImageNothingChanges) {
  ResidualGraph g;
  g.SetDivisions(4);
  g.Render();
  // Four divisions give cells of 128 × 96 with the grid's top at 64, so the mouse is over cell (0,
  // 0), which holds no stars.
  g.window.mouseX = 100;
  g.window.mouseY = 100;
  g.dlg.OnMouseMove();
  ASSERT_TRUE(g.dlg.HoverValid());
  g.Render();
  EXPECT_EQ(g.window.median, "---");
  EXPECT_EQ(g.window.numSamples, "0");

  g.host.hasReport = false;
  ImageSurface s = g.Render();
  EXPECT_EQ(g.window.median, "---");
  EXPECT_EQ(g.window.numSamples, "0");
  EXPECT_EQ(s.PixelAt(256, 256).alpha, 0) << "no grid without the report";

  g.host.hasReport = true;
  g.host.hasImage = false;
  // Both fields get a text of the test's own, which shows that drawing without an image leaves
  // them alone instead of resetting them.
  g.window.median = g.window.numSamples = "kept";
  s = g.Render();
  EXPECT_EQ(g.window.median, "kept");
  EXPECT_EQ(g.window.numSamples, "kept");
  EXPECT_EQ(s.PixelAt(256, 256).alpha, 0);
  // No cell lies under the mouse of an empty grid, and the hover needs no division by its size.
  g.window.mouseX = 3;
  g.window.mouseY = 3;
  g.dlg.OnMouseMove();
}

TEST(GraphResidual, PollRedrawsOnlyWhenRowsImageOrReportChanged) {
  ResidualGraph g;
  // Poll compares with what was last drawn, so a first draw is needed before "nothing changed" can
  // hold.
  g.Render();
  const int before = g.window.redraws;
  g.dlg.Poll();
  EXPECT_EQ(g.window.redraws, before) << "nothing changed: no redraw (no busy redisplay loop)";
  g.host.revision = 2;
  g.dlg.Poll();
  EXPECT_EQ(g.window.redraws, before + 1);
  // Drawing again takes up the new state, so that the next Poll answers for the next change alone.
  g.Render();
  g.host.hasReport = false;
  g.dlg.Poll();
  EXPECT_EQ(g.window.redraws, before + 2);
  g.Render();
  // The report is still absent at this point, so the new image size must be noticed without it.
  // 2000 × 3000 is now limited by the height, which fills all 512.
  g.host.width = 2000;
  g.dlg.Poll();
  EXPECT_EQ(g.window.redraws, before + 3);
  g.Render();
  EXPECT_EQ(g.dlg.PlotHeight(), 512) << "a new image size refits the plot";
}
