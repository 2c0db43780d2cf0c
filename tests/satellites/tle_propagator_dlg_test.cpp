// The TLE propagator's logic over a recording view and host: the table, labels and filter, the
// additions and item commands, the step setting's file, propagations to the dataset's image times
// and the session planner's grids with their refusals, the refresh through the loopback
// computation service, and the orbit service's TLE texts.
#include "satellites/tle_propagator_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "core/message_codes.h"
#include "image/ephemeris_result_file.h"
#include "orbits/planner_fields_view.h"
#include "orbits/session_planner_dlg.h"
#include "platform/main_thread.h"
#include "satellites/artsat_paths.h"
#include "support/active_observatory.h"
#include "support/artsat_query_harness.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace tle_propagator_dlg_test {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

const std::string kIss1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
const std::string kIss2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";
const std::string kNew1 = "1 25544U 98067A   20320.50000000  .00001101  00000-0  27781-4 0  9998";
const std::string kNew2 = "2 25544  51.6400 300.0000 0001500  93.0945 269.7966 15.49500000255000";

// Plays both sides of the window: a test acts as the user by writing the fields that the getters
// return, and the dialog's calls overwrite those same fields. A value set by a test can therefore
// be changed by the dialog before it is checked.
class RecordingView : public TLEPropagatorView {
 public:
  void ReloadTable() override { ++reloads; }
  std::vector<int> SelectedRows() const override { return selected; }
  void SelectRows(const std::vector<int>& rows) override { selected = rows; }
  void ScrollToLastRow() override { ++scrolls; }
  std::string GetTLEText() const override { return tleText; }
  void SetTLEText(const std::string& text) override { tleText = text; }
  std::string GetNewLabelText() const override { return newLabel; }
  void SetFilterLabelItems(const std::vector<std::string>& titles, int index) override {
    filterTitles = titles;
    filterIndex = index;
  }
  int GetFilterLabelIndex() const override { return filterIndex; }
  // The index starts at -1, before the list has been filled, so it is checked at both ends and
  // gives an empty title when out of range.
  std::string GetFilterLabelTitle() const override {
    return filterIndex >= 0 && filterIndex < static_cast<int>(filterTitles.size()) ? filterTitles[filterIndex] : "";
  }
  // Filling the list also clears the typed label, so a test has to set newLabel again before the
  // next action that uses it.
  void SetNewLabelItems(const std::vector<std::string>& labels, int index) override {
    newLabels = labels;
    newLabelIndex = index;
    newLabel.clear();
  }
  void UpdateStepMenu(int32_t choice) override { checkedStep = choice; }

  int reloads = 0, scrolls = 0;
  std::vector<int> selected;
  std::string tleText, newLabel;
  std::vector<std::string> filterTitles, newLabels;
  int filterIndex = -1, newLabelIndex = -1;
  int32_t checkedStep = 0;
};

// Answers the dialog from plain fields and records what it hands over. The planner pointer is
// borrowed: the test that sets it keeps the planner alive. With the defaults there is no planner,
// no viewer and no reference time.
class RecordingHost : public TLEPropagatorHost {
 public:
  ArtSatHost& ArtSat() override { return artSat; }
  bool GetObservatory(OBSERVATORY_INFO* profile) override {
    *profile = this->profile;
    return artSat.observatory;
  }
  CSessionPlannerDlg* GetSessionPlanner(bool open) override {
    // Calls that merely look for the planner are not counted, so plannerOpens shows requests to
    // open it.
    if (open) ++plannerOpens;
    return planner;
  }
  // The last result replaces the one before, so an empty hand-over is seen as an empty dataset
  // together with a higher call count.
  void GenerateDatasetEphemeris(const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>>& points) override {
    dataset = points;
    ++datasetCalls;
  }
  bool OpenSatelliteViewer() override { return viewer; }
  void StartViewerTLEQuery() override { ++viewerQueries; }
  bool GetViewerReferenceTime(double* time) override {
    // The caller's value stays untouched when there is no reference time.
    if (referenceTime > 0) *time = referenceTime;
    return referenceTime > 0;
  }
  ArtSatQueryRunner OnlineQueryRunner() override { return runner; }

