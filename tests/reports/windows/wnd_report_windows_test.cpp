// The two report windows offscreen: opened from the controller with a report file, edited, the
// header rewrite, copy and save through a scripted panel, Dismiss; and the ADES label dialog run
// modally through the controller: OK with its checks, Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/modal_driver.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "reports/label_ades_dlg.h"
#include "reports/report_ades_dlg.h"
#include "reports/report_dlg.h"
#include "reports/windows/wnd_report.h"
#include "reports/windows/wnd_report_ades.h"
#include "support/file_bytes.h"
#include "support/own_report_parameters.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

class ReportWindowsTest : public NorvexTest {
 protected:
  void TearDown() override {
    // The runner is static and outlives the test, while the lambdas installed below capture locals
    // of the test body by reference. Clearing it keeps a later test from calling into a finished
    // one.
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }
  testsupport::RecordingMessageBox boxes_;
  testsupport::TempDir dir_;
};

TEST_F(ReportWindowsTest, MPC1992WindowLoadsEditsRewritesCopiesAndSaves) {
  // The stored names take effect once the controller reloads them. With the placeholder people
  // still in place, Save to File would ask its question before showing a panel.
  ASSERT_TRUE(testsupport::StoreOwnReportParameters());
  core().ReloadReportParameters();
  const std::string report = (dir_ / "observations_mpc1992.txt").string();
  // The file has CRLF line ends, but the editor's text is compared with plain LF below.
  WriteBinaryFile(report, "COD 247\r\nNUM 2\r\nACK old\r\nNET Gaia EDR3\r\n");
  ASSERT_TRUE(core().OpenReportWindowWithFile(REPORT_FORMAT_MPC1992, report));
  auto* wnd = dynamic_cast<WndReport*>(norvex().getWindow("WndReport"));
  ASSERT_NE(wnd, nullptr) << "the report window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_report");
  CReportDlg* dlg = core().GetDlgReport();
  ASSERT_EQ(dlg, wnd->getDlgReport());
  EXPECT_EQ(dlg->GetReportPath(), report);
  EXPECT_EQ(wnd->txtReportMPC()->toPlainText().toStdString(), "COD 247\nNUM 2\nACK old\nNET Gaia EDR3\n");

  // An existing line is replaced in place, so "ACK old" becomes "ACK NEOCP". The header has no AC2
  // line yet, so the next call inserts one, and it lands just before ACK.
  dlg->SetHeaderLine("ACK ", "NEOCP");
  dlg->SetHeaderLine("AC2 ", "me@example.org");
  // The text ends with a line break, so the editor's last paragraph is empty and the appended one
  // comes after it. That is why the expected text has a blank line before END.
  wnd->txtReportMPC()->appendPlainText("END");
  const std::string edited = "COD 247\nNUM 2\nAC2 me@example.org\nACK NEOCP\nNET Gaia EDR3\n\nEND";
  EXPECT_EQ(dlg->GetReportText(), edited);

  wnd->btnCopyToClipboard()->click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), edited);
  EXPECT_EQ(boxes_.Alerts().back().request.text, "Copied OK");

  std::vector<FileChooserPanel> panels;
  const std::string saved = (dir_ / "saved.txt").string();
  // Stands in for the file panel: it records what was asked for and answers with one chosen path,
  // so the click below runs through to the written file without user input.
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    panels.push_back(panel);
    return std::vector<std::string>{saved};
  });
  wnd->btnSaveToFile()->click();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0].kind, FileChooserPanel::Kind::kSave);
  EXPECT_EQ(panels[0].title, "Text Files");
  // The file holds the editor's text as it is, with LF line ends and no break added after END.
  EXPECT_EQ(ReadBinaryFile(saved), edited);

  testsupport::TempDir png;
  EXPECT_GT(GrabWindowToPng(*wnd, (png / "report.png").string()).width(), 100);
  wnd->btnDismiss()->click();
  // The dialog pointer is checked only after pending events have run, so a close finished through
  // the event loop is covered too.
  Flush();
  EXPECT_EQ(core().GetDlgReport(), nullptr);
}

