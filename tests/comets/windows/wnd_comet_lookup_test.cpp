// The comet lookup and the COBS lookup windows in the program, offscreen, against a loopback HTTPS
// stand-in of the COBS observation list whose pages a Python script builds from the 60 real lines
// of the shared data: opened from Tools > COBS Comet Lookup, a name downloaded, both pages listed
// latest first, the query read back by Python's parse_qs, the service's refusals, and the grabs.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "comets/comet_lookup_dlg.h"
#include "comets/comet_object_dlg.h"
#include "comets/windows/wnd_comet_lookup.h"
#include "comets/windows/wnd_comet_object.h"
#include "controller/app_core.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "support/file_bytes.h"
#include "support/held_main_posts.h"
#include "support/https_test_server.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"
#include "ui/windows/my_table_view.h"

namespace windowtest {
namespace {

const std::filesystem::path kScript = testsupport::FixtureDir() / "comets" / "cobs_pages.py";

// One row as the listing shows it.
struct ShownRow {
  std::string num, date, mag, observer;
};

std::vector<ShownRow> TableRows(QTableWidget* table) {
  std::vector<ShownRow> rows;
  for (int r = 0; r < table->rowCount(); ++r) {
    auto cell = [&](int c) { return table->item(r, c) ? table->item(r, c)->text().toStdString() : std::string(); };
    rows.push_back({cell(0), cell(1), cell(2), cell(3)});
  }
  return rows;
}

// The "des" and "page" values of a request target's query, as Python's parse_qs reads them.
std::string ParsedQuery(const std::string& target) {
  const size_t q = target.find('?');
  const platform::ChildResult result =
      testsupport::RunPythonScript(kScript, {"query", q == std::string::npos ? "" : target.substr(q + 1)});
  return result.out;
}

class WndCometLookupTest : public MainMenuTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndCometLookup", false);
    core().ShowCatalogWindow("WndCometObject", false);
    Flush();
    MainMenuTest::TearDown();
  }
  // The answer for a request, by the test's current mode.
  testsupport::HttpReply Answer(const testsupport::HttpRequest& request) {
    const std::string mode = Mode();
    if (mode == "code") return {200, R"({"code":404,"message":"Object not found"})", "application/json"};
    if (mode == "html") return {200, "<html><body>Maintenance</body></html>", "text/html"};
    if (mode == "500") return testsupport::TextReply(500, "");
    if (mode == "slow") {
      testsupport::HttpReply reply = testsupport::TextReply(500, "slow");
      reply.sendFirst = 0;
      reply.pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(700)); };
      return reply;
    }
    if (mode == "numbers")
      return {200,
              R"({"info":{"page":1.9,"pages":true,"start":7},"objects":[)"
              R"({"obs_date":"2024-01-01 00:00:00","magnitude":9.5,"observer":{"icq_name":"AAA01"}},)"
              R"({"obs_date":"2024-03-01 00:00:00","comet":{"fullname":"X"}},)"
              R"({"obs_date":"2024-02-01 00:00:00","magnitude":"11.2","observer":{"icq_name":"BBB02"}}]})",
              "application/json"};
    const bool second = request.target.ends_with("&page=2");
    return {200, testsupport::ReadBinaryFile((pages_ / (second ? "page2.json" : "page1.json")).string()),
            "application/json"};
  }
  CCometObjectDlg* LookupAndWait(WndCometObject* wnd, const std::string& name) {
    CCometObjectDlg* dlg = wnd->getDlgCometObject();
    dlg->SetPage(1);
    dlg->SetCometName(name);
    dlg->Lookup();
    EXPECT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
    Flush();
    return dlg;
  }

  testsupport::RecordingMessageBox alerts_;
  testsupport::TempDir pages_;
  std::string Mode() {
    std::lock_guard<std::mutex> lock(modeLock_);
    return mode_;
  }
  void SetMode(const std::string& mode) {
    std::lock_guard<std::mutex> lock(modeLock_);
    mode_ = mode;
  }
  std::mutex modeLock_;
  std::string mode_ = "pages";  // what the stand-in answers; read on its thread
  testsupport::HttpsTestServer server_{[this](const testsupport::HttpRequest& r) { return Answer(r); }};
  testsupport::ScopedEnv host_{"NORVEX_COBS_HOST", server_.Host()};
};

