// The track navigator's logic: titles, the walk through the rows, the post-run step chain,
// deletion, finds, the automatic mask and the messages it handles.
#include "review/track_navigator_dlg.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "track_navigator_test_host.h"

namespace {

using testsupport::NavigatorTestHost;
using testsupport::RecordingMessageBox;

// Runs CTrackNavigatorDlg without a real window or run: a test host supplies tracks, image, flags
// and user answers and logs the calls it receives, while a message box double collects the
// notices. A typical test adds tracks to the host, builds a navigator on it, fills the table with
// RefreshTrackTable and triggers an action. It then compares rows, selection, log or notices. Rows
// exist only once the navigator has built its table, so a row index means nothing before that.
// Table-driven tests build a new navigator per case wherever selection or chain state would carry
// over.
class TrackNavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  // Members are built in this order and destroyed in reverse, so the scoped application data is in
  // place before the host exists and outlives it.
  testsupport::ScopedAppData appData;
  RecordingMessageBox alerts;
  NavigatorTestHost host;
};

// The two counts in the title split the whole list, while the number in "Track n/m" is the track's
// place in that whole list, not its row. With {1, 1, 0, 0, 0} the rows hold tracks 3, 4 and 5, so
// selecting row 1 gives "Track 4/5".
TEST_F(TrackNavigatorTest, TitlesCountDisplayedAndFilteredTracks) {
  const struct {
    std::vector<int> filtered;
    int selectRow;  // -1: none
    const char* title;
    size_t rows;
  } cases[] = {
      {{1, 1, 1, 1, 1}, -1, "5 Tracks (0 displayed, 5 filtered)", 0},
      {{0, 0, 0, 0, 0}, -1, "5 Tracks (5 displayed, 0 filtered)", 5},
      {{1, 1, 0, 0, 0}, -1, "5 Tracks (3 displayed, 2 filtered)", 3},
      {{1, 1, 0, 0, 0}, 1, "Track 4/5 (3 displayed, 2 filtered)", 3},
      {{0, 1, 0}, 0, "Track 1/3 (2 displayed, 1 filtered)", 2},
      {{0, 1, 0}, 1, "Track 3/3 (2 displayed, 1 filtered)", 2},
  };
  for (const auto& c : cases) {
    NavigatorTestHost h;
    for (size_t i = 0; i < c.filtered.size(); ++i) h.AddTrack(10 * static_cast<int>(i), 20, c.filtered[i]);
    CTrackNavigatorDlg nav(&h);
    // The filter flags take effect in the table here. ShowTrack below takes a row of this filtered
    // table, so it has to come afterwards.
    nav.RefreshTrackTable();
    if (c.selectRow >= 0) nav.ShowTrack(true, c.selectRow);
    EXPECT_EQ(nav.GetTitle(), c.title);
    EXPECT_EQ(nav.GetRows().size(), c.rows) << c.title;
  }
}

TEST_F(TrackNavigatorTest, RowsNumberTracksAndShowMatchedObjects) {
  IMG_TRACK* a = host.AddTrack(100, 200);
  // The filtered track in the middle gets no row but still uses up a number. That is why the third
  // track ends with row number 1 and displayNumber 3.
  host.AddTrack(300, 400, 1);
  IMG_TRACK* c = host.AddTrack(500, 600);
  OBJ_KNOWN comet = MakeZeroObjKnown();
  std::strcpy(comet.number, "1P");
  std::strcpy(comet.name, "Halley");
  comet.source_key = 200;
  // The track keeps only the address, so comet has to stay alive for as long as the navigator
  // reads the track.
  c->knownObject = &comet;
  c->knownDistance = 0.4;
  c->knownSpeed = 1.5;
  c->knownPA = 270;
  // A value other than zero, so that the objMag of 0 expected below shows a rule at work and not
  // an unset field.
  c->knownValue = 12.0;
  a->quality = 7.5;
  a->confidence = 3;
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  ASSERT_EQ(nav.GetRows().size(), 2u);
  const TRACK_NAV_ROW& r0 = nav.GetRows()[0];
  EXPECT_EQ(r0.num, 0);
  EXPECT_EQ(r0.objNumber, "---");
  EXPECT_EQ(r0.objName, "---");
  EXPECT_EQ(r0.quality, 7.5);
  EXPECT_EQ(r0.confidence, 3);
  // No find has run yet, so the row carries -1 in place of a distance.
  EXPECT_EQ(r0.distance, -1);
  const TRACK_NAV_ROW& r1 = nav.GetRows()[1];
  EXPECT_EQ(r1.num, 1);
  EXPECT_EQ(r1.objNumber, "1P");
  EXPECT_EQ(r1.objName, "Halley");
  EXPECT_EQ(r1.objDist, 0.4);
  EXPECT_EQ(r1.objSpeed, 1.5);
  EXPECT_EQ(r1.objMag, 0);  // comets show no magnitude
  EXPECT_EQ(c->displayNumber, 3);
  EXPECT_EQ(a->displayNumber, 1);
}

