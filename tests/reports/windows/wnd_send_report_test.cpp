// The submission window and the submitted-reports browser offscreen: an ADES report sent from its
// report window to a loopback stand-in of the Center, archived and then listed and shown by the
// browser opened from Tools > "View MPC Reports".
#include <gtest/gtest.h>

#include <QMenuBar>
#include <filesystem>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observation_entry.h"
#include "reports/report_sources.h"
#include "reports/report_submission.h"
#include "reports/settings_obs_list_ades.h"
#include "reports/send_report_dlg.h"
#include "reports/settings_send_report.h"
#include "reports/windows/wnd_report.h"
#include "reports/windows/wnd_report_ades.h"
#include "reports/windows/wnd_reports_submitted.h"
#include "reports/windows/wnd_send_report.h"
#include "support/file_bytes.h"
#include "support/held_main_posts.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
#include "support/own_report_parameters.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;
using testsupport::HttpReply;
using testsupport::HttpRequest;

// Answers requests in place of the Center. Both replies carry status 200, so the client has to
// tell acceptance from refusal by the body text. A test picks the refusal by adding "/refuse" to
// the host, which makes the target "/refuse/submit_psv".
HttpReply SendWindowCenter(const HttpRequest& r) {
  if (r.target.find("/refuse/") != std::string::npos) return {200, "Error: no valid observations", "text/plain", {}};
  return {200, "Thank you. Submission ID is 2024-03-05T14:12:01.123_0000AbCd\n", "text/plain", {}};
}

class SendReportWindowTest : public NorvexTest {
 protected:
  // The environment variable points the submission code at the loopback server. It needs the
  // server's address, so the server has to be running first.
  SendReportWindowTest() : server_(SendWindowCenter), host_("NORVEX_MPC_HOST", server_.Host()) {}

  // Takes the user's route: a report file, its ADES window, then the Send to MPC button, which
  // opens the submission window but sends nothing yet. Returns null if either window is missing or
  // of another type.
  WndSendReport* OpenFromAdesWindow(const std::string& report) {
    const std::string path = (dir_ / "report.psv").string();
    testsupport::WriteBinaryFile(path, report);
    EXPECT_TRUE(core().OpenReportWindowWithFile(REPORT_FORMAT_ADES, path));
    auto* ades = dynamic_cast<WndReportADES*>(norvex().getWindow("WndReportADES"));
    if (!ades) return nullptr;
    ades->btnSendToMPC()->click();
    return dynamic_cast<WndSendReport*>(norvex().getWindow("WndSendReport"));
  }
  // The observation list open with one entry and its auto-reset switch on.
  CObsListADESDlg* OpenListWithOneEntry() {
    // The settings are written before the list opens so that it starts with auto-reset on. That
    // switch is what lets an accepted report empty the list, and the single entry makes the
    // emptying visible.
    SETTINGS_OBS_LIST_ADES settings{};
    settings.auto_reset = 1;
    EXPECT_TRUE(WriteObsListSettings(settings));
    core().ShowCatalogWindow("WndObsListADES", true);
    CObsListADESDlg* list = core().GetDlgObsListADES();
    if (list) list->AddEntry(OBSERVATION_ENTRY{}, false);
    return list;
  }
  // The user's own names in the report parameters, as the controller holds them.
  void UseOwnReportParameters() {
    // A failed ASSERT_TRUE returns from this helper only and the test body goes on. The macro also
    // requires the function to return void.
    ASSERT_TRUE(testsupport::StoreOwnReportParameters());
    core().ReloadReportParameters();
  }
  // How many report-parameters questions naming the placeholder people were asked from alert `from` on.
  size_t PlaceholderQuestions(size_t from) const {
    // Callers pass the alert count taken before a click, so earlier questions are left out. If
    // nothing was added since, the loop does not run and the result is 0.
    size_t count = 0;
    const auto alerts = boxes_.Alerts();
    for (size_t i = from; i < alerts.size(); ++i) {
      const MessageBoxRequest& r = alerts[i].request;
      if (r.caption == "Report Parameters" && r.style == MessageBoxStyle::kYesNo &&
          r.text.find("A. N. Observer") != std::string::npos) {
        ++count;
      }
    }
    return count;
  }
  bool WaitIdle(WndSendReport* wnd) {
    // Waits for both signs of the end: the dialog no longer busy and the button usable again.
    // Returns false when the limit of 20 runs out, so callers assert on it.
    return PumpUntil([wnd] { return !wnd->getDlgSendReport()->IsBusy() && wnd->btnSend()->isEnabled(); }, 20);
  }
  std::vector<fs::path> Archived() const {
    std::vector<fs::path> out;
    const fs::path root = appData_.dir() / "reports_archived";
    // Before the first accepted report the folder need not exist, and the directory iterator would
    // throw on a missing path. An empty result therefore means nothing was archived.
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
      if (e.is_regular_file()) out.push_back(e.path());
    }
    return out;
  }

  // The order of these members matters: they are constructed from top to bottom, and host_ reads
  // server_.Host(). Destruction runs the other way, so host_ goes before the server it names.
  testsupport::HttpsTestServer server_;
  testsupport::ScopedEnv host_;
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox boxes_;
  testsupport::TempDir dir_;
  // Written with LF line ends. What is sent and archived is compared with the CRLF form, what a
  // window shows with the LF form.
  const std::string report_ =
      "# version=2017\n"
      "permID |provID     |trkSub  |mode|stn |obsTime                |ra         |dec        |\n"
      "       |2024 EA1   |        | CCD|J95 |2024-03-05T14:09:59.00Z|153.14400  |+12.58242  |\n";
};

