// The observation list's context-menu actions that go through the existing-observations window, in
// the program against a loopback HTTPS stand-in for the observation hosts and the stand-in orbit
// program: the views show the published and the selected observations, the residual checks fit an
// orbit to them in a result window, and a failed download is reported.
#include <gtest/gtest.h>

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "core/message_codes.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/settings_find_orb.h"
#include "published_observations_fixture.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/report_fixtures.h"
#include "reports/report_sources.h"
#include "reports/windows/wnd_existing_observations.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "support/active_observatory.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"

namespace windowtest {
namespace {

// A published observation from station 703 on 2024-03-01 under a 7-character designation.
std::string PublishedLine(const char* designation) {
  // The format follows the 80-column MPC layout, in which the date runs straight into the right
  // ascension ("01.384965" then "10 20 30.12"). Padding with %-7s keeps the later fields in their
  // columns when the designation is short, as "TB" is. With the line end that makes 82 characters,
  // within the 96 of the buffer.
  char line[96];
  std::snprintf(line, sizeof line, "     %-7s 1C2024 03 01.38496510 20 30.12 +05 06 07.8          19.50GV     703\r\n",
                designation);
  return line;
}

// The lines of a text without their ends.
std::vector<std::string> TextLines(const std::string& text) {
  // Both "\r\n" and "\n" ends are accepted and blank lines are dropped, so "a\r\n\r\nb" gives "a"
  // and "b". Texts put together in different ways can thus be compared line by line.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without an end runs to the end of the text; start then becomes size + 1, which
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Adds one for each top-level window that is visible and has exactly this title. It returns a
// count, not a yes or no, because result windows of several fits share a title; a caller compares
// the count with an earlier one to notice a new window.
int VisibleTopLevels(const QString& title) {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) count += w->isVisible() && w->windowTitle() == title;
  return count;
}

// Sets up what a residual check needs before a test starts: a local orbit program that answers
// with a fixed fit, the active observatory, a work folder and a catalog code.
class ObsListPublishedTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    program_.SetBlock(FitBlock());
    // The program path and the observatory are stored first; ReloadObservatory() comes after the
    // store so that the running core works with the new station.
    ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program_.ProgramPath()));
    ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
    core().ReloadObservatory();
    ASSERT_TRUE(PrepareWorkFolder());
    SetReportCatalogSource([](REPORT_CATALOG_SETTINGS& s) {
      s.catalogCode = 103;
      return true;
    });
  }
  void TearDown() override {
    // The catalog source is set through a free function and not held by the fixture, so it is
    // taken out here to keep it from reaching later tests.
    SetReportCatalogSource(nullptr);
    NorvexTest::TearDown();
  }
  // The list with rows 0 and 1 of track TA (2016 SK99), row 2 of TB without any designation but
  // its trkSub, row 3 of TC (2099 ZZ9, which the hosts do not know).
  WndObsListADES* OpenList() {
    // Opens the list window and fills it through the same messages for each row. The result is
    // null when the window is missing or of another class, so callers assert on it before use.
    core().ShowObsListADES();
    auto* wnd = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
    if (wnd == nullptr) return nullptr;
    const struct {
      const char* trkSub;
      const char* provID;
      int hour;
    } rows[] = {{"TA", "2016 SK99", 1}, {"TA", "2016 SK99", 2}, {"TB", "", 3}, {"TC", "2099 ZZ9", 4}};
    for (const auto& row : rows) {
      OBSERVATION_ENTRY e = reporttest::Entry(row.trkSub, reporttest::March5(row.hour, 0, 0), 18);
      std::snprintf(e.provID, sizeof e.provID, "%s", row.provID);
      // The message carries the address of a loop local as an integer. The entry has to stay alive
      // for the whole call, and the address means nothing after this iteration.
      wnd->getDlgObsListADES()->SendMessage(MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(&e)),
                                            0);
    }
    wnd->getDlgObsListADES()->SendMessage(MSG_OBS_LIST_REFRESH, 0, 0);
    return wnd;
  }
  // Selects whole rows and waits until the dialog reports the same ones. The comparison includes
  // the order, so rows are given ascending, as in {0, 2}. False means the dialog did not follow in
  // time.
  bool Select(WndObsListADES& wnd, const std::vector<int>& rows) {
    QItemSelectionModel* selection = wnd.tableObsADES()->selectionModel();
    // Each select() below adds to the selection, so rows of an earlier case would stay selected
    // without this.
    selection->clearSelection();
    for (const int row : rows) {
      selection->select(wnd.tableObsADES()->model()->index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    return PumpUntil([&] { return wnd.getDlgObsListADES()->GetSelectedRows() == rows; }, 5);
  }
  // The whole label is compared because "View" is also the beginning of two other labels. True
  // says that the action was found; a disabled QAction ignores trigger(), so callers check the
  // effect as well.
  bool Trigger(WndObsListADES& wnd, const char* label) {
    for (QAction* action : wnd.contextMenu()->actions()) {
      if (action->text() == label) {
        action->trigger();
        return true;
      }
    }
    return false;
  }
  std::string AppFile(const char* name) { return testsupport::ReadBinaryFile(GetAppDataDir() + "/" + name); }

  testsupport::FindOrbStandIn program_;
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(ObsListPublishedTest, ViewsAndResidualChecksGetPublishedAndSelectedObservations) {
  // The keys are the request paths as sent, with the blank of "2016 SK99" encoded as %20. The
  // reply to that request carries the packed form K16S99K.
  PublishedObservationsHost hosts(PublishedReplies{{"/db/obs?o=2016%20SK99", PublishedLine("K16S99K")},
                                                   {"/neocp/obs?o=TB", PublishedLine("TB")}});
  WndObsListADES* list = OpenList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->tableObsADES()->rowCount(), 4);

  // One row per menu action. The possible link stays last: the check after the loop reads the
  // selection file that this case leaves behind.
  const struct Case {
    const char* label;
    std::vector<int> rows;
    const char* request;    // the published observations asked for, or null
    const char* published;  // their designation, or null
    bool fits;              // an orbit fit opens a result window; else the window shows the text
  } cases[] = {
      {"View", {0}, nullptr, nullptr, false},
      {"View with Published Observations", {0}, "/db/obs?o=2016%20SK99", "K16S99K", false},
      {"View with Published Observations (NEOCP)", {2}, "/neocp/obs?o=TB", "TB", false},
      {"Check Residuals", {0}, nullptr, nullptr, true},
      {"Check Residuals with Published Observations", {1}, "/db/obs?o=2016%20SK99", "K16S99K", true},
      {"Check Residuals with Published Observations (NEOCP)", {2}, "/neocp/obs?o=TB", "TB", true},
      {"Check for Possible Link", {0, 2}, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The host's requests and the open result windows pile up over the cases, so each case
    // measures against its own starting counts.
    const size_t requestsBefore = hosts.ObservationRequests().size();
    const int resultWindowsBefore = VisibleTopLevels("Orbit: K16S99K");
    // The text file and the window's buffer are emptied so that the text of the case before cannot
    // pass for this one's. The buffer wait below also relies on it, since it ends at the first
    // text that is not empty.
    testsupport::WriteBinaryFile(GetAppDataDir() + "/submit_findorb.txt", "");
    if (auto* shown = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"))) {
      shown->eraseContents();
    }
    ASSERT_TRUE(Select(*list, c.rows));
    ASSERT_TRUE(Trigger(*list, c.label));
    std::string text;
    if (c.fits) {
      ASSERT_TRUE(PumpUntil([&] { return VisibleTopLevels("Orbit: K16S99K") > resultWindowsBefore; }, 60))
          << "the fit's answer opens a result window";
      text = AppFile("submit_findorb.txt");
    } else {
      ASSERT_TRUE(PumpUntil(
          [&] {
            auto* shown = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
            return shown != nullptr && !shown->getBuffer().empty();
          },
          30));
      text = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"))->getBuffer();
    }
    // Background work has to be finished before the window's visibility and the request count are
    // read, or they could still change.
    core().GetExistingObservations()->WaitIdle();
    auto* existing = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(existing->window()->isVisible(), !c.fits) << "shown for the views, hidden for the fits";

    // Published lines first, then the selected rows as the list wrote them.
    std::vector<std::string> expected;
    // With row 0 and published observations this gives one published line and one selected line.
    // The possible link gives no published line and two selected ones.
    if (c.published != nullptr) expected = TextLines(PublishedLine(c.published));
    const std::vector<std::string> selected = TextLines(AppFile("obs_selected_mpc1992.txt"));
    ASSERT_EQ(selected.size(), c.rows.size());
    expected.insert(expected.end(), selected.begin(), selected.end());
    EXPECT_EQ(TextLines(text), expected);
    const std::vector<std::string> requests = hosts.ObservationRequests();
    // Exactly one request for a download and none otherwise. Being an ASSERT, it also guarantees
    // that back() below has an element.
    ASSERT_EQ(requests.size(), requestsBefore + (c.request ? 1 : 0));
    if (c.request != nullptr) {
      EXPECT_EQ(requests.back(), c.request);
    }
  }
  // The possible link gave the second row the first one's designation.
  const std::vector<std::string> linked = TextLines(AppFile("obs_selected_mpc1992.txt"));
  ASSERT_EQ(linked.size(), 2u);
  // The first 12 columns of such a line hold the number and the designation, so equal prefixes
  // mean that both rows now belong to one object.
  EXPECT_EQ(linked[1].substr(0, 12), linked[0].substr(0, 12));
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(ObsListPublishedTest, FailedDownloadIsReportedAndLeavesTheTextEmpty) {
  // With no replies set up, a download for any object fails.
  PublishedObservationsHost hosts(PublishedReplies{});
  WndObsListADES* list = OpenList();
  ASSERT_NE(list, nullptr);
  for (const char* label : {"View with Published Observations", "Check Residuals with Published Observations"}) {
    SCOPED_TRACE(label);
    // The count before the action is also the index of the alert it raises, and the check for
    // before + 1 rules out a second one.
    const size_t before = alerts_.Count();
    ASSERT_TRUE(Select(*list, {3}));
    ASSERT_TRUE(Trigger(*list, label));
    ASSERT_TRUE(PumpUntil([&] { return alerts_.Count() > before; }, 30));
    ASSERT_EQ(alerts_.Count(), before + 1);
    EXPECT_EQ(alerts_.Alerts()[before].request.caption, "Error");
    EXPECT_EQ(alerts_.Alerts()[before].request.text, "Unable to download observations for the selected object(s)");
    core().GetExistingObservations()->WaitIdle();
    auto* existing = dynamic_cast<WndExistingObservations*>(norvex().getWindow("WndExistingObservations"));
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(existing->getBuffer(), "");
  }
  // One request per action: the first failure is neither retried nor remembered, so the second
  // action asks the host again.
  EXPECT_EQ(hosts.ObservationRequests(), (std::vector<std::string>{"/db/obs?o=2099%20ZZ9", "/db/obs?o=2099%20ZZ9"}));
  EXPECT_EQ(VisibleTopLevels("Orbit: K16S99K"), 0);
}

}  // namespace
}  // namespace windowtest