TEST_F(TrackNavigatorTest, PASortIsPlainOrByDistanceFromNorth) {
  // Rates whose direction atan2(1/sx, 1/sy) is the wanted PA (no rotation, not mirrored).
  for (double pa : {355.0, 10.0, 180.0, 5.0}) {
    // The PA doubles as the X coordinate, so that the sorted rows can be recognised without
    // computing their angle again.
    IMG_TRACK* t = host.AddTrack(static_cast<int>(pa), 0);
    // For 180 degrees the sine in doubles is about 1.2e-16 and not zero, so the rate is huge but
    // finite, and its inverse leads back to 180 degrees. Start and end rates are equal, so the
    // direction is the same whichever of them is used.
    t->xRateStart = t->xRateEnd = 1 / std::sin(pa * M_PI / 180);
    t->yRateStart = t->yRateEnd = 1 / std::cos(pa * M_PI / 180);
  }
  // 355 lies 5 degrees from north. The plain sort puts it last as the largest number; the other
  // sort moves it to the front, ahead of 5, which lies equally far from north, then 10 and 180.
  const struct {
    uint8_t plain;
    std::vector<int> order;  // the X of the rows, which holds the PA
  } cases[] = {{1, {5, 10, 180, 355}}, {0, {355, 5, 10, 180}}};
  for (const auto& c : cases) {
    CTrackNavigatorDlg nav(&host);
    // Fills all settings with defined values first, as the test sets only one of them.
    SETTINGS_TRACK_NAVIGATOR settings;
    InitSettingsTrackNavigator(settings);
    settings.plainPASort = c.plain;
    // Has to precede SortRows, whose order for the PA column depends on this setting.
    nav.SetSettings(settings);
    nav.RefreshTrackTable();
    nav.SortRows(TrackNavColumn::kPA, true);
    std::vector<int> order;
    for (const auto& row : nav.GetRows()) order.push_back(row.x);
    EXPECT_EQ(order, c.order) << int(c.plain);
  }
}

TEST_F(TrackNavigatorTest, DoubleClickRemembersAndVerifiesUnlessTheCatalogueLoads) {
  host.AddTrack(10, 10);
  host.AddTrack(20, 20);
  for (bool loading : {true, false}) {
    CTrackNavigatorDlg nav(&host);
    nav.RefreshTrackTable();
    nav.OnSelectionChanged({1});
    host.loadingCatalog = loading;
    // The message box double belongs to the fixture and keeps notices from both passes, so only
    // the difference tells what this double click caused.
    const size_t before = alerts.Count();
    nav.OnDoubleClick();
    EXPECT_EQ(nav.GetRememberedTrack(), host.result.tracks[1].get()) << loading;
    // The test host has no verification: a verification that ran says so.
    EXPECT_EQ(alerts.Count() - before, loading ? 0u : 1u) << loading;
  }
}

TEST_F(TrackNavigatorTest, NextAndPreviousWrapAround) {
  // Without a selection the walk starts as if row 0 were selected: next gives row 1 and previous
  // wraps to row 3, the same results as for {0, true} and {0, false}.
  const struct {
    int selected;  // -1: none
    bool next;
    int expected;
  } cases[] = {
      {-1, true, 1}, {-1, false, 3}, {0, false, 3}, {3, true, 0}, {1, true, 2}, {2, false, 1}, {0, true, 1},
  };
  for (int i = 0; i < 4; ++i) host.AddTrack(i * 10, i * 10);
  for (const auto& c : cases) {
    CTrackNavigatorDlg nav(&host);
    nav.RefreshTrackTable();
    if (c.selected >= 0) nav.ShowTrack(true, c.selected);
    c.next ? nav.SelectNextTrack() : nav.SelectPreviousTrack();
    ASSERT_EQ(nav.GetSelectedRows().size(), 1u);
    EXPECT_EQ(*nav.GetSelectedRows().begin(), c.expected) << c.selected << (c.next ? " next" : " previous");
    // Track i sits at (10i, 10i), so the log entry proves that the viewer was sent to the track of
    // the expected row and not merely that the selection moved.
    EXPECT_EQ(host.log.back(), "show " + std::to_string(c.expected * 10) + "," + std::to_string(c.expected * 10));
  }
  // With no rows there is nothing to wrap to: both steps must leave the selection empty and the
  // viewer alone.
  NavigatorTestHost empty;
  CTrackNavigatorDlg nav(&empty);
  nav.RefreshTrackTable();
  nav.SelectNextTrack();
  nav.SelectPreviousTrack();
  EXPECT_TRUE(nav.GetSelectedRows().empty());
  EXPECT_TRUE(empty.log.empty());
}

