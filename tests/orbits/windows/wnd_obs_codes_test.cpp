// The observatory-code settings window offscreen: opened from Settings > "Observatory Codes", the
// real code-list page downloaded from a loopback server and counted, a failed download keeping the
// old list, the address stored only by OK, and a PNG grab.
#include "orbits/windows/wnd_obs_codes.h"

#include <QLineEdit>
#include <QPushButton>

#include "orbit_settings_window_fixture.h"
#include "orbits/obs_codes.h"
#include "orbits/settings_obs_codes.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Wraps the download step shared by both tests, so each can state just the address and the alert
// it expects.
class ObsCodesWindowTest : public OrbitSettingsWindowTest {
 protected:
  // Clicks "Download Now" and waits for the alert that ends the download.
  MessageBoxRequest Download(WndObsCodes* wnd, testsupport::RecordingMessageBox& alerts) {
    // The count is taken before the click because earlier steps may have left alerts behind. In
    // the second test two are already recorded, so the wait ends at the third.
    const size_t before = alerts.Count();
    wnd->btnDownload()->click();
    // These three checks run before any events are processed, so they hold only if the download
    // continues after the click handler returns.
    EXPECT_FALSE(wnd->btnDownload()->isEnabled()) << "disabled while the page comes";
    EXPECT_FALSE(wnd->txtObsCodes()->isEnabled());
    EXPECT_FALSE(wnd->btnDefaults()->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return alerts.Count() > before; }));
    EXPECT_TRUE(wnd->btnDownload()->isEnabled());
    // The wait above is an EXPECT, so a timeout still reaches this line. The guard then returns an
    // empty request instead of calling back() on a list that may be empty.
    return alerts.Count() > before ? alerts.Alerts().back().request : MessageBoxRequest{};
  }
};

TEST_F(ObsCodesWindowTest, RealPageIsDownloadedAndCounted) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string page =
      testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "obscodes" / "ObsCodes.html");
  // Just this one path yields the page. The 404 for other targets is what the failed download
  // further down relies on.
  testsupport::LoopbackHttpServer server([&](const testsupport::HttpRequest& request) {
    if (request.target == "/iau/lists/ObsCodes.html") return testsupport::TextReply(200, page);
    return testsupport::TextReply(404, "not here");
  });
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndObsCodes>(bar, "Observatory Codes", "WndObsCodes");
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_settings_obs_codes");
  // A newly built object supplies the default address, so the test doesn't repeat the address
  // itself.
  const std::string defaultAddress = CObsCodes().Settings().url;
  EXPECT_EQ(wnd->txtObsCodes()->text().toStdString(), defaultAddress);

  const std::string address = server.BaseUrl() + "/iau/lists/ObsCodes.html";
  wnd->txtObsCodes()->setText(QString::fromStdString(address));
  const MessageBoxRequest done = Download(wnd, alerts);
  EXPECT_EQ(done.caption, "Info");
  EXPECT_EQ(done.text, "2662 observatories found");
  // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing the whole page, as
  // EXPECT_EQ would.
  EXPECT_TRUE(testsupport::ReadBinaryFile(GetObsCodesFilePath()) == page) << "saved byte for byte";

  // A failed download keeps the list.
  wnd->txtObsCodes()->setText(QString::fromStdString(server.BaseUrl() + "/missing.html"));
  const MessageBoxRequest failed = Download(wnd, alerts);
  EXPECT_EQ(failed.caption, "Error");
  EXPECT_EQ(failed.text,
            "Unable to download file.\r\nThe server answered with HTTP status 404.\r\nThe list downloaded before "
            "stays in use.");
  // The file must still equal the first page, so the body of the 404 reply may not overwrite it.
  EXPECT_TRUE(testsupport::ReadBinaryFile(GetObsCodesFilePath()) == page);

  CObsCodes stored;
  EXPECT_FALSE(stored.ReadSettings()) << "the address is stored only by OK";

  testsupport::TempDir dir;
  // The grab has to come before OK, which closes the window.
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "obs_codes.png").string());
  EXPECT_GT(grabbed.width(), 100);
  EXPECT_GT(grabbed.height(), 50);

  // The field still holds the missing.html address, so the working one is put back before OK
  // stores it.
  wnd->txtObsCodes()->setText(QString::fromStdString(address));
  wnd->btnOK()->click();
  Flush();
  ASSERT_TRUE(stored.ReadSettings());
  EXPECT_EQ(std::string(stored.Settings().url), address);
  EXPECT_EQ(norvex().getWindow("WndObsCodes"), nullptr) << "OK closes the window";
}

TEST_F(ObsCodesWindowTest, EmptyAddressAndPagesWithoutCodesAreReported) {
  testsupport::LoopbackHttpServer server(
      [](const testsupport::HttpRequest&) { return testsupport::TextReply(200, "<html>moved</html>\n"); });
  testsupport::RecordingMessageBox alerts;
  QMenuBar bar;
  auto* wnd = OpenFromSettingsMenu<WndObsCodes>(bar, "Observatory Codes", "WndObsCodes");
  ASSERT_NE(wnd, nullptr);

  wnd->txtObsCodes()->setText("");
  // Clicked directly rather than through Download(), because an empty address is refused without
  // the controls being disabled for a transfer. This click and the OK click give one alert each,
  // hence two.
  wnd->btnDownload()->click();
  wnd->btnOK()->click();
  Flush();
  ASSERT_EQ(alerts.Count(), 2u);
  for (const auto& alert : alerts.Alerts()) {
    EXPECT_EQ(alert.request.caption, "Error");
    EXPECT_EQ(alert.request.text, "Please specify a URL to the ObsCodes.html file");
  }
  ASSERT_NE(norvex().getWindow("WndObsCodes"), nullptr) << "the window stays open";

  wnd->btnDefaults()->click();
  EXPECT_EQ(wnd->txtObsCodes()->text().toStdString(), std::string(CObsCodes().Settings().url));

  wnd->txtObsCodes()->setText(QString::fromStdString(server.BaseUrl() + "/iau/lists/ObsCodes.html"));
  const MessageBoxRequest done = Download(wnd, alerts);
  EXPECT_EQ(done.caption, "Error");
  EXPECT_EQ(done.text, "No observatories found in file.");
  // The page is written before its count matters: zero observatories is an error, yet the file is
  // replaced.
  EXPECT_EQ(testsupport::ReadBinaryFile(GetObsCodesFilePath()), "<html>moved</html>\n") << "saved anyway";

  // Cancel discards the address only; the list file written by the download above is not part of
  // what it undoes.
  wnd->btnCancel()->click();
  Flush();
  CObsCodes stored;
  EXPECT_FALSE(stored.ReadSettings());
  EXPECT_EQ(norvex().getWindow("WndObsCodes"), nullptr);
}

}  // namespace
}  // namespace windowtest
