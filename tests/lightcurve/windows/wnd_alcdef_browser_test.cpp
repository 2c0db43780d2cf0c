// The light-curve archive browser in the program, offscreen, from Tools > Lightcurve Database,
// against a loopback HTTPS stand-in of the data service serving a hand-made index and the real
// Eros file: the once-a-day index and the retry pause on a clock of our own, the 16-field rule,
// range filters, find rules, sorting, the history, and an object imported into the photometry
// window.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/windows/list_table.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/photometry_window_test.h"
#include "lightcurve/windows/wnd_alcdef_browser.h"
#include "support/file_bytes.h"
#include "support/https_test_server.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// A local HTTPS server plays the data service while the tests type, tick and click in the real
// window, then read the outcome from its log, its table, the files in the app data folder and the
// paths requested. Searches and imports finish later than the call that starts them, so the
// helpers pump events until the log gains another copy of an awaited line. The test steers the
// server through two flags and moves time by adding to now_, so a day passes without waiting.
constexpr const char* kBrowserIndex =
    "Number,Name,Desig,Diam,H,G,A,B,Albedo,Period,C,Amp,NumLC,First,Last\n"
    "1,Ceres,A899 OF,x,939.4,3.34,0.12,0,0,0.09,9.07417,0,0.04,5,2450000.5,2458000.5\n"
    "10,Hygiea,A849 GA,x,407,5.43,0.15,0,0,0.07,13.8,0,0.3,3,2451000.5,2452000.5\n"
    "9,Metis,A848 HA,x,190,6.28,0.17,0,0,0.118,5.079,0,0.5,0,0,0\n"
    "433,Eros,A898 PA,x,16.84,10.4,0.46,0,0,0.25,5.27,0,1.5,9,2458495.5,2458499.5\r\n"
    "2147483647,,2019 AB,x,1,15,0.15,0,0,0.1,5,0,0.2,1,2458000.5,2458001.5\n"
    "5,Astraea,A845 XA,x,106,6.85,0.15,0,0,0.27,16.8,0,0.2,2,2458000.5,2458001.5\n"
    "6,Hebe,A847 NA,x,1,2,3,4,5,6,7,8,9,10,11\n"
    "7,Iris, the messenger,A847 PA,x,1,2,3,4,5,6,7,8,9,10,11,12\n"
    "100,a/b?c,2000 XY,x,1,1,0,0,0,0,1,0,0,1,2458000.5,2458001.5\n";