// The submission's worker done but its end not yet handled: the submission still runs, so a second
// Send cannot submit the same observations again before the list is reset.
TEST_F(SendReportWindowTest, ASubmissionRunsUntilItsListIsReset) {
  UseOwnReportParameters();
  CObsListADESDlg* list = OpenListWithOneEntry();
  ASSERT_NE(list, nullptr);
  WndSendReport* wnd = OpenFromAdesWindow(report_);
  ASSERT_NE(wnd, nullptr);
  wnd->txtAckEmail()->setText("me@example.org");
  {
    // Holds back messages posted to the main thread. This stretches the short gap between the
    // worker finishing and the main thread handling its end, so the state in between can be
    // checked reliably.
    testsupport::HeldMainPosts held(backend_.get());
    wnd->btnSend()->click();
    ASSERT_TRUE(held.RunUntil([&] { return wnd->txtLog()->toPlainText().contains("Report archived as"); }, 30))
        << wnd->txtLog()->toPlainText().toStdString();
    // The log line shows that the report was accepted and archived; the waiting post is the end
    // message, still unhandled. In this state the submission must count as busy and the list must
    // still have its entry.
    ASSERT_TRUE(held.WaitForPost(30)) << "the end message";
    EXPECT_TRUE(wnd->getDlgSendReport()->IsBusy());
    EXPECT_EQ(list->GetEntries().size(), 1u);
    // Calls the handler directly, so the refusal is shown to come from the dialog's own busy check
    // and not just from the state of the button.
    wnd->getDlgSendReport()->OnSend();
    EXPECT_EQ(server_.Requests().size(), 1u) << "no second submission";
    // Now the held end message is handled. Once the dialog is no longer busy, the button must
    // already be enabled and the list already empty, leaving no moment in which the old
    // observations could be sent again.
    ASSERT_TRUE(held.RunUntil([&] { return !wnd->getDlgSendReport()->IsBusy(); }, 30));
    EXPECT_TRUE(wnd->btnSend()->isEnabled());
    EXPECT_TRUE(list->GetEntries().empty()) << "the accepted report empties the list";
  }
  Flush();
  // The refused second call leaves this line in the log. The search gives -1 when the text is
  // absent.
  EXPECT_NE(wnd->txtLog()->toPlainText().indexOf("Submission in progress -- please wait."), -1);
}

