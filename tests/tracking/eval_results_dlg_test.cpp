// The threshold-evaluation results logic: rows and tables, the selected row in the graph, the
// comparison tolerance, and save, load and export with their messages.
#include "tracking/eval_results_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "tracking/my_eval_result_ctrl.h"

namespace {

// Passes small result files, stored by the real writer, through the results dialog and checks its
// cells, its graph and its messages. EvalRow makes a row with a single run, and the fixture's
// WriteSet puts rows on disk for Load and Compare. The tests share the fixture's temporary folder,
// its recorder of message boxes and a graph control, which the dialog drives once SetGraph has
// attached it.
EvalTargetSize EvalRow(double fwhm, double snr, double mag, uint8_t magMeasured = 1) {
  EvalTargetSize row;
  row.FWHM = fwhm;
  row.SNR = snr;
  row.Mag = mag;
  row.Mag_Measured = magMeasured;
  row.FWHM_Pixels = 1;
  EVAL_THRESHOLD_RESULT run{};
  run.FWHM = fwhm;
  run.SNR = snr;
  run.Mag = mag;
  run.Sensitivity = 50;
  run.Granularity = 20;
  run.PctDetected = 80;
  run.TimeMs = 300;
  row.runs.push_back(run);
  return row;
}

// GoogleTest makes a new fixture for each test, so files and recorded alerts do not carry over and
// a test can count its alerts from zero.
class EvalResultsDlgTest : public ::testing::Test {
 protected:
  // Writes a result file of these rows (valid metadata of 90 s and 4 loops) and returns its path.
  std::string WriteSet(const std::string& name, std::vector<EvalTargetSize> rows) {
    EvalResultSet set;
    set.metadata.StartTime = 5000;
    set.metadata.EndTime = 5090;
    set.metadata.HasInfo = 1;
    set.metadata.Iterations = 4;
    set.rows = std::move(rows);
    const std::string path = (dir_ / name).string();
    EXPECT_TRUE(WriteEvalResultFile(path, set));
    return path;
  }

