// Alt-az field-rotation statistics and filter, known-object matching of tracks with its
// tolerances, and the automatic save's file name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/message_codes.h"
#include "orbits/obj_known_job.h"
#include "platform/main_thread.h"
#include "review/alt_az_stats.h"
#include "review/known_object_copies.h"
#include "review/track_current_motion.h"
#include "review/track_known_match.h"
#include "review/track_navigator_dlg.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "track_navigator_test_host.h"

namespace {

using testsupport::NavigatorTestHost;

// Six tracks 100 px from the centre of a 1000 x 800 image, in six directions; five move at
// 20"/min (0.2 per px of radius) and one at 100"/min; their PAs lie 10 or 20 degrees from the
// direction of the centre-to-track vector. One more track lies 5 px from the centre.
void AddRingTracks(NavigatorTestHost& host) {
  const struct {
    int x, y;
    double direction, offset, speed;
  } ring[] = {
      {600, 400, 0, 10, 20},      {500, 500, 90, 20, 20},           {400, 400, 180, 10, 20},
      {500, 300, -90, 20, 20},    {560, 480, 53.130102354, 10, 20}, {440, 320, -126.869897646, 20, 100},
  };
  for (const auto& r : ring) {
    IMG_TRACK* t = host.AddTrack(r.x, r.y);
    t->speed = r.speed;
    t->pa = std::fmod(r.direction + r.offset + 360, 360);
  }
  IMG_TRACK* centre = host.AddTrack(505, 400, 1);
  centre->speed = 50;
}

TEST(AltAzStats, StatisticsOfSpeedOverRadiusAndPADifference) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  NavigatorTestHost host;
  AddRingTracks(host);
  const ALT_AZ_STATS stats = ComputeAltAzStats(host.result.tracks, 1000, 800);
  EXPECT_EQ(stats.count, 6);
  // Mean and sample standard deviation by Python's statistics module.
  EXPECT_NEAR(stats.speedOverRMean, 0.333333, 1e-6);
  EXPECT_NEAR(stats.speedOverRStd, 0.326599, 1e-6);
  EXPECT_NEAR(stats.deltaPAMean, 15.0, 1e-6);
  EXPECT_NEAR(stats.deltaPAStd, 5.477226, 1e-6);

  CTrackNavigatorDlg nav(&host);
  nav.ViewAltAzStats();
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.caption, "Statistics");
  EXPECT_EQ(alerts.Alerts()[0].request.text,
            "SpeedOverR_Avg=[0.333333]\r\nSpeedOverR_Std=[0.326599]\r\nDeltaPA_Avg=[15.000000]\r\nDeltaPA_Std=[5.477226]\r\n");
}

TEST(AltAzStats, FilterHidesTracksInsideTheBandWhileOn) {
  NavigatorTestHost host;
  AddRingTracks(host);
  TrackList& tracks = host.result.tracks;
  ApplyAltAzFilter(tracks, 1000, 800, true);
  const int on[] = {1, 1, 1, 1, 1, 0, 1};  // the fast track lies outside; the centre keeps its flag
  for (size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i]->filtered, on[i]) << i;
  ApplyAltAzFilter(tracks, 1000, 800, false);
  const int off[] = {0, 0, 0, 0, 0, 0, 1};
  for (size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i]->filtered, off[i]) << i;
}

TEST(AltAzStats, WrappedAngleDifference) {
  const struct {
    double a, b, d;
  } cases[] = {{10, 350, 20}, {350, 10, 20}, {0, 180, 180}, {-80, -90, 10}, {725, 5, 0}};
  for (const auto& c : cases) EXPECT_NEAR(WrappedAngleDifference(c.a, c.b), c.d, 1e-9) << c.a << " " << c.b;
}

