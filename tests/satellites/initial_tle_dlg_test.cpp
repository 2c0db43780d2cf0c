// The initial-TLE range search window's logic over a stand-in view, host and trial: its settings
// file against bytes written by hand, a search to its end with its log, best result and graph
// points, the abort after the trial under way, windows closing mid-search, Copy and Defaults.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "platform/main_thread.h"
#include "satellites/graph_multi_range_dlg.h"
#include "satellites/initial_tle_dlg.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/view_multi_range.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "ui/axis_range_ctrl.h"

namespace {

// Three sightings of one object from station 4171, at 19:22:05.771, 19:22:14.555 and 19:22:24.550.
// The scripted trials ignore the observations they are given, so no expected result depends on
// these angles.
const char* kSearchReport =
    "------ Station ------\r\n# No ID  Latitude    Longitude  Elev  Observer\r\n"
    "4171 XX   52.834400    6.378500   10  Observer\r\n------ IOD Lines ------\r\n"
    "23908 96 029C   4171 E 20200316192205771 17 25 1216076+260652 37 S\r\n"
    "23908 96 029C   4171 E 20200316192214555 17 25 1216076+260652 37 S\r\n"
    "23908 96 029C   4171 E 20200316192224550 17 25 1216076+260652 37 S\r\n";

// The three fields serve as both input and output: a test types into them through the same setter
// the window uses to show values. The view belongs to the fixture, not the window, so its log can
// still be read after the window is destroyed.
class FakeInitialTLEView : public InitialTLEView {
 public:
  void SetRangeFields(const std::string& a, const std::string& b, const std::string& c) override {
    fields[0] = a;
    fields[1] = b;
    fields[2] = c;
  }
  void GetRangeFields(std::string* a, std::string* b, std::string* c) const override {
    *a = fields[0];
    *b = fields[1];
    *c = fields[2];
  }
  void SetSearchTitle(const std::string& title) override { searchTitle = title; }
  void EnableCopy(bool enable) override { copyEnabled = enable; }
  // A fixed "[t] " stands for the time stamp, so that whole log lines can be compared exactly.
  void AddLogLine(const std::string& text, bool stamp) override { log.push_back(stamp ? "[t] " + text : text); }

  std::string fields[3];
  std::string searchTitle = "Begin Search";
  bool copyEnabled = false;
  std::vector<std::string> log;
};

// A trial whose RMSE comes from a table by range (0.01 steps); ranges not in it fail. A held
// trial waits until released.
class ScriptedTrials {
 public:
  // Keyed by the rounded hundredth, so a range that accumulates to 2.0399999 still finds 204. The
  // mutex does not cover this map: fill it before a search starts, not while a trial may be
  // reading it.
  std::map<long, double> rmseByCentirange;
  std::atomic<int> started{0};

  RangeTrialEvaluator Evaluator() {
    // The evaluator keeps a pointer to this object, which therefore has to outlive any trial still
    // running.
    return [this](const RangeSearchPair&, double range, const TLE_FIT_OBS_SET&, RangeTrialResult* result) {
      // Counted before the wait below, so a held trial already shows as started. The tests rely on
      // this to know that a trial is under way.
      ++started;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate lets the trial through at once when nothing is held, and also when Release
        // came before the wait. The lock ends with this block, ahead of the table lookup.
        wake_.wait(lock, [this] { return !hold_; });
      }
      const auto it = rmseByCentirange.find(std::lround(range * 100));
      if (it == rmseByCentirange.end()) return false;
      result->rmse = it->second;
      // Simple formulas that make each row predictable: range 2.04 gives 0.00204 here and 16 /
      // 2.04 = 7.8431373 below.
      result->eccentricity = 0.001 * range;
      result->revsPerDay = 16 / range;
      result->line1 = "1 LINE AT " + std::to_string(std::lround(range * 100));
      result->line2 = "2 LINE AT " + std::to_string(std::lround(range * 100));
      return true;
    };
  }
  // Call this before the search begins; a trial that has already passed the wait is not stopped.
  void Hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = true;
  }
  void Release() {
    {
      // The flag changes under the mutex so that a trial between testing it and falling asleep
      // cannot miss the wake-up. It stays false afterwards, so later trials run without waiting.
      std::lock_guard<std::mutex> lock(mutex_);
      hold_ = false;
    }
    wake_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool hold_ = false;
};

