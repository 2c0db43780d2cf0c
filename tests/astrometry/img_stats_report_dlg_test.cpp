// The image statistics report's logic: rows up to Max Stars, the median text, the CSV read back by
// python's csv module, the six plots' axes and limits, row selection and the residual rows.
#include "astrometry/img_stats_report_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "astrometry/my_item_img_stats_report.h"
#include "core/message_payload.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/plot_graph_dlg.h"

namespace {

namespace fs = std::filesystem;

// Returns the same plot object on every call, so whatever one ShowPlot sets stays until the next
// one replaces it.
class FakeReportHost : public ImgStatsReportHost {
 public:
  CPlotGraphDlg* ShowPlotGraph() override {
    ++plotShows;
    return &plot;
  }
  void ShowGraphResidual() override { ++graphShows; }
  void HideViewerCrosshair() override { ++crosshairOffs; }
  void CenterViewerOn(int x, int y) override { centred.push_back({x, y}); }

  CPlotGraphDlg plot;
  int plotShows = 0, graphShows = 0, crosshairOffs = 0;
  std::vector<std::pair<int, int>> centred;
};

class CountingView : public ImgStatsReportView {
 public:
  void ReloadReport() override { ++reloads; }
  int reloads = 0;
};

// A row whose nineteen shown values are distinct: value k (1-based) is k + fraction.
IMG_STAT MakeRow(double fraction) {
  // The pointer walks the nineteen doubles that start at in_x, so it relies on their order in
  // IMG_STAT being that of the CSV header. With k = 14 it sets adMag to 15 + fraction; moving a
  // field shifts the numbers the tests expect.
  IMG_STAT s{};
  double* v = &s.in_x;
  for (int k = 0; k < 19; ++k) v[k] = (k + 1) + fraction;
  return s;
}

// Delivers a row the way a worker's message does: the limit travels in the first parameter and a
// heap copy of the row in the second. Release gives up ownership of the copy, so the caller's row
// stays its own.
void SendRow(CImgStatsReportDlg& dlg, const IMG_STAT& row, int maxStars) {
  dlg.HandleMessage(MSG_IMG_STATS_ROW, maxStars,
                    MessagePayload::Object(std::make_unique<IMG_STAT>(row)).Release());
}

class ImgStatsReportDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  FakeReportHost host_;
  CountingView view_;
};

TEST_F(ImgStatsReportDlgTest, KeepsAtMostMaxStarsRowsAndNumbersThemOnDone) {
  CImgStatsReportDlg dlg(&host_, &view_);
  // Seven rows arrive against a limit of five; the last two are dropped and do not replace earlier
  // ones.
  for (int i = 0; i < 7; ++i) SendRow(dlg, MakeRow(i / 10.0), 5);
  EXPECT_EQ(dlg.GetRows().size(), 5u);
  EXPECT_EQ(view_.reloads, 0) << "the table is rebuilt only when the collection ends";
  dlg.HandleMessage(MSG_IMG_STATS_DONE, 0, 0);
  EXPECT_EQ(view_.reloads, 1);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(dlg.GetRows()[i]->row, static_cast<int>(i) + 1);
    EXPECT_DOUBLE_EQ(dlg.GetRows()[i]->in_x, 1 + i / 10.0) << "arrival order";
  }
  // adMag (value 15) of the five rows: 15.0 .. 15.4, median 15.2.
  EXPECT_EQ(dlg.GetMedianText(), "Median(admag)=15.200000");
  // An unknown message number must leave the rows alone.
  dlg.HandleMessage(12345, 0, 0);
  EXPECT_EQ(dlg.GetRows().size(), 5u);
}

