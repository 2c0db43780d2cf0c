// The Z.A.Z.O. results logic on a recording host: the confidence table, the settings file against
// bytes written by hand, the rows and their cells, unattended pruning, the finds, the animation of
// the selected track, hand-made tracks, known-object matching with its tolerances and its guard on
// the records, the dataset's reference time and the custom track of the IOD report.
#include "review/fast_tracker_results_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "orbits/obj_known_job.h"
#include "platform/main_thread.h"
#include "review/fast_track_confidence.h"
#include "review/fast_tracker_cells.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "fast_tracker_results_test_host.h"

namespace {

using testsupport::FastResultsTestHost;
using testsupport::FastResultsTestView;

// The text comes from the same function for all columns, and at() throws on a missing row, so a
// short table fails the test instead of reading past its end.
std::string Cell(const CFastTrackerResultsDlg& dlg, size_t row, FastTrackerColumn column) {
  return FastTrackerCellText(dlg.GetRows().at(row), column);
}

// The limits are inclusive, so most cases come in pairs: the score at a limit and the one just
// below it. With 5 hits 45000 gives 4 and 44999 gives 3. Fewer hits have limits of their own, and
// they also cap the grade: two hits reach 2 at most, and one or none stays at 1 even with a score
// of 1e9.
TEST(FastTrackConfidence, ThresholdsFollowTheHitCount) {
  const struct {
    int hits;
    double score;
    int confidence;
  } cases[] = {
      {5, 45000, 4}, {5, 44999, 3}, {5, 35000, 3}, {5, 34999, 2}, {5, 20000, 2}, {5, 19999, 1}, {7, 45000, 4},
      {4, 38000, 4}, {4, 37999, 3}, {4, 25000, 3}, {4, 24999, 2}, {4, 15000, 2}, {4, 14999, 1},
      {3, 31000, 4}, {3, 30999, 3}, {3, 26000, 3}, {3, 25999, 2}, {3, 15000, 2}, {3, 14999, 1},
      {2, 1e9, 2},   {2, 16000, 2}, {2, 15999, 1}, {1, 1e9, 1},   {0, 1e9, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ComputeTrackConfidence(c.hits, c.score), c.confidence) << c.hits << " hits, score " << c.score;
  }
}

TEST(SettingsFastTrackerResults, FileBytesWrittenByHand) {
  testsupport::ScopedAppData appData;
  // Version 0x20005; double click off, animation on, all hits on, follow off, 2000 ms, colours on.
  std::string stored("\x05\x00\x02\x00\x00\x01\x01\x00\xd0\x07\x00\x00", 12);
  // The record is 68 bytes long: 12 bytes of leading fields, 32 zero bytes, the colour flag at
  // offset 44 and 23 zero bytes. The interval in the leading part is little-endian, d0 07 being
  // 0x07d0 or 2000.
  stored += std::string(32, '\0') + '\x01' + std::string(23, '\0');
  ASSERT_EQ(stored.size(), 68u);
  testsupport::WriteBinaryFile(appData.File("settings_fast_tracker_results.dat"), stored);
  // The struct is left unset on purpose, so each value checked below must have been put there by
  // the load.
  SETTINGS_FAST_TRACKER_RESULTS s;
  ASSERT_TRUE(LoadSettingsFastTrackerResults(s));
  EXPECT_EQ(s.doubleClickToAnimate, 0);
  EXPECT_EQ(s.enableAnimation, 1);
  EXPECT_EQ(s.animateAllHits, 1);
  EXPECT_EQ(s.followObject, 0);
  EXPECT_EQ(s.animationInterval, 2000);
  EXPECT_EQ(s.colorizeConfidence, 1);

  // The defaults as they are written.
  InitSettingsFastTrackerResults(s);
  ASSERT_TRUE(SaveSettingsFastTrackerResults(s));
  // The defaults are double click on, animation on, all hits off, follow on and f4 01, which is
  // 0x01f4 or 500 ms. The colour flag is off, so all of the remaining 56 bytes are zero.
  const std::string defaults =
      std::string("\x05\x00\x02\x00\x01\x01\x00\x01\xf4\x01\x00\x00", 12) + std::string(56, '\0');
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_fast_tracker_results.dat")), defaults);

  // A foreign version word or a short record keeps the defaults.
  for (const std::string& bytes : {std::string("\x05\x00\x02\x01", 4) + stored.substr(4), stored.substr(0, 67)}) {
    testsupport::WriteBinaryFile(appData.File("settings_fast_tracker_results.dat"), bytes);
    EXPECT_FALSE(LoadSettingsFastTrackerResults(s));
    EXPECT_EQ(s.animationInterval, 500);
    EXPECT_EQ(s.doubleClickToAnimate, 1);
  }
}

class FastResultsTest : public ::testing::Test {
 protected:
  // SetUp runs on the same thread as the test body, so the marked thread is the one that later
  // drives the plain loop.
  void SetUp() override { platform::MarkMainThread(); }
  // Images at 0, 60, 120 ... s with 30 s exposures, image 0 solved at (150, 20).
  void AddImages(int count) {
    // At least one image is needed, because image 0 is solved right after the loop.
    for (int k = 0; k < count; ++k) host_.AddImage(60.0 * k, 30);
    FastResultsTestHost::Solve(host_.owned[0].get(), 150.0, 20.0);
  }
  // The view is attached before OnLoad so that it records what loading reports. It holds a plain
  // pointer to the dialog, and a second call replaces view_, so an earlier dialog must be
  // destroyed before this is called again.
  std::unique_ptr<CFastTrackerResultsDlg> Open() {
    auto dlg = std::make_unique<CFastTrackerResultsDlg>(&host_);
    view_ = std::make_unique<FastResultsTestView>(dlg.get());
    dlg->SetView(view_.get());
    dlg->OnLoad();
    return dlg;
  }