class WndALCDEFBrowserTest : public PhotometryWindowTest {
 protected:
  // The order is fixed: the server must exist to give its host, and the variable must be set
  // before the base class brings up the program, so that requests go to this server.
  void SetUp() override {
    server_ = std::make_unique<testsupport::HttpsTestServer>([this](const testsupport::HttpRequest& request) {
      testsupport::HttpReply reply;
      // With failIndex_ set, the index request falls through to the last branch and gets 500.
      // Other unknown paths get 404 while the flag is clear.
      if (request.target == "/alcdef_browser.csv" && !failIndex_) {
        reply.body = kBrowserIndex;
        // Holds the reply after its first part, until the test clears the flag, so that a window
        // can be closed in the middle of a download. The loop runs apart from the test's thread,
        // hence the atomic flags.
        if (holdIndex_) {
          reply.sendFirst = 10;
          reply.pause = [this] {
            while (holdIndex_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
          };
        }
      } else if (request.target == "/alcdef_files/ALCDEF_433%20Eros.txt") {
        reply.body = testsupport::ReadBinaryFile(testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt");
      } else {
        reply.status = failIndex_ ? 500 : 404;
      }
      return reply;
    });
    host_ = std::make_unique<testsupport::ScopedEnv>("NORVEX_DATA_HOST", server_->Host());
    PhotometryWindowTest::SetUp();
  }
  // Undoes SetUp in reverse: the program goes down while the variable and the server it may still
  // be using exist.
  void TearDown() override {
    PhotometryWindowTest::TearDown();
    host_.reset();
    server_.reset();
  }
  WndALCDEFBrowser* OpenBrowser() {
    QAction* item = FindMenuItem(*menuBar_, "Tools", "Lightcurve Database");
    if (item == nullptr) return nullptr;
    item->trigger();
    Flush();
    auto* wnd = dynamic_cast<WndALCDEFBrowser*>(norvex().getWindow("WndALCDEFBrowser"));
    // The clock is replaced as soon as the window is up, before any search, so the age of the
    // index and the retry pause are both measured on now_.
    if (wnd != nullptr) wnd->getDlgALCDEFBrowser()->SetClock([this] { return now_.load(); });
    return wnd;
  }
  static std::string Log(WndALCDEFBrowser& wnd) {
    // Lets output that is still queued reach the text box before it is read.
    QCoreApplication::processEvents();
    return wnd.txtOutput()->toPlainText().toStdString();
  }
  static size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }
  // Search, then wait until the log shows one more "Ready." or the line awaited.
  void Search(WndALCDEFBrowser& wnd, const std::string& find, const std::string& awaited = "Ready.") {
    wnd.comboFind()->setEditText(QString::fromStdString(find));
    // Counted before the search starts, since the log keeps older lines: a plain look for "Ready."
    // would succeed at once on the one written at opening.
    const size_t before = Count(Log(wnd), awaited);
    wnd.getDlgALCDEFBrowser()->OnSearch();
    ASSERT_TRUE(PumpUntil([&] { return Count(Log(wnd), awaited) > before; }, 20)) << Log(wnd);
    Flush();
  }
  // Gives the cells as displayed, from the top row down, so one comparison checks filtering,
  // formatting and sort order together.
  static std::vector<std::string> Column(WndALCDEFBrowser& wnd, const char* id) {
    std::vector<std::string> cells;
    for (int row = 0; row < wnd.tableResults()->rowCount(); ++row) {
      cells.push_back(wnd.tableResults()->item(row, WndALCDEFBrowser::ColumnOf(id))->text().toStdString());
    }
    return cells;
  }
  // In order of arrival: the size tells how many requests were made, and back() is the latest.
  std::vector<std::string> Targets() const {
    std::vector<std::string> targets;
    for (const auto& request : server_->Requests()) targets.push_back(request.target);
    return targets;
  }
  // A fresh index on disk, so that searching needs no network.
  void WriteFreshIndex() {
    testsupport::WriteBinaryFile(appData_.File("alcdef_browser.csv"), kBrowserIndex);
    // The stamp file is the bare eight bytes of a 64-bit time. Set to now_, it gives the index an
    // age of zero.
    const int64_t stamp = now_.load();
    testsupport::WriteBinaryFile(appData_.File("alcdef_browser_last_downloaded.dat"),
                                 std::string(reinterpret_cast<const char*>(&stamp), sizeof stamp));
  }

  std::unique_ptr<testsupport::HttpsTestServer> server_;
  std::unique_ptr<testsupport::ScopedEnv> host_;
  std::atomic<bool> failIndex_{false};
  std::atomic<bool> holdIndex_{false};
  std::atomic<int64_t> now_{1700000000};
};

TEST_F(WndALCDEFBrowserTest, IndexFetchedOnceADayWithARetryPause) {
  WndALCDEFBrowser* wnd = OpenBrowser();
  ASSERT_NE(wnd, nullptr) << "the browser, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_alcdef_browser");
  EXPECT_NE(Log(*wnd).find("Ready."), std::string::npos);
  EXPECT_TRUE(wnd->chkWhole()->isChecked());
  EXPECT_EQ(wnd->comboFind()->count(), 0);
  // The limits of a filter stay disabled until its box is ticked.
  EXPECT_FALSE(wnd->filter(0).min->isEnabled());

  Search(*wnd, "");
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/alcdef_browser.csv"}));
  // The 15-field header, the 15- and the 17-field lines are skipped.
  EXPECT_EQ(Column(*wnd, "Name"),
            (std::vector<std::string>{"Ceres", "Hygiea", "Metis", "Eros", "---", "Astraea", "a/b?c"}));
  // The row with number 2147483647 and an empty name shows dashes for both.
  EXPECT_EQ(Column(*wnd, "Num")[4], "---");
  EXPECT_EQ(Column(*wnd, "First")[3], "2019-01-12");
  // Last minus first: 2458499.5 - 2458495.5 = 4 days. Metis has 0 for its dates and shows dashes
  // instead.
  EXPECT_EQ(Column(*wnd, "Span")[3], "4.00");
  EXPECT_EQ(Column(*wnd, "First")[2], "---");
  EXPECT_EQ(Column(*wnd, "Albedo")[0], "0.0900");
  // Kept to compare after the failed download, which must leave the index and its stamp as they
  // were.
  const std::string stamp = testsupport::ReadBinaryFile(appData_.File("alcdef_browser_last_downloaded.dat"));
  ASSERT_EQ(stamp.size(), 8u);

