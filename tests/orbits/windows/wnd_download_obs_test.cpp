// The download, download-status and object-name windows offscreen: a download from Tools >
// "Download Observations" against a loopback HTTPS stand-in opening the existing-observations
// window with the result (and "Download failed" when it fails), the status window opened by the
// controller's message with its counts and abort button, and the object-name prompt run by its
// caller refusing a slash; each grabbed to PNG.
#include "orbits/windows/wnd_download_obs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTimer>
#include <functional>

#include "controller/app_core.h"
#include "core/windows/my_window.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "orbit_settings_window_fixture.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_exchange.h"
#include "orbits/status_download_obs_dlg.h"
#include "orbits/windows/wnd_object_name.h"
#include "orbits/windows/wnd_status_download_obs.h"
#include "reports/windows/wnd_existing_observations.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Drives the three windows through their own widgets and compares what they show with what the
// controller holds. The download test needs a server and two environment variables in place before
// its window opens. The status test sends the messages itself, so no download is involved. The
// prompt test has to schedule its clicks beforehand, because the call that shows the prompt
// returns only when it is closed. Posted messages take effect only after Flush() or WaitFor().
constexpr const char* kObservation =
    "00433         C2016 03 12.09307 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n";

using DownloadWindowsTest = OrbitSettingsWindowTest;

TEST_F(DownloadWindowsTest, DownloadOpensTheResultAndAFailureIsReported) {
  // Declared before the server because the handler refers to it, and filled in afterwards because
  // the address is known only once the server exists. No request can come before that, as no
  // window is open yet.
  std::string host;
  testsupport::HttpsTestServer server([&](const testsupport::HttpRequest& request) {
    if (request.target == "/mpc/recipe_download_obs_regular2.txt") {
      return testsupport::TextReply(200, "<SLASH=_><SPACE=%20> https://" + host + "/db/obs?o=XXX\n");
    }
    // Only "433 Eros" is known, with its blank sent as %20. Any other name gets the 404 that the
    // second half of the test relies on.
    if (request.target == "/db/obs?o=433%20Eros") return testsupport::TextReply(200, kObservation);
    return testsupport::TextReply(404, "not here");
  });
  host = server.Host();
  // Must be set before the window opens, since the window builds the address in its text from the
  // host.
  testsupport::ScopedEnv dataService(kFindOrbHostVariable, host);
  testsupport::ScopedEnv mpcWeb(kMpcWebHostVariable, host);
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  auto* wnd = OpenFromToolsMenu<WndDownloadObs>(bar, "Download Observations", "WndDownloadObs");
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_download_obs");
  EXPECT_TRUE(wnd->txtConfirmedObjects()->text().contains("https://" + QString::fromStdString(host) +
                                                          "/iau/NEO/ToConfirm_PrevDes.html"));
  EXPECT_EQ(wnd->btnOK()->text(), "OK");

  wnd->comboName()->setEditText("433 Eros");
  wnd->radioFromObsDatabase()->click();
  wnd->btnOK()->click();
  // No events are delivered between the click and these two checks, so the button has to change
  // within the click itself. Being disabled, it cannot start a second download.
  EXPECT_EQ(wnd->btnOK()->text(), "Downloading...");
  EXPECT_FALSE(wnd->btnOK()->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return norvex().getWindow("WndExistingObservations") != nullptr; }));
  auto* existing = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
  ASSERT_NE(existing, nullptr);
  EXPECT_EQ(existing->getBuffer(), kObservation);
  // The result window may appear before the button is back, so this is awaited separately.
  EXPECT_TRUE(WaitFor([&] { return wnd->btnOK()->text() == "OK"; })) << "back once the download has ended";
  EXPECT_EQ(wnd->comboName()->itemText(0), "433 Eros");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "download_obs.png").string()).width(), 100);

  // The source chosen above still applies; only the name changes. Its request ends in the 404.
  wnd->comboName()->setEditText("no such object");
  wnd->btnOK()->click();
  ASSERT_TRUE(WaitFor([&] { return alerts.Count() > 0; }));
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Download failed");
  EXPECT_EQ(existing->getBuffer(), kObservation) << "the shown result stays";
  // The failed name is remembered too and goes to the top of the list, which moves "433 Eros" from
  // index 0 to 1.
  EXPECT_EQ(wnd->comboName()->count(), 2);
  EXPECT_EQ(wnd->comboName()->itemText(1), "433 Eros");
  // Lets the background work end before the server and the host string it depends on are
  // destroyed.
  core().GetExistingObservations()->WaitIdle();
}

