// The report windows' logic over a stand-in text view: the MPC 1992 header rewrite, loading,
// copying, saving and sending what the view holds.
#include "reports/report_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reports/report_ades_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Stands in for a report window by keeping its text, clipboard and submissions in plain members
// that the tests read and set. The dialogs get the view through SetView and work on its current
// text, so changing text between two calls acts like a user's edit. An unset savePath plays a
// cancelled save panel, and each request to submit appends its format to a list, which keeps the
// order of the calls.
class StandInReportView : public ReportTextView {
 public:
  std::string GetReportViewText() const override { return text; }
  void SetReportViewText(const std::string& t) override { text = t; }
  void PutTextOnClipboard(const std::string& t) override { clipboard = t; }
  std::optional<std::string> ChooseReportSavePath() override { return savePath; }
  void OpenReportSubmission(int format) override { submitted.push_back(format); }

  std::string text;
  std::string clipboard;
  std::optional<std::string> savePath;
  std::vector<int> submitted;
};

// Each key ends with its blank, which takes part in the comparison. Blank lines belong to the line
// above them: in the row with "ACK a\n\nNET\n" the one after the old ACK goes with it, while the
// two after NUM stay and the new ACK line follows them.
TEST(ReportHeaderLine, RewriteTable) {
  const struct {
    const char* name;
    const char* text;
    const char* key;
    const char* value;
    const char* expected;
  } cases[] = {
      {"ACK after NUM, old ACK gone, NET kept", "COD 247\r\nNUM 3\r\nACK old\r\nNET Gaia EDR3\r\n", "ACK ", "NEOCP",
       "COD 247\r\nNUM 3\r\nACK NEOCP\r\nNET Gaia EDR3\r\n"},
      {"AC2 goes between NUM and ACK", "NUM 3\r\nACK NEOCP\r\nNET Gaia EDR3\r\n", "AC2 ", "me@example.org",
       "NUM 3\r\nAC2 me@example.org\r\nACK NEOCP\r\nNET Gaia EDR3\r\n"},
      {"key compared without case", "NUM 1\r\nack old\r\nAck older\r\n", "ACK ", "new", "NUM 1\r\nACK new\r\n"},
      {"num in small letters counts", "num 1\r\nX\r\n", "ACK ", "v", "num 1\r\nACK v\r\nX\r\n"},
      {"only the first NUM line gets the key", "NUM 1\r\nNUM 2\r\n", "ACK ", "v", "NUM 1\r\nACK v\r\nNUM 2\r\n"},
      {"no NUM line: key lines dropped, none added", "COD 247\r\nACK old\r\nNET x\r\n", "ACK ", "v",
       "COD 247\r\nNET x\r\n"},
      {"blank lines stay with the line before", "NUM 1\r\n\r\n\r\nACK a\n\nNET\n", "ACK ", "v",
       "NUM 1\r\n\r\n\r\nACK v\r\nNET\n"},
      {"NUM without blank is no NUM line", "NUMBER 1\r\nACK a\r\n", "ACK ", "v", "NUMBER 1\r\n"},
      {"last line without line end", "NUM 1", "ACK ", "v", "NUM 1ACK v\r\n"},
      {"empty text", "", "ACK ", "v", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RewriteReportHeaderLine(c.text, c.key, c.value), c.expected) << c.name;
  }
}

TEST(ReportDlg, SetHeaderLineWorksOnTheViewText) {
  StandInReportView view;
  CReportDlg dlg;
  dlg.SetView(&view);
  view.text = "NUM 2\r\nACK x\r\nNET y\r\n";  // the user's text, not a file
  dlg.SetHeaderLine("ACK ", "NEOCP");
  // Each new line goes directly after NUM, so the key set last stands first: AC2 ends up above the
  // ACK set before it.
  dlg.SetHeaderLine("AC2 ", "a@b.c");
  EXPECT_EQ(view.text, "NUM 2\r\nAC2 a@b.c\r\nACK NEOCP\r\nNET y\r\n");
}

TEST(ReportDlg, LoadCopySaveAndSendUseTheEditedText) {
  testsupport::TempDir dir;
  testsupport::RecordingMessageBox boxes;
  const std::string report = (dir / "report.txt").string();
  WriteBinaryFile(report, "COD 247\r\nNUM 1\r\n");

  StandInReportView view;
  view.text = "before";
  CReportADESDlg dlg;
  dlg.SetView(&view);
  dlg.SetReportPath((dir / "missing.txt").string());
  EXPECT_FALSE(dlg.LoadReport());
  EXPECT_EQ(view.text, "before") << "a missing file changes nothing";
  dlg.SetReportPath(report);
  ASSERT_TRUE(dlg.LoadReport());
  EXPECT_EQ(view.text, "COD 247\r\nNUM 1\r\n");
  EXPECT_FALSE(dlg.IsReportEmpty());

  view.text += "edited";
  dlg.CopyToClipboard();
  EXPECT_EQ(view.clipboard, "COD 247\r\nNUM 1\r\nedited");
  // A count of one also shows that neither the failed load nor the good one raised a message.
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Alerts()[0].request.text, "Copied OK");

  // savePath is still unset at this point, so the chooser answers with no path and nothing is
  // written.
  EXPECT_FALSE(dlg.SaveToFile()) << "a cancelled panel";
  view.savePath = (dir / "saved.txt").string();
  ASSERT_TRUE(dlg.SaveToFile());
  // The file is read back as raw bytes, so a changed or added line end would show.
  EXPECT_EQ(ReadBinaryFile(*view.savePath), "COD 247\r\nNUM 1\r\nedited") << "exactly the text, no line end added";
  // The folder does not exist, so opening the file fails even though a path was chosen.
  view.savePath = (dir / "no" / "such" / "folder.txt").string();
  EXPECT_FALSE(dlg.SaveToFile());
  EXPECT_EQ(boxes.Alerts().back().request.text, "Could not open file for writing");

  dlg.SendToMPC();
  CReportDlg mpc;
  mpc.SetView(&view);
  mpc.SendToMPC();
  // Both dialogs use the same view, so the list holds their requests in order of the calls, and
  // the format differs by dialog class.
  EXPECT_EQ(view.submitted, (std::vector<int>{REPORT_FORMAT_ADES, REPORT_FORMAT_MPC1992}));

  // Emptiness follows the view's text at the time of the call: the file loaded earlier still has
  // content, yet the report counts as empty.
  view.text.clear();
  EXPECT_TRUE(dlg.IsReportEmpty());
}

}  // namespace