TEST_F(SendReportWindowTest, AdesReportIsSentArchivedAndBrowsed) {
  UseOwnReportParameters();
  CObsListADESDlg* list = OpenListWithOneEntry();
  ASSERT_NE(list, nullptr);
  WndSendReport* wnd = OpenFromAdesWindow(report_);
  ASSERT_NE(wnd, nullptr) << "the submission window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_send_report");
  EXPECT_EQ(wnd->getDlgSendReport()->GetReportFormat(), REPORT_FORMAT_ADES);
  ASSERT_EQ(wnd->comboTargetType()->count(), 10);
  EXPECT_EQ(wnd->comboTargetType()->itemText(4), "New NEO (not on NEOCP)");
  EXPECT_EQ(wnd->comboMode()->itemText(1), "Test");
  EXPECT_NE(wnd->txtLog()->toPlainText().indexOf("Report format: [ADES]"), -1);

  wnd->txtAckEmail()->setText("me@example.org");
  wnd->comboTargetType()->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the user, so
  // the test emits it. Index 2 then fills in PCCP as the message and later sends "neocp" as the
  // third part.
  emit wnd->comboTargetType()->activated(2);
  EXPECT_EQ(wnd->txtAckMessage()->text(), "PCCP");
  wnd->btnSend()->click();
  ASSERT_TRUE(WaitIdle(wnd));
  Flush();

  ASSERT_EQ(server_.Requests().size(), 1u);
  const HttpRequest req = server_.Requests().back();
  EXPECT_EQ(req.target, "/submit_psv");
  // The header map is read with at(), which throws if the content type is missing. The parts are
  // checked by position, so their order belongs to the expectation: message, address, target type,
  // report.
  const auto parts = testsupport::ParseMultipart(req.headers.at("content-type"), req.body);
  ASSERT_TRUE(parts.has_value());
  ASSERT_EQ(parts->size(), 4u);
  EXPECT_EQ((*parts)[0].data, "PCCP");
  EXPECT_EQ((*parts)[1].data, "me@example.org");
  EXPECT_EQ((*parts)[2].data, "neocp");
  EXPECT_EQ((*parts)[3].name, "source");
  EXPECT_EQ((*parts)[3].data, WithCrLfLineEnds(report_)) << "sent with the writers' line ends";
  const auto archived = Archived();
  ASSERT_EQ(archived.size(), 1u);
  // The archived copy is the text that was sent plus one more CRLF.
  EXPECT_EQ(testsupport::ReadBinaryFile(archived[0]), WithCrLfLineEnds(report_) + "\r\n");
  const QString log = wnd->txtLog()->toPlainText();
  EXPECT_NE(log.indexOf("Submitting report..."), -1);
  EXPECT_NE(log.indexOf("Submission ID is"), -1);
  EXPECT_TRUE(core().GetDlgObsListADES()->GetEntries().empty()) << "the accepted report empties the list";
  testsupport::TempDir png;
  EXPECT_GT(GrabWindowToPng(*wnd, (png / "send_report.png").string()).width(), 100);

  // A second send of the same lines asks first; "No" sends nothing.
  boxes_.QueueAnswers({1});
  wnd->btnSend()->click();
  // There is no wait here: the question is asked and answered during the click, and the request
  // count stays at the 1 from the first send.
  ASSERT_FALSE(boxes_.Alerts().empty());
  EXPECT_EQ(boxes_.Alerts().back().request.text, "Possible duplicate submission.  Continue?");
  EXPECT_EQ(server_.Requests().size(), 1u);

  // The browser, from the Tools menu.
  QMenuBar bar;
  QAction* cluster = BuildMainMenu(&bar, norvex());
  norvex().setMainMenu(&bar, cluster);
  QAction* item = FindMenuItem(bar, "Tools", "View MPC Reports");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  auto* browser = dynamic_cast<WndReportsSubmitted*>(norvex().getWindow("WndReportsSubmitted"));
  ASSERT_NE(browser, nullptr) << "the browser, not a placeholder";
  EXPECT_EQ(browser->window()->frameAutosaveName(), "autosave_wnd_reports_submitted");
  // This text stands in the contents pane until a row is selected.
  EXPECT_EQ(browser->txtContents()->toPlainText(), "<No report selected>\n");
  ASSERT_EQ(browser->tblReports()->rowCount(), 1);
  EXPECT_EQ(browser->tblReports()->item(0, 0)->text(), "1");
  browser->tblReports()->selectRow(0);
  // The archived file shows up with LF line ends, and the extra line break added when archiving
  // becomes the one "\n" at the end.
  EXPECT_EQ(browser->txtContents()->toPlainText().toStdString(), report_ + "\n");
  EXPECT_GT(GrabWindowToPng(*browser, (png / "reports_submitted.png").string()).width(), 100);
}

