// The comet results-file window's logic over a recording host and view: the results file shown,
// the saved text's line end, the "Send to COBS" outcomes and the COBS lookup's comet name.
#include "comets/comet_results_focas_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "comets/focas_report.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace {

// Plain fields stand in for the window: text is both what the dialog shows and what it saves, so a
// test can set it directly to choose the input of SaveText.
class RecordingView : public CometResultsFocasView {
 public:
  std::string GetOutputText() const override { return text; }
  void SetOutputText(const std::string& t) override { text = t; }
  std::optional<std::string> ChooseSavePath() override { return savePath; }
  void OpenDocument(const std::string& path) override { opened.push_back(path); }

  std::string text;
  // An empty optional, which is also the starting state, plays a cancelled save panel.
  std::optional<std::string> savePath;
  std::vector<std::string> opened;
};

// Gives the answers held in its fields and records the calls it gets, so a test can change an
// answer between cases while one dialog keeps running.
class RecordingHost : public CometResultsFocasHost {
 public:
  bool StartPluginComponent(const std::string& name, int pluginId, bool* installed) override {
    // Name and id are joined so that one string comparison checks both: "Send to COBS" with 1001
    // is recorded as "Send to COBS#1001".
    started.push_back(name + "#" + std::to_string(pluginId));
    *installed = pluginInstalled;
    // The installed flag leaves through the pointer, apart from the return value. The dialog needs
    // both to tell a missing plugin (false, false) from an outdated one (true, false).
    return pluginStarts;
  }
  void ShowCOBSOptions() override {}
  // The names are filled in even when false is returned, so a closed photometry window with a name
  // still in the field shows that the dialog goes by the return value.
  bool GetCometNames(std::string* cometName, std::string* longName) override {
    *cometName = comet;
    *longName = longName_;
    return photometryOpen;
  }
  bool OpenCOBSLookup() override { return lookupExists; }
  void StartCOBSLookup(const std::string& name) override { lookups.push_back(name); }

  bool pluginInstalled = false, pluginStarts = false;
  bool photometryOpen = true, lookupExists = true;
  std::string comet, longName_;
  std::vector<std::string> started, lookups;
};

// Member order matters: dlg_ takes the addresses of host_ and view_, so both stand before it. They
// are built first and, as members are destroyed in reverse order, outlive the dialog.
class CometResultsFocasDlgTest : public ::testing::Test {
 protected:
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  RecordingHost host_;
  RecordingView view_;
  CCometResultsFocasDlg dlg_{&host_, &view_};
};

TEST_F(CometResultsFocasDlgTest, ShowsTheResultsFileOnlyWhenItCanBeReadAsUtf8) {
  dlg_.OnInitDialog();
  EXPECT_EQ(view_.text, "Updating...");
  dlg_.Refresh();
  EXPECT_EQ(view_.text, "Updating...") << "no results file yet: the text stays";

  // The bytes C2 B0 are a valid two-byte UTF-8 sequence (the degree sign), so this file also shows
  // that text beyond ASCII is accepted and passed on unchanged.
  const std::string results = "C/2020 F3\r\nICQ line:\r\n   2020F3  20200710.15 S  2.5\r\nCOD 568 \xC2\xB0\r\n";
  testsupport::WriteBinaryFile(GetFocasResultsPath(), results);
  dlg_.Refresh();
  EXPECT_EQ(view_.text, results) << "the whole file, CR LF line ends and all";

  // FF can't occur in UTF-8, and this one bad sequence rejects the whole file, readable first line
  // included. Unlike a missing file, which leaves the text alone, it clears what the previous
  // Refresh showed.
  testsupport::WriteBinaryFile(GetFocasResultsPath(), "C/2020 F3\r\n\xFF\xFE broken\r\n");
  dlg_.Refresh();
  EXPECT_EQ(view_.text, "") << "a file that is not UTF-8 shows an empty text";
}

TEST_F(CometResultsFocasDlgTest, SavedTextEndsWithExactlyOneCrLf) {
  struct Case {
    std::string shown, saved;
  };
  const Case cases[] = {
      {"line 1\r\nline 2\r\n", "line 1\r\nline 2\r\n"},
      {"line 1\r\nline 2", "line 1\r\nline 2\r\n"},
      {"line 1\nline 2\n", "line 1\nline 2\r\n"},
      {"line 1\r\n\r\n", "line 1\r\n\r\n"},  // one line end taken off, one put on: the blank line stays
      {"line 1\r", "line 1\r\n"},
      {"", "\r\n"},
  };
  const std::string path = appData_.File("saved.txt");
  for (const Case& c : cases) {
    view_.text = c.shown;
    dlg_.SaveText(path);
    // PrintToString escapes CR and LF, which keeps the differing line ends visible in a failure
    // message.
    EXPECT_EQ(testsupport::ReadBinaryFile(path), c.saved) << "shown: " << testing::PrintToString(c.shown);
  }
}