TEST_F(ImgStatsReportDlgTest, NoRowsGiveTheEmptyMedianAndAHeaderOnlyCsv) {
  testsupport::RecordingMessageBox box;
  // Answer 1 declines to open the file and gives kWritten; answer 0 in the next test accepts and
  // gives kWrittenOpen.
  box.QueueAnswers({1});
  CImgStatsReportDlg dlg(&host_, &view_);
  dlg.HandleMessage(MSG_IMG_STATS_DONE, 0, 0);
  EXPECT_EQ(dlg.GetMedianText(), "Median(admag)=0.000000");
  const fs::path path = fs::path(testing::TempDir()) / "img_stats_empty.csv";
  EXPECT_EQ(dlg.ExportCSV(path.string()), ImgStatsCsvResult::kWritten);
  // The file is read as bytes, so the CR LF after the header is compared as written.
  EXPECT_EQ(testsupport::ReadBinaryFile(path),
            "in_x,in_y,ct_x,ct_y,tRA,tDE,cRA,cDE,eRA,eDE,MaxRes,tMag,cMag,dMag,adMag,Flux,FWHM,SNR_Obj,SNR_Pk\r\n");
  fs::remove(path);
}

TEST_F(ImgStatsReportDlgTest, CsvReadsBackThroughPythonCsvAndSaveOkComesOnlyAfterAWrite) {
  testsupport::RecordingMessageBox box;
  box.QueueAnswers({0});
  CImgStatsReportDlg dlg(&host_, &view_);
  IMG_STAT a = MakeRow(0.25), b = MakeRow(0.5);
  // The second row brings in a negative declination, a small negative residual and an RA that uses
  // all six decimals.
  b.tRA = 359.123456;
  b.tDE = -12.5;
  b.eRA = -0.031250;
  SendRow(dlg, a, 10);
  SendRow(dlg, b, 10);
  dlg.HandleMessage(MSG_IMG_STATS_DONE, 0, 0);
  const fs::path path = fs::path(testing::TempDir()) / "img_stats.csv";
  ASSERT_EQ(dlg.ExportCSV(path.string()), ImgStatsCsvResult::kWrittenOpen);
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(box.Alerts()[0].request.text, "Save OK -- would you like to open the CSV?");
  EXPECT_EQ(box.Alerts()[0].request.style, MessageBoxStyle::kYesNo);

  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "img_stats_csv.py",
                                              {path.string()});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json got = nlohmann::json::parse(r.out);
  ASSERT_EQ(got["header"].size(), 19u);
  EXPECT_EQ(got["header"][0], "in_x");
  EXPECT_EQ(got["header"][18], "SNR_Pk");
  // One header and two rows make three line ends. Equal counts of CR LF and LF mean that no line
  // ends in a bare LF.
  EXPECT_EQ(got["crlf"], 3);
  EXPECT_EQ(got["lf"], 3) << "every line ends in CR LF";
  ASSERT_EQ(got["rows"].size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const IMG_STAT& s = i == 0 ? a : b;
    const double* v = &s.in_x;
    ASSERT_EQ(got["rows"][i].size(), 19u);
    // 5e-7 is half a unit of the sixth decimal, so values rounded to six decimals pass.
    for (size_t k = 0; k < 19; ++k) EXPECT_NEAR(got["rows"][i][k].get<double>(), v[k], 5e-7) << i << "," << k;
  }
  fs::remove(path);

  // An unwritable path: no file, no message.
  const fs::path bad = fs::path(testing::TempDir()) / "no_such_folder" / "x.csv";
  EXPECT_EQ(dlg.ExportCSV(bad.string()), ImgStatsCsvResult::kNotWritten);
  EXPECT_FALSE(fs::exists(bad));
  // The count is still the one from the first save: a failed write must not ask to open anything.
  EXPECT_EQ(box.Count(), 1u);
}