TEST_F(TrackNavigatorTest, ProgrammaticSelectionIgnoresTheFollowingNotificationOnce) {
  for (int i = 0; i < 3; ++i) host.AddTrack(i, i);
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  // Selecting from code makes the navigator skip one selection notification. Without that, the
  // echo would pass for a user's click and change the remembered track.
  nav.ShowTrack(true, 2);
  nav.OnSelectionChanged({2});  // the table's echo of the navigator's own selection
  EXPECT_EQ(nav.GetRememberedTrack(), nullptr);
  // The skip is used up by the echo, so this notification counts as the user's choice and sets
  // both the remembered and the current track.
  nav.OnSelectionChanged({1});
  EXPECT_EQ(nav.GetRememberedTrack(), nav.GetRows()[1].track);
  EXPECT_EQ(nav.GetCurrentTrack(), nav.GetRows()[1].track);
}

TEST_F(TrackNavigatorTest, TrackFileOnlyShowsNoTrackInTheViewer) {
  host.AddTrack(1, 1);
  host.trackFileOnly = true;
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  // The selection still moves, as the title below shows. Only the call that would show the track
  // in the viewer is left out.
  nav.SelectNextTrack();
  EXPECT_TRUE(host.log.empty());
  EXPECT_EQ(nav.GetTitle(), "Track 1/1 (1 displayed, 0 filtered)");
}

// The chain's outcome for settings, run type, review state and the confidence engine.
TEST_F(TrackNavigatorTest, PostRunStepChain) {
  // The log lists what the chain did before StartPostRunSteps returned. chainAfter is true where
  // the last step started is one that ends later, such as grading or matching, and false where the
  // chain ran through or never began. In the row with confidence 1 and no engine, the chain notes
  // this and goes straight on to the save.
  const struct {
    uint8_t autoConfidence, autoKnown, autoSave;
    int runType;
    // A review runs the grading even though the automatic flags are 0, and does so for run type 10
    // and for unattended runs too. Without the images, as in the last row, not even a review
    // starts a step.
    bool review, confidenceAvailable, unattended, trackFileOnly;
    std::vector<std::string> log;
    bool chainAfter;
  } cases[] = {
      {0, 0, 1, 3, false, false, false, false, {"save /data/set/tracks_20240131_235959.trk"}, false},
      {0, 0, 0, 3, false, false, false, false, {}, false},
      {0, 0, 1, 10, false, false, false, false, {}, false},  // a loaded track file is not saved again
      {1, 0, 0, 3, false, true, false, false, {"confidence"}, true},  // waits for the grading to end
      {1, 0, 0, 10, false, true, false, false, {}, false},  // not after loading tracks
      {1, 0, 1, 3, false, false, false, false,
       {"confidence unavailable", "save /data/set/tracks_20240131_235959.trk"}, false},
      {0, 1, 0, 3, false, false, false, false, {"hide verify", "known objects"}, true},
      {0, 0, 0, 3, true, true, false, false, {"confidence"}, true},
      {0, 0, 1, 3, false, false, true, false, {}, false},  // unattended runs drive their own steps
      {0, 0, 1, 3, false, false, false, true, {}, false},
      {0, 0, 0, 10, true, true, true, false, {"confidence"}, true},  // a command-line review has no user either
      {0, 0, 0, 10, true, false, true, true, {}, false},
  };
  for (const auto& c : cases) {
    NavigatorTestHost h;
    h.AddTrack(5, 5);
    // Matching known objects needs a plate solution; without it the rows that expect "known
    // objects" could not reach that step.
    h.SolveImage(150, 20);
    h.tracker.autoComputeConfidence = c.autoConfidence;
    h.tracker.autoKnownObjects = c.autoKnown;
    h.tracker.autoSave = c.autoSave;
    h.runType = c.runType;
    h.cmdLineReview = c.review;
    h.confidenceAvailable = c.confidenceAvailable;
    h.unattended = c.unattended;
    h.trackFileOnly = c.trackFileOnly;
    // The automatic save takes its folder from the image paths, here /data/set, and its file name
    // from the UTC time set below.
    h.imagePaths = {"/data/set/a.fits", "/data/set/b.fits"};
    h.utcNow = 1706745599;  // 2024-01-31 23:59:59 UTC
    CTrackNavigatorDlg nav(&h);
    nav.StartPostRunSteps();
    // The loop variable is a reference into the array, so the pointer difference is the index of
    // the case. A copy would make it meaningless.
    EXPECT_EQ(h.log, c.log) << "case " << (&c - cases);
    EXPECT_EQ(nav.IsChainRunning(), c.chainAfter) << "case " << (&c - cases);
  }
}

