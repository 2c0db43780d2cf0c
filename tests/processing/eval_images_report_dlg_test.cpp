// The image-evaluation report's logic: grading colours at the thresholds, the pass and abort
// answer, the text lines of one image and of the summary, the table row and CSV of the first
// image, the CSV cut at the listed files, and the image list's flags and selection.
#include "processing/eval_images_report_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "processing/eval_images_report_host.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

class FakeReportHost : public EvalImagesReportHost {
 public:
  FakeReportHost() { SetEvalImagesDefaults(&settings); }
  const SETTINGS_EVAL_IMAGES* GetEvalSettings() override { return &settings; }
  CImageManagerDlg* GetImageList() override { return &list; }
  // An image list of n entries, entry i holding flags i << 1 (bit 0 clear).
  void ListFiles(int n) {
    for (int i = 0; i < n; ++i) {
      auto entry = std::make_unique<IMG_MGR_ENTRY>();
      entry->flags = i << 1;
      list.AddEntry(std::move(entry));
    }
  }
  SETTINGS_EVAL_IMAGES settings;
  CImageManagerDlg list;
};

// A record whose three regions share the values.
std::unique_ptr<EVAL_IMAGE_RESULT> Record(int index, int n, double match, double fwhm, double mag, double shift,
                                          double snr = 20) {
  auto r = std::make_unique<EVAL_IMAGE_RESULT>();
  r->imageIndex = index;
  for (EVAL_REGION_STATS* s : {&r->total, &r->inner, &r->outer}) {
    s->n = n;
    s->match = match;
    s->medianFwhm = fwhm;
    s->limitingMag = mag;
    s->medianShift = shift;
    s->medianSnr = snr;
  }
  return r;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(EvalImagesReportDlg, ValuesAtTheSecondThresholdPassAndAreGradedPoor) {
  FakeReportHost host;
  CEvalImagesReportDlg dlg(&host);
  // First image: residual exactly T2_PS; summary: match exactly T2_SM, shift exactly T2_IS.
  dlg.AddResult(Record(0, 50, 100, 2.5, 17, host.settings.T2_PS));
  EXPECT_TRUE(dlg.Grade().plateSolutionOk);
  dlg.AddResult(Record(kEvalResultMedianStack, 80, 100, 2.4, 18.5, 0));
  dlg.AddResult(Record(kEvalResultSummary, 50, host.settings.T2_SM, 2.5, 17, host.settings.T2_IS));
  EXPECT_TRUE(dlg.Grade().matchingStarsOk);
  EXPECT_TRUE(dlg.Grade().imageShiftOk);
  std::vector<EvalColour> graded;
  for (const EvalTextRun& run : dlg.Output()) {
    if (run.graded) graded.push_back(run.background);
  }
  // Three residuals, three matches, three shifts, all poor.
  ASSERT_EQ(graded.size(), 9u);
  for (const EvalColour& c : graded) EXPECT_EQ(c, (EvalColour{128, 0, 0}));

  // The table's colour rules, by the two thresholds of each measure.
  struct Case {
    double value;
    EvalColour match, shift;
  };
  for (const Case c : {Case{61, kEvalColourGood, kEvalColourPoor}, Case{60, kEvalColourMiddling, kEvalColourPoor},
                       Case{26, kEvalColourMiddling, kEvalColourPoor}, Case{25, kEvalColourPoor, kEvalColourPoor}}) {
    EXPECT_EQ(dlg.MatchColour(static_cast<int>(c.value)), c.match) << c.value;
  }
  for (const auto& [value, colour] : std::vector<std::pair<double, EvalColour>>{
           {0.49, kEvalColourGood}, {0.5, kEvalColourMiddling}, {1.09, kEvalColourMiddling}, {1.1, kEvalColourPoor}}) {
    EXPECT_EQ(dlg.ShiftColour(value), colour) << value;
  }
}

TEST(EvalImagesReportDlg, PassAndAbortFollowTheFlags) {
  struct Case {
    uint8_t allow, abortSm;
    double match;
    bool pass, abort;
  };
  const Case cases[] = {{0, 1, 10, false, false}, {1, 0, 10, false, false}, {1, 1, 10, false, true},
                        {1, 1, 90, true, false}};
  for (const Case& c : cases) {
    FakeReportHost host;
    host.settings.Allow_Abort = c.allow;
    host.settings.Abort_SM = c.abortSm;
    CEvalImagesReportDlg dlg(&host);
    // Only the matching-star check can fail.
    dlg.AddResult(Record(kEvalResultSummary, 40, c.match, 2, 17, 0.1));
    bool pass = !c.pass, abort = !c.abort;
    dlg.GetEvalPassAbort(&pass, &abort);
    EXPECT_EQ(pass, c.pass) << int(c.allow) << int(c.abortSm) << c.match;
    EXPECT_EQ(abort, c.abort) << int(c.allow) << int(c.abortSm) << c.match;
  }
}

TEST(EvalImagesReportDlg, OneImageGivesItsLinesRowAndCsv) {
  FakeReportHost host;
  host.ListFiles(1);
  CEvalImagesReportDlg dlg(&host);
  dlg.AddResult(Record(0, 42, 100, 3.21, 17.44, 0.73, 25));
  EXPECT_EQ(Lines(dlg.OutputText()),
            (std::vector<std::string>{"                          Total | Inner | Outer | Description",
                                      "Plate Solution Residuals:  0.73 |  0.73 |  0.73 | [  OK  ] The plate solution "
                                      "is usable"}));
  dlg.AddResult(Record(kEvalResultMedianStack, 90, 100, 3.0, 18.25, 0));
  dlg.AddResult(Record(kEvalResultSummary, 42, 100, 3.21, 17.44, 0, 25));
  const std::vector<std::string> lines = Lines(dlg.OutputText());
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[2],
            "Matching Star Percentage:   100 |   100 |   100 | [  OK  ] The percentage of matching stars is within "
            "tolerance.");
  EXPECT_EQ(lines[3], "             Image shift:  0.00 |  0.00 |  0.00 | [  OK  ] The median image shift is within tolerance.");
  EXPECT_EQ(lines[4],
            "              Image FWHM:  3.21 |  3.21 |  3.21 | The full-width half maximum (FWHM) of the images, in "
            "arcseconds.");
  EXPECT_EQ(lines[5], "               Image SNR: 25.00 | 25.00 | 25.00 | Median target signal-to-noise ratio (SNR).");
  EXPECT_EQ(lines[6],
            "      Limiting magnitude: 17.44 | 17.44 | 17.44 | The magnitude of sources at SNR=10.0 (relies on star "
            "catalog settings)");
  EXPECT_EQ(lines[7],
            "Stack limiting magnitude: 18.25 | 18.25 | 18.25 | The limiting magnitude achieved when stacking the images.");

  // The rows: the image numbered from its position, the other two by their index; the first
  // image's shift shows 0 while the CSV holds its residual.
  ASSERT_EQ(dlg.Items().size(), 3u);
  EXPECT_EQ(dlg.Items()[0].Image, 0);
  EXPECT_EQ(dlg.Items()[0].Shift_Total, 0);
  EXPECT_EQ(dlg.Items()[0].Shift_Outer, 0);
  EXPECT_EQ(dlg.Items()[0].Match_Inner, 100);
  EXPECT_EQ(dlg.Items()[1].Image, kEvalResultMedianStack);
  EXPECT_EQ(dlg.Items()[2].Image, kEvalResultSummary);
  EXPECT_EQ(dlg.FormatEvalReportCsv(),
            "Img,N_Total,N_Inner,N_Outer,Match_Total,Match_Inner,Match_Outer,FWHM_Total,FWHM_Inner,FWHM_Outer,"
            "Mag_Total,Mag_Inner,Mag_Outer,Shift_Total,Shift_Inner,Shift_Outer\r\n"
            "1,42,42,42,100.00,100.00,100.00,3.21,3.21,3.21,17.44,17.44,17.44,0.73,0.73,0.73\r\n");
}

