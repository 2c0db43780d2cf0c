// Counting found test targets: the nearest track within 5 pixels decides, and every grade of a
// found target counts as found.
#include "tracking/injection_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image/img_data.h"

namespace {

// An image object over a plane of its own, with a time and a plate-solution flag.
struct StatsImage {
  std::vector<uint16_t> pixels;
  CImgData image;
  StatsImage(int w, int h, double time) : pixels(static_cast<size_t>(w) * h, 1000) {
    image.SetSize(w, h);
    image.SetPixels(pixels.data());
    image.SetObsTime(time);
    image.SetWCSValid(true);
  }
};

void AddTrack(TrackList& tracks, int x, int y, int confidence) {
  auto track = std::make_unique<IMG_TRACK>();
  track->x = x;
  track->y = y;
  track->confidence = confidence;
  tracks.push_back(std::move(track));
}

// A grid of nx x ny targets 20 pixels apart that moves 24 pixels along x over the series.
TEST_TARGET_SETTINGS GridMovingAlongX(int nx, int ny) {
  TEST_TARGET_SETTINGS s{};
  s.Motion_Type = 1;
  s.Pixels_X = 24;
  s.Pixels_Y = 0;
  s.Num_Tgts_X = nx;
  s.Num_Tgts_Y = ny;
  s.Spacing_X = 20;
  s.Spacing_Y = 20;
  return s;
}

const TargetStatusFn kQuiet = [](const std::string&) {};

TEST(NearestTrackConfidence, Table) {
  TrackList tracks;
  AddTrack(tracks, 100, 100, 3);
  AddTrack(tracks, 110, 100, 4);
  AddTrack(tracks, 100, 120, 0);
  const struct {
    double x, y;
    int expected;
  } cases[] = {
      {100, 100, 3},      // on the track
      {105, 100, 3},      // a tie between two tracks: the first wins
      {106, 100, 4},      // nearer to the second
      {100, 95, 3},       // exactly 5 pixels away counts
      {100, 94.99, -1},   // beyond 5 pixels it is not found
      {100, 121, 0},      // an ungraded track is a track too
      {300, 300, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestTrackConfidence(tracks, c.x, c.y), c.expected) << c.x << "," << c.y;
  EXPECT_EQ(NearestTrackConfidence(TrackList{}, 100, 100), -1);
}

TEST(ComputeInjectionStats, OneTargetAtTheCentreShiftedBackByHalfTheMotion) {
  StatsImage first(200, 100, 1000), last(200, 100, 1600);
  const std::vector<CImgData*> images = {&first.image, &last.image};
  // The grid lies on the centre (100, 50) at the middle of the series; image 0 sees it 12 pixels
  // earlier along x and not moved along y.
  const struct {
    int x, y, confidence;
    double high, medium, low, none, notFound;
  } cases[] = {
      {88, 50, 4, 100, 0, 0, 0, 0},
      {88, 54, 3, 0, 100, 0, 0, 0},
      {88, 50, 2, 0, 0, 100, 0, 0},
      {88, 50, 1, 0, 0, 0, 100, 0},
      {88, 50, 0, 0, 0, 0, 100, 0},
      {100, 50, 4, 0, 0, 0, 0, 100},  // where the grid lies at mid-time, not at image 0's time
      {88, 50, 7, 0, 0, 0, 0, 100},   // an unknown grade counts as not found
  };
  for (const auto& c : cases) {
    TrackList tracks;
    AddTrack(tracks, c.x, c.y, c.confidence);
    INJECTION_STATS stats;
    ASSERT_TRUE(ComputeInjectionStats(images, tracks, GridMovingAlongX(1, 1), stats, kQuiet));
    EXPECT_DOUBLE_EQ(stats.high, c.high) << c.x << " conf " << c.confidence;
    EXPECT_DOUBLE_EQ(stats.medium, c.medium) << c.x << " conf " << c.confidence;
    EXPECT_DOUBLE_EQ(stats.low, c.low) << c.x << " conf " << c.confidence;
    EXPECT_DOUBLE_EQ(stats.none, c.none) << c.x << " conf " << c.confidence;
    EXPECT_DOUBLE_EQ(stats.notFound, c.notFound) << c.x << " conf " << c.confidence;
    EXPECT_DOUBLE_EQ(stats.Found(), 100 - c.notFound) << c.x << " conf " << c.confidence;
  }
}

TEST(ComputeInjectionStats, GradedFindsCountAsFound) {
  StatsImage first(200, 100, 1000), last(200, 100, 1600);
  const std::vector<CImgData*> images = {&first.image, &last.image};
  // Four targets in a row at x = 70, 90, 110, 130 (image 0: 58, 78, 98, 118), y = 50.
  TrackList tracks;
  AddTrack(tracks, 58, 50, 4);
  AddTrack(tracks, 78, 51, 2);
  AddTrack(tracks, 98, 49, 0);
  INJECTION_STATS stats;
  ASSERT_TRUE(ComputeInjectionStats(images, tracks, GridMovingAlongX(4, 1), stats, kQuiet));
  EXPECT_DOUBLE_EQ(stats.high, 25);
  EXPECT_DOUBLE_EQ(stats.low, 25);
  EXPECT_DOUBLE_EQ(stats.none, 25);
  EXPECT_DOUBLE_EQ(stats.notFound, 25);
  EXPECT_DOUBLE_EQ(stats.Found(), 75);
}

TEST(ComputeInjectionStats, WithoutTracksEveryTargetIsMissed) {
  StatsImage first(200, 100, 1000), last(200, 100, 1600);
  INJECTION_STATS stats;
  ASSERT_TRUE(ComputeInjectionStats({&first.image, &last.image}, TrackList{}, GridMovingAlongX(3, 2), stats, kQuiet));
  EXPECT_DOUBLE_EQ(stats.notFound, 100);
  EXPECT_DOUBLE_EQ(stats.high + stats.medium + stats.low + stats.none, 0);
}

TEST(ComputeInjectionStats, CannotMeasureGivesZeros) {
  StatsImage first(200, 100, 1000), last(200, 100, 1600);
  first.image.SetWCSValid(false);
  TrackList tracks;
  AddTrack(tracks, 88, 50, 4);
  std::vector<std::string> lines;
  INJECTION_STATS stats;
  stats.high = 5;
  EXPECT_FALSE(ComputeInjectionStats({&first.image, &last.image}, tracks, GridMovingAlongX(1, 1), stats,
                                     [&](const std::string& line) { lines.push_back(line); }));
  EXPECT_DOUBLE_EQ(stats.high, 0);
  EXPECT_DOUBLE_EQ(stats.notFound, 0);
  EXPECT_FALSE(lines.empty()) << "the missing plate solution is named";
  EXPECT_FALSE(ComputeInjectionStats({}, tracks, GridMovingAlongX(1, 1), stats, kQuiet));
  first.image.SetWCSValid(true);
  EXPECT_FALSE(ComputeInjectionStats({&first.image, &last.image}, tracks, GridMovingAlongX(0, 0), stats, kQuiet));
}

}  // namespace