TEST_F(SendReportWindowTest, RefusedReplyArchivesNothingAndFieldsWithLineBreaksAreRefused) {
  UseOwnReportParameters();
  ASSERT_NE(OpenListWithOneEntry(), nullptr);
  WndSendReport* wnd = OpenFromAdesWindow(report_);
  ASSERT_NE(wnd, nullptr);
  // Overrides the host from the environment for this window. The same server still answers, but
  // the "/refuse/" in the target selects the error reply.
  wnd->getDlgSendReport()->SetHost(server_.Host() + "/refuse");
  wnd->txtAckEmail()->setText("me@example.org");
  // A field with a line break inside is refused with an "Error" box before any request is made, so
  // the server has seen nothing at this point.
  wnd->txtAckMessage()->setText(QString("NEOCP\r\nX-Injected: 1"));
  wnd->btnSend()->click();
  ASSERT_FALSE(boxes_.Alerts().empty());
  EXPECT_EQ(boxes_.Alerts().back().request.caption, "Error");
  EXPECT_TRUE(server_.Requests().empty());

  // The same window sends once the message is corrected, so a refused field does not leave it
  // stuck.
  wnd->txtAckMessage()->setText("NEOCP");
  wnd->btnSend()->click();
  ASSERT_TRUE(WaitIdle(wnd));
  EXPECT_EQ(server_.Requests().size(), 1u);
  // The request did arrive and was answered with status 200, but the body is an error. Nothing is
  // archived, and the entry stays in the list although auto-reset is on.
  EXPECT_TRUE(Archived().empty());
  EXPECT_NE(wnd->txtLog()->toPlainText().indexOf("Error: no valid observations"), -1);
  EXPECT_EQ(core().GetDlgObsListADES()->GetEntries().size(), 1u) << "a refused report keeps the list";
}

