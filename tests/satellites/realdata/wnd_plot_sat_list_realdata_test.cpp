// The satellite list in the program, offscreen: a lookup query through the satellite viewer
// against the loopback computation service, which answers with three satellites of a real TLE
// file; the request it received, the list's texts against Python's datetime and "%f", sorting,
// the hand-overs to the TLE propagator, an empty answer; grabbed to PNG.
#include "satellites/windows/plot_sat_lookup_window_fixture.h"

#include "satellites/view_plot_sat.h"
#include "satellites/windows/view_plot_sat.h"
#include "satellites/windows/wnd_plot_sat.h"

namespace windowtest {
namespace {

using WndPlotSatListRealDataTest = PlotSatLookupWindowTest;

TEST_F(WndPlotSatListRealDataTest, QueryAnswerFillsTheListAndItsHandOvers) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string tleFile = (testsupport::SharedDataDir() / "tle" / "celestrak_visual_2013-03-25.tle").string();
  const std::string blockPath = appData_.File("answer_block.dat");
  const auto answer =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "satellites" / "lookup_answer.py", {tleFile, "3", blockPath});
  ASSERT_TRUE(answer.Succeeded()) << answer.err << answer.error;
  std::vector<std::vector<std::string>> expected;
  for (const std::string& line : Split(answer.out, '\n')) expected.push_back(Split(line, '|'));
  ASSERT_EQ(expected.size(), 3u);
  service_.SetResult(testsupport::ComputeResultFile(700, {testsupport::ReadBinaryFile(blockPath)}));
  ASSERT_TRUE(testsupport::StoreActiveObservatoryG96());
  core().ReloadObservatory();
  std::string error;
  ASSERT_TRUE(WriteFindOrbAccount("observer", "pw_test", &error)) << error;

  WndPlotSatLookup* lookup = OpenLookup();
  ASSERT_NE(lookup, nullptr);
  lookup->comboTypeValue()->setCurrentIndex(18);
  lookup->btnAddFilterBasic()->click();
  lookup->btnPerformQuery()->click();
  Flush();
  CPlotSatDlg* viewer = core().WindowLogic<CPlotSatDlg>("WndPlotSat");
  ASSERT_NE(viewer, nullptr) << "the query opens the satellite viewer";
  ASSERT_TRUE(PumpUntil([&] { return !viewer->IsQueryInProgress(); }, 60));
  Flush();
  auto* list = dynamic_cast<WndPlotSatList*>(norvex().getWindow("WndPlotSatList"));
  ASSERT_NE(list, nullptr) << alerts_.LastAlert();
  EXPECT_EQ(list->window()->frameAutosaveName(), "autosave_wnd_plot_sat_list");