  // The dialog writes its settings on each change; this must exist before a dialog opens, so that
  // tests start from the defaults.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  FastResultsTestHost host_;
  std::unique_ptr<FastResultsTestView> view_;
};

TEST_F(FastResultsTest, EmptyListGivesTrackTextOfOneAndZero) {
  auto dlg = Open();
  EXPECT_TRUE(dlg->GetRows().empty());
  // The position counts from one and stays at 1 without rows, while the total is 0.
  EXPECT_EQ(view_->trackText, "Track 1/0");
  EXPECT_EQ(view_->checkUpdates, 1);
  EXPECT_EQ(dlg->GetSelectedTrack(), nullptr);
}

TEST_F(FastResultsTest, RowsShowTheTracksAndTheirMatches) {
  AddImages(3);
  // The score cell cuts the fraction, 30999.7 giving 30999, while the pixel cells round, 20.6
  // giving 21. Two hits with a score above 16000 grade as 2, shown as Low.
  FAST_TRACK* plain = host_.AddTrack({{2, 10.4, 20.6}, {3, 30, 40}}, 30999.7f);
  plain->speed = 12.345f;
  plain->pa = 271.26f;
  // The stored distance is the real one plus 1, so that 0 can mean no distance yet. 3.456 is
  // therefore shown as 2.46, and the second track, still at 0, shows dashes.
  plain->pickDistance = 3.456;
  FAST_TRACK* known = host_.AddTrack({{0, 5, 5}, {1, 6, 6}, {2, 7, 7}});
  OBJ_KNOWN object = MakeZeroObjKnown();
  std::strcpy(object.number, "(433)");
  std::strcpy(object.name, "Eros");
  object.speed = 2.5;
  // 90.25 is an exact tie at one decimal and goes to the even digit, 90.2. The same happens to the
  // separation 0.0625, shown as 0.062.
  object.pa = 90.25;
  known->knownObject = &object;
  known->knownObjectDistance = 0.1234f;
  const struct {
    // The sign of the offset becomes a letter and the number is shown without it: negative gives
    // L, positive gives E, so -12.34 reads L 12.3.
    float offset;
    const char* text;
  } satellites[] = {{-12.34f, "L 12.3"}, {5.06f, "E 5.1"}};
  for (const auto& s : satellites) {
    FAST_TRACK* sat = host_.AddTrack({{1, 1, 1}, {2, 2, 2}});
    sat->satNumber = NewFastTrackText("25544");
    sat->satName = NewFastTrackText("ISS (ZARYA)");
    auto* candidates = new FastSatCandidateList(1);
    candidates->front().separation = 0.0625f;
    candidates->front().satellite.speedClosest = 1234.5;
    candidates->front().satellite.paClosest = 45.25;
    sat->satCandidates = candidates;
    sat->offset = s.offset;
  }
  auto dlg = Open();
  ASSERT_EQ(dlg->GetRows().size(), 4u);
  EXPECT_EQ(view_->trackText, "Track 1/4");

  const struct {
    size_t row;
    FastTrackerColumn column;
    const char* text;
  } cells[] = {
      {0, FastTrackerColumn::kNum, "1"},          {0, FastTrackerColumn::kSpeed, "12.35"},
      {0, FastTrackerColumn::kPA, "271.3"},       {0, FastTrackerColumn::kObjSpeed, "---"},
      {0, FastTrackerColumn::kObjPA, "---"},      {0, FastTrackerColumn::kObjNum, "---"},
      {0, FastTrackerColumn::kObjName, "---"},    {0, FastTrackerColumn::kObjDist, "---"},
      {0, FastTrackerColumn::kOffset, "---"},     {0, FastTrackerColumn::kFirstHit, "Img3"},
      {0, FastTrackerColumn::kX, "10"},           {0, FastTrackerColumn::kY, "21"},
      {0, FastTrackerColumn::kNumHits, "2"},      {0, FastTrackerColumn::kScore, "30999"},
      {0, FastTrackerColumn::kConfidence, "Low"}, {0, FastTrackerColumn::kDistance, "2.46"},
      {1, FastTrackerColumn::kObjSpeed, "2.50"},  {1, FastTrackerColumn::kObjPA, "90.2"},
      {1, FastTrackerColumn::kObjNum, "(433)"},   {1, FastTrackerColumn::kObjName, "Eros"},
      {1, FastTrackerColumn::kObjDist, "0.123"},  {1, FastTrackerColumn::kOffset, "---"},
      {1, FastTrackerColumn::kConfidence, "None"}, {1, FastTrackerColumn::kDistance, "---"},
      {2, FastTrackerColumn::kObjSpeed, "1234.50"}, {2, FastTrackerColumn::kObjNum, "25544"},
      {2, FastTrackerColumn::kObjName, "ISS (ZARYA)"}, {2, FastTrackerColumn::kObjDist, "0.062"},
      {2, FastTrackerColumn::kOffset, "L 12.3"},  {3, FastTrackerColumn::kOffset, "E 5.1"},
      {3, FastTrackerColumn::kNum, "4"},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(Cell(*dlg, c.row, c.column), c.text) << "row " << c.row << " " << FastTrackerColumnId(c.column);
  }
  EXPECT_EQ(plain->confidence, 2) << "the grade is stored back into the track";
  // The object is a local of this test, while the tracks live on in the host; the pointer is
  // cleared before the object goes away.
  known->knownObject = nullptr;

  // Sorting by confidence, descending, puts the graded row first.
  dlg->SortRows(FastTrackerColumn::kConfidence, false);
  EXPECT_EQ(dlg->GetRows()[0].track, plain);

  // A selection in the sorted table follows its track when the list is filled again.
  dlg->SortRows(FastTrackerColumn::kNum, false);
  dlg->OnSelectionChanged({0});
  ASSERT_EQ(dlg->GetSelectedTrack(), host_.tracks[3].get());
  dlg->RefreshList();
  EXPECT_EQ(dlg->GetSelectedTrack(), host_.tracks[3].get());
  EXPECT_EQ(dlg->GetSelectedRows(), std::vector<int>({3}));
}

TEST_F(FastResultsTest, UnattendedOpeningPrunesByConfidenceAndCount) {
  AddImages(1);
  // Scores of 5-hit tracks: high, none, medium, low, high.
  const float scores[] = {46000, 100, 36000, 21000, 47000};
  for (float score : scores) host_.AddTrack({{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}, {4, 5, 5}}, score);
  host_.unattended = true;
  // The first limit is the lowest confidence kept, the second the largest number of tracks. The
  // scores grade as 4, 1, 3, 2, 4, so three tracks pass the first limit. The count then keeps the
  // first two in list order, and the last track goes although its score is the highest.
  host_.pruneLimits = {3, 2};
  auto dlg = Open();
  ASSERT_EQ(host_.tracks.size(), 2u);
  EXPECT_EQ(host_.tracks[0]->score, 46000);
  EXPECT_EQ(host_.tracks[1]->score, 36000);
  EXPECT_EQ(dlg->GetRows().size(), 2u);
}

TEST_F(FastResultsTest, FindByPixelUsesTheHitInThatImageOrExtrapolates) {
  AddImages(3);
  // Hits store image indices from 0, while the find takes image numbers from 1. Image 3 is index
  // 2, where this track has a hit at (300, 400), 5 pixels from the point searched.
  FAST_TRACK* inImage = host_.AddTrack({{0, 100, 100}, {2, 300, 400}});
  FAST_TRACK* moving = host_.AddTrack({{0, 50, 50}, {1, 56, 58}});
  moving->motionX = 0.1;  // pixels per second: 12 and 24 pixels over the 120 s to image 3
  moving->motionY = 0.2;
  auto dlg = Open();
  dlg->FindNearestPixel(3, 303, 404);
  EXPECT_DOUBLE_EQ(inImage->pickDistance, 5 + 1);
  // This track has no hit in image 3, so its place is worked out from its first hit: 50 + 0.1 *
  // 120 = 62 and 50 + 0.2 * 120 = 74. Starting from the second hit would give y = 70.
  EXPECT_DOUBLE_EQ(moving->pickDistance, std::hypot(303 - 62, 404 - 74) + 1);
  // The find also sorts the table, nearest first, so the rows no longer follow the list order.
  EXPECT_EQ(dlg->GetRows()[0].track, inImage) << "sorted by distance";
  EXPECT_EQ(Cell(*dlg, 0, FastTrackerColumn::kDistance), "5.00");

  // An image number beyond the loaded images changes nothing.
  dlg->FindNearestPixel(4, 0, 0);
  dlg->FindNearestPixel(0, 0, 0);
  EXPECT_DOUBLE_EQ(inImage->pickDistance, 6);

  // Through the dialog's answer.
  host_.askImage = 1;
  host_.askA = 100;
  host_.askB = 110;
  dlg->FindTrackByXY();
  EXPECT_DOUBLE_EQ(inImage->pickDistance, 11);
}

TEST_F(FastResultsTest, FindBySkyNeedsAPlateSolutionAndMeasuresArcminutes) {
  AddImages(2);
  FAST_TRACK* track = host_.AddTrack({{0, 499, 399}, {1, 600, 399}});
  auto dlg = Open();
  // The point lies 0.01 degrees north of the solved position, which is 0.6 arcminutes, stored as
  // 1.6 with the added 1.
  EXPECT_TRUE(dlg->FindNearestSky(1, 150.0, 20.0 + 0.01));
  EXPECT_NEAR(track->pickDistance, 0.6 + 1, 1e-7);

  // Taking the solution away turns the same search into a refusal with an alert.
  host_.owned[0]->SetWCSValid(false);
  EXPECT_FALSE(dlg->FindNearestSky(1, 150.0, 20.0));
  EXPECT_EQ(alerts_.LastAlert(), "Error: Error: Image must be plate solved.");

  // The host is asked for the image first; the missing ephemeris is reported after that.
  dlg->FindTrackByEphemeris();
  EXPECT_TRUE(host_.Logged("ephemeris 1"));
  EXPECT_EQ(alerts_.LastAlert(), "Error: Ephemeris information has not been attached to the dataset.");
}

TEST_F(FastResultsTest, SelectionShowsHitOneAndDoubleClickAnimates) {
  AddImages(4);
  host_.AddTrack({{0, 10, 10}, {1, 20, 20}, {2, 30, 30}, {3, 40, 40}});
  host_.AddTrack({{2, 5, 5}});
  auto dlg = Open();
  dlg->OnSelectionChanged({0});
  EXPECT_EQ(view_->trackText, "Track 1/2");
  EXPECT_TRUE(host_.Logged("open viewer"));
  EXPECT_TRUE(host_.Logged("centre 10,10"));
  EXPECT_TRUE(host_.Logged("positions"));
  EXPECT_EQ(host_.shownImages, std::vector<int>({0}));
  EXPECT_FALSE(dlg->IsAnimating()) << "double click to animate is on";
  EXPECT_EQ(view_->timerInterval, 0);

  // Without animate-all-hits a 4-hit track alternates between hits 1 and 2.
  dlg->OnDoubleClick(0);
  EXPECT_TRUE(dlg->IsAnimating());
  EXPECT_EQ(view_->timerInterval, 500);
  for (int k = 0; k < 3; ++k) dlg->OnAnimationTick();
  // The list still holds the 0 shown by the selection. The double click shows hit 1 again, and the
  // three ticks then go to 1, 0 and 1.
  EXPECT_EQ(host_.shownImages, std::vector<int>({0, 0, 1, 0, 1}));
  EXPECT_EQ(host_.log.back(), "select image 1 step") << "an animation step";

  // With it the index runs through all hits and wraps; a new interval restarts the timer.
  dlg->ToggleAnimateAllHits();
  dlg->SetAnimationInterval(2000);
  EXPECT_EQ(view_->timerInterval, 2000);
  host_.shownImages.clear();
  dlg->OnDoubleClick(0);
  for (int k = 0; k < 4; ++k) dlg->OnAnimationTick();
  // The double click starts at the first hit, three ticks reach the last of the four, and the
  // fourth tick wraps to the start.
  EXPECT_EQ(host_.shownImages, std::vector<int>({0, 1, 2, 3, 0}));

  // A one-hit track shows only its hit; with animation off nothing is shown.
  dlg->OnSelectionChanged({1});
  EXPECT_FALSE(dlg->IsAnimating());
  host_.shownImages.clear();
  dlg->OnDoubleClick(1);
  dlg->OnAnimationTick();
  // One entry comes from the double click and one from the tick; with a single hit both show image
  // index 2.
  EXPECT_EQ(host_.shownImages, std::vector<int>({2, 2}));
  dlg->ToggleEnableAnimation();
  dlg->OnAnimationTick();
  // The count stays at 2, so a tick with animation off shows nothing, even though the timer's
  // callback still arrives.
  EXPECT_EQ(host_.shownImages.size(), 2u);

  // Double click to animate off: the animation starts at once, and with every selection.
  dlg->ToggleEnableAnimation();
  dlg->StopAnimation();
  dlg->ToggleDoubleClickToAnimate();
  EXPECT_TRUE(dlg->IsAnimating());
  EXPECT_EQ(view_->timerInterval, 2000);
  dlg->StopAnimation();
  dlg->OnSelectionChanged({0});
  EXPECT_TRUE(dlg->IsAnimating());
  // These two calls put the double click setting back on and leave animation off, which is the
  // state the file is checked for below.
  dlg->ToggleDoubleClickToAnimate();
  dlg->ToggleEnableAnimation();

  // Each change went to the settings file.
  SETTINGS_FAST_TRACKER_RESULTS stored;
  // The settings are read back from disk into a separate struct, so the checks don't depend on
  // what the dialog holds in memory.
  ASSERT_TRUE(LoadSettingsFastTrackerResults(stored));
  EXPECT_EQ(stored.animationInterval, 2000);
  EXPECT_EQ(stored.animateAllHits, 1);
  EXPECT_EQ(stored.enableAnimation, 0);
}

TEST_F(FastResultsTest, TrackFileWithoutImagesShowsNothingInTheViewer) {
  AddImages(1);
  // The image entry exists but stands for a track file without pixels. The selection must still
  // work, while opening the viewer or showing an image must not happen.
  host_.owned[0]->SetTrackFileOnly(true);
  host_.AddTrack({{0, 10, 10}, {1, 20, 20}});
  auto dlg = Open();
  dlg->OnSelectionChanged({0});
  EXPECT_NE(dlg->GetSelectedTrack(), nullptr);
  EXPECT_TRUE(host_.shownImages.empty());
  EXPECT_FALSE(host_.Logged("open viewer"));
}

TEST_F(FastResultsTest, HandMadeTrackFromTwoMarkers) {
  host_.AddImage(1000, 30);
  host_.AddImage(1100, 30);
  // At declination 0 a step in right ascension is not shortened by the cosine, so the 30 by 40
  // pixel trail is a plain 3-4-5 triangle.
  FastResultsTestHost::Solve(host_.owned[0].get(), 10.0, 0.0);
  auto dlg = Open();
  // Both marks in the first image (times nearest it): one hit in the middle of the trail, whose
  // 50" (30" by 40" at the equator) took the 30 s exposure: 100"/min.
  dlg->AddManualTrack(1001, 100, 100, 1040, 130, 140);
  ASSERT_EQ(host_.tracks.size(), 1u);
  const FAST_TRACK& trail = *host_.tracks[0];
  EXPECT_EQ(trail.manual, 1);
  EXPECT_EQ(trail.hitCount, 1);
  EXPECT_EQ(trail.hitImage[0], 0);
  EXPECT_FLOAT_EQ(trail.hitX[0], 115);
  EXPECT_FLOAT_EQ(trail.hitY[0], 120);
  // The speed uses the exposure of 30 s and not the 39 s between the two marks' times, which serve
  // to choose the image.
  EXPECT_NEAR(trail.speed, 100, 1e-3);
  EXPECT_EQ(trail.startX, 100);
  EXPECT_EQ(view_->selected, 0);
  EXPECT_EQ(dlg->GetSelectedTrack(), host_.tracks[0].get());
  EXPECT_EQ(view_->trackText, "Track 1/1");

  // Marks in the two images: two hits 100 s apart (mid to mid); a tie in time goes to the first.
  dlg->AddManualTrack(1050, 100, 100, 1090, 100, 160);
  ASSERT_EQ(host_.tracks.size(), 2u);
  const FAST_TRACK& pair = *host_.tracks[1];
  EXPECT_EQ(pair.hitCount, 2);
  EXPECT_EQ(pair.hitImage[0], 0);
  EXPECT_EQ(pair.hitImage[1], 1);
  // The marks are 60 pixels, or 60", apart. Over the 100 s between the mid-exposures this gives
  // 36"/min; the 40 s between the marks' times would give 90.
  EXPECT_NEAR(pair.speed, 60.0 / 100 * 60, 1e-3);
  // The remainder folds the angle around 0, so a result just below 360 passes like one just above
  // 0.
  EXPECT_NEAR(std::remainder(pair.pa, 360.0), 0, 1e-3) << "the declination grows with y";
  EXPECT_EQ(view_->selected, 1);

  // An exposure of 0: speed 1.
  host_.owned[0]->SetTimeStamp(1000, 0);
  dlg->AddManualTrack(1001, 100, 100, 1002, 130, 140);
  EXPECT_EQ(host_.tracks.back()->speed, 1);
}

TEST(FastTrackFromObservations, TwoPositionsGiveMotionAndOneTimeGivesOneHit) {
  // 0.1 degrees north in 60 s: 360"/min at PA 0.
  FAST_TRACK pair = MakeFastTrackFromObservations(1000, 150, 20, 1060, 150, 20.1);
  EXPECT_EQ(pair.hitCount, 2);
  EXPECT_EQ(pair.manual, 1);
  EXPECT_EQ(pair.hitDec[1], 20.1);
  EXPECT_NEAR(pair.speed, 360, 1e-3);
  EXPECT_NEAR(std::remainder(pair.pa, 360.0), 0, 1e-3);
  // With equal times there is no interval to divide by. The second position is not counted as a
  // hit, although it differs from the first, and the speed becomes 1.
  FAST_TRACK single = MakeFastTrackFromObservations(1000, 150, 20, 1000, 150, 20.1);
  EXPECT_EQ(single.hitCount, 1);
  EXPECT_EQ(single.speed, 1);
}

// A known object in the field, with the track's speed and PA; `offsetArcmin` north of the
// track's place at pixel (499, 399) of image 0.
OBJ_KNOWN_JOB JobWithObjectNorth(double offsetArcmin, const char* name) {
  OBJ_KNOWN_JOB job;
  OBJ_KNOWN object = MakeZeroObjKnown();
  std::strcpy(object.number, "(433)");
  std::strcpy(object.name, name);
  object.ra = 150.0;
  // The offset is given in arcminutes and the declination in degrees, so 1.4 adds about 0.0233.
  object.dec = 20.0 + offsetArcmin / 60;
  // Speed and angle are close to the values the tests give their tracks, such as 3.2 and 125, so
  // the distance alone decides whether they match.
  object.speed = 3.0;
  object.pa = 120;
  object.position_valid = 1;
  object.source_key = 100;
  // The job holds result records, so the object is converted first. The tests pass the job by its
  // address and keep it alive while the match runs.
  job.results.push_back(std::make_unique<OBJ_KNOWN_RESULT>(ResultFromObjKnown(object)));
  return job;
}

TEST_F(FastResultsTest, KnownObjectMatchesWithinTheDistanceLimitAndItsOverride) {
  AddImages(2);
  FAST_TRACK* track = host_.AddTrack({{0, 499, 399}, {1, 520, 399}});
  track->speed = 3.2f;
  track->pa = 125;
  host_.cmdLineAutoRun = true;
  const struct {
    bool overrideDistance;
    bool matched;
  } cases[] = {{false, true}, {true, false}};
  // The object is 1.4' away, between the two limits: the default of 1.5' accepts it and the
  // override of 1' does not. Speed and angle are the same in both runs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overrideDistance ? "OBJ_MATCH_DISTANCE 1" : "default 1.5'");
    host_.hasAutoRunOverride = c.overrideDistance;
    host_.autoRunOverride.useDistance = c.overrideDistance;
    host_.autoRunOverride.distance = 1.0;
    host_.log.clear();
    auto dlg = Open();
    ASSERT_TRUE(dlg->MatchKnownObjects());
    // The call itself just asks the host to start the query and returns. The recording host
    // doesn't answer, so the test sends the finished job itself.
    EXPECT_EQ(host_.log, std::vector<std::string>({"hide verify", "objects in field"}));
    OBJ_KNOWN_JOB job = JobWithObjectNorth(1.4, "Eros (1898 DQ)");
    dlg->HandleMessage(MSG_MPCORB_LOADED, reinterpret_cast<int64_t>(&job), kMpcorbPositionsComputed);
    EXPECT_TRUE(dlg->IsMatchRunning());
    // The match finishes through the main thread's loop, so the loop has to be driven here; a
    // plain wait would not see the end. The limit of 10 turns a hang into a failure.
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg->IsMatchRunning(); }, 10));
    EXPECT_TRUE(host_.Logged("step done 7,0"));
    dlg.reset();  // the window's list goes; the record keeps its own copy
    if (!c.matched) {
      EXPECT_EQ(track->knownObject, nullptr);
      continue;
    }
    ASSERT_NE(track->knownObject, nullptr);
    // The designation in brackets is cut from the stored name: Eros (1898 DQ) becomes Eros.
    EXPECT_STREQ(track->knownObject->name, "Eros");
    EXPECT_NEAR(track->knownObjectDistance, 1.4, 1e-5);
    // The first dialog is gone, so the new one can take these cells just from the track's record.
    // The speed shown is the object's 3.00 and not the track's 3.2.
    auto again = Open();
    EXPECT_EQ(Cell(*again, 0, FastTrackerColumn::kObjName), "Eros");
    EXPECT_EQ(Cell(*again, 0, FastTrackerColumn::kObjSpeed), "3.00");
    EXPECT_EQ(Cell(*again, 0, FastTrackerColumn::kObjDist), "1.400");
  }
}

