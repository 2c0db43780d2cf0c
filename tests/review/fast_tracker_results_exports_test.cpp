// The Z.A.Z.O. results' satellite match as the window runs it (on copies, refused while running,
// across a list replaced or a window closed meanwhile), its CSV and track-file menu items, and the
// actions on the selected rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/main_thread.h"
#include "review/fast_tracker_results_dlg.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "tracking/track_file.h"
#include "fast_tracker_results_test_host.h"
#include "fast_tracker_sat_host_stand_in.h"

namespace {

using testsupport::FastResultsTestHost;
using testsupport::FastResultsTestView;

// Runs the results dialog against a scripted host whose satellite query can be held at a gate, so
// a test can look at, replace or close things while a match is under way. Starting a match returns
// at once and its outcome comes back through the main-thread loop, so a test has to pump that loop
// before it checks the tracks. The expected order is tracks first, then Open, then hold, start,
// signal and pump.
class FastResultsSatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    host_.satHost = &sat_;
  }
  void TearDown() override {
    // Releases a query that a failed assertion left waiting, since it holds a pointer to sat_. The
    // dialog closes next, and the short pump runs what is already queued while host_ and sat_
    // still exist.
    sat_.gate.Signal();
    dlg_.reset();
    PumpUntil([] { return false; }, 0.05);
  }
  // Images at 0, 60, 120 s with 30 s exposures, image 0 solved.
  void AddImages() {
    for (int k = 0; k < 3; ++k) host_.AddImage(60.0 * k, 30);
    FastResultsTestHost::Solve(host_.owned[0].get(), 150.0, 20.0);
  }
  // The view needs the dialog's pointer to send selections back, and it is attached before OnLoad
  // so that window calls made while loading are recorded too.
  void Open() {
    dlg_ = std::make_unique<CFastTrackerResultsDlg>(&host_);
    view_ = std::make_unique<FastResultsTestView>(dlg_.get());
    dlg_->SetView(view_.get());
    dlg_->OnLoad();
  }
  // Tests done before the deadline, so a condition that already holds succeeds even with no time
  // left. It sleeps only when the loop had nothing to run. A predicate that is never true turns
  // the call into a plain timed pump.
  static bool PumpUntil(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      if (!platform::DefaultPlainLoop().ProcessPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A track with an earlier satellite match of one candidate.
  FAST_TRACK* MatchedTrack(float x, const char* number) {
    FAST_TRACK* t = host_.AddTrack({{0, x, 100}, {1, x + 10, 100}}, 1000);
    t->satNumber = NewFastTrackText(number);
    t->satName = NewFastTrackText("OLD");
    auto* list = new FastSatCandidateList(2);
    std::snprintf((*list)[0].satellite.objectNumber, 32, "%s", number);
    // The second entry differs from satNumber, so a test can tell the whole list from the shown
    // match. Only the first entry gets a separation, which the CSV prints as 0.250000.
    std::snprintf((*list)[1].satellite.objectNumber, 32, "%s", "99999");
    (*list)[0].separation = 0.25f;
    t->satCandidates = list;
    return t;
  }
  std::string Path(const char* name) const { return appData_.File(name); }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::FastSatHostStandIn sat_;
  FastResultsTestHost host_;
  // Declared after host_ and sat_ so that it is destroyed before them, because it keeps a pointer
  // to the host.
  std::unique_ptr<CFastTrackerResultsDlg> dlg_;
  std::unique_ptr<FastResultsTestView> view_;
};

TEST_F(FastResultsSatTest, MatchRunsOnceAtATimeAndReplacesEarlierMatches) {
  AddImages();
  FAST_TRACK* track = MatchedTrack(100, "11111");
  Open();
  sat_.hold = true;
  dlg_->StartMatchArtSats();
  EXPECT_TRUE(dlg_->IsSatelliteMatchBusy());
  dlg_->StartMatchArtSats();
  EXPECT_EQ(alerts_.LastAlert(), "Error: Matching in progress -- please wait.");
  // The record is untouched while the match runs on its copy.
  EXPECT_STREQ(track->satNumber, "11111");
  // Counted before the release, so a higher count afterwards comes from the finished match and not
  // from opening the dialog.
  const int reloads = view_->reloads;
  sat_.gate.Signal();
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSatelliteMatchBusy(); }, 30));
  EXPECT_EQ(sat_.queries.load(), 1);
  // Kind 101 at the mid-exposure of image n/2 (60 s + 15 s).
  EXPECT_EQ(sat_.queryKind, kArtSatMatch);
  EXPECT_EQ(sat_.queryTimes, (std::vector<double>{75.0}));
  // No candidate this time: the earlier match is gone and the table shows it.
  EXPECT_EQ(track->satNumber, nullptr);
  EXPECT_EQ(track->satCandidates, nullptr);
  EXPECT_GT(view_->reloads, reloads);
  EXPECT_EQ(dlg_->GetRows().at(0).objNum, "---");
}

TEST_F(FastResultsSatTest, AListReplacedDuringTheMatchKeepsItsNewRecords) {
  AddImages();
  MatchedTrack(100, "11111");
  Open();
  sat_.hold = true;
  dlg_->StartMatchArtSats();
  // A new run replaces the list while the match waits for its answer.
  ClearFastTrackList(host_.tracks);
  // The held query will answer with no candidates. Applying that to whatever track now stands at
  // position 0 would clear 22222, so the surviving number shows that the outcome was dropped.
  FAST_TRACK* fresh = MatchedTrack(300, "22222");
  sat_.gate.Signal();
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSatelliteMatchBusy(); }, 30));
  ASSERT_EQ(host_.tracks.size(), 1u);
  EXPECT_STREQ(fresh->satNumber, "22222");
  ASSERT_NE(FastTrackSatCandidates(*fresh), nullptr);
  EXPECT_EQ(FastTrackSatCandidates(*fresh)->size(), 2u);
}