class FakeInitialTLEHost : public InitialTLEHost {
 public:
  CReportIODDlg* GetReportIOD() override { return report.get(); }
  // The graph is created at the first request with open set and then kept, so a null graph member
  // shows that no search got as far as opening it.
  CGraphMultiRangeDlg* GetGraphMultiRange(bool open) override {
    if (open && !graph) {
      graph = std::make_unique<CGraphMultiRangeDlg>();
      graph->SetupStrips(&horz, &vert, &model);
    }
    return graph.get();
  }
  RangeTrialEvaluator RangeEvaluator() override { return trials.Evaluator(); }
  // Records whether the caller wanted the window opened, then returns null, so Copy is followed
  // only as far as this request.
  CTLEPropagatorDlg* GetTLEPropagator(bool open) override {
    storeAsks.push_back(open);
    return nullptr;
  }

  std::unique_ptr<CReportIODDlg> report;
  // Declared before the graph, which is given pointers to them, so that they are destroyed after
  // it.
  CAxisRangeCtrl horz, vert;
  CViewMultiRange model;
  std::unique_ptr<CGraphMultiRangeDlg> graph;
  ScriptedTrials trials;
  std::vector<bool> storeAsks;
};

class InitialTLEDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.report = std::make_unique<CReportIODDlg>();
    host_.report->SetReportText(kSearchReport);
    dlg_ = std::make_unique<CInitialTLEDlg>(&view_, &host_);
    dlg_->OnWindowLoaded();
  }
  void Search(const char* minRange, const char* maxRange, const char* step) {
    view_.SetRangeFields(minRange, maxRange, step);
    dlg_->OnBeginSearch();
  }
  bool WaitIdle() {
    // The loop has to run here because the worker's rows and end message reach the window through
    // it. The result is false if the search is still busy at the time limit.
    return platform::DefaultPlainLoop().RunUntil([&] { return !dlg_->IsBusy(); }, 30);
  }
  // The log from the header line of the last search on.
  std::vector<std::string> LastSearchLog() const {
    std::vector<std::string> out;
    for (const std::string& line : view_.log) {
      // Each header drops what was gathered before it. With no header in the log, the whole log is
      // returned.
      if (line == "[t] Beginning search...") out.clear();
      out.push_back(line);
    }
    return out;
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messages_;
  FakeInitialTLEView view_;
  FakeInitialTLEHost host_;
  // Declared last and so destroyed first, while the view and host it points to still exist.
  std::unique_ptr<CInitialTLEDlg> dlg_;
};

// Builds the 84-byte layout by hand: version at 0, doubles at 4, 12 and 20, zeros from 28 on.
// Whole files are compared with it, so the zero tail is checked too.
std::string SettingsBytes(uint32_t version, double minRange, double maxRange, double step) {
  std::string bytes(84, '\0');
  WriteLE<uint32_t>(reinterpret_cast<uint8_t*>(bytes.data()), version);
  WriteLE<double>(reinterpret_cast<uint8_t*>(bytes.data()) + 4, minRange);
  WriteLE<double>(reinterpret_cast<uint8_t*>(bytes.data()) + 12, maxRange);
  WriteLE<double>(reinterpret_cast<uint8_t*>(bytes.data()) + 20, step);
  return bytes;
}

TEST_F(InitialTLEDlgTest, SettingsFileAgainstHandWrittenBytes) {
  EXPECT_EQ(view_.log.back(), "[t] Ready.");
  EXPECT_EQ(view_.fields[0], "1.002");
  EXPECT_EQ(view_.fields[1], "9.000");
  EXPECT_EQ(view_.fields[2], "0.010");
  const std::string path = appData_.File("settings_initial_tle.dat");
  const struct {
    uint32_t version;
    // The second case holds the same valid numbers under version 0x20002 and must show the
    // defaults, so the version alone decides.
    const char* shown[3];
  } cases[] = {{0x20003, {"2.500", "7.250", "0.050"}}, {0x20002, {"1.002", "9.000", "0.010"}}};
  for (const auto& c : cases) {
    testsupport::WriteBinaryFile(path, SettingsBytes(c.version, 2.5, 7.25, 0.05));
    CInitialTLEDlg other(&view_, &host_);
    other.OnWindowLoaded();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view_.fields[i], c.shown[i]) << std::hex << c.version;
  }
  // Forty bytes still contain all three numbers, which end at byte 28; the length alone makes the
  // file unusable.
  testsupport::WriteBinaryFile(path, SettingsBytes(0x20003, 2.5, 7.25, 0.05).substr(0, 40));
  CInitialTLEDlg truncated(&view_, &host_);
  truncated.OnWindowLoaded();
  EXPECT_EQ(view_.fields[0], "1.002") << "a short file leaves the defaults";

  // Defaults shows the defaults without writing; the next search writes the fields.
  testsupport::WriteBinaryFile(path, SettingsBytes(0x20003, 2.5, 7.25, 0.05));
  view_.SetRangeFields("x", "y", "z");
  dlg_->OnDefaults();
  EXPECT_EQ(view_.fields[0], "1.002");
  EXPECT_EQ(view_.fields[1], "9.000");
  EXPECT_EQ(view_.fields[2], "0.010");
  EXPECT_EQ(testsupport::ReadBinaryFile(path), SettingsBytes(0x20003, 2.5, 7.25, 0.05));
  // A minimum above the maximum runs no trial, yet the fields are still saved.
  Search("3", "2", "0.02");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(testsupport::ReadBinaryFile(path), SettingsBytes(0x20003, 3, 2, 0.02));
}