  // What the service received: sub-kind 104 at one time, and slot 1's file as the filters.
  const std::string uploaded = appData_.File("uploaded.dat.gz");
  testsupport::WriteBinaryFile(uploaded, service_.UploadedContainer());
  const auto unpacked = testsupport::RunPythonScript(testsupport::FixtureDir() / "satellites" / "request_container.py", {uploaded});
  ASSERT_TRUE(unpacked.Succeeded()) << unpacked.err;
  const std::vector<std::string> lines = Split(unpacked.out, '\n');
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "131071 700 5");
  EXPECT_EQ(lines[2].substr(0, 12), "3130340a310a") << "\"104\\n1\\n\"";
  std::string slotHex;
  for (unsigned char c : testsupport::ReadBinaryFile(GetLookupFiltersPath(0))) {
    static const char* digits = "0123456789abcdef";
    slotHex += digits[c >> 4];
    slotHex += digits[c & 15];
  }
  EXPECT_EQ(lines[5], slotHex);

  // The list: one row per satellite with the texts Python gives.
  MyTableView& table = *list->tblArtSat();
  ASSERT_EQ(table.rowCount(), 3);
  for (int r = 0; r < 3; ++r) {
    std::vector<std::string> row = TableRow(table, r);
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[0], std::to_string(r + 1));
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.end()), expected[static_cast<size_t>(r)]) << r;
  }
  EXPECT_GT(GrabWindowToPng(*list, appData_.File("wnd_plot_sat_list.png")).width(), 100);

  // Sorted by name: each row keeps its number; Add stores the rows in ascending row order.
  table.horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
  EXPECT_EQ(TableColumn(table, 0), (std::vector<std::string>{"1", "3", "2"}));
  table.selectAll();
  ASSERT_NE(ContextAction(*list, "Add to TLE Propagator"), nullptr);
  ContextAction(*list, "Add to TLE Propagator")->trigger();
  Flush();
  CTLEPropagatorDlg* propagator = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(propagator, nullptr) << "the propagator is opened";
  ASSERT_EQ(propagator->Items().size(), 3u) << alerts_.LastAlert();
  const char* sortedCatalogue[] = {"00694", "00877", "00733"};
  for (size_t k = 0; k < 3; ++k) EXPECT_STREQ(propagator->Items()[k].catalogue_number, sortedCatalogue[k]);
  EXPECT_EQ(propagator->Rows().size(), 3u);

  // The attachments with three rows selected: only the first row in the present order counts.
  struct Attach {
    const char* action;
    int column;
    Qt::SortOrder order;
    const char* nameLine;
    const char* line1Start;
    bool opensPlanner;  // the session planner is open afterwards
  };
  const Attach attaches[] = {
      {"Attach to Dataset", 4, Qt::DescendingOrder, "THOR AGENA D R/B        \r", "1 00733", false},
      {"Attach to Session Planner", 1, Qt::DescendingOrder, "SL-3 R/B                \r", "1 00877", true},
      {"Attach to Satellite Viewer", 4, Qt::AscendingOrder, "ATLAS CENTAUR 2         \r", "1 00694", true},
  };
  for (const Attach& a : attaches) {
    SCOPED_TRACE(a.action);
    table.horizontalHeader()->setSortIndicator(a.column, a.order);
    table.selectAll();
    ASSERT_NE(ContextAction(*list, a.action), nullptr);
    ContextAction(*list, a.action)->trigger();
    ASSERT_TRUE(PumpUntil([&] { return !propagator->IsPropagationBusy() && !viewer->IsQueryInProgress(); }, 30));
    const std::vector<std::string> tle = testsupport::ReadFileLines(GetTLEPropagatorFilePath());
    ASSERT_EQ(tle.size(), 3u);
    EXPECT_EQ(tle[0], a.nameLine) << "the name line as the file has it";
    EXPECT_EQ(tle[1].substr(0, 7), a.line1Start);
    EXPECT_EQ(core().FindWindow("WndSessionPlanner") != nullptr, a.opensPlanner) << "the planner follows its own item";
  }
  auto* viewerWnd = dynamic_cast<WndPlotSat*>(norvex().getWindow("WndPlotSat"));
  ASSERT_NE(viewerWnd, nullptr);
  const auto& plotted = viewerWnd->getViewPlotSat()->getViewPlotSat()->Satellites();
  ASSERT_EQ(plotted.size(), 1u) << alerts_.LastAlert();
  EXPECT_STREQ(plotted[0]->name, "ATLAS CENTAUR 2         ") << "the viewer plots the attached satellite";
  Flush();
  EXPECT_EQ(propagator->Items().size(), 3u) << "attachments add nothing to the store";

  // Nothing selected: the closed propagator opens again and nothing is added.
  core().ShowCatalogWindow("WndTLEPropagator", false);
  Flush();
  table.clearSelection();
  ContextAction(*list, "Add to TLE Propagator")->trigger();
  Flush();
  propagator = core().WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator");
  ASSERT_NE(propagator, nullptr);
  EXPECT_EQ(propagator->Items().size(), 3u);

  // An answer without satellites (a block of count 0) empties the list.
  const std::string noSatellites("\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00", 12);
  service_.SetResult(testsupport::ComputeResultFile(700, {noSatellites}));
  lookup = dynamic_cast<WndPlotSatLookup*>(norvex().getWindow("WndPlotSatLookup"));
  ASSERT_NE(lookup, nullptr);
  lookup->btnPerformQuery()->click();
  ASSERT_TRUE(PumpUntil([&] { return !viewer->IsQueryInProgress(); }, 60));
  Flush();
  list = dynamic_cast<WndPlotSatList*>(norvex().getWindow("WndPlotSatList"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->tblArtSat()->rowCount(), 0);
  EXPECT_GT(GrabWindowToPng(*lookup, appData_.File("wnd_plot_sat_lookup_query.png")).width(), 100);
}

}  // namespace
}  // namespace windowtest
