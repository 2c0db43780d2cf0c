// Z.A.Z.O. tracks matched with the stations element sets of the shared real-data folder, seen from
// station 4171: each track's first hit is the ISS's place from python3-sgp4 reduced by ERFA, and
// the match is expected to find the ISS there with that chain's rate and direction.
#include "review/fast_track_artsat_match.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <cstdio>
#include <string>
#include <vector>

#include "core/time_utils.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/fast_tracker_cells.h"
#include "platform/main_thread.h"
#include "satellites/tle_record.h"
#include "support/artsat_match_answer.h"
#include "support/artsat_query_harness.h"
#include "support/erfa_satellite_reduction.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/test_paths.h"
#include "../fast_tracker_results_test_host.h"
#include "../fast_tracker_sat_host_stand_in.h"

namespace {

// Builds tracks from computed ISS places and checks that the matcher gives them back as object
// 25544, through the single-pair call, through a whole run and through the results window. The
// fixture loads the element sets and the site, an external SGP4 and ERFA chain supplies the
// expected place, rate and direction, and small helpers turn these into tracks and run settings.
// The harness must be given its answer before a run asks for candidates. A match leaves data owned
// by the track, so tests that make their own matched tracks free it after the last check.
constexpr double kIssRadToDeg = 180.0 / 3.14159265358979323846;
// 2013-03-25 04:42:10.25 UTC: the ISS 70 degrees high over station 4171, three hours before its
// element set's epoch.
constexpr double kIssPassTime = 1364186530.25;
// The expected motion is a finite difference over this step: short enough to stand for the rate at
// the first instant, long enough to survive times printed with six decimals.
constexpr double kIssMotionSeconds = 0.864;  // 1e-5 day

// Expected values from the independent chain. Both ra and pa are normalised to 0 up to 360
// degrees, so compare angles modulo 360 and not by plain subtraction.
struct IssChainPlace {
  double ra = 0, dec = 0;     // degrees, J2000
  double rate = 0, pa = 0;    // arcseconds per minute, degrees
};

class FastTrackArtSatMatchTest : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp, and googletest then skips the test body, so no test runs
  // without the element sets and the site.
  void SetUp() override {
    NORVEX_REQUIRE_SHARED_DATA();
    platform::MarkMainThread();
    tles_ = testsupport::ReadStationTles();
    ASSERT_EQ(tles_.size(), 7u);
    for (const std::string& line :
         testsupport::ReadFileLines(testsupport::SharedDataDir() / "iod" / "sat_tracking_sites.txt")) {
      // A prefix test: the trailing space keeps a longer number such as 41710 from being taken for
      // 4171.
      if (line.rfind("4171 ", 0) != 0) continue;
      char code[16];
      // The skipped %*d is not counted, so a full line gives 4: the code and three numbers. The
      // width 15 leaves room for the terminating zero in code.
      ASSERT_EQ(std::sscanf(line.c_str(), "%*d %15s %lf %lf %lf", code, &latitude_, &longitude_, &height_), 4);
      found_ = true;
    }
    // Without this check a missing station line would leave the site at latitude, longitude and
    // height 0, and the tests would go on with a wrong observer.
    ASSERT_TRUE(found_);
  }