TEST_F(InitialTLEDlgTest, FieldsThatAreNoNumbersStartNothingAndKeepTheFile) {
  const std::string path = appData_.File("settings_initial_tle.dat");
  testsupport::WriteBinaryFile(path, SettingsBytes(0x20003, 2.5, 7.25, 0.05));
  // Covers plain text, an empty field, values that parse but are not finite, an overflow, and a
  // number followed by other text.
  for (const char* maxRange : {"abc", "", "inf", "nan", "1e999", "3 x"}) {
    Search("2", maxRange, "0.02");
    EXPECT_FALSE(dlg_->IsBusy()) << maxRange;
    EXPECT_EQ(view_.log.back(), "Error: The range limits and the step must be numbers.") << maxRange;
  }
  EXPECT_EQ(view_.searchTitle, "Begin Search");
  EXPECT_EQ(testsupport::ReadBinaryFile(path), SettingsBytes(0x20003, 2.5, 7.25, 0.05));
}

TEST_F(InitialTLEDlgTest, SearchListsRowsKeepsTheFirstBestAndDrawsBelowThree) {
  // 2.00 and 2.04 tie for the lowest RMSE: the smaller range stays best. 2.06 reaches 3.0 and is
  // only listed; 2.02 fails.
  host_.trials.rmseByCentirange = {{200, 0.25}, {204, 0.25}, {206, 3.0}, {208, 2.9}};
  // Tries 2.00, 2.02, 2.04, 2.06 and 2.08; the next step, 2.10, would pass the maximum.
  Search("2", "2.09", "0.02");
  EXPECT_TRUE(dlg_->IsBusy());
  EXPECT_EQ(view_.searchTitle, "Abort");
  ASSERT_NE(host_.graph, nullptr) << "the search opens the graph";
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(view_.searchTitle, "Begin Search");
  const std::vector<std::string> expected = {
      "[t] Beginning search...",
      "RMSE (degrees), Range (Earth radii), Ecc, RevsDay",
      "0.2500000, 2.000, 0.0020000, 8.0000000",
      "0.2500000, 2.040, 0.0020400, 7.8431373",
      "3.0000000, 2.060, 0.0020600, 7.7669903",
      "2.9000000, 2.080, 0.0020800, 7.6923077",
      "[t] Search completed.",
      "Best RMSE=[0.2500000] degrees",
      "1 LINE AT 200",
      "2 LINE AT 200",
  };
  EXPECT_EQ(LastSearchLog(), expected);
  EXPECT_TRUE(view_.copyEnabled);
  EXPECT_EQ(dlg_->BestLine2(), "2 LINE AT 200");
  const std::vector<MULTI_RANGE_POINT> points = host_.model.Points();
  // Of the four listed rows, 2.06 is left out because its RMSE is not below 3, so index 2 is range
  // 2.08.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[2].rmse, 2.9);
  EXPECT_EQ(points[2].line1, "1 LINE AT 208");
  // The x strip follows the points (0 ... 2.25 by 0.25) and the graph takes both strips.
  EXPECT_DOUBLE_EQ(host_.horz.GetHigh(), 2.25);
  EXPECT_DOUBLE_EQ(host_.model.XMax(), 2.25);
  EXPECT_DOUBLE_EQ(host_.model.StripHigh(), 3);

  // Copy hands the best TLE over, asking for the store with its window opened when needed.
  dlg_->OnCopy();
  EXPECT_EQ(host_.storeAsks, std::vector<bool>{true});

  // A second search adds its points after the first one's.
  host_.trials.rmseByCentirange = {{300, 0.5}};
  // Equal limits still give one trial. Its log is header, column titles, one row, completion and
  // then the best RMSE, hence index 4 below.
  Search("3", "3", "0.01");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(host_.model.Points().size(), 4u);
  EXPECT_DOUBLE_EQ(host_.model.Points()[3].range, 3.0);
  EXPECT_EQ(LastSearchLog()[4], "Best RMSE=[0.5000000] degrees") << "each search has its own best";
}