  // A day later the index is still fresh; a second more and it is fetched again.
  now_ += 86400;
  Search(*wnd, "");
  EXPECT_EQ(Targets().size(), 1u);
  now_ += 1;
  failIndex_ = true;
  Search(*wnd, "", "Unable to download CSV file.");
  EXPECT_EQ(Targets().size(), 2u);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("alcdef_browser.csv")), kBrowserIndex) << "kept";
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("alcdef_browser_last_downloaded.dat")), stamp);
  EXPECT_TRUE(wnd->btnSearch()->isEnabled());
  // Within 9 s of the failed start: refused, Search stays usable.
  now_ += 9;
  Search(*wnd, "", "Please wait at least 10 seconds before trying again.");
  EXPECT_EQ(Targets().size(), 2u);
  EXPECT_TRUE(wnd->btnSearch()->isEnabled());
  // Ten seconds after the failed start a search goes through, so the refused attempt at nine
  // seconds did not start the pause anew.
  now_ += 1;
  failIndex_ = false;
  Search(*wnd, "");
  EXPECT_EQ(Targets().size(), 3u);
  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_alcdef_browser.png"));
  EXPECT_GT(image.width(), 50);
}

TEST_F(WndALCDEFBrowserTest, FiltersFindRulesSortingAndHistory) {
  WriteFreshIndex();
  WndALCDEFBrowser* wnd = OpenBrowser();
  ASSERT_NE(wnd, nullptr);
  wnd->filter(0).check->click();
  EXPECT_TRUE(wnd->filter(0).min->isEnabled());
  // Both limits are inclusive: 5 to 5 keeps Astraea, number 5. With 6 to 5 nothing can match, and
  // the limits are not swapped.
  wnd->filter(0).min->setText("5");
  wnd->filter(0).max->setText("5");
  Search(*wnd, "");
  EXPECT_EQ(Column(*wnd, "Name"), (std::vector<std::string>{"Astraea"}));
  wnd->filter(0).min->setText("6");
  Search(*wnd, "");
  EXPECT_EQ(wnd->tableResults()->rowCount(), 0);
  // Unticks the filter; its texts remain but no longer narrow the searches that follow.
  wnd->filter(0).check->click();

  Search(*wnd, "1");
  EXPECT_EQ(Column(*wnd, "Name"), (std::vector<std::string>{"Ceres"})) << "whole word: 1, not 10";
  Search(*wnd, "ceres");
  EXPECT_EQ(Column(*wnd, "Name"), (std::vector<std::string>{"Ceres"}));
  wnd->chkWhole()->click();
  Search(*wnd, "1");
  // Without the whole-word rule 1 also matches inside longer text, so 10 and 100 appear. Rows keep
  // the order of the index.
  EXPECT_EQ(Column(*wnd, "Num"), (std::vector<std::string>{"1", "10", "---", "100"}));

  Search(*wnd, "");
  wnd->tableResults()->horizontalHeader()->sectionClicked(WndALCDEFBrowser::ColumnOf("Num"));
  // Numbers sort as text here: 100 comes before 433 and 5 after it, and the dashes precede the
  // digits.
  EXPECT_EQ(Column(*wnd, "Num"), (std::vector<std::string>{"---", "1", "10", "100", "433", "5", "9"}));
  wnd->tableResults()->horizontalHeader()->sectionClicked(WndALCDEFBrowser::ColumnOf("H"));
  // H sorts by value: Eros at 10.4 follows Astraea at 6.85, whereas text order would put it ahead
  // of Ceres at 3.34.
  EXPECT_EQ(Column(*wnd, "Name"),
            (std::vector<std::string>{"a/b?c", "Ceres", "Hygiea", "Metis", "Astraea", "Eros", "---"}));
  EXPECT_NE(testsupport::ReadBinaryFile(appData_.File("settings_alcdef_browser.dat")).size(), 0u);

  // History: case-blind duplicates go, the newest first, ten at most.
  for (int i = 0; i < 11; ++i) Search(*wnd, "x" + std::to_string(i));
  Search(*wnd, "ceres");
  // Replaces "ceres" and keeps the new spelling. With x10 down to x2 behind it that makes ten
  // entries, so x1 and x0 have dropped off.
  Search(*wnd, "Ceres");
  const std::vector<std::string>& history = wnd->getDlgALCDEFBrowser()->History();
  ASSERT_EQ(history.size(), 10u);
  EXPECT_EQ(history[0], "Ceres");
  EXPECT_EQ(history[1], "x10");
  EXPECT_EQ(history[9], "x2");
  EXPECT_EQ(wnd->comboFind()->count(), 10);
  EXPECT_TRUE(Targets().empty()) << "a fresh index needs no network";
}