TEST_F(TrackNavigatorTest, ChainGoesOnAfterGradingAndMatching) {
  host.AddTrack(5, 5);
  host.SolveImage(150, 20);
  host.tracker.autoComputeConfidence = 1;
  host.tracker.autoKnownObjects = 1;
  host.tracker.autoSave = 1;
  host.confidenceAvailable = true;
  host.imagePaths = {"/d/x.fits"};
  host.utcNow = 1706745599;
  CTrackNavigatorDlg nav(&host);
  // Starts the grading and returns with the chain waiting; the log holds only "confidence" at this
  // point.
  nav.StartPostRunSteps();
  nav.HandleMessage(MSG_TRACK_NAV_STEP, kNavStepKnownObjects, 0);  // the grading ended
  EXPECT_EQ(host.log, (std::vector<std::string>{"confidence", "hide verify", "known objects"}));
  // Stands for the matching reporting its result. The chain does not finish inside this call for
  // certain, so the test runs the main loop until it has, or until the limit is reached.
  nav.OnKnownObjectsComputed({}, {});
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !nav.IsChainRunning(); }, 10));
  EXPECT_EQ(host.log.back(), "save /d/tracks_20240131_235959.trk");
  // The save must happen once, although the chain was resumed twice from outside.
  EXPECT_EQ(host.saves.size(), 1u);
}

TEST_F(TrackNavigatorTest, EndOfMatchingContinuesTheChainOrTellsTheRun) {
  // The review flag is set in all three cases, yet "review" is logged only in the first: a waiting
  // plug-in or an automatic run takes the end of matching for itself.
  const struct {
    bool plugin, autoRun;
    std::vector<std::string> log;
  } cases[] = {
      {false, false, {"review"}},
      {true, false, {"resume plug-ins"}},
      {false, true, {"step done 7,0"}},
  };
  for (const auto& c : cases) {
    NavigatorTestHost h;
    h.AddTrack(1, 1);
    h.SolveImage(150, 20);
    h.cmdLineReview = true;
    h.cmdLineAutoRun = c.autoRun;
    // The presence of the limits object is what tells the navigator that a plug-in asked for the
    // matching; its contents stay at their defaults.
    if (c.plugin) h.pluginLimits = std::make_unique<KNOWN_OBJECT_MATCH_LIMITS>();
    CTrackNavigatorDlg nav(&h);
    nav.StartPostRunSteps();  // review active: confidence (unavailable here), then known objects
    EXPECT_EQ(h.log.back(), "known objects");
    // Drops the entries of the start, so that the comparison covers only what the end of matching
    // causes.
    h.log.clear();
    nav.HandleMessage(MSG_REFRESH_LIST, 0, 0);
    EXPECT_EQ(h.log, c.log) << c.plugin << c.autoRun;
    // The test never calls RefreshTrackTable, so the row proves that the navigator filled its
    // table by itself.
    EXPECT_EQ(nav.GetRows().size(), 1u);
  }
}

// A review that cannot match known objects is told to end; nobody would carry it on.
TEST_F(TrackNavigatorTest, ReviewEndsWhenKnownObjectsCannotBeMatched) {
  host.AddTrack(1, 1);
  host.SolveImage(150, 20);
  host.cmdLineReview = true;
  host.unattended = true;
  // Makes the matching refuse at its start. The second half of the test covers the other way to
  // fail, where matching has started and the elements then cannot be loaded.
  host.matchConfigured = false;
  CTrackNavigatorDlg nav(&host);
  nav.StartPostRunSteps();
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.back(), "stop review: Known objects could not be matched");
  EXPECT_FALSE(nav.IsChainRunning());

  NavigatorTestHost other;
  other.AddTrack(1, 1);
  other.SolveImage(150, 20);
  other.cmdLineReview = true;
  CTrackNavigatorDlg second(&other);
  second.StartPostRunSteps();
  other.log.clear();
  second.HandleMessage(MSG_MPCORB_LOADED, 0, 0);  // the element file could not be read
  ASSERT_FALSE(other.log.empty());
  EXPECT_EQ(other.log.back(), "stop review: Known objects could not be matched");
}