TEST_F(ImgStatsReportDlgTest, PlotsSetTheirAxesLimitsAndThresholdParameters) {
  CImgStatsReportDlg dlg(&host_, &view_);
  // Two rows that "Mag vs FWHM" takes and two it leaves out (SNR_Pk 1.4; FWHM 8.1).
  IMG_STAT rows[4] = {MakeRow(0), MakeRow(0), MakeRow(0), MakeRow(0)};
  const double tMag[4] = {12, 14, 13, 15}, snr[4] = {40, 80, 60, 20}, adMag[4] = {0.1, 0.3, 0.2, 0.05};
  const double maxRes[4] = {0.2, 0.6, 0.4, 0.3}, fwhm[4] = {2.5, 3.5, 3.0, 8.1}, pk[4] = {3, 4, 1.4, 5};
  const double cMag[4] = {12.1, 14.2, 13.1, 15.3};
  // Fields not listed keep MakeRow's values; the ones set here decide which points are taken and
  // how far the axes reach.
  for (int i = 0; i < 4; ++i) {
    rows[i].tMag = tMag[i];
    rows[i].SNR_Obj = snr[i];
    rows[i].adMag = adMag[i];
    rows[i].MaxRes = maxRes[i];
    rows[i].FWHM = fwhm[i];
    rows[i].SNR_Pk = pk[i];
    rows[i].cMag = cMag[i];
    SendRow(dlg, rows[i], 100);
  }
  struct Case {
    ImgStatsPlot plot;
    const char* x;
    const char* y;
    size_t points;
    double minX, maxX, minY;
    bool below;
    int direction;
    double threshold;
  };
  // Max X and max Y relative to the computed range are checked against the points' own range.
  const Case cases[] = {
      {ImgStatsPlot::kSnrVsMag, "Mag", "SNR", 4, 0, 15 + 2, 0, false, 1, 10},
      {ImgStatsPlot::kSnrVsMagErr, "MagErr", "SNR", 4, 0, 1, 0, false, 1, 10},
      {ImgStatsPlot::kSnrVsMaxRes, "MaxRes", "SNR", 4, 0, 0.6 + 2, 0, false, 1, 10},
      {ImgStatsPlot::kMaxResVsMag, "Mag", "MaxRes", 4, 0, 15 + 2, 0, true, 1, 1},
      {ImgStatsPlot::kMagVsFwhm, "FWHM", "Mag", 2, 0, 3.5 + 2, 0, false, 0, 1},
      {ImgStatsPlot::kTrueVsCalcMag, "Computed Mag", "True Mag", 4, 0, 24, 0, false, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + std::string(" / ") + c.y);
    dlg.ShowPlot(c.plot);
    // The plot object is shared by all the cases, so each ShowPlot has to set every parameter
    // again. After "MaxRes / Mag" sets below to true and the threshold to 1, the later cases show
    // that neither is left over.
    const CPlotGraphDlg& p = host_.plot;
    EXPECT_EQ(p.XName(), c.x);
    EXPECT_EQ(p.YName(), c.y);
    EXPECT_EQ(p.Points().size(), c.points);
    EXPECT_DOUBLE_EQ(p.MinX(), c.minX);
    // The upper limit is either fixed, as 1 for MagErr and 24 for the computed magnitude, or the
    // largest plotted x plus 2. For FWHM that is 3.5 + 2 = 5.5: the row with 8.1 is left out of
    // the range as well as of the points.
    EXPECT_NEAR(p.MaxX(), c.maxX, 1e-9);
    EXPECT_DOUBLE_EQ(p.MinY(), c.minY);
    EXPECT_EQ(p.IsBelow(), c.below);
    EXPECT_EQ(p.Direction(), c.direction);
    EXPECT_EQ(p.MinSamples(), 25);
    EXPECT_DOUBLE_EQ(p.Threshold(), c.threshold);
    EXPECT_DOUBLE_EQ(p.MinFraction(), 0.8);
  }
  // "Mag vs FWHM" plots (FWHM, tMag) of the first two rows only, in arrival order.
  dlg.ShowPlot(ImgStatsPlot::kMagVsFwhm);
  ASSERT_EQ(host_.plot.Points().size(), 2u);
  EXPECT_DOUBLE_EQ(host_.plot.Points()[0].x, 2.5);
  EXPECT_DOUBLE_EQ(host_.plot.Points()[0].y, 12);
  EXPECT_DOUBLE_EQ(host_.plot.Points()[1].x, 3.5);
  // The residual graph is opened through the host's own call and not as one of the plots.
  dlg.ShowMedianResidual();
  EXPECT_EQ(host_.graphShows, 1);
}