TEST_F(WndALCDEFBrowserTest, DownloadEndingAfterTheWindowClosedTouchesNothing) {
  WndALCDEFBrowser* wnd = OpenBrowser();
  ASSERT_NE(wnd, nullptr);
  holdIndex_ = true;
  wnd->getDlgALCDEFBrowser()->OnSearch();
  // Waits until the request has reached the server; closing earlier would not test a download
  // under way.
  ASSERT_TRUE(PumpUntil([&] { return !Targets().empty(); }, 10));
  core().ShowCatalogWindow("WndALCDEFBrowser", false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndALCDEFBrowser"), nullptr);
  holdIndex_ = false;
  // The download completes into its file; nothing is shown and nothing freed is touched.
  EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(appData_.File("alcdef_browser_last_downloaded.dat")); }, 20));
  // The condition never holds, so this simply runs the event loop for 0.3 s and gives late
  // callbacks time to arrive while the test can still notice them.
  PumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("alcdef_browser.csv")), kBrowserIndex);
}

TEST_F(WndALCDEFBrowserTest, ImportFetchesOneObjectIntoThePhotometryWindow) {
  NORVEX_REQUIRE_SHARED_DATA();
  WriteFreshIndex();
  WndALCDEFBrowser* wnd = OpenBrowser();
  ASSERT_NE(wnd, nullptr);
  Search(*wnd, "");
  // Finds the row by its displayed name, selects it, clicks Import and waits for a further copy of
  // the awaited line, as Search does.
  auto import = [&](const char* name, const std::string& awaited) {
    const std::vector<std::string> names = Column(*wnd, "Name");
    const int row = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    SelectListRows(wnd->tableResults(), {row});
    Flush();
    EXPECT_TRUE(wnd->btnImport()->isEnabled());
    const size_t before = Count(Log(*wnd), awaited);
    wnd->btnImport()->click();
    EXPECT_TRUE(PumpUntil([&] { return Count(Log(*wnd), awaited) > before; }, 20)) << Log(*wnd);
    Flush();
  };
  import("Metis", "The selected object has no lightcurves available.");
  import("a/b?c", "Failed to download object data.");
  // The slash and the question mark are escaped as %2F and %3F; left bare, they would split the
  // path or begin a query. The server has no such file and answers 404.
  EXPECT_EQ(Targets().back(), "/alcdef_files/ALCDEF_100%20a%2Fb%3Fc.txt") << "one path segment";
  // The photometry dialog must still be absent, or its presence after the Eros import would prove
  // nothing.
  ASSERT_EQ(core().GetDlgPhotometry(), nullptr);
  import("Eros", "Ready.");
  ASSERT_TRUE(PumpUntil([&] { return core().GetDlgPhotometry() != nullptr; }, 5));
  EXPECT_EQ(Targets().back(), "/alcdef_files/ALCDEF_433%20Eros.txt");
  CPhotometryDlg* photometry = core().GetDlgPhotometry();
  std::vector<size_t> points;
  for (const auto& set : photometry->Sets().Sets()) points.push_back(set->entries.size());
  // The counts of the nine blocks in the served file, in file order, so the download arrived whole
  // and was not regrouped.
  EXPECT_EQ(points, (std::vector<size_t>{29, 30, 29, 30, 6, 30, 2, 30, 29}));
}

}  // namespace
}  // namespace windowtest