TEST_F(CometResultsFocasDlgTest, SaveToFileUsesThePanelAndSkipsUnwritablePathsSilently) {
  view_.text = "text";
  view_.savePath.reset();
  dlg_.OnFileSaveToFile();  // cancelled panel

  // The folder is never created here, so the file can't be opened. The zero alert count below
  // covers this call and the cancelled one before it.
  view_.savePath = appData_.File("no such folder/report.txt");
  dlg_.OnFileSaveToFile();
  EXPECT_EQ(alerts_.Count(), 0u);

  view_.savePath = appData_.File("report.txt");
  dlg_.OnFileSaveToFile();
  // Saving through the panel adds the closing CR LF just as SaveText does.
  EXPECT_EQ(testsupport::ReadBinaryFile(*view_.savePath), "text\r\n");
}

TEST_F(CometResultsFocasDlgTest, SendToCOBSTellsAMissingOrOutdatedPlugin) {
  struct Case {
    bool installed, starts;
    std::string alert;
  };
  const Case cases[] = {
      {false, false, "Error: The \"Send to COBS\" plugin is not installed.\r\nPlease install it."},
      {true, false,
       "Error: The \"Send to COBS\" plugin needs to be updated.\r\nPlease re-install it to access the latest "
       "functionality."},
      {true, true, ""},
  };
  for (const Case& c : cases) {
    host_.pluginInstalled = c.installed;
    host_.pluginStarts = c.starts;
    // alerts_ keeps counting over the whole loop, so each case compares with the count taken just
    // before its call.
    const size_t before = alerts_.Count();
    dlg_.OnFileSendToCOBS();
    EXPECT_EQ(host_.started.back(), "Send to COBS#1001");
    if (c.alert.empty()) {
      EXPECT_EQ(alerts_.Count(), before);
    } else {
      // An assertion that stops the test, because the next lines read the last alert and need one
      // to exist.
      ASSERT_EQ(alerts_.Count(), before + 1);
      EXPECT_EQ(alerts_.LastAlert(), c.alert);
      EXPECT_EQ(alerts_.Alerts().back().request.style, MessageBoxStyle::kCritical);
    }
  }
}

// The comet name wins when both are set; the long name serves only when the comet name is empty.
// The "no comet" alert needs both windows available and both names empty.
TEST_F(CometResultsFocasDlgTest, LookupSearchesTheCometNameElseTheLongName) {
  struct Case {
    bool photometryOpen, lookupExists;
    std::string comet, longName;
    std::string searched;  // empty: no lookup
    std::string alert;
  };
  const Case cases[] = {
      {true, true, "C/2020 F3", "NEOWISE", "C/2020 F3", ""},
      {true, true, "", "NEOWISE", "NEOWISE", ""},
      {true, true, "", "", "", "Error: No comet specified"},
      {false, true, "C/2020 F3", "", "", ""},  // comet photometry window closed: nothing
      {true, false, "", "", "", ""},           // no lookup window: nothing
  };
  for (const Case& c : cases) {
    host_.photometryOpen = c.photometryOpen;
    host_.lookupExists = c.lookupExists;
    host_.comet = c.comet;
    host_.longName_ = c.longName;
    // Clearing the record lets the checks below see this case's searches alone.
    host_.lookups.clear();
    const size_t before = alerts_.Count();
    dlg_.OnFileCOBSLookup();
    if (c.searched.empty()) {
      EXPECT_TRUE(host_.lookups.empty()) << c.comet << "|" << c.longName;
    } else {
      // Comparing the whole vector checks the name and also that exactly one search was started.
      EXPECT_EQ(host_.lookups, std::vector<std::string>{c.searched});
    }
    EXPECT_EQ(alerts_.Count() - before, c.alert.empty() ? 0u : 1u);
    if (!c.alert.empty()) {
      EXPECT_EQ(alerts_.LastAlert(), c.alert);
    }
  }
}

TEST_F(CometResultsFocasDlgTest, HelpOpensTheReportDescriptionShippedWithTheProgram) {
  dlg_.OnHelpViewReportDescription();
  ASSERT_EQ(view_.opened.size(), 1u);
  // Only the tail of the path is compared, as the folder before it depends on where the program's
  // files lie.
  EXPECT_TRUE(view_.opened[0].ends_with("/000_misc/comet_report_format.pdf")) << view_.opened[0];
  // This reads the real document, so the test also fails if the file is moved, renamed or replaced
  // by another format; PDF files open with "%PDF-".
  const std::string pdf = testsupport::ReadBinaryFile(view_.opened[0]);
  EXPECT_TRUE(pdf.starts_with("%PDF-")) << "the description exists and is a PDF";
}

}  // namespace
