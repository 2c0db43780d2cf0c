// The apply-transforms window offscreen over the real main object: opened from Tools > "Apply
// Transforms", observation files added through the file chooser, the coefficient source switched,
// and Apply running the engine against a loopback VSP chart server; grabbed to PNG.
#include "transforms/windows/wnd_apply_transforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "transforms/windows/wnd_transform_results.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

using testsupport::HttpReply;
using testsupport::HttpRequest;

// One star with B 12.95 and V 12.35, so its colour is 0.60; its auid is the CNAME of both
// observations below.
const std::string kChart =
    "<chart><list-item><auid>000-BBB-001</auid><ra>1</ra><dec>2</dec><label>120</label><bands>"
    "<list-item><band>B</band><mag>12.95</mag><error>0.02</error></list-item>"
    "<list-item><band>V</band><mag>12.35</mag><error>0.01</error></list-item></bands></list-item></chart>";

// The embedded coefficients, the column names and the B observation. The fields are separated by
// tabs, as the DELIM line declares.
const std::string kFirstFile =
    "#TYPE=EXTENDED\n#DELIM=tab\n#Tb_bv= -0.0500, +/- 0.0100\n#Tv_bv= 0.0300, +/- 0.0200\n"
    "#NAME\tDATE\tMAG\tMERR\tFILT\tTRANS\tMTYPE\tCNAME\tCMAG\tKNAME\tKMAG\tAMASS\tGROUP\tCHART\tNOTES\n"
    "SS CYG\t2460000.50000\t12.000\t0.010\tB\tNO\tSTD\t000-BBB-001\t-8.500\tna\tna\t1.2\t1\tX12345\tna\n";
// A bare V observation without header lines. It is readable only when appended after the first
// file, and it shares group 1 and chart X12345 with the B line.
const std::string kSecondFile =
    "SS CYG\t2460000.50100\t11.500\t0.012\tV\tNO\tSTD\t000-BBB-001\t-9.000\tna\tna\t0\t1\tX12345\tna\n";

class WndApplyTransformsTest : public NorvexTest {
 protected:
  // Goes through the real menu item instead of creating the window directly. Returns null when the
  // item is missing, when no window opened or when the window is of another class, so callers must
  // check it.
  WndApplyTransforms* OpenFromToolsMenu(QMenuBar& bar) {
    QAction* cluster = BuildMainMenu(&bar, norvex());
    norvex().setMainMenu(&bar, cluster);
    QAction* item = FindMenuItem(bar, "Tools", "Apply Transforms");
    if (!item) return nullptr;
    item->trigger();
    Flush();
    return dynamic_cast<WndApplyTransforms*>(norvex().getWindow("WndApplyTransforms"));
  }
};