TEST_F(ImgStatsReportDlgTest, SelectionCentresOnTheTruncatedCentroidUnlessIgnored) {
  CImgStatsReportDlg dlg(&host_, &view_);
  IMG_STAT s = MakeRow(0);
  // 120.9 tells cutting from rounding: the viewer must go to 120, not 121.
  s.ct_x = 120.9;
  s.ct_y = 45.2;
  // Covers one selection only: the same call made again below does centre the viewer.
  dlg.IgnoreNextSelection();
  dlg.OnRowSelected(3, 7, s);
  EXPECT_TRUE(host_.centred.empty());
  EXPECT_EQ(host_.crosshairOffs, 1) << "the crosshair goes off before the selection is examined";
  // An ignored selection leaves the selected number at its initial 1 instead of taking 8 from
  // index 7.
  EXPECT_EQ(dlg.GetSelectedNumber(), 1);
  dlg.OnRowSelected(3, 7, s);
  ASSERT_EQ(host_.centred.size(), 1u);
  EXPECT_EQ(host_.centred[0], std::make_pair(120, 45));
  EXPECT_EQ(dlg.GetSelectedRow(), 3);
  EXPECT_EQ(dlg.GetSelectedNumber(), 8);
}

TEST_F(ImgStatsReportDlgTest, ResidualRowsFollowTheRows) {
  CImgStatsReportDlg dlg(&host_, &view_);
  const uint64_t before = dlg.GetResidualRowsRevision();
  IMG_STAT s = MakeRow(0);
  SendRow(dlg, s, 10);
  // Only a change of the revision is required, not a particular step.
  EXPECT_NE(dlg.GetResidualRowsRevision(), before);
  std::vector<GraphResidualRow> rows;
  dlg.GetResidualRows(&rows);
  ASSERT_EQ(rows.size(), 1u);
  // MakeRow gives each field its own value, here 1, 2, 11 and 19, so a swapped field would be
  // noticed.
  EXPECT_DOUBLE_EQ(rows[0].x, s.in_x);
  EXPECT_DOUBLE_EQ(rows[0].y, s.in_y);
  EXPECT_DOUBLE_EQ(rows[0].maxResidual, s.MaxRes);
  EXPECT_DOUBLE_EQ(rows[0].figure, s.SNR_Pk);
}

TEST(MyItemImgStatsReportTest, SortingKeepsEachRowsItemAndCellsFollowTheirFormats) {
  std::vector<IMG_STAT> stats(3, MakeRow(0));
  stats[0].tMag = 14;
  stats[1].tMag = 12;
  stats[2].tMag = 13;
  stats[1].ct_x = 99.99;
  std::vector<MyItemImgStatsReport> items;
  // Each item keeps a pointer into stats and its index at the time it was made. The vector must
  // not grow while the items are in use, or the pointers would dangle.
  for (const IMG_STAT& s : stats) items.emplace_back(&s, static_cast<int>(items.size()));
  // The magnitudes 14, 12, 13 sort to 12, 13, 14, so the items show 2, 3, 1: the number belongs to
  // the row and not to its place in the table.
  SortImgStatsReportItems(items, "tMag", true);
  EXPECT_EQ(ImgStatsReportCellText(items[0], "Item"), "2");
  EXPECT_EQ(ImgStatsReportCellText(items[1], "Item"), "3");
  EXPECT_EQ(ImgStatsReportCellText(items[2], "Item"), "1");
  EXPECT_EQ(items[0].getItemData(), &stats[1]);
  // The x cell shows the centroid as a whole number, cut and not rounded: 99.99 becomes 99.
  EXPECT_EQ(ImgStatsReportCellText(items[0], "x"), "99");
  EXPECT_EQ(ImgStatsReportCellText(items[0], "tMag"), "12.000000");
  SortImgStatsReportItems(items, "tMag", false);
  EXPECT_EQ(ImgStatsReportCellText(items[0], "Item"), "1");
  EXPECT_EQ(ImgStatsReportColumns().size(), 17u);
}

}  // namespace