  testsupport::FakeArtSatHost artSat;
  OBSERVATORY_INFO profile{};
  CSessionPlannerDlg* planner = nullptr;
  int plannerOpens = 0;
  std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>> dataset;
  int datasetCalls = 0;
  bool viewer = false;
  int viewerQueries = 0;
  double referenceTime = 0;
  ArtSatQueryRunner runner;
};

// Runs the main thread's queue until the jobs of dlg have finished.
bool WaitForJobs(const CTLEPropagatorDlg& dlg) {
  // Results are handed over on this thread, so the busy flags clear while the loop runs. The
  // return value tells whether that happened within the limit, and callers assert it before they
  // look at results.
  return platform::DefaultPlainLoop().RunUntil([&] { return !dlg.IsPropagationBusy() && !dlg.IsQueryBusy(); }, 30);
}

// Has the same line ends as the stored file, which lets tests compare it byte for byte with files
// and with the text view.
std::string Tle(const std::string& name) { return name + "\r\n" + kIss1 + "\r\n" + kIss2 + "\r\n"; }

class TLEPropagatorDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.profile.latitude = 51.48;
    host_.profile.height_in_meters = 100;
    // Initialisation waits until here, when the host's profile is filled and the scoped
    // application data folder exists.
    dlg_.Initialize();
  }
  // Adds a TLE from the text view with a label.
  void Add(const std::string& name, const std::string& label) {
    // Null makes the dialog take the text and label from the view, so both must be set before the
    // call.
    view_.tleText = Tle(name);
    view_.newLabel = label;
    dlg_.AddTLE(nullptr);
  }
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (const TLEPropagatorRow& row : dlg_.Rows()) names.push_back(row.name);
    return names;
  }

  // The order of these members matters: the data folder comes first because the dialog reads and
  // writes there, and the dialog comes last so that it is destroyed before the view and host it
  // points to.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  RecordingView view_;
  RecordingHost host_;
  CTLEPropagatorDlg dlg_{&view_, &host_};
};

TEST(TLEPropagatorTable, CellTextsAndFilterTitles) {
  TLEPropagatorRow row;
  // Row numbers count from 0 and are shown from 1, so 4 becomes "5". The three element columns are
  // rounded to five decimals, and an unknown column gives no text at all, which differs from an
  // empty one.
  row.num = 4;
  row.norad = "25544";
  row.ecc = 0.0001234;
  row.revsPerDay = 15.50103472;
  row.incl = 51.6471;
  row.artSatMatch = true;
  const std::pair<const char*, std::optional<std::string>> cells[] = {
      {"Num", "5"},        {"NORAD", "25544"},          {"Ecc", "0.00012"},  {"RevsPerDay", "15.50103"},
      {"Incl", "51.64710"}, {"ArtSatMatch", "Yes"}, {"Other", std::nullopt}};
  for (const auto& [column, text] : cells) EXPECT_EQ(TLEPropagatorCellText(row, column), text) << column;
  row.artSatMatch = false;
  EXPECT_EQ(TLEPropagatorCellText(row, "ArtSatMatch"), "No");

  // The last bracket goes together with the one character before it. "x (y) (3)" therefore keeps
  // its own brackets, "(3)" with nothing before it stays whole, and "a(2)" loses its single
  // letter.
  const std::pair<const char*, const char*> titles[] = {
      {"x (y) (3)", "x (y)"}, {"night (12)", "night"}, {"plain", "plain"}, {"(3)", "(3)"}, {"a(2)", ""}};
  for (const auto& [title, label] : titles) EXPECT_EQ(FilterLabelOfTitle(title), label) << title;
}