TEST(EvalImagesReportDlg, CsvStopsAtTheListedFilesAndFailsOnAFolderPath) {
  FakeReportHost host;
  host.ListFiles(2);
  CEvalImagesReportDlg dlg(&host);
  for (int i = 0; i < 3; ++i) dlg.AddResult(Record(i, 10 + i, 90, 2, 16, 0.2));
  dlg.AddResult(Record(kEvalResultMedianStack, 30, 90, 2, 17, 0));
  dlg.AddResult(Record(kEvalResultSummary, 11, 90, 2, 16, 0.2));
  testsupport::TempDir dir;
  const std::string path = (dir / "eval.csv").string();
  ASSERT_TRUE(dlg.WriteEvalReportCsv(path));
  const std::vector<std::string> lines = Lines(testsupport::ReadBinaryFile(path));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].substr(0, 8), "2,11,11,");
  EXPECT_FALSE(dlg.WriteEvalReportCsv(dir.path().string()));
}

TEST(EvalImagesReportDlg, FlagsAndSelectionReachOnlyListedImages) {
  FakeReportHost host;
  host.ListFiles(4);
  CEvalImagesReportDlg dlg(&host);
  auto flags = [&] {
    std::vector<int> out;
    for (const auto& e : host.list.GetEntries()) out.push_back(e->flags);
    return out;
  };
  // "Flag for Removal" on rows 1 and 3 and on a row past the list.
  dlg.SetImageListFlags({1, 3, 5}, IMG_MGR_FLAG_REMOVE, true, false);
  EXPECT_EQ(flags(), (std::vector<int>{0, 3, 4, 7}));
  // "Clear Flags" on row 3.
  dlg.SetImageListFlags({3}, 0, false, false);
  EXPECT_EQ(flags(), (std::vector<int>{0, 3, 4, 0}));
  // "Reset Flags for All".
  dlg.SetImageListFlags({}, 0, false, true);
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0, 0}));

  dlg.SyncImageListSelection({0, 2});
  EXPECT_EQ(host.list.GetSelectedRows(), (std::vector<int>{0, 2}));
  // The stacked and summary rows (4 and 5 of a four-image report) select nothing.
  dlg.SyncImageListSelection({4, 5});
  EXPECT_TRUE(host.list.GetSelectedRows().empty());
}

}  // namespace