TEST_F(TrackNavigatorTest, OptimisationHoldsTheBusyStateUntilItsMessage) {
  host.AddTrack(1, 1);
  host.cmdLineAutoRun = true;
  CTrackNavigatorDlg nav(&host);
  nav.OptimizeTracks();  // no rows yet: refused without a message
  nav.RefreshTrackTable();
  nav.HandleMessage(MSG_STEP_DONE, 4, 0);
  // The host hears of the finished step through the main loop, so the test has to run the loop
  // before it looks at the log.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil(
      [&] { return !host.log.empty() && host.log.back() == "step done 4,1"; }, 10));
  // Comparing the whole log also proves that no further step was reported.
  EXPECT_EQ(host.log, (std::vector<std::string>{"hide verify", "step done 4,1"}));
  EXPECT_FALSE(nav.IsBusy());
}

TEST_F(TrackNavigatorTest, StepsAreIgnoredWhileNoChainRuns) {
  host.AddTrack(5, 5);
  // Gives an automatic save a folder to write to, so that a missing path cannot be the reason why
  // nothing is saved.
  host.imagePaths = {"/d/x.fits"};
  for (int step : {kNavStepConfidence, kNavStepKnownObjects, kNavStepCmdLineReview, kNavStepAutoSave, kNavStepEnd}) {
    // StartPostRunSteps is never called on this navigator, so the message is like one that arrives
    // after its chain has ended and must have no effect.
    CTrackNavigatorDlg nav(&host);
    nav.HandleMessage(MSG_TRACK_NAV_STEP, step, 0);
  }
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(host.saves.empty());
}

TEST_F(TrackNavigatorTest, DeletingReselectsTheRowBefore) {
  // The new selection is the row before the first deleted one, or row 0 if there is none. Deleting
  // {1, 3} leaves the tracks with x 0 and 2 and selects row 0, x 0; deleting {2} leaves 0, 1 and 3
  // and selects row 1, x 1.
  const struct {
    std::set<int> selected;
    size_t rowsAfter;
    int selectedAfter;  // -1: none
    int xAfter;
  } cases[] = {
      {{0}, 3, 0, 1},    // the new first row
      {{2}, 3, 1, 1},
      {{1, 3}, 2, 0, 0},
      {{0, 1, 2, 3}, 0, -1, 0},  // nothing left to select
  };
  for (const auto& c : cases) {
    NavigatorTestHost h;
    for (int i = 0; i < 4; ++i) h.AddTrack(i, 0);
    CTrackNavigatorDlg nav(&h);
    nav.RefreshTrackTable();
    nav.OnSelectionChanged(c.selected);
    nav.DeleteSelectedTracks();
    // The tracks must leave the host's result list itself and not only the table.
    EXPECT_EQ(h.result.tracks.size(), c.rowsAfter);
    ASSERT_EQ(nav.GetRows().size(), c.rowsAfter);
    if (c.selectedAfter < 0) {
      EXPECT_TRUE(nav.GetSelectedRows().empty());
      EXPECT_EQ(nav.GetSelectedTrack(), nullptr);
    } else {
      ASSERT_EQ(nav.GetSelectedRows().size(), 1u);
      EXPECT_EQ(*nav.GetSelectedRows().begin(), c.selectedAfter);
      EXPECT_EQ(nav.GetSelectedTrack()->x, c.xAfter);
    }
  }
}

TEST_F(TrackNavigatorTest, FindNearestTrack) {
  host.AddTrack(100, 100);
  host.AddTrack(110, 100);
  host.AddTrack(90, 100);  // as near to (100, 100) + (0, 0) as the first ... see cases
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  const struct {
    double x, y, maxDist;
    int expectedX;  // -1: none
  } cases[] = {
      {105, 100, 10, 100},  // a tie between 100 and 110: the first wins
      {112, 100, 2, 110},   // exactly at the limit
      {113, 100, 2, -1},    // beyond it
      {80, 100, 10, 90},
  };
  for (const auto& c : cases) {
    // With false as first argument this is a pure lookup that leaves table and selection alone, so
    // all cases can share one navigator.
    IMG_TRACK* t = nav.FindNearestTrack(false, c.x, c.y, c.maxDist);
    if (c.expectedX < 0) {
      EXPECT_EQ(t, nullptr) << c.x;
    } else {
      ASSERT_NE(t, nullptr) << c.x;
      EXPECT_EQ(t->x, c.expectedX);
    }
  }
  EXPECT_FALSE(nav.IsDistanceMode());
  // With true the rows are sorted by distance and the nearest is selected and shown. The limit of
  // 0 does not prevent this: the distances from x = 108 are 2 for 110, 8 for 100 and 18 for 90.
  nav.FindNearestTrack(true, 108, 100, 0);
  EXPECT_TRUE(nav.IsDistanceMode());
  ASSERT_EQ(nav.GetRows().size(), 3u);
  EXPECT_EQ(nav.GetRows()[0].x, 110);
  EXPECT_EQ(nav.GetRows()[0].distance, 2);
  EXPECT_EQ(nav.GetRows()[1].x, 100);
  EXPECT_EQ(nav.GetRows()[2].x, 90);
  EXPECT_EQ(*nav.GetSelectedRows().begin(), 0);
  EXPECT_EQ(host.log.back(), "show 110,100");
}