TEST_F(FastResultsTest, KnownObjectMatchRefusalsAndNotices) {
  AddImages(1);
  host_.AddTrack({{0, 499, 399}});
  auto dlg = Open();
  // The missing settings are reported before the solution is looked at. Image 0 is still solved
  // here, so the first refusal can have no other cause.
  host_.hasMatchSettings = false;
  EXPECT_FALSE(dlg->MatchKnownObjects());
  EXPECT_EQ(alerts_.LastAlert(), "Error: Please configure settings\r\nMain Menu->Settings->Known Objects");
  host_.hasMatchSettings = true;
  host_.owned[0]->SetWCSValid(false);
  EXPECT_FALSE(dlg->MatchKnownObjects());
  EXPECT_EQ(alerts_.LastAlert(), "Info: WCS coordinates must be present in the header of the first image");
  // The second value tells what was loaded: 0 means the file gave nothing and leads to the alert,
  // while 2 lets the query start.
  dlg->HandleMessage(MSG_MPCORB_LOADED, 0, 0);
  EXPECT_EQ(alerts_.LastAlert(), "Info: MPCORB file cannot be read\r\nVerify correct path in Settings->MPCORB");
  dlg->HandleMessage(MSG_MPCORB_LOADED, 0, 2);
  EXPECT_TRUE(host_.Logged("objects in field")) << "loaded elements start the query";
}