TEST_F(ReportWindowsTest, ADESWindowFromTheToolsMenuLoadsAndSendsItsFormat) {
  norvex().showCatalogWindow("WndReportADES", true);
  auto* wnd = dynamic_cast<WndReportADES*>(norvex().getWindow("WndReportADES"));
  ASSERT_NE(wnd, nullptr);
  CReportADESDlg* dlg = wnd->getDlgReportADES();
  EXPECT_TRUE(dlg->IsReportEmpty()) << "opened empty";
  // A path with no file behind it makes LoadReport return false.
  dlg->SetReportPath((dir_ / "missing.txt").string());
  EXPECT_FALSE(dlg->LoadReport());
  const std::string psv = "# version=2022\r\npermID|provID\r\n";
  WriteBinaryFile(dir_ / "ades.txt", psv);
  ASSERT_TRUE(core().OpenReportWindowWithFile(REPORT_FORMAT_ADES, (dir_ / "ades.txt").string()));
  // Looked up again because opening a report may or may not reuse the window already shown; the
  // test relies on neither.
  wnd = dynamic_cast<WndReportADES*>(norvex().getWindow("WndReportADES"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtReport()->toPlainText().toStdString(), "# version=2022\npermID|provID\n");
  testsupport::TempDir png;
  EXPECT_GT(GrabWindowToPng(*wnd, (png / "report_ades.png").string()).width(), 100);
  wnd->btnSendToMPC()->click();
  EXPECT_NE(norvex().getWindow("WndSendReport"), nullptr) << "the submission window opens";
}

// Save to File while the report parameters hold the placeholder people asks first: Yes opens
// Settings > Report Parameters and shows no save panel, No saves the text as it stands.
TEST_F(ReportWindowsTest, SaveWithPlaceholderPeopleAsksAboutTheReportParametersFirst) {
  // No own names are stored in this test, so the report parameters still hold the placeholder
  // people. The report text names one of them as well.
  const std::string psv = "# version=2017\r\n# observers\r\n! name A. N. Observer\r\npermID|provID\r\n";
  WriteBinaryFile(dir_ / "ades.txt", psv);
  ASSERT_TRUE(core().OpenReportWindowWithFile(REPORT_FORMAT_ADES, (dir_ / "ades.txt").string()));
  auto* wnd = dynamic_cast<WndReportADES*>(norvex().getWindow("WndReportADES"));
  ASSERT_NE(wnd, nullptr);
  int panels = 0;
  const std::string saved = (dir_ / "saved.psv").string();
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    ++panels;
    return std::vector<std::string>{saved};
  });
  // Tells the question from other alerts by caption, button style and the name in its text. It
  // reads the last alert, so at least one must exist; the assertion before its first use ensures
  // that.
  const auto lastIsQuestion = [&] {
    const MessageBoxRequest r = boxes_.Alerts().back().request;
    return r.caption == "Report Parameters" && r.style == MessageBoxStyle::kYesNo &&
           r.text.find("A. N. Observer") != std::string::npos;
  };

  // Answers are button positions, 0 for Yes and 1 for No, and must be queued before the click
  // because the box is answered while the click is still being handled.
  boxes_.QueueAnswers({0});  // Yes
  wnd->btnSaveToFile()->click();
  Flush();
  ASSERT_FALSE(boxes_.Alerts().empty());
  EXPECT_TRUE(lastIsQuestion());
  EXPECT_EQ(panels, 0);
  EXPECT_NE(norvex().getWindow("WndReportParameters"), nullptr);

  boxes_.QueueAnswers({1});  // No
  wnd->btnSaveToFile()->click();
  EXPECT_TRUE(lastIsQuestion());
  EXPECT_EQ(panels, 1);
  // The panel counter reaches 1 only with this second click, and the placeholder name is saved
  // unchanged.
  EXPECT_EQ(ReadBinaryFile(saved), "# version=2017\n# observers\n! name A. N. Observer\npermID|provID\n");
}

// Types the three texts into the label dialog and presses the button.
void TypeLabels(QWidget* dialog, const char* perm, const char* prov, const char* track, const char* button) {
  // The fields are found by object name and used without a null check, so a dialog passed here
  // must have children with exactly these names.
  dialog->findChild<QLineEdit*>("txtPerm")->setText(perm);
  dialog->findChild<QLineEdit*>("txtProv")->setText(prov);
  dialog->findChild<QLineEdit*>("txtTrack")->setText(track);
  FindButtonByText(dialog, button)->click();
}

TEST_F(ReportWindowsTest, LabelDialogProposesChecksAndReturnsTheTexts) {
  // The buffers carry texts both ways: presets going in, accepted texts coming out. The empty
  // track text makes the dialog propose one.
  char perm[kLabelTextSize] = "433", prov[kLabelTextSize] = "2023AB", trk[kLabelTextSize] = "";
  std::string shownTrack, shownProv;
  testsupport::TempDir png;
  bool grabbed = false;
  // Installed before the dialog runs, because RunLabelADESDialog does not return until the dialog
  // closes. The proposals are read first, since TypeLabels overwrites them.
  DriveModalWhenShown("Label ADES", [&](QWidget* dialog) {
    shownTrack = dialog->findChild<QLineEdit*>("txtTrack")->text().toStdString();
    shownProv = dialog->findChild<QLineEdit*>("txtProv")->text().toStdString();
    grabbed = dialog->grab().save(QString::fromStdString((png / "label.png").string()), "PNG");
    // a 13-character number is refused and the dialog stays open
    TypeLabels(dialog, "1234567890123", "", "", "OK");
    EXPECT_TRUE(dialog->isVisible());
    // The blanks around the number are trimmed, so the caller gets "12345".
    TypeLabels(dialog, "  12345  ", "", "ABC0007", "OK");
  });
  ASSERT_TRUE(core().RunLabelADESDialog(perm, prov, trk, false));
  EXPECT_TRUE(grabbed);
  EXPECT_EQ(shownTrack, "ABC0001");
  EXPECT_EQ(shownProv, "") << "no provisional form: the preset is dropped";
  EXPECT_STREQ(perm, "12345");
  EXPECT_STREQ(prov, "");
  EXPECT_STREQ(trk, "ABC0007");
  // One alert in total: the refused 13 characters raised it, and the corrected texts passed
  // silently.
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Alerts()[0].request.text, "Permanent designation must not exceed 12 characters");

  // the next opening proposes the successor; Cancel returns false and leaves the counter
  std::strcpy(trk, "");
  DriveModalWhenShown("Label ADES", [&](QWidget* dialog) {
    shownTrack = dialog->findChild<QLineEdit*>("txtTrack")->text().toStdString();
    TypeLabels(dialog, "", "", "ZZZ0500", "Cancel");
  });
  EXPECT_FALSE(core().RunLabelADESDialog(perm, prov, trk, false));
  EXPECT_EQ(shownTrack, "ABC0008");
  // Neither the proposal nor the cancelled ZZZ0500 moves the counter; an accepted dialog did.
  EXPECT_EQ(ReadTrackIdCounter(), "ABC0007");
}

}  // namespace
}  // namespace windowtest