TEST(TrackKnownMatch, TolerancesFromSettingsOverridesAndPlugInRuns) {
  const KNOWN_OBJECT_MATCH_LIMITS settings{1.5, 1.0, 30.0};
  OBJ_MATCH_OVERRIDE some;
  some.useSpeed = true;
  some.speedTolerance = 4.0;
  some.distance = 9.0;  // its flag is off
  OBJ_MATCH_OVERRIDE all{true, true, true, 0.5, 0.25, 5.0};
  const KNOWN_OBJECT_MATCH_LIMITS plugin{2.0, 3.0, 45.0};
  const struct {
    const OBJ_MATCH_OVERRIDE* autoRun;
    const KNOWN_OBJECT_MATCH_LIMITS* plugin;
    KNOWN_OBJECT_MATCH_LIMITS expected;
  } cases[] = {
      {nullptr, nullptr, {1.5, 1.0, 30.0}},
      {&some, nullptr, {1.5, 4.0, 30.0}},
      {&all, nullptr, {0.5, 0.25, 5.0}},
      {&all, &plugin, {2.0, 3.0, 45.0}},
  };
  for (const auto& c : cases) {
    const KNOWN_OBJECT_MATCH_LIMITS l = EffectiveMatchLimits(settings, c.autoRun, c.plugin);
    EXPECT_EQ(l.match_distance, c.expected.match_distance);
    EXPECT_EQ(l.speed_tolerance, c.expected.speed_tolerance);
    EXPECT_EQ(l.pa_tolerance, c.expected.pa_tolerance);
  }
  EXPECT_EQ(CutAtParenthesis("Eros (433)"), "Eros");
  EXPECT_EQ(CutAtParenthesis("2024 AB1"), "2024 AB1");
  EXPECT_EQ(CutAtParenthesis("A(B) (C)"), "A(B)");
}

OBJ_KNOWN Object(const char* number, const char* name, double ra, double dec, double speed, double pa, double mag) {
  OBJ_KNOWN o = MakeZeroObjKnown();
  std::strncpy(o.number, number, sizeof o.number - 1);
  std::strncpy(o.name, name, sizeof o.name - 1);
  o.ra = ra;
  o.dec = dec;
  o.speed = speed;
  o.pa = pa;
  o.mag = mag;
  o.position_valid = 1;
  o.source_key = 100;
  return o;
}

TEST(TrackKnownMatch, MatchedTracksKeepTheirOwnCopyOfTheObject) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  NavigatorTestHost host;
  host.SolveImage(150.0, 20.0);  // 1"/px, north up, (150, 20) at FITS pixel (500, 400): index (499, 399)
  IMG_TRACK* a = host.AddTrack(499, 399);
  IMG_TRACK* far = host.AddTrack(100, 100);
  IMG_TRACK* fast = host.AddTrack(500, 399);
  for (IMG_TRACK* t : {a, far, fast}) {
    t->speed = 2.0;
    t->pa = 90;
  }
  fast->speed = 5.0;
  OBJ_KNOWN stale = Object("(1)", "Ceres", 0, 0, 0, 0, 0);
  far->knownObject = &stale;  // an earlier match is cleared
  {
    auto nav = std::make_unique<CTrackNavigatorDlg>(&host);
    {
      ElementList computed;
      computed.push_back(Object("(433)", "Eros (1898 DQ)", 150.0, 20.0 + 30.0 / 3600, 2.3, 100, 11.5));
      OBJ_KNOWN noPosition = Object("(4)", "Vesta", 150.0, 20.0, 2.0, 90, 6.0);
      noPosition.position_valid = 0;
      computed.push_back(noPosition);
      nav->OnKnownObjectsComputed(computed, {});
    }
    ASSERT_EQ(nav->GetKnownObjects().size(), 1u);
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !nav->GetRows().empty(); }, 10));
    const TRACK_NAV_ROW& row = nav->GetRows()[0];
    EXPECT_EQ(row.objNumber, "(433)");
    EXPECT_EQ(row.objName, "Eros");
    EXPECT_NEAR(row.objDist, 0.5, 1e-6);  // 30" in arcmin
    EXPECT_EQ(row.objMag, 11.5);
  }  // the navigator and its object list are gone
  ASSERT_NE(a->knownObject, nullptr);
  EXPECT_STREQ(a->knownObject->name, "Eros");
  EXPECT_STREQ(a->knownObject->number, "(433)");
  EXPECT_EQ(a->matchValue1, 0);
  EXPECT_EQ(a->knownSpeed, 2.3);
  EXPECT_EQ(a->knownPA, 100);
  EXPECT_EQ(far->knownObject, nullptr);
  EXPECT_EQ(fast->knownObject, nullptr);

  // The same object matched again refers to the same kept copy.
  const size_t kept = KnownObjectCopies::Count();
  ElementList again;
  again.push_back(Object("(433)", "Eros (1898 DQ)", 150.0, 20.0 + 10.0 / 3600, 2.0, 90, 11.4));
  OBJ_KNOWN* before = a->knownObject;
  for (IMG_TRACK* t : {a, fast}) {  // the table's refresh recomputed them from the (absent) motion
    t->speed = 2.0;
    t->pa = 90;
  }
  KNOWN_OBJECT_MATCH_LIMITS tight{0.3, 1.0, 30.0};
  EXPECT_EQ(MatchTracksToKnownObjects(host.image, host.result.tracks, again, tight, {}), 2);
  EXPECT_EQ(a->knownObject, before);
  EXPECT_EQ(KnownObjectCopies::Count(), kept);
  EXPECT_NEAR(a->knownDistance, 10.0 / 60, 1e-6);
}