TEST_F(TrackNavigatorTest, FindsByPositionSortByDistance) {
  host.SolveImage(150.0, 20.0);
  host.AddTrack(499, 399);  // the reference pixel (FITS 500, 400): (150, 20)
  host.AddTrack(799, 399);
  host.AddTrack(599, 399);
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  // The host now answers the request for a position with askX and askY, as a user's entry would.
  host.hasPixelPosition = true;
  host.askX = 789;
  host.askY = 399;
  // Distances here are in pixels: 10 for the track at 799, 190 for 599 and 290 for 499.
  nav.FindByXY();
  ASSERT_EQ(nav.GetRows().size(), 3u);
  EXPECT_EQ(nav.GetRows()[0].x, 799);
  EXPECT_DOUBLE_EQ(nav.GetRows()[0].distance, 10);
  EXPECT_EQ(nav.GetRows()[2].x, 499);

  host.hasSkyPosition = true;
  host.askRa = 150.0;
  host.askDec = 20.0;
  // Replaces the pixel distances of the previous find by angular ones in arcminutes and sorts
  // again, so the track at 499 moves from last to first.
  nav.FindByRADec();
  EXPECT_EQ(nav.GetRows()[0].x, 499);
  EXPECT_NEAR(nav.GetRows()[0].distance, 0.0, 1e-6);
  EXPECT_EQ(nav.GetRows()[1].x, 599);
  EXPECT_NEAR(nav.GetRows()[1].distance, 100.0 / 60, 0.01);  // 100 px of 1" in arcmin
}

// A track's x, y are pixel indices, astropy's own convention: the place the navigator finds for a
// track is astropy's pixel_to_world of the same x, y.
TEST_F(TrackNavigatorTest, FindByRADecTakesTrackPixelsAsAstropyDoes) {
  host.SolveImage(150.0, 20.0);
  // Contains the first and last pixel of a 1024 x 768 area and the diagonal neighbours (499, 399)
  // and (500, 400). If the navigator were off by one pixel in both axes, it would pick the wrong
  // one of these two.
  const std::vector<std::array<int, 2>> pixels = {{0, 0}, {499, 399}, {500, 400}, {1023, 767}, {250, 700}};
  // json::array keeps this a list of key and value pairs. A plain brace list whose entries are
  // pairs starting with a string would become an object, as it is meant to in the dump below. The
  // values have to describe the same solution as SolveImage above.
  nlohmann::json cards = nlohmann::json::array(
      {{"CTYPE1", "RA---TAN"}, {"CTYPE2", "DEC--TAN"}, {"CRPIX1", 500}, {"CRPIX2", 400}, {"CRVAL1", 150.0},
       {"CRVAL2", 20.0}, {"CD1_1", -1.0 / 3600}, {"CD2_2", 1.0 / 3600}});
  testsupport::TempDir dir;
  const std::string casePath = (dir / "case.json").string();
  testsupport::WriteBinaryFile(casePath, nlohmann::json{{"cards", cards}, {"pixels", pixels}}.dump());
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "astrometry" / "wcs_reference.py", {"pixel_to_world", casePath});
  // Has to stop the test here, as the output of a failed script cannot be parsed as the expected
  // list.
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json sky = nlohmann::json::parse(r.out);
  ASSERT_EQ(sky.size(), pixels.size());
  for (const auto& [x, y] : pixels) host.AddTrack(x, y);
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  host.hasSkyPosition = true;
  for (size_t i = 0; i < pixels.size(); ++i) {
    host.askRa = sky[i][0];
    host.askDec = sky[i][1];
    nav.FindByRADec();
    ASSERT_EQ(nav.GetRows()[0].x, pixels[i][0]) << i;
    EXPECT_EQ(nav.GetRows()[0].y, pixels[i][1]) << i;
    // The distance is in arcminutes, so times 60 gives arcseconds. At 1 arcsecond per pixel the
    // limit is a hundredth of a pixel, which also catches a half-pixel shift that would still find
    // the right row.
    EXPECT_LT(nav.GetRows()[0].distance * 60, 0.01) << "arcseconds, track " << i;
  }
}