TEST_F(SendReportWindowTest, Mpc1992TestModeSendsTheRewrittenHeaderAlone) {
  UseOwnReportParameters();
  ASSERT_NE(OpenListWithOneEntry(), nullptr);
  const std::string line = "     K24E01A  C2024 03 05.59027 10 12 34.56 +12 34 56.7          18.4 G      J95";
  // The header has an outdated ACK line and no AC2 line, so sending must both replace one line and
  // insert another.
  testsupport::WriteBinaryFile(dir_ / "mpc.txt", "COD J95\r\nNUM 1\r\nACK old\r\n" + line + "\r\n");
  ASSERT_TRUE(core().OpenReportWindowWithFile(REPORT_FORMAT_MPC1992, (dir_ / "mpc.txt").string()));
  auto* report = dynamic_cast<WndReport*>(norvex().getWindow("WndReport"));
  ASSERT_NE(report, nullptr);
  report->btnSendToMPC()->click();
  auto* wnd = dynamic_cast<WndSendReport*>(norvex().getWindow("WndSendReport"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->comboTargetType()->itemText(3), "NEW NEO (NEO CANDIDATE)");
  wnd->comboMode()->setCurrentIndex(1);
  // Emitted by hand because setting the index from code does not count as a user's choice. Index 1
  // is "Test", which leads to the "/submit_obs_test" target below.
  emit wnd->comboMode()->activated(1);
  wnd->txtAckEmail()->setText("me@example.org");
  wnd->txtAckMessage()->setText("NEOCP");
  wnd->btnSend()->click();
  ASSERT_TRUE(WaitIdle(wnd));
  Flush();

  ASSERT_EQ(server_.Requests().size(), 1u);
  const HttpRequest req = server_.Requests().back();
  EXPECT_EQ(req.target, "/submit_obs_test");
  const auto parts = testsupport::ParseMultipart(req.headers.at("content-type"), req.body);
  ASSERT_TRUE(parts.has_value());
  // An ADES submission has four parts, this format just one: the address and the message travel in
  // the AC2 and ACK header lines of the report itself.
  ASSERT_EQ(parts->size(), 1u);
  EXPECT_EQ((*parts)[0].name, "source");
  EXPECT_EQ((*parts)[0].data, "COD J95\r\nNUM 1\r\nAC2 me@example.org\r\nACK NEOCP\r\n" + line + "\r\n");
  EXPECT_EQ(report->getDlgReport()->GetReportText(), "COD J95\nNUM 1\nAC2 me@example.org\nACK NEOCP\n" + line + "\n")
      << "the window shows the header that was sent";
  EXPECT_NE(wnd->txtLog()->toPlainText().indexOf("Content to send:"), -1);
  // The server accepted this one, so it is the test mode, not the reply, that keeps the archive
  // empty and the list filled.
  EXPECT_TRUE(Archived().empty());
  EXPECT_EQ(core().GetDlgObsListADES()->GetEntries().size(), 1u) << "a test submission keeps the list";
  SETTINGS_SEND_REPORT stored;
  // The struct starts without values, so the read must succeed before its fields are looked at.
  // The stored mode is the index of the combo box.
  ASSERT_TRUE(ReadSendReportSettings(stored));
  EXPECT_EQ(stored.mode, 1);
  EXPECT_STREQ(stored.ack_message, "NEOCP");
}

// Send while the report parameters hold the placeholder people asks first: Yes opens Settings >
// Report Parameters and sends nothing, No sends. Once the user's own names are stored, a report
// made before them that still names the placeholders goes only when the user says so.
TEST_F(SendReportWindowTest, SendWithPlaceholderPeopleAsksAboutTheReportParametersFirst) {
  ASSERT_NE(OpenListWithOneEntry(), nullptr);
  // Names a placeholder person in its own text. That matters in the second step, where the report
  // parameters are already in order and the report alone gives reason to ask.
  const std::string placeholderReport =
      "# version=2017\n"
      "# observers\n"
      "! name A. N. Observer\n"
      "permID |provID     |trkSub  |mode|stn |obsTime                |ra         |dec        |\n"
      "       |2024 EA1   |        | CCD|J95 |2024-03-05T14:09:59.00Z|153.14400  |+12.58242  |\n";
  WndSendReport* wnd = OpenFromAdesWindow(placeholderReport);
  ASSERT_NE(wnd, nullptr);
  wnd->txtAckEmail()->setText("me@example.org");

  // Taken anew before a click so that PlaceholderQuestions counts only what that click raised.
  size_t before = boxes_.Count();
  boxes_.QueueAnswers({0});  // Yes
  wnd->btnSend()->click();
  Flush();
  EXPECT_EQ(PlaceholderQuestions(before), 1u);
  EXPECT_NE(norvex().getWindow("WndReportParameters"), nullptr) << "Yes opens the report parameters";
  EXPECT_TRUE(server_.Requests().empty()) << "and sends nothing";

  // The user's own names now, but the report was made before them: "No" keeps it back.
  UseOwnReportParameters();
  before = boxes_.Count();
  // The answers mean the opposite of the first question's: there No sends the report and Yes holds
  // it back, here No holds it back and Yes sends it.
  boxes_.QueueAnswers({1});
  wnd->btnSend()->click();
  Flush();
  ASSERT_EQ(PlaceholderQuestions(before), 1u);
  // Both questions share caption, buttons and name, so this phrase is what shows that the one
  // about an older report was asked.
  EXPECT_NE(boxes_.Alerts().back().request.text.find("Generate it again"), std::string::npos)
      << boxes_.Alerts().back().request.text;
  EXPECT_TRUE(server_.Requests().empty());

  // "Yes" sends it as it stands.
  boxes_.QueueAnswers({0});
  wnd->btnSend()->click();
  ASSERT_TRUE(WaitIdle(wnd));
  EXPECT_EQ(server_.Requests().size(), 1u);
}

// With the placeholder people and "No" to the question, the report goes out as it stands.
TEST_F(SendReportWindowTest, NoToTheReportParametersQuestionSends) {
  ASSERT_NE(OpenListWithOneEntry(), nullptr);
  // This report names nobody, so the question can only come from the placeholder people in the
  // report parameters.
  WndSendReport* wnd = OpenFromAdesWindow(report_);
  ASSERT_NE(wnd, nullptr);
  wnd->txtAckEmail()->setText("me@example.org");
  const size_t before = boxes_.Count();
  boxes_.QueueAnswers({1});
  wnd->btnSend()->click();
  ASSERT_TRUE(WaitIdle(wnd));
  EXPECT_EQ(PlaceholderQuestions(before), 1u);
  EXPECT_EQ(server_.Requests().size(), 1u);
  // No goes straight on to sending: one question, one request, and the report parameters window is
  // never opened.
  EXPECT_EQ(norvex().getWindow("WndReportParameters"), nullptr);
}

}  // namespace
}  // namespace windowtest