TEST(TrackKnownMatch, ComputedObjectsArriveWithTheElementStoresMessage) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  NavigatorTestHost host;
  host.SolveImage(150.0, 20.0);
  CTrackNavigatorDlg nav(&host);
  OBJ_KNOWN_JOB job;
  for (double ra : {150.0, std::nan("")}) {  // a result without a position is left out
    auto result = std::make_unique<OBJ_KNOWN_RESULT>(ResultFromObjKnown(Object("(433)", "Eros", ra, 20.0, 1, 90, 11)));
    job.results.push_back(std::move(result));
  }
  nav.HandleMessage(MSG_MPCORB_LOADED, reinterpret_cast<int64_t>(&job), 3);
  EXPECT_EQ(nav.GetKnownObjects().size(), 1u);
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !nav.IsBusy(); }, 10));
}

TEST(TrackNavigatorFiles, AutoSaveNameUsesUtc) {
  EXPECT_EQ(AutoSaveTrackFileName("/data/night", 1706745599), "/data/night/tracks_20240131_235959.trk");
  EXPECT_EQ(AutoSaveTrackFileName("/d", 0), "/d/tracks_19700101_000000.trk");
}

// A track's X, Y stand at the first image's mid-time, the computed places at the set's mid-time:
// a moving track is matched where it stands at the places' moment, not where it started.
TEST(TrackKnownMatch, MovingTrackIsComparedAtTheMomentOfThePlaces) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  NavigatorTestHost host;
  host.SolveImage(150.0, 20.0);
  IMG_TRACK* moving = host.AddTrack(500, 400);
  moving->xRateStart = moving->xRateEnd = 10;   // +1 px per 10 s
  moving->yRateStart = moving->yRateEnd = -20;  // -1 px per 20 s
  IMG_TRACK* still = host.AddTrack(300, 200);
  double speed = 0, pa = 0;
  ASSERT_TRUE(ComputeTrackMotion(&host.image, *moving, &speed, &pa));
  moving->speed = still->speed = speed;
  moving->pa = still->pa = pa;

  OBJ_KNOWN_JOB job;
  job.first_time = 1000;
  job.last_time = 1600;
  job.first_exposure = job.last_exposure = 30;
  job.time_rule.time_reference = 1;  // the stamps mark the middle: the moment is still 300 s on
  const KNOWN_MATCH_TIME time = MatchTimeOfJob(job);
  EXPECT_DOUBLE_EQ(time.secondsAfterFirst, 300);
  EXPECT_DOUBLE_EQ(time.span, 600);

  // Where each track stands after 300 s, and where the moving one started.
  const struct {
    const char* name;
    double x, y;
  } places[] = {{"Started", 500, 400}, {"Moved", 530, 385}, {"Still", 300, 200}};
  for (const auto& place : places) {
    double ra = 0, dec = 0;
    // Track pixels are indices; the plate solution counts the first pixel's centre as 1.
    ASSERT_TRUE(host.image.PixelToSky(place.x + 1, place.y + 1, &ra, &dec));
    job.results.push_back(std::make_unique<OBJ_KNOWN_RESULT>(ResultFromObjKnown(Object("", place.name, ra, dec, speed, pa, 15))));
  }
  CTrackNavigatorDlg nav(&host);
  nav.HandleMessage(MSG_MPCORB_LOADED, reinterpret_cast<int64_t>(&job), kMpcorbPositionsComputed);
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return !nav.IsBusy(); }, 10));
  ASSERT_NE(moving->knownObject, nullptr);
  EXPECT_STREQ(moving->knownObject->name, "Moved");
  EXPECT_NEAR(moving->knownDistance, 0, 1e-6);
  ASSERT_NE(still->knownObject, nullptr);
  EXPECT_STREQ(still->knownObject->name, "Still");
  EXPECT_NEAR(still->knownDistance, 0, 1e-6);
}

}  // namespace
