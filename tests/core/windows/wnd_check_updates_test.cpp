// The update-check window offscreen over the real main object: Help > "Check for Updates" downloads
// the latest-version file from a loopback HTTPS server and writes the verdict into its log view;
// without a download host it says that no update source is set and asks no server.
#include "core/windows/wnd_check_updates.h"

#include <QMenuBar>
#include <string>
#include <vector>

#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/service_hosts.h"
#include "support/https_test_server.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

class WndCheckUpdatesTest : public NorvexTest {
 protected:
  WndCheckUpdates* OpenFromHelpMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    QAction* item = FindMenuItem(bar, "Help", "Check for Updates");
    if (!item) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndCheckUpdates*>(norvex().getWindow("WndCheckUpdates"));
  }
};

TEST_F(WndCheckUpdatesTest, HelpMenuChecksTheLoopbackHostAndShowsTheVerdict) {
  testsupport::HttpsTestServer server([](const HttpRequest& r) {
    if (r.target != "/version/latest_version_macintosh.txt") return HttpReply{404, "", "text/plain", {}};
    return HttpReply{200, "13.9.0\r\n13900\r\n", "text/plain", {}};
  });
  testsupport::ScopedEnv host("NORVEX_DOWNLOAD_HOST", server.Host());
  QMenuBar bar;
  WndCheckUpdates* wnd = OpenFromHelpMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_check_updates");
  // The site as a clickable link: its address as target and caption, centred, blue, underlined.
  const QString site = QString::fromUtf8(kProductWebSite);
  EXPECT_EQ(wnd->txtLink()->text(), HyperlinkFromString(site, site));
  EXPECT_TRUE(wnd->txtLink()->openExternalLinks());
  EXPECT_TRUE(wnd->txtLink()->textInteractionFlags() & Qt::LinksAccessibleByMouse);
  ASSERT_TRUE(PumpUntil([&] { return wnd->txtOutput()->text().find("Please visit") != std::string::npos; }, 60))
      << wnd->txtOutput()->text();
  const std::string text = wnd->txtOutput()->text();
  size_t at = 0;
  for (const std::string& line : std::vector<std::string>{"Current version=[13.8.9]", " Latest version=[13.9.0]", "A newer version is available.",
                                  std::string("Please visit ") + kProductWebSite + " for more details."}) {
    const size_t found = text.find("]: " + line, at);
    ASSERT_NE(found, std::string::npos) << line << "\n" << text;
    at = found;
  }
  EXPECT_EQ(server.Requests().size(), 1u);
  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "check_updates.png").string());
  EXPECT_GT(grabbed.width(), 100);
}

TEST_F(WndCheckUpdatesTest, WithoutADownloadHostTheWindowSaysSoAndDownloadsNothing) {
  testsupport::ScopedEnv host("NORVEX_DOWNLOAD_HOST", "");
  QMenuBar bar;
  WndCheckUpdates* wnd = OpenFromHelpMenu(bar);
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->getDlgCheckUpdates()->IsBusy()) << "no check runs";
  Flush();
  const std::string text = wnd->txtOutput()->text();
  EXPECT_NE(text.find(std::string("]: ") + kNoUpdateSourceText), std::string::npos) << text;
  EXPECT_EQ(text.find("version"), std::string::npos) << text;
}

}  // namespace
}  // namespace windowtest