TEST_F(TLEPropagatorDlgTest, AdditionsLabelsAndTheFilter) {
  EXPECT_EQ(view_.checkedStep, 100) << "Same as Session Planner at the first start";
  EXPECT_EQ(view_.filterTitles, std::vector<std::string>{"All (0)"});

  view_.tleText.clear();
  dlg_.AddTLE(nullptr);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please specify a TLE to be added to the list.");
  view_.tleText = "not a TLE";
  dlg_.AddTLE(nullptr);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Failed to load TLE");
  EXPECT_TRUE(dlg_.Items().empty());
  EXPECT_EQ(view_.tleText, "not a TLE") << "a refused text stays in the view";

  Add("A", "x (y)");
  EXPECT_EQ(view_.tleText, "") << "an addition from the view empties it";
  Add("B", "night");
  Add("C", "x (y)");
  // An entry from another tool: no label, the view untouched.
  view_.tleText = "typed";
  ARTSAT_POS entry;
  entry.tleInfo = ARTSAT_TLE_INFO{};
  // The name ends in a bare line feed here, and the stored file is expected to end it with
  // carriage return and line feed like the other lines.
  std::snprintf(entry.tleInfo->nameLine, sizeof entry.tleInfo->nameLine, "D\n");
  std::snprintf(entry.tleInfo->line1, sizeof entry.tleInfo->line1, "%s", kIss1.c_str());
  std::snprintf(entry.tleInfo->line2, sizeof entry.tleInfo->line2, "%s", kIss2.c_str());
  dlg_.AddTLE(&entry);
  EXPECT_EQ(view_.tleText, "typed");
  ASSERT_EQ(dlg_.Items().size(), 4u);
  EXPECT_STREQ(dlg_.Items()[3].label, "");
  EXPECT_EQ(ReadBinaryFile(GetTLEFilePath(4)), "D\r\n" + kIss1 + "\r\n" + kIss2 + "\r\n");
  EXPECT_EQ(view_.scrolls, 4) << "every addition scrolls to the new last row";

  // The labels come sorted after "All", with their counts. D has no label and gets no title of its
  // own, so the label counts add up to 3 of the 4 items.
  EXPECT_EQ(view_.filterTitles, (std::vector<std::string>{"All (4)", "night (1)", "x (y) (2)"}));
  EXPECT_EQ(view_.newLabels, (std::vector<std::string>{"night", "x (y)"}));
  EXPECT_EQ(view_.newLabelIndex, 0);

  // The selection of A survives the filter; the filtered rows are numbered from the first.
  view_.selected = {0};
  // The selection has to be saved before the filter replaces the rows, since it is restored from
  // there. A is row 0 in both lists, so its row number does not change.
  dlg_.SaveSelection();
  view_.filterIndex = 2;
  dlg_.OnFilterLabelChanged();
  EXPECT_EQ(dlg_.FilterLabel(), "x (y)");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "C"}));
  // C would be row 2 in the full list and has number 1 here: the number is the position among the
  // shown rows, not the item's place in the store.
  EXPECT_EQ(dlg_.Rows()[1].num, 1);
  EXPECT_EQ(view_.selected, std::vector<int>{0});
  EXPECT_EQ(view_.filterTitles[0], "All (4)") << "the titles are not refilled by a filter change";

  // Assign: nothing selected, then C (row 1 under the filter) gets 255 of 300 characters.
  view_.selected.clear();
  view_.newLabel = std::string(300, 'q');
  dlg_.AssignLabel();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please select one or more items to assign a label");
  // Rows are not item indexes while a filter is active: row 1 stands for item 2, and the label
  // must arrive there.
  view_.selected = {1};
  view_.newLabel = std::string(300, 'q');
  dlg_.AssignLabel();
  EXPECT_EQ(std::string(dlg_.Items()[2].label), std::string(255, 'q'));
  EXPECT_EQ(RowNames(), std::vector<std::string>{"A"}) << "C no longer carries the filter label";
  Add("E", std::string(300, 'q'));
  // Adding keeps all 300 characters, whereas assigning the same text above stored 255 of them.
  EXPECT_EQ(std::string(dlg_.Items()[4].label), std::string(300, 'q'));

  // Back to all, match flags and deletion of the selected rows.
  view_.filterIndex = 0;
  dlg_.OnFilterLabelChanged();
  ASSERT_EQ(RowNames(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  // B and D get the flag. B is deleted below, so D's flag is the one left for the new window to
  // read back.
  view_.selected = {1, 3};
  dlg_.SetArtSatMatch(true);
  EXPECT_TRUE(dlg_.Rows()[1].artSatMatch);
  EXPECT_TRUE(dlg_.Rows()[3].artSatMatch);
  EXPECT_FALSE(dlg_.Rows()[0].artSatMatch);
  view_.selected = {1};
  dlg_.ShowTLEText();
  EXPECT_EQ(view_.tleText, Tle("B"));
  dlg_.DeleteSelected();
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "C", "D", "E"}));
  // Store ids count from 1 and name the files, so row 1, the item B, had file 2.
  EXPECT_FALSE(std::filesystem::exists(GetTLEFilePath(2)));
  Add("F", "");
  EXPECT_EQ(dlg_.Items().back().store_id, 6) << "ids are not reused";

  // A new window reads the same store back.
  RecordingView view2;
  // The second dialog shares no memory with the first, so what it lists can come only from the
  // files. After B's deletion and F's addition the order is A, C, D, E, F, which puts D at index
  // 2.
  CTLEPropagatorDlg again(&view2, &host_);
  again.Initialize();
  ASSERT_EQ(again.Items().size(), 5u);
  EXPECT_EQ(again.Items()[2].artsat_match, 1);
}