TEST_F(WndCometLookupTest, DownloadsTheRealObservationsPageByPageLatestFirst) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::filesystem::path lines =
      testsupport::SharedDataDir() / "icq" / "C2020F3_NEOWISE_COBS_2020-07-10_first60.txt";
  const platform::ChildResult built =
      testsupport::RunPythonScript(kScript, {"pages", lines.string(), pages_.path().string(), "30"});
  ASSERT_TRUE(built.Succeeded()) << built.err;
  std::map<int, std::vector<ShownRow>> expected;
  std::istringstream out(built.out);
  for (std::string line; std::getline(out, line);) {
    std::istringstream fields(line);
    std::string page;
    ShownRow row;
    std::getline(fields, page, '\t');
    std::getline(fields, row.date, '\t');
    std::getline(fields, row.mag, '\t');
    std::getline(fields, row.observer, '\t');
    row.num = std::to_string((std::stoi(page) - 1) * 30 + 1 + static_cast<int>(expected[std::stoi(page)].size()));
    expected[std::stoi(page)].push_back(row);
  }
  ASSERT_EQ(expected[1].size(), 30u);
  ASSERT_EQ(expected[2].size(), 30u);

  QAction* item = FindMenuItem(*menuBar_, "Tools", "COBS Comet Lookup");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  auto* lookup = dynamic_cast<WndCometLookup*>(norvex().getWindow("WndCometLookup"));
  ASSERT_NE(lookup, nullptr) << "the comet lookup window, not a placeholder";
  EXPECT_EQ(lookup->comboCometName()->count(), 0) << "no history yet";

  // An empty name is refused; the button stays.
  lookup->btnDownload()->click();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify an object name");
  EXPECT_TRUE(lookup->btnDownload()->isEnabled());
  EXPECT_FALSE(std::filesystem::exists(appData_.File("conf_comet_lookup.dat")));

  const std::string name = "C/2020 F3 (NEOWISE)";
  lookup->comboCometName()->setEditText(QString::fromStdString(name));
  lookup->btnDownload()->click();
  EXPECT_EQ(lookup->btnDownload()->text().toStdString(), "Downloading...");
  EXPECT_FALSE(lookup->btnDownload()->isEnabled());
  auto* wnd = dynamic_cast<WndCometObject*>(norvex().getWindow("WndCometObject"));
  ASSERT_NE(wnd, nullptr) << "the COBS lookup window, opened by the download";
  ASSERT_TRUE(PumpUntil([&] { return lookup->btnDownload()->isEnabled(); }, 30));
  EXPECT_EQ(lookup->btnDownload()->text().toStdString(), "Download");
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Page 1 of 2");
  EXPECT_FALSE(wnd->btnPrev()->isEnabled());
  EXPECT_TRUE(wnd->btnNext()->isEnabled());

  // The history file: version, count 1, one 1028-byte entry holding the name.
  const std::string file = testsupport::ReadBinaryFile(appData_.File("conf_comet_lookup.dat"));
  ASSERT_EQ(file.size(), 8u + 1028u);
  EXPECT_EQ(file.substr(0, 8), std::string("\x00\x00\x02\x00\x01\x00\x00\x00", 8));
  EXPECT_EQ(file.substr(8, name.size() + 1), name + '\0');

  // The designation arrives whole as one query value.
  ASSERT_FALSE(server_.Requests().empty());
  EXPECT_EQ(ParsedQuery(server_.Requests().back().target),
            "{\"des\": [\"C/2020 F3 (NEOWISE)\"], \"page\": [\"1\"]}\n");

  auto check = [&](int page) {
    const std::vector<ShownRow> rows = TableRows(wnd->tableMeasurements());
    ASSERT_EQ(rows.size(), expected[page].size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].num, expected[page][i].num) << "page " << page << " row " << i;
      EXPECT_EQ(rows[i].date, expected[page][i].date) << "page " << page << " row " << i;
      EXPECT_EQ(rows[i].mag, expected[page][i].mag) << "page " << page << " row " << i;
      EXPECT_EQ(rows[i].observer, expected[page][i].observer) << "page " << page << " row " << i;
    }
  };
  check(1);

  // Selecting a row lists its 38 fields; the magnitude number shows with six decimals.
  wnd->tableMeasurements()->selectRow(0);
  Flush();
  ASSERT_EQ(wnd->tableDetail()->rowCount(), 38);
  EXPECT_EQ(wnd->tableDetail()->item(0, 0)->text().toStdString(), "Obs_Date");
  EXPECT_EQ(wnd->tableDetail()->item(0, 1)->text().toStdString(), expected[1][0].date);
  EXPECT_EQ(wnd->tableDetail()->item(13, 0)->text().toStdString(), "Magnitude");
  EXPECT_EQ(wnd->tableDetail()->item(13, 1)->text().toStdString(), "1.500000");
  EXPECT_EQ(wnd->tableDetail()->item(7, 1)->text().toStdString(), "PARac");
  EXPECT_EQ(wnd->tableDetail()->item(2, 1)->text().toStdString(), "C/2020 F3 (NEOWISE)");

  // Next asks for page 2.
  wnd->btnNext()->click();
  ASSERT_TRUE(PumpUntil([&] { return wnd->txtStatus()->text().startsWith("Page"); }, 30));
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Page 2 of 2");
  EXPECT_EQ(ParsedQuery(server_.Requests().back().target),
            "{\"des\": [\"C/2020 F3 (NEOWISE)\"], \"page\": [\"2\"]}\n");
  EXPECT_TRUE(wnd->btnPrev()->isEnabled());
  EXPECT_FALSE(wnd->btnNext()->isEnabled());
  check(2);

  const QImage objectImage = GrabWindowToPng(*wnd, appData_.File("wnd_comet_object.png"));
  EXPECT_GT(objectImage.width(), 50);
  const QImage lookupImage = GrabWindowToPng(*lookup, appData_.File("wnd_comet_lookup.png"));
  EXPECT_GT(lookupImage.width(), 50);

  // The COBS lookup window closed while its lookup runs: Download comes back all the same.
  SetMode("slow");
  lookup->btnDownload()->click();
  EXPECT_FALSE(lookup->btnDownload()->isEnabled());
  core().ShowCatalogWindow("WndCometObject", false);
  Flush();
  EXPECT_TRUE(lookup->btnDownload()->isEnabled());
  EXPECT_EQ(lookup->btnDownload()->text().toStdString(), "Download");
  const size_t asked = server_.Requests().size();
  PumpUntil([&] { return server_.Requests().size() > asked; }, 5);
  PumpUntil([] { return false; }, 1.0);  // the slow answer ends; its result finds no window
}