  // The ISS's places at the times by python3-sgp4 and ERFA, with the motion over 1e-5 day.
  std::vector<IssChainPlace> IssPlaces(const std::vector<double>& times) {
    // The script gets the two element lines first, then two times for each requested one: the time
    // itself and the same time 0.864 s later.
    std::vector<std::string> args{tles_[0].line1, tles_[0].line2};
    for (double t : times) {
      char text[2][32];
      std::snprintf(text[0], sizeof text[0], "%.6f", t);
      std::snprintf(text[1], sizeof text[1], "%.6f", t + kIssMotionSeconds);
      args.push_back(text[0]);
      args.push_back(text[1]);
    }
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "satellites" / "sgp4_teme_states.py", args);
    EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
    const std::vector<double> states = testsupport::NumbersOf(r.out);
    std::vector<IssChainPlace> places;
    // Each requested time yields two positions of three coordinates, so six times give 36 numbers.
    // ASSERT cannot be used in a function that returns a value; the short list returned here makes
    // the callers' size check fail.
    if (states.size() != 6 * times.size()) {
      ADD_FAILURE() << "sgp4 gave " << states.size() << " numbers";
      return places;
    }
    for (size_t i = 0; i < times.size(); ++i) {
      double ra[2], dec[2];
      for (int k = 0; k < 2; ++k) {
        double jd = 0;
        UnixTimeToJD(&jd, times[i] + k * kIssMotionSeconds);
        double site[3], topocentric[3];
        // The site is worked out again for each of the two instants, because the Earth's turning
        // during the step is part of the apparent motion.
        testsupport::ErfaSiteOfDate(jd, latitude_, longitude_, height_, site);
        // Satellite minus site gives the vector seen from the station. For the second time (i =
        // 1), its later instant (k = 1) and the last coordinate (c = 2) the index is 6 + 3 + 2 =
        // 11.
        for (int c = 0; c < 3; ++c) topocentric[c] = states[6 * i + 3 * k + c] - site[c];
        testsupport::ErfaCatalogueDirection(topocentric, jd, &ra[k], &dec[k]);
      }
      IssChainPlace p;
      p.ra = eraAnp(ra[0]) * kIssRadToDeg;
      p.dec = dec[0] * kIssRadToDeg;
      // The separation in radians becomes arcseconds and is divided by the step in minutes, 0.864
      // / 60 = 0.0144. A shift of 0.01 degree is 36 arcseconds, which gives 2500 arcseconds per
      // minute.
      p.rate = eraSeps(ra[0], dec[0], ra[1], dec[1]) * kIssRadToDeg * 3600.0 / (kIssMotionSeconds / 60.0);
      // eraPas returns an angle between -pi and pi; eraAnp moves it to 0 up to 2 pi, so -90
      // degrees is stored as 270.
      p.pa = eraAnp(eraPas(ra[0], dec[0], ra[1], dec[1])) * kIssRadToDeg;
      places.push_back(p);
    }
    return places;
  }

  // A candidate for calling the matcher directly, without a query. The name ends in a line break
  // on purpose: the window test checks that the track's copy comes without it.
  ARTSAT_POS IssCandidate() const {
    ARTSAT_POS c;
    std::snprintf(c.objectNumber, sizeof c.objectNumber, "25544");
    std::snprintf(c.name, sizeof c.name, "ISS (ZARYA)\r\n");
    c.groupCode = kArtSatGroupST;
    TLE_RECORD tle{};
    EXPECT_GE(ParseTLE(tles_[0].line1, tles_[0].line2, &tle), 0);
    c.tle = tle;
    return c;
  }

  // Only the first hit gets a place; the second is counted but stays zero. The zeroed struct also
  // leaves hitImage[0] at 0, so the track belongs to the first image time unless a test changes
  // it.
  static FAST_TRACK TrackAt(const IssChainPlace& p) {
    FAST_TRACK t{};
    t.hitRA[0] = p.ra;
    t.hitDec[0] = p.dec;
    t.hitCount = 2;
    t.speed = static_cast<float>(p.rate);
    t.pa = static_cast<float>(p.pa);
    return t;
  }

  // A match run from station 4171 over images at these mid-exposure times.
  ArtSatMatchRun Run(testsupport::ArtSatQueryHarness& harness, const std::vector<double>& imageTimes,
                     int processors) const {
    ArtSatMatchRun run;
    run.hasObservatory = true;
    run.latitude = latitude_;
    run.longitude = longitude_;
    run.height = height_;
    run.imageMidTimes = imageTimes;
    // Takes the middle entry, or the later of the two middle ones: index 3 of six times. The list
    // must not be empty.
    run.datasetMidTime = imageTimes[imageTimes.size() / 2];
    run.processorCount = processors;
    // The callback holds the harness by reference, so the harness must outlive the run.
    run.fetchCandidates = [&harness](ARTSAT_QUERY& query) { return harness.Run(query); };
    return run;
  }

  // Every station in the answer, the ISS in the ST group.
  void AnswerWithStations(testsupport::ArtSatQueryHarness& harness) const {
    std::vector<std::string> entries;
    for (size_t i = 0; i < tles_.size(); ++i) entries.push_back(testsupport::ArtSatMatchEntry(tles_[i], i == 0 ? 301 : 0, "X"));
    harness.service.SetResult(testsupport::ComputeResultFile(700, {testsupport::ArtSatMatchBlock(entries)}));
    harness.host.hasCentre = true;
  }

  // Whether the status log got the line.
  bool StatusHas(const std::string& text) {
    // Work waiting on the main loop is run before the search, so a status line still queued there
    // is found too.
    platform::DefaultPlainLoop().ProcessPending();
    for (const auto& line : status_.Lines())
      if (line.text == text) return true;
    return false;
  }

  testsupport::RecordingStatusSink status_;
  // The tests rely on the first set being the ISS: its lines feed the expected places and the
  // direct candidate, and it alone is put in the ST group.
  std::vector<testsupport::StationTle> tles_;
  double latitude_ = 0, longitude_ = 0, height_ = 0;
  bool found_ = false;
};

