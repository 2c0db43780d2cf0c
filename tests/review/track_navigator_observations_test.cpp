// Observations from the navigator's tracks: identity and tracklet names, progress, the user's
// abort, a second start while busy, and closing the navigator mid-run.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/main_thread.h"
#include "review/track_navigator_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "track_navigator_test_host.h"

namespace {

// Records what the worker asks for; can hold the worker inside a track until released.
struct ObservationHost : testsupport::NavigatorTestHost {
  // The base host refuses while observationWindows is at its default of false; this override
  // accepts without that flag and leaves the error text alone.
  bool PrepareObservationWindows(std::string* /*error*/) override { return true; }
  void CreateTrackObservations(const IMG_TRACK& track, const OBS_IDENT& ident) override {
    std::unique_lock<std::mutex> lock(mutex);
    // The entry goes in before the wait below, so a track whose worker is being held already
    // counts in made.
    made.push_back({track.x, ident});
    // The size is at least 1 here, so the default abortAfter of 0 never raises the flag. With 1 it
    // goes up during the first track.
    if (made.size() == abortAfter) aborted = true;
    changed.notify_all();
    // Waiting gives up the mutex, which lets the test thread inspect made and call Release
    // meanwhile. With hold false the predicate is true at once and nothing blocks.
    changed.wait(lock, [&] { return !hold; });
  }
  void SendProgress(int kind, int64_t value, const std::string& title) override {
    std::lock_guard<std::mutex> lock(mutex);
    // Entries read kind:value, with the title added only when there is one: "4:1", but
    // "3:0:Creating Observations...".
    progress.push_back(std::to_string(kind) + ":" + std::to_string(value) + (title.empty() ? "" : ":" + title));
  }
  bool IsProgressAborted() override { return aborted; }
  void RefreshObservationList() override {
    std::lock_guard<std::mutex> lock(mutex);
    refreshed = true;
    changed.notify_all();
  }
  // Waits until the worker is done with this host.
  static bool WaitForEnd(const std::shared_ptr<const std::atomic<bool>>& busy) {
    // Depends on the shared flag alone, so it still works after the navigator is destroyed,
    // provided the caller kept its own pointer.
    return platform::DefaultPlainLoop().RunUntil([&] { return !*busy; }, 10);
  }
  void Release() {
    std::lock_guard<std::mutex> lock(mutex);
    // Changed under the mutex so that the worker cannot miss it between testing the predicate and
    // going to sleep.
    hold = false;
    changed.notify_all();
  }

  struct Made {
    int x;
    OBS_IDENT ident;
  };
  // The tests read made and progress without it only after WaitForEnd has succeeded, and set hold
  // without it only before the run starts.
  std::mutex mutex;  // guards made, progress and hold
  std::condition_variable changed;
  std::vector<Made> made;
  std::vector<std::string> progress;
  size_t abortAfter = 0;
  bool hold = false;
  std::atomic<bool> aborted{false};
  std::atomic<bool> refreshed{false};
};

class TrackNavigatorObservationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Gives tracks at x = 10, 20 and 30, so a recorded x tells which list entry it came from.
    for (int i = 0; i < 3; ++i) host.AddTrack(10 * (i + 1), 5);
  }
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  ObservationHost host;
};

TEST_F(TrackNavigatorObservationsTest, IdentityKeepsProvisionalNamesOnly) {
  // A number suppresses the name, as with Eros; without one the name survives only if it has the
  // form of a full provisional designation.
  const struct {
    const char* number;
    const char* name;
    bool matched;
    const char* expectedName;
  } cases[] = {
      {"", "", false, ""},
      {"(433)", "Eros", true, ""},
      {"", "2024 AB1", true, "2024 AB1"},
      {"", "C/2019 Y4", true, "C/2019 Y4"},
      {"", "2024A", true, ""},   // too short, no blank
      {"", "C/2019", true, ""},  // too short
  };
  for (const auto& c : cases) {
    OBJ_KNOWN object = MakeZeroObjKnown();
    std::strcpy(object.number, c.number);
    std::strcpy(object.name, c.name);
    IMG_TRACK track{};
    // Unmatched cases keep the null pointer of the zeroed track. The object lives until the end of
    // the iteration, longer than both calls that use it.
    if (c.matched) track.knownObject = &object;
    const auto first = CTrackNavigatorDlg::MakeObservationIdent(track);
    const auto second = CTrackNavigatorDlg::MakeObservationIdent(track);
    EXPECT_EQ(first.known, c.matched);
    EXPECT_EQ(first.number, c.number);
    EXPECT_EQ(first.name, c.expectedName) << c.name;
    // Skips the two letters and compares the counters. Only the difference is checked, as the
    // starting value depends on how many names were handed out earlier.
    EXPECT_EQ(std::atoi(second.tracklet.c_str() + 2), std::atoi(first.tracklet.c_str() + 2) + 1);
    EXPECT_EQ(first.tracklet.substr(0, 2), "TR");
  }
}