TEST_F(TrackNavigatorTest, FindByRADecWithoutPlateSolutionLeavesTheOrder) {
  host.AddTrack(500, 400);
  host.AddTrack(100, 100);
  // The position itself is available, so the missing plate solution is the only reason left for
  // the refusal.
  host.hasSkyPosition = true;
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.FindByRADec();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "WCS coordinates must be present in the header of the first image");
  EXPECT_FALSE(nav.IsDistanceMode());
  EXPECT_EQ(nav.GetRows()[0].x, 500);
  EXPECT_EQ(nav.GetRows()[1].x, 100);
}

TEST_F(TrackNavigatorTest, AutoMaskRemovesTracksOffTheImageOrOnDarkPixels) {
  std::vector<uint16_t> pixels(1000 * 800, 1000);  // median 1000: threshold 800
  // Pixels are stored row by row, so the index is y * width + x: this is the pixel at (40, 50),
  // one below the threshold of 80 % of the median.
  pixels[50 * 1000 + 40] = 799;
  pixels[60 * 1000 + 40] = 800;
  host.image.SetPixels(pixels.data());
  host.AddTrack(40, 50);    // below the threshold
  host.AddTrack(40, 60);    // at it: kept
  host.AddTrack(-1, 10);
  host.AddTrack(10, -3);
  // Only a check of the bounds can remove this track. Computed blindly, its index 10 * 1000 + 1000
  // = 11000 is the pixel at (0, 11), which is bright enough to keep it.
  host.AddTrack(1000, 10);  // one past the edge
  host.AddTrack(10, 800);
  host.AddTrack(999, 799);  // last pixel: kept
  CTrackNavigatorDlg nav(&host);
  nav.ApplyAutoMask();
  ASSERT_EQ(host.result.tracks.size(), 2u);
  EXPECT_EQ(host.result.tracks[0]->y, 60);
  EXPECT_EQ(host.result.tracks[1]->x, 999);
  // The table was never refreshed by the test, so the mask has to rebuild it after removing
  // tracks.
  EXPECT_EQ(nav.GetRows().size(), 2u);
  // The vector ends with this function but the host lives on until the fixture is destroyed, so
  // the image is detached from the pixels first.
  host.image.SetPixels(nullptr);
}

TEST_F(TrackNavigatorTest, BusyNavigatorKeepsItsTable) {
  host.AddTrack(1, 1);
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  host.AddTrack(2, 2);
  // Marks the navigator as busy. The refresh below then leaves the old single row in place,
  // although the host already has two tracks.
  nav.SetCreatingObservations(true);
  nav.RefreshTrackTable();
  EXPECT_EQ(nav.GetRows().size(), 1u);
  nav.OptimizeTracks();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "Processing in progress -- please wait or cancel the operation");
  nav.SetCreatingObservations(false);
  nav.RefreshTrackTable();
  EXPECT_EQ(nav.GetRows().size(), 2u);
}

TEST_F(TrackNavigatorTest, NoDeletionWhileABackgroundJobWalksTheList) {
  // Puts the tracks at x = -2, 0 and 2, so that the mask has exactly one track to remove once it
  // is allowed to run.
  for (int i = 0; i < 3; ++i) host.AddTrack(-2 + 2 * i, 0);
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.OnSelectionChanged({1});
  // A running job may hold on to the tracks, so both ways of removing them have to be refused,
  // with one notice each.
  nav.SetConfidenceRunning(true);
  nav.DeleteSelectedTracks();
  nav.ApplyAutoMask();
  EXPECT_EQ(host.result.tracks.size(), 3u);
  ASSERT_EQ(alerts.Count(), 2u);
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Processing in progress -- please wait or cancel the operation");
  nav.SetConfidenceRunning(false);
  nav.ApplyAutoMask();  // the track at negative x goes
  EXPECT_EQ(host.result.tracks.size(), 2u);
}

TEST_F(TrackNavigatorTest, TrackFileOnlyRefusesPixelActions) {
  host.AddTrack(1, 1);
  host.trackFileOnly = true;
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.OptimizeTracks();
  nav.LoadStarCatalog();
  ASSERT_EQ(alerts.Count(), 2u);
  for (const auto& alert : alerts.Alerts()) EXPECT_EQ(alert.request.text, "This action requires access to the FITS images");
}

TEST_F(TrackNavigatorTest, KnownObjectsNeedSettingsAndAPlateSolution) {
  host.AddTrack(1, 1);
  CTrackNavigatorDlg nav(&host);
  // The calls add one precondition at a time: first the settings are missing, then only the plate
  // solution, then nothing. Just the first two leave a notice.
  host.matchConfigured = false;
  EXPECT_FALSE(nav.LoadKnownObjects());
  host.matchConfigured = true;
  EXPECT_FALSE(nav.LoadKnownObjects());  // no plate solution
  host.SolveImage(10, 10);
  EXPECT_TRUE(nav.LoadKnownObjects());
  const auto list = alerts.Alerts();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].request.text, "Please configure settings\r\nMain Menu->Settings->Known Objects");
  EXPECT_EQ(list[1].request.text, "WCS coordinates must be present in the header of the first image");
  EXPECT_EQ(host.log.back(), "known objects");
}