TEST_F(FastResultsTest, AMatchNeverWritesRecordsFreedMeanwhile) {
  AddImages(1);
  // Position, speed and angle all fit the object, so without the exchange of the list below this
  // match would be found.
  FAST_TRACK* first = host_.AddTrack({{0, 499, 399}});
  first->speed = 3;
  first->pa = 120;
  auto dlg = Open();
  OBJ_KNOWN_JOB job = JobWithObjectNorth(0.1, "Eros");
  dlg->HandleMessage(MSG_MPCORB_LOADED, reinterpret_cast<int64_t>(&job), kMpcorbPositionsComputed);
  ASSERT_TRUE(dlg->IsMatchRunning());
  // While it runs a new list takes the old one's place (its record often at the freed address),
  // and a custom track is refused.
  ClearFastTrackList(host_.tracks);
  // This track has the right speed and angle but lies far from the object, so a match on it could
  // come just from the outdated result.
  FAST_TRACK* next = host_.AddTrack({{0, 100, 100}});
  next->speed = 3;
  next->pa = 120;
  // The refusal must leave the list and the custom state untouched, because the match still runs.
  dlg->MatchCustomTrack(*next, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(alerts_.LastAlert(), "Info: Processing in progress -- please wait or cancel the operation");
  EXPECT_FALSE(dlg->IsCustom());
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !dlg->IsMatchRunning(); }, 10));
  EXPECT_EQ(next->knownObject, nullptr);
  EXPECT_EQ(dlg->GetRows().size(), 1u);

  // Closed during a match: the logic waits for it, and its message is dropped.
  dlg->HandleMessage(MSG_MPCORB_LOADED, reinterpret_cast<int64_t>(&job), kMpcorbPositionsComputed);
  // Destroying the dialog has to wait for the work in progress, which still uses the job. The loop
  // then runs for a moment so that a message left in the queue is delivered while no dialog
  // exists.
  dlg.reset();
  platform::DefaultPlainLoop().RunFor(0.05);
  EXPECT_EQ(next->knownObject, nullptr);
}