  testsupport::TempDir dir_;
  testsupport::RecordingMessageBox alerts_;
  CMyEvalResultCtrl graph_;
};

TEST_F(EvalResultsDlgTest, LoadedRowsFillTheTablesAndTheSelectedRowTheGraph) {
  CEvalResultsDlg dlg;
  dlg.SetGraph(&graph_);
  // With no engine there are no results to take over: the rows and the metadata stay empty.
  dlg.LoadFromEngine(nullptr);
  EXPECT_TRUE(dlg.GetRows().empty());
  EXPECT_TRUE(dlg.GetMetadataItems().empty());

  ASSERT_TRUE(dlg.Load(WriteSet("a.dat", {EvalRow(2, 5, 15.0), EvalRow(2.5, 8, 0, 0)})));
  EXPECT_EQ(alerts_.Count(), 0u);
  ASSERT_EQ(dlg.GetRows().size(), 2u);
  // Row indexes start at 0, but the numbers shown start at 1.
  EXPECT_EQ(dlg.GetCellText(1, "Num"), "2");
  EXPECT_EQ(dlg.GetCellText(1, "FWHM"), "2.50");
  EXPECT_EQ(dlg.GetCellText(1, "SNR"), "8.00");
  EXPECT_EQ(dlg.GetCellText(0, "Mag"), "15.00");
  EXPECT_EQ(dlg.GetCellText(0, "OtherMag"), "---");
  // Index 2 is past the last row and gives an empty text.
  EXPECT_EQ(dlg.GetCellText(2, "Num"), "");
  const auto metadata = dlg.GetMetadataItems();
  ASSERT_EQ(metadata.size(), 2u);
  // The end time less the start time that WriteSet stores: 5090 - 5000 = 90.
  EXPECT_EQ(metadata[0], (std::pair<std::string, std::string>{"Time Elapsed (sec)", "90"}));
  EXPECT_EQ(metadata[1], (std::pair<std::string, std::string>{"Iterations", "4"}));

  dlg.SelectRow(0);
  EXPECT_EQ(graph_.GetTitle(), "Detection of FWHM=2.00, SNR=5.00 [Mag=15.00]");
  EXPECT_TRUE(graph_.Cell(10, 16).filled) << "sensitivity 50, granularity 20";
  dlg.SelectRow(1);
  // This row's magnitude was not measured, so the title leaves out the part in brackets.
  EXPECT_EQ(graph_.GetTitle(), "Detection of FWHM=2.50, SNR=8.00");
  dlg.ClearSelection();
  EXPECT_EQ(graph_.GetTitle(), "No target size selected");
  EXPECT_FALSE(graph_.Cell(10, 16).filled);

  dlg.SetMode(1);
  EXPECT_EQ(dlg.GetMode(), 1);
  // The dialog passes its mode on to the attached graph.
  EXPECT_EQ(graph_.GetMode(), 1);
}

TEST_F(EvalResultsDlgTest, CompareMatchesWithinAThousandthAndSavingForgetsIt) {
  CEvalResultsDlg dlg;
  dlg.SetGraph(&graph_);
  ASSERT_TRUE(dlg.Load(WriteSet("mine.dat", {EvalRow(2, 5, 15.0), EvalRow(3, 5, 16.0), EvalRow(4, 5, 17.0)})));
  // Row 1 0.001 off in width; row 2 0.0015 off in width; row 3 0.0015 off in SNR.
  const std::string other =
      WriteSet("other.dat", {EvalRow(2.001, 5, 14.25), EvalRow(3.0015, 5, 15.0), EvalRow(4, 5.0015, 16.0)});
  ASSERT_TRUE(dlg.Compare(other));
  // The other file's magnitude, then this file's less the other's in brackets: 15.00 - 14.25 =
  // 0.75.
  EXPECT_EQ(dlg.GetCellText(0, "OtherMag"), "14.25 (0.75)");
  EXPECT_EQ(dlg.GetCellText(1, "OtherMag"), "---");
  EXPECT_EQ(dlg.GetCellText(2, "OtherMag"), "---");
  EXPECT_EQ(graph_.GetTitle(), "No target size selected");

  const std::string saved = (dir_ / "saved.dat").string();
  ASSERT_TRUE(dlg.Save(saved));
  // Saving also drops the comparison from the rows on display, so the cell goes back to the
  // dashes.
  EXPECT_EQ(dlg.GetCellText(0, "OtherMag"), "---");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Save OK");
  // Equal bytes show that the comparison left no trace in the file and that the times and loop
  // count came through loading and saving unchanged.
  EXPECT_EQ(testsupport::ReadBytes(saved), testsupport::ReadBytes(dir_ / "mine.dat"));
}

TEST_F(EvalResultsDlgTest, UnreadableFilesKeepTheRowsAndSayWhy) {
  CEvalResultsDlg dlg;
  const std::string good = WriteSet("good.dat", {EvalRow(2, 5, 15.0)});
  ASSERT_TRUE(dlg.Load(good));
  std::vector<uint8_t> oldVersion = testsupport::ReadBytes(good);
  // The version word is stored lowest byte first, so changing the first byte turns 0x20001 into
  // 0x20000.
  oldVersion[0] = 0x00;  // 0x20000
  testsupport::WriteBytes(dir_ / "old.dat", oldVersion);
  std::vector<uint8_t> cut = testsupport::ReadBytes(good);
  // One byte less at the end of the last run is enough to make the file incomplete.
  cut.resize(cut.size() - 1);
  testsupport::WriteBytes(dir_ / "cut.dat", cut);

  const struct {
    std::string path;
    bool compare;
    std::string text;
  } cases[] = {{(dir_ / "old.dat").string(), false, "Unsupported file version."},
               {(dir_ / "old.dat").string(), true, "Unsupported file version."},
               {(dir_ / "missing.dat").string(), false, "Unable to open file."},
               {(dir_ / "cut.dat").string(), false, "The file is incomplete or damaged."}};
  for (const auto& c : cases) {
    // The alerts add up over the cases, so each case is measured against the count before it.
    const size_t before = alerts_.Count();
    // All the cases use the same dialog, so the row loaded from good.dat has to survive each
    // failure, whether of Load or of Compare.
    EXPECT_FALSE(c.compare ? dlg.Compare(c.path) : dlg.Load(c.path)) << c.path;
    ASSERT_EQ(alerts_.Count(), before + 1) << c.path;
    EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
    EXPECT_EQ(alerts_.Alerts().back().request.text, c.text);
    EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical);
    ASSERT_EQ(dlg.GetRows().size(), 1u) << c.path;
    EXPECT_EQ(dlg.GetCellText(0, "FWHM"), "2.00");
  }

  // The folder "no" does not exist, so neither the data file nor the CSV file can be created. Both
  // failures share the caption text but name their own kind of file.
  EXPECT_FALSE(dlg.Save((dir_ / "no" / "such.dat").string()));
  EXPECT_EQ(alerts_.Alerts().back().request.text,
            "Export failed\r\nMake sure the data file is not currently open by another process");
  EXPECT_FALSE(dlg.ExportCsv((dir_ / "no" / "such.csv").string()));
  EXPECT_EQ(alerts_.Alerts().back().request.text,
            "Export failed\r\nMake sure the CSV file is not currently open by another process");
  EXPECT_TRUE(dlg.ExportCsv((dir_ / "out.csv").string()));
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Export OK");
}

}  // namespace