TEST_F(TLEPropagatorDlgTest, StepChoiceFile) {
  const std::string path = appData_.File("settings_tle_propagator.dat");
  // The choices used in these tests are 100 for the session planner's own step, 101 for one second
  // and 103 for one minute.
  dlg_.SetStepSize(103);
  EXPECT_EQ(view_.checkedStep, 103);
  // The file is 68 bytes long: the version word at offset 0, the choice at offset 4, and zeros in
  // the rest. The whole file is compared, so stray bytes after the choice would fail the test too.
  std::vector<uint8_t> expected(68, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x1FFFF);
  testsupport::PutBytesAt<int32_t>(expected, 4, 103);
  EXPECT_EQ(ReadBinaryFile(path), std::string(expected.begin(), expected.end()));
  RecordingView view2;
  CTLEPropagatorDlg again(&view2, &host_);
  again.Initialize();
  EXPECT_EQ(view2.checkedStep, 103);

  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20000);
  testsupport::WriteBytes(path, expected);
  RecordingView view3;
  CTLEPropagatorDlg foreign(&view3, &host_);
  foreign.Initialize();
  EXPECT_EQ(view3.checkedStep, 100) << "another version word leaves the default";
}

TEST_F(TLEPropagatorDlgTest, DatasetAttachmentPropagatesTheFirstSelectedTle) {
  Add("FIRST", "");
  Add("SECOND", "");
  Add("THIRD", "");
  view_.selected.clear();
  dlg_.AttachSelectedToDataset();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please select a TLE for propagation.");

  // 2001 images and none are refused before any work.
  view_.selected = {1, 2};
  // One more than the limit of 2000. Both refusals are tested with a valid selection, because a
  // missing selection is reported instead of them.
  host_.artSat.times.assign(2001, 1604790000.0);
  dlg_.AttachSelectedToDataset();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Cannot propagate more than 2000 dates (have 2001 images)");
  host_.artSat.times.clear();
  dlg_.AttachSelectedToDataset();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please add at least one image to the dataset.");
  EXPECT_FALSE(dlg_.IsPropagationBusy());

  host_.artSat.times = {1604790000.0, 1604793725.0, 1604797200.5};
  dlg_.AttachSelectedToDataset();
  EXPECT_EQ(ReadBinaryFile(GetTLEPropagatorFilePath()), Tle("SECOND") + "\r\n") << "only the first selected";
  // A second start while the first has not been handed over is refused.
  const std::size_t alerts = alerts_.Count();
  // The main loop has not run since the first start, so that job still counts as busy even if its
  // computation is already done. This makes the refusal certain and not a matter of timing.
  dlg_.AttachSelectedToDataset();
  EXPECT_EQ(alerts_.Count(), alerts + 1);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Computation in progress -- please wait");
  ASSERT_TRUE(WaitForJobs(dlg_));
  ASSERT_EQ(host_.datasetCalls, 1);
  ASSERT_EQ(host_.dataset.size(), 1u);
  // The outer list has one entry per satellite and the inner one a point per image, in the order
  // of the image times.
  ASSERT_EQ(host_.dataset[0].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(host_.dataset[0][i].time, host_.artSat.times[i], 1e-3);
    EXPECT_NE(host_.dataset[0][i].ra, 0.0);
  }

  // A TLE that does not parse hands the dataset an empty result, which it reports.
  WriteBinaryFile(GetTLEFilePath(2), "garbage\r\n");
  // Row 1 is the first selected, with store id 2. Changing its file on disk is enough, because the
  // stored text is read again at each start.
  dlg_.AttachSelectedToDataset();
  ASSERT_TRUE(WaitForJobs(dlg_));
  EXPECT_EQ(host_.datasetCalls, 2);
  EXPECT_TRUE(host_.dataset.empty());
}