TEST_F(WndCometLookupTest, RefusalsAndOddAnswersLeaveTheTablesEmpty) {
  core().ShowCatalogWindow("WndCometObject", true);
  Flush();
  auto* wnd = dynamic_cast<WndCometObject*>(norvex().getWindow("WndCometObject"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Ready");

  struct Case {
    const char* mode;
    const char* status;
    const char* alert;  // null: none
  };
  const Case cases[] = {
      {"code", "Unable to parse comet information.", "Error: Unable to retrieve the specified object."},
      {"html", "Unable to parse comet information.", nullptr},
      {"500", "Unable to retrieve object from COBS website.", nullptr},
  };
  for (const Case& c : cases) {
    SetMode(c.mode);
    const size_t alerts = alerts_.Count();
    LookupAndWait(wnd, "C/2020 F3");
    EXPECT_EQ(wnd->txtStatus()->text().toStdString(), c.status) << c.mode;
    EXPECT_EQ(wnd->tableMeasurements()->rowCount(), 0) << c.mode;
    EXPECT_FALSE(wnd->btnPrev()->isEnabled() || wnd->btnNext()->isEnabled()) << c.mode;
    if (c.alert) {
      EXPECT_EQ(alerts_.LastAlert(), c.alert) << c.mode;
    } else {
      EXPECT_EQ(alerts_.Count(), alerts) << c.mode;
    }
  }

  // A second lookup while one runs is refused; the first one reports.
  SetMode("slow");
  CCometObjectDlg* dlg = wnd->getDlgCometObject();
  dlg->StartLookup("C/2020 F3", 1);
  dlg->StartLookup("29P", 1);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Processing in progress...please wait.");
  EXPECT_EQ(dlg->GetDesignation(), "C/2020 F3");
  ASSERT_TRUE(PumpUntil([&] { return !dlg->IsBusy(); }, 30));
  Flush();
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Unable to retrieve object from COBS website.");

  // "&" in a name stays inside the designation: the page asked for is still 1.
  SetMode("html");
  LookupAndWait(wnd, "X&page=9");
  EXPECT_EQ(ParsedQuery(server_.Requests().back().target), "{\"des\": [\"X&page=9\"], \"page\": [\"1\"]}\n");

  // Numbers: a magnitude number 9.5 shows 9.50 and 9.500000, a missing one 0.00 and an empty value;
  // the info members are cut (1.9 -> 1) or taken as 0/1 (true -> 1); sorted latest first from start.
  SetMode("numbers");
  LookupAndWait(wnd, "C/2020 F3");
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Page 1 of 1");
  const std::vector<ShownRow> rows = TableRows(wnd->tableMeasurements());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].date, "2024-03-01 00:00:00");
  EXPECT_EQ(rows[1].date, "2024-02-01 00:00:00");
  EXPECT_EQ(rows[2].date, "2024-01-01 00:00:00");
  EXPECT_EQ(rows[0].num, "7");
  EXPECT_EQ(rows[2].num, "9");
  EXPECT_EQ(rows[0].mag, "0.00");
  EXPECT_EQ(rows[0].observer, "");
  EXPECT_EQ(rows[1].mag, "11.20");
  EXPECT_EQ(rows[2].mag, "9.50");
  EXPECT_EQ(rows[2].observer, "AAA01");
  wnd->tableMeasurements()->selectRow(2);
  Flush();
  ASSERT_EQ(wnd->tableDetail()->rowCount(), 38);
  EXPECT_EQ(wnd->tableDetail()->item(13, 1)->text().toStdString(), "9.500000");
  wnd->tableMeasurements()->selectRow(0);
  Flush();
  EXPECT_EQ(wnd->tableDetail()->item(13, 1)->text().toStdString(), "");
  EXPECT_EQ(wnd->tableDetail()->item(7, 1)->text().toStdString(), "") << "no observer object";
}