TEST_F(DownloadWindowsTest, StatusWindowShowsCountsAndTakesTheAbort) {
  // Sent to the core, 0 opens the status window and 1 hides it. Sent to the dialog, the same
  // message carries contents: 0 the progress value, 1 the text, 2 the current object and 3 the
  // total.
  core().PostMessage(MSG_DOWNLOAD_STATUS, 0, 0);
  Flush();
  auto* wnd = dynamic_cast<WndStatusDownloadObs*>(norvex().getWindow("WndStatusDownloadObs"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  CStatusDownloadObsDlg* dlg = core().GetDlgStatusDownloadObs();
  ASSERT_EQ(dlg, wnd->getDlgStatusDownloadObs());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_status_download_obs");
  dlg->HandleMessage(MSG_DOWNLOAD_STATUS, 1, MessagePayload::Text("Downloading from NEOCP...").Release());
  // Without a total there is no counter behind the text.
  EXPECT_EQ(wnd->txtStatus()->text(), "Downloading from NEOCP...") << "the text alone";
  dlg->HandleMessage(MSG_DOWNLOAD_STATUS, 3, 12);
  dlg->HandleMessage(MSG_DOWNLOAD_STATUS, 2, 5);
  // After total 12 and current 5 the label ends in "[5/12]". The bar takes its value from this
  // message: 5 * 100 / 12, cut to a whole number, is 41.
  dlg->HandleMessage(MSG_DOWNLOAD_STATUS, 0, 41);
  EXPECT_EQ(wnd->txtStatus()->text(), "Downloading from NEOCP... [5/12]");
  EXPECT_EQ(wnd->progressStatus()->value(), 41);
  EXPECT_FALSE(dlg->IsAborted());
  wnd->btnAbort()->click();
  // The click only sets a flag, which the running job has to ask for.
  EXPECT_TRUE(dlg->IsAborted());
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "status_download_obs.png").string()).width(), 100);

  // Opening again while open starts a new window: empty text, clear flag.
  core().PostMessage(MSG_DOWNLOAD_STATUS, 0, 0);
  Flush();
  // The pointers wnd and dlg belong to the earlier window and must not be used from here on, so
  // the dialog is fetched from the core each time.
  ASSERT_NE(core().GetDlgStatusDownloadObs(), nullptr);
  EXPECT_FALSE(core().GetDlgStatusDownloadObs()->IsAborted());
  EXPECT_EQ(core().GetDlgStatusDownloadObs()->StatusText(), "");

  core().PostMessage(MSG_DOWNLOAD_STATUS, 1, 0);
  Flush();
  EXPECT_EQ(core().GetDlgStatusDownloadObs(), nullptr) << "hidden: gone";
  core().PostMessage(MSG_DOWNLOAD_STATUS, 0, 0);
  Flush();
  ASSERT_NE(core().GetDlgStatusDownloadObs(), nullptr);
  EXPECT_FALSE(core().GetDlgStatusDownloadObs()->IsAborted()) << "a new window starts clear";
}

// Once the object-name prompt shows (modal), `act` gets it.
void WhenPromptShows(std::function<void(WndObjectName*)> act, int attemptsLeft = 3000) {
  // A modal prompt blocks its caller but still runs an event loop, so a timer set beforehand can
  // reach it. Each try comes 10 ms after the last, and 3000 further tries give about 30 seconds.
  // After that act is never called.
  QTimer::singleShot(10, [act, attemptsLeft] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* window = dynamic_cast<MyWindow*>(w);
      auto* prompt = window && w->isVisible() ? dynamic_cast<WndObjectName*>(window->controller()) : nullptr;
      if (prompt) {
        act(prompt);
        // Leaves without setting a new timer, so act runs once per call.
        return;
      }
    }
    if (attemptsLeft > 0) WhenPromptShows(act, attemptsLeft - 1);
  });
}

TEST_F(DownloadWindowsTest, ObjectNamePromptRefusesSlashesAndAcceptsBlanks) {
  testsupport::RecordingMessageBox alerts;
  testsupport::TempDir dir;
  bool grabbed = false;
  // Scheduled before the prompt is opened below. The captured locals are still alive when it runs,
  // because the prompt opens and closes within this test.
  WhenPromptShows([&](WndObjectName* prompt) {
    EXPECT_EQ(prompt->txtObjectName()->text(), "K16S99K") << "the proposed name";
    prompt->txtObjectName()->setText("2016/SK99");
    // A refused name leaves the prompt open, so the same pointer serves for the next attempt.
    prompt->btnOK()->click();
    prompt->txtObjectName()->setText("");
    prompt->btnOK()->click();
    // Grabbed before the last click, which is accepted and closes the prompt.
    grabbed = prompt->window()->grab().save(QString::fromStdString((dir / "object_name.png").string()), "PNG");
    prompt->txtObjectName()->setText("2016 SK99");
    prompt->btnOK()->click();
  });
  std::string name = "K16S99K";
  // The string goes in as the proposal and comes back as the accepted name.
  ASSERT_TRUE(core().RunObjectNamePrompt(&name));
  EXPECT_EQ(name, "2016 SK99");
  EXPECT_TRUE(grabbed);
  // One alert for the slash and one for the empty name. The blank inside "2016 SK99" raises none.
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Object filename must not contain slashes");
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Please specify an object name");

  WhenPromptShows([](WndObjectName* prompt) { prompt->btnCancel()->click(); });
  std::string cancelled = "x";
  // Cancelling is reported by the return value alone; the string is not checked afterwards.
  EXPECT_FALSE(core().RunObjectNamePrompt(&cancelled));
}

}  // namespace
}  // namespace windowtest