TEST_F(TrackNavigatorTest, ElementStoreFailuresBecomeNotices) {
  CTrackNavigatorDlg nav(&host);
  nav.HandleMessage(MSG_MPCORB_LOADED, 0, 0);
  // A first value of 0 reports the failure and the second tells its kind: 0 for a file that cannot
  // be read, 1 for a load the user aborted.
  nav.HandleMessage(MSG_MPCORB_LOADED, 0, 1);
  const auto list = alerts.Alerts();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].request.text, "Unable to read known object file.\r\nVerify correct path in Settings->Known Objects");
  EXPECT_EQ(list[1].request.text, "Load process aborted by user");
}

TEST_F(TrackNavigatorTest, ElementStoreFailuresEndTheWaitingRunsStep) {
  // A load that fails or is aborted ends an auto-run's known-object step as a finished matching
  // would, so that the run goes on, and fails a plug-in's step; an attended navigator only tells
  // the user.
  const struct {
    const char* what;
    bool autoRun, plugin;
    const char* logged;  // null: nothing
  } cases[] = {{"attended", false, false, nullptr},
               {"auto-run", true, false, "step done 7,0"},
               {"plug-in", false, true, "fail plug-ins"}};
  for (const auto& c : cases) {
    for (int64_t kind : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(kind));
      // The host is shared by all six passes, so log, flags and plug-in limits are set afresh for
      // each.
      host.log.clear();
      host.unattended = host.cmdLineAutoRun = c.autoRun;
      host.pluginLimits = c.plugin ? std::make_unique<KNOWN_OBJECT_MATCH_LIMITS>() : nullptr;
      CTrackNavigatorDlg nav(&host);
      nav.HandleMessage(MSG_MPCORB_LOADED, 0, kind);
      // The kind of failure changes the notice but not what the host is told, so both kinds expect
      // the same log.
      EXPECT_EQ(host.log, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    }
  }
}

TEST_F(TrackNavigatorTest, TrackFilterDecidesWhichTracksShow) {
  for (int i = 0; i < 4; ++i) host.AddTrack(i * 100, 0, 1);
  CTrackNavigatorDlg nav(&host);
  nav.ApplyTrackFilter();  // no active filter: every track becomes visible
  EXPECT_EQ(nav.GetRows().size(), 4u);
  // The predicate picks the tracks to hide, not those to show: x 200 and 300 disappear, while 0
  // and 100 keep their rows.
  host.filter = [](const IMG_TRACK& t) { return t.x >= 200; };
  nav.ApplyTrackFilter();
  ASSERT_EQ(nav.GetRows().size(), 2u);
  EXPECT_EQ(nav.GetRows()[1].x, 100);
  EXPECT_EQ(nav.GetTitle(), "4 Tracks (2 displayed, 2 filtered)");
}

TEST_F(TrackNavigatorTest, DownloadUsesTheObjectsDesignation) {
  // The number comes first, without its blanks and parentheses. If nothing is left of it, as with
  // "" or "( )", the name is used, cut before a parenthesis: "2024 AB1 (temp)" gives "2024 AB1".
  const struct {
    const char* number;
    const char* name;
    const char* designation;
  } cases[] = {{"     (433)", "Eros", "433"}, {"", "2024 AB1 (temp)", "2024 AB1"}, {"( )", "Vesta", "Vesta"}};
  IMG_TRACK* t = host.AddTrack(1, 1);
  CTrackNavigatorDlg nav(&host);
  nav.RefreshTrackTable();
  nav.ShowTrack(true, 0);
  nav.DownloadObservations();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "The specified track is not associated with a known object");
  for (const auto& c : cases) {
    OBJ_KNOWN object = MakeZeroObjKnown();
    std::strcpy(object.number, c.number);
    std::strcpy(object.name, c.name);
    t->knownObject = &object;
    nav.DownloadObservations();
    EXPECT_EQ(host.downloads.back(), c.designation);
  }
  // The objects lived only inside the loop body, so the track must not keep the last address.
  t->knownObject = nullptr;
  // The first value tells whether the download worked. Only on success is the second handed to the
  // host, as 77 is below.
  nav.HandleMessage(MSG_OBS_DOWNLOADED, 0, 0);
  EXPECT_EQ(alerts.Alerts().back().request.text, "Download failed");
  nav.HandleMessage(MSG_OBS_DOWNLOADED, 1, 77);
  EXPECT_EQ(host.shownDownload, 77);
}

}  // namespace