TEST_F(FastResultsTest, DatasetReferenceTimeIsTheMiddleImagesMidExposure) {
  host_.AddImage(1000, 20);
  host_.AddImage(1100, 20);
  host_.AddImage(1200, 20);
  auto dlg = Open();
  // The middle of the three images starts at 1100 and is exposed for 20 s, so its mid-exposure is
  // 1110.
  EXPECT_DOUBLE_EQ(dlg->ComputeDateObsMidpointOfDataset(), 1110);
  // Without an observatory the result is 0, and the reason goes to the status line and not to a
  // message box. Callers have to treat 0 as no time.
  host_.observatoryDefined = false;
  EXPECT_EQ(dlg->ComputeDateObsMidpointOfDataset(), 0);
  EXPECT_TRUE(host_.Logged("status ComputeDateObsMidpointOfDataset: Please specify observatory settings."));
}

TEST_F(FastResultsTest, CustomTrackReplacesTheListAndKeepsItsContext) {
  AddImages(2);
  host_.AddTrack({{0, 1, 1}, {1, 2, 2}});
  host_.AddTrack({{0, 3, 3}, {1, 4, 4}});
  auto dlg = Open();
  double a = 0, b = 0, c = 0;
  // Before a custom track is set both getters return false, and callers must check this before
  // using the values.
  EXPECT_FALSE(dlg->GetCustomPosition(&a, &b));
  EXPECT_FALSE(dlg->GetCustomSite(&a, &b, &c));
  // The braces zero the whole record, so the first hit lies in image 0 without being set, and the
  // match pointers are null.
  FAST_TRACK custom{};
  custom.hitCount = 2;
  custom.hitImage[1] = 1;
  custom.hitX[0] = 77;
  // The first three numbers come back from GetCustomSite in this order. Two groups of time and
  // position follow, and GetCustomPosition gives the position of the first, 150.5 and 20.25, not
  // that of the second.
  dlg->MatchCustomTrack(custom, 48.5, 11.25, 520, 1000, 150.5, 20.25, 1100, 151, 21);
  // Both earlier tracks are gone and the host's list holds one new record with the values of the
  // local track, recognised by its X of 77.
  ASSERT_EQ(host_.tracks.size(), 1u);
  EXPECT_EQ(host_.tracks[0]->hitX[0], 77);
  EXPECT_EQ(dlg->GetRows().size(), 1u);
  EXPECT_EQ(view_->selected, 0);
  EXPECT_TRUE(dlg->IsCustom());
  ASSERT_TRUE(dlg->GetCustomPosition(&a, &b));
  EXPECT_EQ(a, 150.5);
  EXPECT_EQ(b, 20.25);
  ASSERT_TRUE(dlg->GetCustomSite(&a, &b, &c));
  EXPECT_EQ(a, 48.5);
  EXPECT_EQ(b, 11.25);
  EXPECT_EQ(c, 520);
}

}  // namespace