// Between a lookup's answer and its showing (the worker has posted, the main thread has not yet
// handled it) the lookup is still running: a second one is refused and cannot be overwritten by the
// first's result, and closing the window then still brings Download back.
TEST_F(WndCometLookupTest, ALookupRunsUntilItsAnswerIsShown) {
  core().ShowCatalogWindow("WndCometObject", true);
  Flush();
  auto* wnd = dynamic_cast<WndCometObject*>(norvex().getWindow("WndCometObject"));
  ASSERT_NE(wnd, nullptr);
  CCometObjectDlg* dlg = wnd->getDlgCometObject();
  SetMode("html");
  {
    testsupport::HeldMainPosts held(backend_.get());
    dlg->StartLookup("C/2020 F3", 1);
    ASSERT_TRUE(held.WaitForPost(30)) << "the answer";
    EXPECT_TRUE(dlg->IsBusy());
    dlg->StartLookup("29P", 1);
    EXPECT_EQ(alerts_.LastAlert(), "Error: Processing in progress...please wait.");
    EXPECT_EQ(dlg->GetDesignation(), "C/2020 F3");
    EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Retrieving object [C/2020 F3]...");
    ASSERT_TRUE(held.RunUntil([&] { return !dlg->IsBusy(); }, 30));
    EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "Unable to parse comet information.");
  }
  Flush();

  QAction* item = FindMenuItem(*menuBar_, "Tools", "COBS Comet Lookup");
  ASSERT_NE(item, nullptr);
  item->trigger();
  Flush();
  auto* lookup = dynamic_cast<WndCometLookup*>(norvex().getWindow("WndCometLookup"));
  ASSERT_NE(lookup, nullptr);
  lookup->comboCometName()->setEditText("C/2020 F3");
  {
    testsupport::HeldMainPosts held(backend_.get());
    lookup->btnDownload()->click();
    EXPECT_FALSE(lookup->btnDownload()->isEnabled());
    ASSERT_TRUE(held.WaitForPost(30)) << "the answer";
    core().ShowCatalogWindow("WndCometObject", false);
    Flush();
    EXPECT_TRUE(lookup->btnDownload()->isEnabled()) << "the window closed before its answer was shown";
    EXPECT_EQ(lookup->btnDownload()->text().toStdString(), "Download");
  }
  Flush();  // the held answer finds no window
  EXPECT_TRUE(lookup->btnDownload()->isEnabled());
}

}  // namespace
}  // namespace windowtest
