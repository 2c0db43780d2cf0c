/*
 * Checks the life of a track record, from a detection through sorting and duplicate removal to the
 * cap on the list's length. Most reduction cases go through one helper that builds tracks from
 * hand-made detections, reduces them on a 200 x 200 image and compares the surviving positions in
 * order, best first. The record tests pin the values a new track starts with and what its file
 * copy holds. The last test takes the cap from saved settings or a running evaluation, so the
 * order of its calls matters.
 */
#include "tracking/track_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "image/img_data.h"
#include "orbits/obj_known.h"
#include "support/scoped_app_data.h"
#include "tracking/eval_thresholds.h"
#include "tracking/settings_tracker.h"

namespace {

// Rates are seconds per pixel, so a huge value means standing still: half of a 600 s span moves
// such a track 3e-7 pixels. Zero would not do, as a mean rate of 0 has no later position and
// matches nothing.
constexpr double kNoMotion = 1e9;

// Start and end rates are set equal, so the mean rate that the reduction works with is exactly the
// argument.
TRACK_DETECTION Detection(int x, int y, uint16_t peak, double score, double xRate = kNoMotion,
                          double yRate = kNoMotion) {
  TRACK_DETECTION d{};
  d.xRateStart = d.xRateEnd = xRate;
  d.yRateStart = d.yRateEnd = yRate;
  d.score = score;
  d.peak = peak;
  d.x = x;
  d.y = y;
  return d;
}

struct Expected {
  int x, y;
};

// Creates the tracks of the detections, reduces them on a 200 x 200 image and returns the
// survivors' positions in order.
std::vector<Expected> Reduce(const std::vector<TRACK_DETECTION>& detections, double span, int32_t maxTracks = 1000) {
  TrackList tracks;
  CreateTracksFromDetections(detections, tracks);
  ReduceTracks(tracks, 200, 200, span, maxTracks);
  std::vector<Expected> out;
  for (const auto& t : tracks) out.push_back({t->x, t->y});
  return out;
}

void ExpectPositions(const std::vector<Expected>& got, const std::vector<Expected>& want, const char* name) {
  // A size mismatch leaves this helper at once, which keeps the loop from indexing past the
  // shorter list.
  ASSERT_EQ(got.size(), want.size()) << name;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << name << " " << i;
    EXPECT_EQ(got[i].y, want[i].y) << name << " " << i;
  }
}

TEST(TrackRecordTest, TrackFromDetectionSetsTheCreationValues) {
  const IMG_TRACK t = TrackFromDetection(Detection(17, 23, 400, 4.0, 33.3, -50));
  EXPECT_EQ(t.knownObject, nullptr);
  EXPECT_EQ(t.knownDistance, 1e9);
  EXPECT_EQ(t.matchValue1, -1.0);
  EXPECT_EQ(t.matchValue2, -1.0);
  EXPECT_EQ(t.trackNumber, -1);
  EXPECT_EQ(t.confidence, 0);
  EXPECT_EQ(t.displayNumber, 0);
  EXPECT_EQ(t.measured, 0);
  EXPECT_EQ(t.measuredRates[0], 0.0);
  EXPECT_EQ(t.x, 17);
  EXPECT_EQ(t.y, 23);
  EXPECT_EQ(t.xRateStart, 33.3);
  EXPECT_EQ(t.yRateEnd, -50);
  EXPECT_EQ(t.peak, 400.0);
  EXPECT_EQ(t.quality, 200.0);  // 400 / sqrt(4)
}

TEST(TrackRecordTest, QualityIsPeakOverTheRootOfTheScore) {
  const struct {
    // A score below 1 gives quality 0 instead of a raised value: 1.0 still yields 100 / 1 = 100,
    // but 0.999 yields 0.
    double peak, score, quality;
  } cases[] = {{400, 4.0, 200}, {100, 1.0, 100}, {100, 0.999, 0}, {300, 9.0, 100}, {65535, 65535, std::sqrt(65535.0)}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(TrackQuality(c.peak, c.score), c.quality) << c.peak << " " << c.score;
  }
}