TEST_F(TLEPropagatorDlgTest, WindowClosedWhileItsPropagationRunsGetsNothing) {
  Add("ISS", "");
  // A host of its own, declared outside the block, outlives the window. Its call count can then
  // still be read after the window is gone and belongs to that window alone.
  RecordingHost host;
  host.artSat.times = {1604790000.0};
  {
    RecordingView view;
    CTLEPropagatorDlg closing(&view, &host);
    closing.Initialize();
    view.selected = {0};
    closing.AttachSelectedToDataset();
    // If the job were already over here, closing the window would prove nothing.
    ASSERT_TRUE(closing.IsPropagationBusy());
  }
  // The job hands its result to a window that no longer exists: dropped, freed, nothing called.
  platform::DefaultPlainLoop().RunFor(1.0);
  EXPECT_EQ(host.datasetCalls, 0);
}

TEST_F(TLEPropagatorDlgTest, SessionPlannerGrids) {
  Add("ISS", "");
  view_.selected = {0};
  dlg_.AttachSelectedToSessionPlanner();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Session planner not opened.\r\nGo to Tools->Session Planner");
  // The refusal comes after the attempt: the host was asked to open the planner and still returned
  // none.
  EXPECT_EQ(host_.plannerOpens, 1) << "the planner is asked to open";

  orbittest::PlannerFieldsView fields;
  fields.fields = {{PlannerField::kStart, "2020-11-07 00:00:00"},
                   {PlannerField::kStop, "2020-11-07 00:10:00"},
                   {PlannerField::kHourOffset, "0"}};
  CSessionPlannerDlg planner(&fields, nullptr);
  planner.SetClock([] { return std::time_t{1604790000}; });
  host_.planner = &planner;
  // The quarter second must not reach the grid: the following case expects its first time at the
  // whole second 1604790000.
  dlg_.SetClock([] { return 1604790000.25; });
  const double start = 1604707200;  // 2020-11-07 00:00:00 UTC
  struct Case {
    int32_t step;
    int plannerStepIndex;
    bool fastFollow;
    std::size_t count;
    double first, last;
  };
  // A grid goes on until one time lies past the stop. Ten minutes at 60 s are the 11 times from 0
  // to 600 plus 660, which makes 12; at 600 s they are 0, 600 and 1200; at 1 s they are 0 to 601,
  // which makes 602.
  const Case cases[] = {
      {103, 0, false, 12, start, start + 660},        // 1 minute: 0 .. 600 and the first time past
      {100, 1, false, 3, start, start + 1200},        // the planner's 10 minutes
      {101, 0, true, 602, 1604790000, 1604790601},   // following: now .. now + 601 s at 1 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    dlg_.SetStepSize(c.step);
    // The planner's own step matters in the second case alone, where choice 100 refers to it. The
    // other cases show that the dialog's choice overrides it.
    planner.OnStep(c.plannerStepIndex);
    if (c.fastFollow) {
      // Following starts at the dialog's clock and not at the planner's start field, which is
      // still midnight.
      dlg_.PropagateForSessionPlanner(true);
    } else {
      dlg_.AttachSelectedToSessionPlanner();
    }
    ASSERT_TRUE(WaitForJobs(dlg_));
    ASSERT_EQ(planner.Rows().size(), c.count);
    EXPECT_NEAR(planner.Rows().front().time, c.first, 1e-3);
    EXPECT_NEAR(planner.Rows().back().time, c.last, 1e-3);
  }

  // Two days at one second end after 1441 times.
  fields.fields[PlannerField::kStop] = "2020-11-09 00:00:00";
  planner.OnStep(2);
  dlg_.SetStepSize(101);
  dlg_.AttachSelectedToSessionPlanner();
  ASSERT_TRUE(WaitForJobs(dlg_));
  // The full span would need more than 172,800 times. The cut leaves the seconds 0 to 1440, so the
  // grid ends 24 minutes after its start.
  EXPECT_EQ(planner.Rows().size(), 1441u);

  // A refused planner field ends the start; the planner has said why.
  fields.fields[PlannerField::kStart] = "2020-11-07";
  const std::size_t alerts = alerts_.Count();
  dlg_.AttachSelectedToSessionPlanner();
  // Exactly one alert: the dialog must not add its own to the planner's.
  EXPECT_EQ(alerts_.Count(), alerts + 1);
  EXPECT_FALSE(dlg_.IsPropagationBusy());
}