TEST_F(FastTrackArtSatMatchTest, IssIsTheBestMatchWithTheChainsRateAndDirection) {
  testsupport::ArtSatQueryHarness harness;
  AnswerWithStations(harness);
  const std::vector<IssChainPlace> places = IssPlaces({kIssPassTime});
  ASSERT_EQ(places.size(), 1u);
  FAST_TRACK track = TrackAt(places[0]);
  // The dataset's middle image is 40 s before the track's: the pass search finds the place.
  ArtSatMatchRun run = Run(harness, {kIssPassTime, kIssPassTime - 20, kIssPassTime - 40}, 1);
  // Run would have chosen the middle entry, 20 s before the pass; this moves the reference to 40 s
  // before it while the track's own image stays at the pass.
  run.datasetMidTime = kIssPassTime - 40;
  RunArtSatMatch({&track}, run);

  ASSERT_NE(track.satNumber, nullptr);
  EXPECT_STREQ(track.satNumber, "25544");
  ASSERT_NE(track.satName, nullptr);
  EXPECT_EQ(std::string(track.satName).substr(0, 11), "ISS (ZARYA)");
  EXPECT_EQ(track.satGroupCode, kArtSatGroupST);
  const FastSatCandidateList* list = FastTrackSatCandidates(track);
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->empty());
  EXPECT_STREQ(list->front().satellite.objectNumber, "25544");
  EXPECT_LT(list->front().separation, 0.1f);
  EXPECT_LT(std::fabs(track.offset), 1.0f);
  EXPECT_NEAR(track.satRate, places[0].rate, 0.01 * places[0].rate);
  // remainder folds the difference into -180 to 180, so 359.5 against 0.3 counts as -0.8 degrees
  // and not 359.2.
  EXPECT_NEAR(std::remainder(track.satPA - places[0].pa, 360.0), 0.0, 1.0);
  // The entry is a whole copy with its elements.
  ASSERT_TRUE(list->front().satellite.tleInfo.has_value());
  EXPECT_EQ(std::string(list->front().satellite.tleInfo->line2), tles_[0].line2);
  EXPECT_TRUE(StatusHas("Matching ArtSats with tracks..."));
  EXPECT_TRUE(StatusHas("ArtSat matching completed."));
  // Must stay after the last use of list, satName and satNumber, which point at data the track
  // owns.
  FreeFastTrackOwned(track);
}