TEST_F(InitialTLEDlgTest, MinimumAboveMaximumEndsWithNoBestAndCopyDisabled) {
  // Set beforehand so that the final false can only come from the search.
  view_.copyEnabled = true;
  Search("3", "2", "0.01");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(host_.trials.started.load(), 0);
  const std::vector<std::string> expected = {"[t] Beginning search...", "RMSE (degrees), Range (Earth radii), Ecc, RevsDay",
                                             "[t] Search completed.", "Best RMSE=[-1.0000000] degrees", "???", "???"};
  EXPECT_EQ(LastSearchLog(), expected);
  EXPECT_FALSE(view_.copyEnabled);
  dlg_->OnCopy();
  EXPECT_TRUE(host_.storeAsks.empty()) << "Copy without a result does nothing";
}

TEST_F(InitialTLEDlgTest, WithoutTheIODReportWindowSearchDoesNothing) {
  host_.report.reset();
  const size_t lines = view_.log.size();
  Search("2", "3", "0.01");
  EXPECT_FALSE(dlg_->IsBusy());
  EXPECT_EQ(view_.log.size(), lines);
  EXPECT_EQ(host_.graph, nullptr);
}

TEST_F(InitialTLEDlgTest, SearchButtonDuringASearchStopsItAfterTheCurrentTrial) {
  host_.trials.rmseByCentirange = {{200, 0.3}, {201, 0.2}, {202, 0.1}};
  host_.trials.Hold();
  Search("2", "2.02", "0.01");
  // Waits until the first trial is inside the evaluator; an earlier abort could end the search
  // with no row at all.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return host_.trials.started.load() == 1; }, 30));
  dlg_->OnBeginSearch();  // the button, titled "Abort"
  EXPECT_TRUE(dlg_->IsAbortRequested());
  EXPECT_EQ(view_.searchTitle, "Abort") << "the title returns only with the end message";
  host_.trials.Release();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(host_.trials.started.load(), 1);
  EXPECT_EQ(view_.searchTitle, "Begin Search");
  const std::vector<std::string> log = LastSearchLog();
  // Header, column titles, one row, completion, best RMSE and the two TLE lines.
  ASSERT_EQ(log.size(), 7u);
  EXPECT_EQ(log[2], "0.3000000, 2.000, 0.0020000, 8.0000000") << "the trial under way is delivered";
  EXPECT_EQ(log[4], "Best RMSE=[0.3000000] degrees");
}

TEST_F(InitialTLEDlgTest, ClosingEitherWindowMidSearchEndsItWithoutTouchingThem) {
  for (const bool closeReport : {false, true}) {
    host_.trials.rmseByCentirange = {{200, 0.3}, {201, 0.2}, {202, 0.1}};
    // The counter runs on across searches, so the second pass has to start it from zero again.
    host_.trials.started = 0;
    host_.trials.Hold();
    Search("2", "2.02", "0.01");
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return host_.trials.started.load() == 1; }, 30));
    const size_t linesBefore = view_.log.size();
    if (closeReport) {
      host_.report.reset();
    } else {
      // The window is destroyed while its trial is still held, so its destructor must not wait for
      // that trial: the release comes only afterwards.
      dlg_.reset();
    }
    host_.trials.Release();
    // Nothing further runs: give the worker time to deliver into the closed window.
    platform::DefaultPlainLoop().RunFor(0.5);
    EXPECT_EQ(host_.trials.started.load(), 1) << closeReport;
    if (closeReport) {
      ASSERT_TRUE(WaitIdle());
      EXPECT_EQ(LastSearchLog()[2], "0.3000000, 2.000, 0.0020000, 8.0000000");
    } else {
      EXPECT_EQ(view_.log.size(), linesBefore) << "the closed window's rows are dropped";
      // The second pass needs a live window and report again. Search sets the fields itself, so
      // the new window need not load its settings.
      dlg_ = std::make_unique<CInitialTLEDlg>(&view_, &host_);
      host_.report = std::make_unique<CReportIODDlg>();
      host_.report->SetReportText(kSearchReport);
    }
  }
}

}  // namespace