TEST_F(TLEPropagatorDlgTest, SatelliteViewerMissing) {
  Add("ISS", "");
  view_.selected = {0};
  dlg_.SendSelectedToSatelliteViewer();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Satellite viewer not opened.\r\nGo to Satellites->Satellite Viewer");
  // The refusal has to come before the query is started.
  EXPECT_EQ(host_.viewerQueries, 0);
  host_.viewer = true;
  dlg_.SendSelectedToSatelliteViewer();
  EXPECT_EQ(host_.viewerQueries, 1);
}

TEST_F(TLEPropagatorDlgTest, OrbitServiceTleTextsFillTheView) {
  view_.tleText = "before";
  const std::string path = GetOnlineFindOrbResultPath();
  // The scoped data folder starts out without the result's subfolder, and the file could not be
  // written without it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  WriteBinaryFile(path, testsupport::ComputeResultFile(100, {"one"}));
  dlg_.HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
  EXPECT_EQ(view_.tleText, "before") << "type 100 is not read";
  // The message carries no data; the dialog reads the file when the message arrives, so the file
  // must be written first. The three texts are joined without a separator, as each already ends
  // with a line end.
  WriteBinaryFile(path, testsupport::ComputeResultFile(103, {Tle("A"), Tle("B"), Tle("C")}));
  dlg_.HandleMessage(MSG_EPHEMERIS_READY, 0, 0);
  EXPECT_EQ(view_.tleText, Tle("A") + Tle("B") + Tle("C"));
}

// A kind-105 answer block: per satellite its identity, group code and the three texts with the
// store id.
std::string RefreshAnswerBlock(const std::vector<int>& ids) {
  // A header of 12 bytes is followed by 372 bytes per satellite: 68 for the identity part and 304
  // for three text fields of 100 bytes and the store id. Three ids give 12 + 3 * 372 = 1128 bytes.
  std::vector<uint8_t> block(12 + ids.size() * (68 + 304), 0);
  testsupport::PutBytesAt<uint32_t>(block, 0, 0x1FFFF);
  testsupport::PutBytesAt<int32_t>(block, 4, static_cast<int32_t>(ids.size()));
  testsupport::PutBytesAt<int32_t>(block, 8, 1);
  for (std::size_t k = 0; k < ids.size(); ++k) {
    // The texts are copied without a terminator. The zero-filled block supplies it, which holds as
    // long as a text is shorter than its 100 bytes; an element line has 69.
    uint8_t* record = block.data() + 12 + k * (68 + 304);
    std::memcpy(record, "25544", 5);
    std::memcpy(record + 68, "ISS (ZARYA)", 11);
    std::memcpy(record + 68 + 100, kNew1.data(), kNew1.size());
    std::memcpy(record + 68 + 200, kNew2.data(), kNew2.size());
    WriteLE<int32_t>(record + 68 + 300, ids[k]);
  }
  return std::string(block.begin(), block.end());
}