TEST_F(WndApplyTransformsTest, AddTwiceSwitchSourceAndApplyAgainstTheChartServer) {
  testsupport::HttpsTestServer server([](const HttpRequest& r) {
    // Any other request gets a 404, so a wrong chart path cannot pass unnoticed.
    if (r.target != "/vsp/api/chart/X12345/?format=xml") return HttpReply{404, "", "text/plain", {}};
    return HttpReply{200, kChart, "application/xml", {}};
  });
  testsupport::ScopedEnv host("NORVEX_VSP_HOST", server.Host());
  testsupport::TempDir dir;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // window reads it.
  std::ofstream(dir / "first.txt", std::ios::binary) << kFirstFile;
  std::ofstream(dir / "second.txt", std::ios::binary) << kSecondFile;
  std::vector<std::string> chosen = {(dir / "first.txt").string(), (dir / "second.txt").string()};
  std::vector<std::string> titles;
  // Stands in for the file panel and hands out the paths in chosen one per call; an empty list
  // acts as a cancelled panel. The runner refers to locals of this test, so it is removed at the
  // end.
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    titles.push_back(panel.title);
    if (chosen.empty()) return std::nullopt;
    std::vector<std::string> one = {chosen.front()};
    chosen.erase(chosen.begin());
    return one;
  });
  testsupport::RecordingMessageBox alerts;

  QMenuBar bar;
  WndApplyTransforms* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_apply_transforms");
  ASSERT_EQ(wnd->comboMethod()->count(), 4);
  EXPECT_EQ(wnd->comboMethod()->itemText(3).toStdString(), "Automatic");
  EXPECT_TRUE(wnd->chkFile()->isChecked());
  EXPECT_TRUE(wnd->txtPath()->isEnabled());

  // The second file must be appended to the first, not replace it.
  wnd->performMenuAction("onMenuFileAddObservations");
  wnd->performMenuAction("onMenuFileAddObservations");
  EXPECT_EQ(titles, (std::vector<std::string>{"Text Files", "Text Files"}));
  EXPECT_EQ(wnd->GetObservationText(), kFirstFile + kSecondFile);

  // The path is kept while its field is disabled, and it is also the value expected in the saved
  // settings further down.
  wnd->txtPath()->setText("/somewhere/coefs.txt");
  wnd->chkEmbedded()->click();
  EXPECT_TRUE(wnd->chkEmbedded()->isChecked());
  EXPECT_FALSE(wnd->chkFile()->isChecked());
  EXPECT_FALSE(wnd->txtPath()->isEnabled());
  EXPECT_FALSE(wnd->btnBrowse()->isEnabled());
  wnd->chkFile()->click();
  EXPECT_TRUE(wnd->txtPath()->isEnabled());
  EXPECT_EQ(wnd->txtPath()->text().toStdString(), "/somewhere/coefs.txt");
  // Leaves the embedded source selected, so Apply takes the coefficients from the observation text
  // and not from the path, which names no file of this test.
  wnd->chkEmbedded()->click();

  wnd->performMenuAction("onMenuApplyTransformations");
  const std::string results = GetAppDataDir() + "/transform_results.txt";
  // Waits for the results file and for the engine to stop, while events are still handled.
  ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(results) && !wnd->getDlgApplyTransforms()->Engine().IsRunning(); }, 60));
  const std::string text = testsupport::ReadBinaryFile(results);
  // The coefficient lines are copied as they stand but end in CR LF, although the input used LF.
  EXPECT_NE(text.find("#Tb_bv= -0.0500, +/- 0.0100\r\n#Tv_bv= 0.0300, +/- 0.0200\r\n#NAME"), std::string::npos) << text;
  // B - V is 0.5 against the star's 0.6, a difference of -0.1. B gains -0.05 * -0.1 = 0.005 and V
  // changes by 0.03 * -0.1 = -0.003; further passes round to the same 12.005 and 11.497.
  EXPECT_NE(text.find("SS CYG\t2460000.500000\t12.005\t0.010\tB\tYES\t"), std::string::npos) << text;
  EXPECT_NE(text.find("SS CYG\t2460000.501000\t11.497\t0.012\tV\tYES\t"), std::string::npos) << text;
  // Both observations name the same chart, which is downloaded once.
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(norvex().getWindow("WndTransformResults"), nullptr);
  EXPECT_TRUE(alerts.Alerts().empty());

  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "apply_transforms.png").string());
  EXPECT_GT(grabbed.width(), 300);

  // Apply with an empty view: the error, and the path and options are saved all the same.
  wnd->SetObservationText("");
  wnd->performMenuAction("onMenuApplyTransformations");
  ASSERT_EQ(alerts.Alerts().size(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Please specify at least one observation.");
  // Begins with the defaults, so the path checked below has to come from the saved file.
  SETTINGS_APPLY_TRANSFORMS stored = DefaultApplyTransformsSettings();
  ASSERT_TRUE(LoadApplyTransformsSettings(stored));
  EXPECT_STREQ(stored.coefficientsPath, "/somewhere/coefs.txt");
  EXPECT_EQ(stored.coefficientsFromFile, 0);

  // The results window the run opened shows the file as written; its Save writes the same bytes
  // and asks whether to open the copy: "No" leaves it unopened, "Yes" opens it.
  auto* shown = dynamic_cast<WndTransformResults*>(norvex().getWindow("WndTransformResults"));
  ASSERT_NE(shown, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(shown->window()->frameAutosaveName(), "autosave_wnd_transform_results");
  EXPECT_EQ(shown->GetOutputText(), text);
  QTextBrowser opened;
  // Routes file URLs to the setSource slot of opened, so the test can see which file was asked for
  // and no outside program starts.
  QDesktopServices::setUrlHandler("file", &opened, "setSource");
  // Unsets the handler even when an ASSERT leaves the test early. Declared after opened, it is
  // destroyed first, so the handler does not outlast its receiver.
  struct HandlerReset {
    ~HandlerReset() { QDesktopServices::unsetUrlHandler("file"); }
  } handlerReset;
  const std::string copy = (dir / "copy.txt").string();
  MyMenuItem* save = shown->viewMenuBar()->getMenuItemWithSelector("onMenuFileSave");
  ASSERT_NE(save, nullptr);
  // Refills the list that the panel runner empties; the Save command asks for its target through
  // the same runner.
  chosen = {copy};
  alerts.QueueAnswers({1});
  ASSERT_TRUE(save->invokeIfEnabled());
  EXPECT_EQ(titles.back(), "Text files");
  EXPECT_EQ(testsupport::ReadBinaryFile(copy), text);
  EXPECT_EQ(alerts.LastAlert(), "Info: Save OK -- would you like to open the file?");
  // Handles pending events first, so an opening that was merely queued would be caught by the next
  // check.
  Flush();
  EXPECT_TRUE(opened.source().isEmpty());
  chosen = {copy};
  alerts.QueueAnswers({0});
  ASSERT_TRUE(save->invokeIfEnabled());
  ASSERT_TRUE(PumpUntil([&] { return !opened.source().isEmpty(); }, 30));
  EXPECT_EQ(opened.source().toLocalFile().toStdString(), copy);
  GrabWindowToPng(*shown, (dir / "transform_results.png").string());
  FileChooser::setPanelRunner(nullptr);
}

TEST_F(WndApplyTransformsTest, TheResultsWindowIsEmptyBeforeAnyRun) {
  // Opens the window by name without a run, so there is no results file to load.
  core().ShowCatalogWindow("WndTransformResults", true);
  Flush();
  auto* shown = dynamic_cast<WndTransformResults*>(norvex().getWindow("WndTransformResults"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetOutputText(), "");
  EXPECT_EQ(shown->txtOutput()->text(), "");
  core().ShowCatalogWindow("WndTransformResults", false);
  Flush();
}

// Closing the window while a chart download is in flight: the download ends on its own, nothing is
// delivered to the closed window and no results are written.
TEST_F(WndApplyTransformsTest, ClosingDuringADownloadLeavesNothingBehind) {
  // The server's handler sets and reads these flags while the test pumps events, so both are
  // atomic.
  std::atomic<bool> requested{false};
  std::atomic<bool> release{false};
  testsupport::HttpsTestServer server([&](const HttpRequest&) {
    HttpReply reply{200, kChart, "application/xml", {}};
    reply.sendFirst = 10;
    reply.pause = [&] {
      requested = true;
      // Holds the reply until release is set, for at most 3000 * 10 ms = 30 seconds, so a test
      // that fails before setting it does not hang.
      for (int i = 0; i < 3000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    return reply;
  });
  testsupport::ScopedEnv host("NORVEX_VSP_HOST", server.Host());
  QMenuBar bar;
  WndApplyTransforms* wnd = OpenFromToolsMenu(bar);
  ASSERT_NE(wnd, nullptr);
  wnd->chkEmbedded()->click();
  wnd->SetObservationText(kFirstFile + kSecondFile);
  wnd->performMenuAction("onMenuApplyTransformations");
  // The window may be closed only once the server is inside the reply; closing earlier would not
  // test a download in flight.
  ASSERT_TRUE(PumpUntil([&] { return requested.load(); }, 60));
  core().ShowCatalogWindow("WndApplyTransforms", false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndApplyTransforms"), nullptr);
  // Set after the window is confirmed gone, so the rest of the reply arrives with no window to
  // receive it.
  release = true;
  // The download finishes into its response file after the window has gone.
  ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(GetAppDataDir() + "/response_aavso_chart_data.txt"); }, 60));
  // The condition is never true, so this pumps events for the full half second and gives a late
  // delivery or a stray results file time to appear.
  PumpUntil([] { return false; }, 0.5);
  EXPECT_EQ(server.Requests().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(GetAppDataDir() + "/transform_results.txt"));
}

}  // namespace
}  // namespace windowtest