TEST_F(FastTrackArtSatMatchTest, AlongTrackWindowLimitsThePassesAccepted) {
  const std::vector<IssChainPlace> places = IssPlaces({kIssPassTime});
  ASSERT_EQ(places.size(), 1u);
  const ARTSAT_POS iss = IssCandidate();
  struct Case {
    const char* what;
    double tMid, tTrack, window;
    bool accepted;
  };
  // The first row has its pass exactly at the reference but 500 s before the track, so its refusal
  // shows that the 120 s window is measured from the track's time. A window of 0 sets no limit, as
  // the second row shows.
  const Case cases[] = {
      {"track 500 s after the reference, pass at the reference", kIssPassTime, kIssPassTime + 500, 120, false},
      {"the same without a window", kIssPassTime, kIssPassTime + 500, 0, true},
      {"track 60 s after the reference", kIssPassTime, kIssPassTime + 60, 120, true},
      {"pass 20 s after the reference, at the track's time", kIssPassTime - 20, kIssPassTime, 120, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SETTINGS_ARTSAT_MATCH settings;
    SetArtSatMatchDefaults(&settings);
    // The window for the ST group is the one that counts, since the candidate carries that group.
    settings.alongST = c.window;
    FAST_TRACK track = TrackAt(places[0]);
    EXPECT_EQ(MatchTrackWithArtSat(track, iss, c.tTrack, c.tMid, latitude_, longitude_, height_, settings),
              c.accepted);
    if (c.accepted) {
      ASSERT_NE(track.satName, nullptr);
      EXPECT_STREQ(track.satName, "ISS (ZARYA)") << "one line end taken off";
      // The offset is pass time minus track time in seconds: a track 60 s after the pass gets -60.
      EXPECT_NEAR(track.offset, kIssPassTime - c.tTrack, 1.0);
    } else {
      EXPECT_EQ(track.satNumber, nullptr);
    }
    FreeFastTrackOwned(track);
  }
}

TEST_F(FastTrackArtSatMatchTest, CustomTracksUseTheUserTolerancesAndSkipAnUndefinedDirection) {
  const std::vector<IssChainPlace> places = IssPlaces({kIssPassTime});
  ASSERT_EQ(places.size(), 1u);
  const IssChainPlace& p = places[0];
  const ARTSAT_POS iss = IssCandidate();
  struct Case {
    const char* what;
    bool custom;
    double speed, pa;
    bool accepted;
  };
  // The rows come in contrast: 30 degrees off is refused for an ordinary track and accepted for a
  // custom one, while 90 degrees is too much even there. With PA 999 the direction is not
  // compared, and a speed of 1.0 does not prevent the match either.
  const Case cases[] = {
      {"custom, PA 999 and a speed far off", true, 1.0, 999, true},
      {"not custom, speed far off", false, 1.0, p.pa, false},
      {"not custom, PA 30 degrees off", false, p.rate, p.pa + 30, false},
      {"custom, PA 30 degrees off", true, p.rate, p.pa + 30, true},
      {"custom, PA 90 degrees off", true, p.rate, p.pa + 90, false},
      {"custom, speed 1.8 times", true, p.rate * 1.8, p.pa, true},
  };
  SETTINGS_ARTSAT_MATCH settings;
  SetArtSatMatchDefaults(&settings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FAST_TRACK track = TrackAt(p);
    // This flag alone makes the track custom; the settings are the same for all rows.
    track.manual = c.custom ? 1 : 0;
    track.speed = static_cast<float>(c.speed);
    track.pa = static_cast<float>(c.pa);
    EXPECT_EQ(MatchTrackWithArtSat(track, iss, kIssPassTime, kIssPassTime, latitude_, longitude_, height_, settings),
              c.accepted);
    FreeFastTrackOwned(track);
  }
}

TEST_F(FastTrackArtSatMatchTest, OneTwoAndEightProcessorsGiveTheSameMatches) {
  // Six tracks along the pass 16 s apart and one far from it.
  std::vector<double> times;
  // Gives -40, -24, -8, 8, 24 and 40 s around the pass, so the reference time chosen by Run is 8 s
  // after it.
  for (int k = 0; k < 6; ++k) times.push_back(kIssPassTime - 40 + 16.0 * k);
  const std::vector<IssChainPlace> places = IssPlaces(times);
  ASSERT_EQ(places.size(), times.size());
  struct Result {
    std::string number;
    std::vector<std::string> candidates;
    std::vector<float> separations;
    float offset = 0;
    // Compares the floats exactly, so a different number of processors may not change even the
    // last bit or the order of the candidates.
    bool operator==(const Result&) const = default;
  };
  std::vector<std::vector<Result>> results;
  for (int processors : {1, 2, 8}) {
    SCOPED_TRACE(processors);
    testsupport::ArtSatQueryHarness harness;
    AnswerWithStations(harness);
    std::vector<FAST_TRACK> tracks;
    for (size_t k = 0; k < places.size(); ++k) {
      tracks.push_back(TrackAt(places[k]));
      // Ties track k to image time k. Left at 0, every track would be matched at the first time
      // and the later places would not fit.
      tracks.back().hitImage[0] = static_cast<int32_t>(k);
    }
    IssChainPlace away = places[0];
    away.dec -= 30;
    tracks.push_back(TrackAt(away));
    std::vector<FAST_TRACK*> snapshot;
    // Pointers are taken only after the last push_back, since a growing vector moves its elements
    // and would leave them dangling.
    for (FAST_TRACK& t : tracks) snapshot.push_back(&t);
    RunArtSatMatch(snapshot, Run(harness, times, processors));
    std::vector<Result> run;
    for (FAST_TRACK& t : tracks) {
      Result r;
      // The number and the candidates are copied out here because the track's own data is freed at
      // the end of this pass.
      if (t.satNumber != nullptr) r.number = t.satNumber;
      if (const FastSatCandidateList* list = FastTrackSatCandidates(t)) {
        for (const FastSatCandidate& c : *list) {
          r.candidates.push_back(c.satellite.objectNumber);
          r.separations.push_back(c.separation);
        }
      }
      r.offset = t.offset;
      run.push_back(r);
      FreeFastTrackOwned(t);
    }
    for (size_t k = 0; k < places.size(); ++k) EXPECT_EQ(run[k].number, "25544") << "track " << k;
    EXPECT_EQ(run.back().number, "") << "the track far from the pass";
    results.push_back(run);
  }
  EXPECT_TRUE(results[1] == results[0]);
  EXPECT_TRUE(results[2] == results[0]);
}

TEST_F(FastTrackArtSatMatchTest, WithoutAnObservatoryNothingIsAsked) {
  testsupport::ArtSatQueryHarness harness;
  AnswerWithStations(harness);
  const std::vector<IssChainPlace> places = IssPlaces({kIssPassTime});
  ASSERT_EQ(places.size(), 1u);
  FAST_TRACK track = TrackAt(places[0]);
  ArtSatMatchRun run = Run(harness, {kIssPassTime}, 1);
  // The answer, the track and the site are all usable, so this flag is the only thing that stops
  // the run. The empty request list below shows that it is checked before any query goes out.
  run.hasObservatory = false;
  RunArtSatMatch({&track}, run);
  EXPECT_EQ(track.satNumber, nullptr);
  EXPECT_TRUE(harness.service.Requests().empty());
  EXPECT_TRUE(StatusHas("Please specify observatory settings."));
}

TEST_F(FastTrackArtSatMatchTest, ResultsWindowShowsTheIssOnItsTrack) {
  testsupport::ArtSatQueryHarness harness;
  AnswerWithStations(harness);
  const std::vector<IssChainPlace> places = IssPlaces({kIssPassTime});
  ASSERT_EQ(places.size(), 1u);
  testsupport::FastResultsTestHost host;
  testsupport::FastSatHostStandIn sat;
  host.satHost = &sat;
  sat.siteLatitude = latitude_;
  sat.siteLongitude = longitude_;
  sat.siteHeight = height_;
  sat.runner = [&harness](ARTSAT_QUERY& query) { return harness.Run(query); };
  // Three 2 s exposures 20 s apart; the ISS passes the track's first hit in the middle of the
  // first one, 20 s before the middle image.
  for (int k = 0; k < 3; ++k) host.AddImage(kIssPassTime - 1 + 20.0 * k, 2);
  // The first hit lies on image 0, whose middle is the start plus half the exposure: pass - 1 + 1,
  // the pass itself. The places set below replace what the host gave the hit.
  FAST_TRACK* track = host.AddTrack({{0, 100, 100}, {1, 200, 100}}, 1000);
  track->hitRA[0] = places[0].ra;
  track->hitDec[0] = places[0].dec;
  track->speed = static_cast<float>(places[0].rate);
  track->pa = static_cast<float>(places[0].pa);

  CFastTrackerResultsDlg dlg(&host);
  dlg.OnLoad();
  dlg.StartMatchArtSats();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The match finishes through work posted to the main loop, so this thread has to run that work
  // while it waits. It sleeps only when nothing was pending, and the 60 s limit turns a stuck
  // match into a failure instead of a hang.
  while (dlg.IsSatelliteMatchBusy() && std::chrono::steady_clock::now() < until) {
    if (!platform::DefaultPlainLoop().ProcessPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(dlg.IsSatelliteMatchBusy());
  ASSERT_NE(track->satNumber, nullptr);
  EXPECT_STREQ(track->satNumber, "25544");
  ASSERT_EQ(dlg.GetRows().size(), 1u);
  EXPECT_EQ(FastTrackerCellText(dlg.GetRows()[0], FastTrackerColumn::kObjNum), "25544");
  EXPECT_LT(std::fabs(track->offset), 1.0f);
}

}  // namespace