TEST(TrackRecordTest, FileCopiesCarryNoKnownObjectReference) {
  OBJ_KNOWN known{};
  TrackList tracks;
  IMG_TRACK* t = AddTrack(tracks, 5, 6, &known, 1, 2, 3, 4);
  ASSERT_EQ(t->knownObject, &known);
  const IMG_TRACK stored = TrackForFile(*t);
  // Starts non-zero so that the zero checked below must come from the record's first eight bytes.
  uint64_t word = 1;
  std::memcpy(&word, &stored, sizeof word);
  EXPECT_EQ(word, 0u);
  EXPECT_EQ(t->knownObject, &known);  // the list's record keeps its reference

  IMG_TRACK foreign = stored;
  const uint64_t garbage = 0xDEADBEEFCAFEF00Dull;
  // Overwrites the same leading bytes with a meaningless address; a reference read from a file
  // must come back null, never as a pointer to follow.
  std::memcpy(&foreign, &garbage, sizeof garbage);
  EXPECT_EQ(TrackFromFile(foreign).knownObject, nullptr);
}

TEST(TrackRecordTest, AddTrackCopiesTheKnownObjectAndLeavesTheRestZero) {
  OBJ_KNOWN known{};
  known.mag = 17.5;
  known.speed = 1.25;
  known.pa = 98.0;
  TrackList tracks;
  IMG_TRACK* t = AddTrack(tracks, 40, 50, &known, 10, 20, 30, 40);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(t, tracks[0].get());
  EXPECT_EQ(t->knownSpeed, 1.25);
  EXPECT_EQ(t->knownPA, 98.0);
  EXPECT_EQ(t->knownValue, 17.5);
  EXPECT_EQ(t->knownDistance, 0.0);  // unlike a track from a detection
  EXPECT_EQ(t->trackNumber, 0);
  EXPECT_EQ(t->matchValue1, 0.0);
  EXPECT_EQ(t->x, 40);
  EXPECT_EQ(t->yRateEnd, 40);

  // Without a known object there is nothing to copy, so the known values stay zero and the track
  // is still added.
  IMG_TRACK* byHand = AddTrack(tracks, 1, 2, nullptr, 5, 6, 7, 8);
  EXPECT_EQ(byHand->knownSpeed, 0.0);
  EXPECT_EQ(tracks.size(), 2u);
}

TEST(TrackReductionTest, SortIsStableAndBestFirst) {
  // The qualities are 100 / 2 = 50, 300 / 2 = 150, 50 again, and 0 for the score below 1. Tracks 1
  // and 3 tie and must keep their input order.
  std::vector<TRACK_DETECTION> detections = {Detection(1, 0, 100, 4), Detection(2, 0, 300, 4),
                                              Detection(3, 0, 100, 4), Detection(4, 0, 100, 0.5)};
  TrackList tracks;
  DetectionsToTracks(tracks, detections);
  ASSERT_EQ(tracks[0]->x, 1);  // no sort yet
  SortTracksByQuality(tracks);
  const int order[] = {2, 1, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tracks[static_cast<size_t>(i)]->x, order[i]);
}

TEST(TrackReductionTest, DetectionsToTracksEmptiesTheDetectionList) {
  std::vector<TRACK_DETECTION> detections = {Detection(1, 1, 10, 1), Detection(2, 2, 10, 1)};
  TrackList tracks;
  DetectionsToTracks(tracks, detections);
  EXPECT_TRUE(detections.empty());
  EXPECT_EQ(tracks.size(), 2u);
}