TEST_F(FastResultsSatTest, ClosingDuringTheMatchDropsItsResult) {
  AddImages();
  FAST_TRACK* track = MatchedTrack(100, "11111");
  Open();
  sat_.hold = true;
  dlg_->StartMatchArtSats();
  // Closing must not wait for the query, because the gate is signalled only on the next line.
  dlg_.reset();
  sat_.gate.Signal();
  ASSERT_TRUE(PumpUntil([&] { return sat_.queries.load() == 1; }, 30));
  PumpUntil([] { return false; }, 0.2);
  EXPECT_STREQ(track->satNumber, "11111") << "the list keeps what it had";
}

TEST_F(FastResultsSatTest, WithoutAnObservatoryTheMatchEndsWithoutAQuery) {
  AddImages();
  MatchedTrack(100, "11111");
  Open();
  // The match asks for the site after it is started, so clearing the flag here is early enough. It
  // must still leave the busy state, or no further match could start.
  sat_.hasSite = false;
  dlg_->StartMatchArtSats();
  ASSERT_TRUE(PumpUntil([&] { return !dlg_->IsSatelliteMatchBusy(); }, 30));
  EXPECT_EQ(sat_.queries.load(), 0);
}

TEST_F(FastResultsSatTest, CsvAndTrackFilesFromTheMenu) {
  MatchedTrack(100, "11111");
  Open();
  // Without a first image nothing is written and nothing is said.
  EXPECT_FALSE(dlg_->ExportTracksCSV(Path("a.csv"), "", "", -1));
  EXPECT_FALSE(dlg_->SaveTrackFiles(Path("a.trk"), "", "", -1));
  EXPECT_EQ(alerts_.Count(), 0u);
  EXPECT_FALSE(std::filesystem::exists(Path("a.csv")));

  AddImages();
  host_.tracks[0]->confidence = 2;
  dlg_->ExportTracksCSVFromMenu(Path("a.csv"));
  EXPECT_EQ(alerts_.LastAlert(), "Info: Export OK");
  // Speed and angle are zero because AddTrack clears the record. The texts are quoted, the
  // distance is the first candidate's separation, and the position is the first hit (100, 100).
  EXPECT_EQ(testsupport::ReadBinaryFile(Path("a.csv")),
            "track_no,calcSpeed,calcPA,obj_num,obj_name,obj_dist,X,Y,score,conf\r\n"
            "1,0.000000,0.000000,\"11111\",\"OLD\",0.250000,100,100,1000.000000,2\r\n");
  dlg_->ExportTracksCSVFromMenu(Path("missing/a.csv"));
  EXPECT_EQ(alerts_.LastAlert(),
            "Error: Export failed\r\nMake sure the CSV file is not currently open by another process");

  dlg_->SaveTrackFilesFromMenu(Path("a.trk"));
  EXPECT_EQ(alerts_.LastAlert(), "Info: Save OK");
  TrackFile loaded;
  std::string error;
  ASSERT_TRUE(loaded.Load(Path("a.trk"), error, 3)) << error;
  EXPECT_EQ(loaded.GetFileNames(), (std::vector<std::string>{"a.fits", "b.fits", "c.fits"}));
  EXPECT_EQ(loaded.GetChecksum(), 0x1234u);
  EXPECT_EQ(loaded.GetFastTracks().size(), 1u);
  const size_t before = alerts_.Count();
  dlg_->SaveTrackFilesFromMenu(Path("missing/a.trk"));
  ASSERT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.LastAlert(), "Info: Unable to open file for writing");
}

TEST_F(FastResultsSatTest, SelectionActionsMarkTheSelectedTracks) {
  AddImages();
  host_.AddTrack({{0, 50, 50}, {1, 60, 50}}, 3000);
  FAST_TRACK* matched = MatchedTrack(100, "25544");
  matched->speed = 250.5f;
  matched->pa = 91.25f;
  host_.AddTrack({{0, 150, 50}, {1, 160, 50}}, 2000);
  host_.tracks[0]->selected = 1;  // left from an earlier action
  Open();
  // The scores 3000, 1000, 2000 are out of order, yet row 1 must be the matched track, so the rows
  // follow the list here.
  view_->SelectRow(1);

  dlg_->ShowTopMatches();
  // Each action rewrites the marks from the selection, so the stale mark on track 0 has to go.
  EXPECT_EQ(host_.tracks[0]->selected, 0);
  EXPECT_EQ(matched->selected, 1);
  EXPECT_EQ(host_.tracks[2]->selected, 0);
  EXPECT_EQ(sat_.topShows, 1);
  ASSERT_EQ(sat_.top.Candidates().size(), 2u);
  EXPECT_STREQ(sat_.top.Candidates()[0].objectNumber, "25544");
  EXPECT_STREQ(sat_.top.Candidates()[1].objectNumber, "99999");

  dlg_->AddToTLEPropagator();
  EXPECT_EQ(sat_.propagatorAsks, 1);

  dlg_->ShowArtSatMatchSettings();
  EXPECT_EQ(sat_.settingsShows, 1);

  // Fast follow-up tries the marked track (list position 1) and tells why it failed.
  alerts_.QueueAnswers({});
  const size_t before = alerts_.Count();
  dlg_->CreateObservations();
  const auto alerts = alerts_.Alerts();
  ASSERT_EQ(alerts.size(), before + 2);
  EXPECT_EQ(alerts[before].request.text, "CreateObservations(1): Unable to instantiate ObsListADES dialog");
  EXPECT_EQ(alerts[before + 1].request.text, "CreateObservations(1): Error creating observations for track index 1");
}

}  // namespace