TEST(TLEPropagatorRefresh, LoopbackServiceRefreshesTheRequestedStoredTles) {
  testsupport::ArtSatQueryHarness harness;
  testsupport::RecordingMessageBox alerts;
  RecordingView view;
  RecordingHost host;
  // The lambda refers to the harness, which is declared before the host and dialog and so outlives
  // them.
  host.runner = [&harness](ARTSAT_QUERY& query) { return harness.Run(query); };
  CTLEPropagatorDlg dlg(&view, &host);
  dlg.Initialize();
  dlg.SetClock([] { return 1604790000.7; });
  // Nine additions to an empty store get the ids 1 to 9, so id n is in row n - 1, and the rows 3
  // and 8 selected below are the ids 4 and 9.
  for (int id = 1; id <= 9; ++id) {
    view.tleText = Tle("OLD " + std::to_string(id));
    view.newLabel = "label " + std::to_string(id);
    dlg.AddTLE(nullptr);
  }
  view.selected = {3, 8};
  dlg.SetArtSatMatch(true);

  view.selected.clear();
  dlg.RefreshSelectedTLEs();
  EXPECT_EQ(alerts.Count(), 0u) << "nothing selected does nothing";
  EXPECT_TRUE(harness.service.Requests().empty());

  view.selected = {3, 8};
  // Id 77 was never stored or requested. The answer includes it to show that an unknown id creates
  // no file.
  harness.service.SetResult(testsupport::ComputeResultFile(105, {RefreshAnswerBlock({4, 9, 77})}));
  dlg.RefreshSelectedTLEs();
  // The second start comes before the main loop has run, so it meets the first query still in
  // progress and must leave its request as it is.
  dlg.StartTLERefresh();
  EXPECT_EQ(alerts.LastAlert(), "Error: ArtSat query in progress -- please wait.");
  ASSERT_TRUE(WaitForJobs(dlg));

  const std::string request = "131071\r\n4,25544,98067A  \r\n9,25544,98067A  \r\n";
  EXPECT_EQ(ReadBinaryFile(harness.appData.File("tle_propagator/000-request-refresh.txt")), request);
  const testsupport::UnpackedContainer sent = harness.Unpacked();
  ASSERT_EQ(sent.files.size(), 5u);
  EXPECT_EQ(sent.files[3], request) << "the service gets the request file";

  const std::string fresh = "ISS (ZARYA)\r\n" + kNew1 + "\r\n" + kNew2 + "\r\n";
  for (int id : {4, 9}) {
    SCOPED_TRACE(id);
    const MY_TLE_LIST_ITEM& item = dlg.Items()[static_cast<std::size_t>(id - 1)];
    EXPECT_EQ(ReadBinaryFile(GetTLEFilePath(id)), fresh);
    // A refresh replaces the elements and sets this mark, while the match flag and the label,
    // which belong to the user's list, must survive it.
    EXPECT_EQ(item.refreshed, 1);
    EXPECT_EQ(item.artsat_match, 1);
    EXPECT_EQ(std::string(item.label), "label " + std::to_string(id));
    EXPECT_DOUBLE_EQ(item.node, 300.0);
    EXPECT_NEAR(dlg.Rows()[static_cast<std::size_t>(id - 1)].raan, 300.0, 1e-9) << "the row shows the new node";
  }
  // Id 5 sits between the two refreshed items and was not requested, so it must stay unmarked.
  EXPECT_EQ(dlg.Items()[4].refreshed, 0);
  EXPECT_FALSE(std::filesystem::exists(GetTLEFilePath(77)));
  EXPECT_TRUE(harness.Logged("ComputeArtSatPositions OK."));

  // An answer without TLEs.
  harness.service.SetResult(testsupport::ComputeResultFile(105, {RefreshAnswerBlock({})}));
  dlg.RefreshSelectedTLEs();
  ASSERT_TRUE(WaitForJobs(dlg));
  EXPECT_EQ(alerts.LastAlert(), "Error: No TLEs returned");
  // A failed query leaves only the service's status line.
  harness.service.SetResult("not a result file");
  const std::size_t alertsBefore = alerts.Count();
  dlg.RefreshSelectedTLEs();
  ASSERT_TRUE(WaitForJobs(dlg));
  // Unlike the empty answer above, a result that cannot be read gives no alert; the reason is
  // found in the status log.
  EXPECT_EQ(alerts.Count(), alertsBefore);
  EXPECT_TRUE(harness.Logged("Failed to load artsat positions file."));
}

}  // namespace tle_propagator_dlg_test