// Span 600 s: half a span later a track with a mean x rate of 10 s/px has moved 30 pixels.
TEST(TrackReductionTest, RemovesDuplicatesNearNowOrHalfASpanLater) {
  // With score 1 the quality equals the peak, so 900 beats 500. The limit of 15 pixels is
  // inclusive and applies to each axis: 15 apart on both is still a duplicate, though the distance
  // is about 21. Pairs within the edge band are both kept however close they are: x 14 and 10
  // survive together, while 15 and 20 lose the weaker.
  const struct {
    const char* name;
    std::vector<TRACK_DETECTION> detections;  // best first
    std::vector<Expected> survivors;
  } cases[] = {
      {"same place, other motion", {Detection(100, 100, 900, 1, 10, 20), Detection(100, 100, 500, 1, -40, 15)},
       {{100, 100}}},
      {"16 pixels apart", {Detection(100, 100, 900, 1), Detection(116, 100, 500, 1)}, {{100, 100}, {116, 100}}},
      {"15 pixels apart", {Detection(100, 100, 900, 1), Detection(115, 100, 500, 1)}, {{100, 100}}},
      {"15 apart diagonally", {Detection(100, 100, 900, 1), Detection(85, 115, 500, 1)}, {{100, 100}}},
      // 50 apart now; at +300 s one is at x 80, the other at 70: the same path.
      {"same path half a span later", {Detection(50, 100, 900, 1, 10), Detection(100, 100, 500, 1, -10)},
       {{50, 100}}},
      // Moving apart: 80 and 130 half a span later.
      {"diverging paths", {Detection(50, 100, 900, 1, 10), Detection(100, 100, 500, 1, 10)},
       {{50, 100}, {100, 100}}},
      {"near the left edge", {Detection(14, 100, 900, 1), Detection(10, 100, 500, 1)}, {{14, 100}, {10, 100}}},
      {"first pixel inside the edge band", {Detection(15, 100, 900, 1), Detection(20, 100, 500, 1)}, {{15, 100}}},
      {"near the bottom edge", {Detection(100, 190, 900, 1), Detection(100, 185, 500, 1)},
       {{100, 190}, {100, 185}}},
      {"bottom edge band starts at height - 15", {Detection(100, 184, 900, 1), Detection(100, 180, 500, 1)},
       {{100, 184}}},
      // A mean rate of 0 puts the later position nowhere: it matches nothing and is not marked.
      {"mean rate zero", {Detection(50, 100, 900, 1, 0), Detection(100, 100, 500, 1, 0)}, {{50, 100}, {100, 100}}},
  };
  for (const auto& c : cases) ExpectPositions(Reduce(c.detections, 600), c.survivors, c.name);
}

TEST(TrackReductionTest, TheWeakerOfTwoIsRemovedWhateverTheInputOrder) {
  // The weaker detection comes first here, so reducing in input order would keep x 115 instead of
  // 100.
  ExpectPositions(Reduce({Detection(115, 100, 500, 1), Detection(100, 100, 900, 1)}, 600), {{100, 100}}, "sorted");
}

TEST(TrackReductionTest, KeepsTheBestUpToTheCap) {
  std::vector<TRACK_DETECTION> detections;
  // Neighbours are 30 pixels apart, beyond the duplicate limit, so only the cap removes tracks.
  // Qualities rise from 100 to 104 with x, which puts x 140 first.
  for (int i = 0; i < 5; ++i) detections.push_back(Detection(20 + 30 * i, 100, static_cast<uint16_t>(100 + i), 1));
  ExpectPositions(Reduce(detections, 600, 3), {{140, 100}, {110, 100}, {80, 100}}, "cap 3");
  // A cap of 0 means an empty list, not an unlimited one.
  ExpectPositions(Reduce(detections, 600, 0), {}, "cap 0");
}

TEST(TrackReductionTest, TheCapComesFromTheSettingsFileOrTheRunningEvaluation) {
  testsupport::ScopedAppData appData;
  CImgData image;
  image.SetSize(200, 200);
  image.AllocFrameTable(2);
  image.GetFrameTable()[1].startTime = 600;
  // Each call builds a new list, because the reduction shortens the one it is given. The five
  // tracks stand still 30 pixels apart, so the returned count depends on the cap alone.
  const auto reduce = [&](const EvalThresholds* eval) {
    TrackList tracks;
    std::vector<TRACK_DETECTION> detections;
    for (int i = 0; i < 5; ++i) detections.push_back(Detection(20 + 30 * i, 100, 100, 1));
    CreateTracksFromDetections(detections, tracks);
    ReduceTracksOfImage(image, tracks, eval);
    return tracks.size();
  };
  // Must run before SaveMaxTracks, as it checks the default used while no setting is stored.
  EXPECT_EQ(reduce(nullptr), 5u);  // no file: 1000
  ASSERT_TRUE(SaveMaxTracks(2));
  EXPECT_EQ(reduce(nullptr), 2u);
  EvalThresholds eval;
  // An evaluation that is present but not running leaves the saved cap of 2 in force.
  EXPECT_EQ(reduce(&eval), 2u);
  eval.SetRunning(true);
  EXPECT_EQ(reduce(&eval), 5u);  // the sweep's own limit of 1000
}

}  // namespace