TEST_F(TrackNavigatorObservationsTest, MarkedTracksInListOrderWithProgress) {
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.OnSelectionChanged({0, 2});
  nav.CreateObservations();
  ASSERT_TRUE(host.WaitForEnd(nav.GetObservationBusyFlag()));
  EXPECT_TRUE(host.refreshed);
  ASSERT_EQ(host.made.size(), 2u);
  EXPECT_EQ(host.made[0].x, 10);
  EXPECT_EQ(host.made[1].x, 30);
  EXPECT_NE(host.made[0].ident.tracklet, host.made[1].ident.tracklet);
  // For two marked tracks, "2:2" carries their count, "4:1" and "4:2" follow one per track, and
  // "5:0" comes last.
  EXPECT_EQ(host.progress, (std::vector<std::string>{"0:0", "1:0", "2:2", "3:0:Creating Observations...", "4:1", "4:2",
                                                     "5:0"}));
}

TEST_F(TrackNavigatorObservationsTest, AbortAfterOneOfThreeDeliversOne) {
  host.abortAfter = 1;
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.OnSelectionChanged({0, 1, 2});
  nav.CreateObservations();
  ASSERT_TRUE(host.WaitForEnd(nav.GetObservationBusyFlag()));
  EXPECT_EQ(host.made.size(), 1u);
  // The closing "5:0" is expected after an abort as well, not just after a full run.
  EXPECT_EQ(host.progress.back(), "5:0");
}

TEST_F(TrackNavigatorObservationsTest, SecondStartWhileBusyIsRefused) {
  // Set before the start, so the first run cannot finish before the second call is made.
  host.hold = true;
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.OnSelectionChanged({0});
  nav.CreateObservations();
  EXPECT_TRUE(nav.IsCreatingObservations());
  nav.CreateObservations();
  const auto list = alerts.Alerts();
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list.back().request.text, "Processing in progress -- please wait or cancel the operation");
  host.Release();
  ASSERT_TRUE(host.WaitForEnd(nav.GetObservationBusyFlag()));
  EXPECT_FALSE(nav.IsCreatingObservations());
  // One entry shows that the refused start was neither run nor queued for later.
  EXPECT_EQ(host.made.size(), 1u);
}

TEST_F(TrackNavigatorObservationsTest, ClosingTheNavigatorMidRunCancelsTheRest) {
  host.hold = true;
  std::shared_ptr<const std::atomic<bool>> busy;
  {
    CTrackNavigatorDlg nav(&host);
    // Fetched while the navigator exists; this copy keeps the flag alive past the closing brace.
    busy = nav.GetObservationBusyFlag();
    nav.RefreshTrackTable();
    nav.OnSelectionChanged({0, 1, 2});
    nav.CreateObservations();
    // Declared after nav, hence released before nav's destructor runs.
    std::unique_lock<std::mutex> lock(host.mutex);
    ASSERT_TRUE(host.changed.wait_for(lock, std::chrono::seconds(10), [&] { return host.made.size() == 1; }));
  }  // closed while the worker measures the first track
  // The worker is still held inside its first track, so destroying the navigator must not have
  // waited for it.
  EXPECT_TRUE(*busy);
  host.Release();
  ASSERT_TRUE(host.WaitForEnd(busy));
  // The list refresh is expected even though the run was cut short, because one track had been
  // delivered.
  EXPECT_TRUE(host.refreshed);
  EXPECT_EQ(host.made.size(), 1u);
}

}  // namespace
