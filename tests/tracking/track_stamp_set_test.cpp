// Stamps along a track: partition of the set, slots, sampling and medians on small hand-made
// frames, predicted origins and centroids.
#include "tracking/track_stamp_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tracking/motion_rate_grid.h"

namespace {

TEST(TrackStampSetTest, PartitionRanges) {
  struct Case {
    int count, part, nParts, first, last;
  };
  const Case cases[] = {
      {10, 0, 3, 0, 3}, {10, 1, 3, 4, 6}, {10, 2, 3, 7, 9},  // the first count % nParts parts are longer
      {12, 1, 2, 6, 11}, {11, 0, 1, 0, 10},
      {2, 2, 3, 2, 1},  {1, 1, 2, 1, 0},  // a part without images: last = first - 1
      {2, 1, 3, 1, 1},  {2, 0, 3, 0, 0},
      {2, 3, 3, 2, 2},  {10, 5, 3, 10, 10},  // part number nParts or more: first = last = count
      {10, 0, 0, 0, 0}, {10, 1, -2, 0, 0},
  };
  for (const Case& c : cases) {
    int first = -7, last = -7;
    GetPartitionRange(c.count, c.part, c.nParts, &first, &last);
    EXPECT_EQ(first, c.first) << c.count << " " << c.part << " " << c.nParts;
    EXPECT_EQ(last, c.last) << c.count << " " << c.part << " " << c.nParts;
  }
}

TEST(TrackStampSetTest, StampSlots) {
  struct Case {
    int part, nParts;
    bool normalized;
    int index;
  };
  const Case cases[] = {
      {0, 1, true, 0},  {0, 2, true, 1},   {1, 2, true, 2},   {0, 3, true, 3},  {1, 3, true, 4},
      {2, 3, true, 5},  {0, 2, false, 6},  {1, 2, false, 7},  {0, 3, false, 8}, {1, 3, false, 9},
      {2, 3, false, 10}, {0, 1, false, -1}, {3, 3, true, -1}, {0, 4, true, -1}, {-1, 2, false, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetStampIndex(c.part, c.nParts, c.normalized), c.index) << c.part << " " << c.nParts;
  }
}

TEST(TrackStampSetTest, NewSetsHaveAtLeastRadius32) {
  auto small = NewStampSet(12, 11, 5);
  ASSERT_EQ(small->stamps.size(), 11u);
  EXPECT_EQ(small->Size(), 65);
  EXPECT_EQ(small->stamps[10].pixels.size(), 65u * 65u);
  EXPECT_EQ(small->shifts.Size(), 12);
  auto large = NewStampSet(12, 1, 40);
  ASSERT_EQ(large->stamps.size(), 1u);
  EXPECT_EQ(large->Size(), 81);
  EXPECT_EQ(large->stamps[0].pixels.size(), 81u * 81u);
  EXPECT_EQ(NewStampSet(3, 20, -1)->stamps.size(), 11u);
  FreeStampSet(large);
  EXPECT_EQ(large, nullptr);
}

// Frames of W x H pixels at a constant background, started 60 s apart with no exposure.
struct HandFrames {
  static constexpr int W = 40, H = 40;
  std::vector<std::vector<uint16_t>> planes;
  std::vector<IMG_FRAME_ENTRY> frames;
  std::vector<uint16_t> median, spread;

  HandFrames(int n, uint16_t background) : planes(n, std::vector<uint16_t>(W * H, background)) {
    for (int k = 0; k < n; ++k) frames.push_back({planes[k].data(), 60.0 * k, 0, 0, 0});
  }
  void Set(int k, int x, int y, uint16_t v) { planes[k][y * W + x] = v; }
  TrackStampSource Source() {
    TrackStampSource s;
    s.frames = frames.data();
    s.count = static_cast<int>(frames.size());
    s.width = W;
    s.height = H;
    s.median = median.empty() ? nullptr : median.data();
    s.spread = spread.empty() ? nullptr : spread.data();
    return s;
  }
};

IMG_TRACK TrackAt(int x, int y, double xRate, double yRate) {
  IMG_TRACK t{};
  t.x = x;
  t.y = y;
  t.xRateStart = t.xRateEnd = xRate;
  t.yRateStart = t.yRateEnd = yRate;
  return t;
}

uint16_t StampPixel(const TRACK_STAMP_SET& set, const TRACK_STAMP& s, int dx, int dy) {
  return s.pixels[(set.radius + dy) * set.Size() + set.radius + dx];
}

// Rate 0 on an axis samples every image at the stamp position with weights exactly 1 and 0.
TEST(TrackStampSetTest, MedianOfSamplesSkipsEmptyPixelsAndTakesTheUpperMiddle) {
  HandFrames f(5, 50);
  const uint16_t values[5] = {1, 10, 40, 20, 30};  // 1 marks an empty pixel
  for (int k = 0; k < 5; ++k) f.Set(k, 20, 20, values[k]);
  f.Set(2, 21, 20, 0);
  f.Set(3, 21, 20, 0);
  auto set = NewStampSet(5, 1, -1);
  const IMG_TRACK track = TrackAt(20, 20, 0, 0);
  BuildTrackStamp(f.Source(), track, *set, 0, 1, false, set->stamps[0]);
  const TRACK_STAMP& s = set->stamps[0];
  EXPECT_EQ(s.valid, 1);
  EXPECT_EQ(s.x, 20);
  EXPECT_EQ(s.y, 20);
  EXPECT_EQ(StampPixel(*set, s, 0, 0), 30);   // of 10, 20, 30, 40 the upper middle
  EXPECT_EQ(StampPixel(*set, s, 1, 0), 50);   // 50, 50, 0, 0, 50: empty pixels dropped
  EXPECT_EQ(StampPixel(*set, s, -1, 0), 50);
  // Samples stay 2 pixels inside the image: x = 20 - 32 + j < 2 holds for j < 14.
  EXPECT_EQ(StampPixel(*set, s, -19, 0), 0);
  EXPECT_EQ(StampPixel(*set, s, -18, 0), 50);
  EXPECT_EQ(StampPixel(*set, s, 17, 0), 50);  // x = 37 < 38
  EXPECT_EQ(StampPixel(*set, s, 18, 0), 0);
}

TEST(TrackStampSetTest, NormalizedSamplesAreClippedHundredthsOfTheSpread) {
  HandFrames f(1, 1000);
  f.median.assign(HandFrames::W * HandFrames::H, 1000);
  f.spread.assign(HandFrames::W * HandFrames::H, 8);
  f.Set(0, 10, 10, 6248);  // 656 spreads above the median
  f.Set(0, 11, 10, 900);   // below the median
  f.Set(0, 12, 10, 1004);  // half a spread
  f.Set(0, 13, 10, 6242);  // 655.25 spreads
  auto set = NewStampSet(1, 1, -1);
  BuildTrackStamp(f.Source(), TrackAt(10, 10, 0, 0), *set, 0, 1, true, set->stamps[0]);
  const TRACK_STAMP& s = set->stamps[0];
  EXPECT_EQ(StampPixel(*set, s, 0, 0), 65535);
  EXPECT_EQ(StampPixel(*set, s, 1, 0), 0);
  EXPECT_EQ(StampPixel(*set, s, 2, 0), 50);
  EXPECT_EQ(StampPixel(*set, s, 3, 0), 65525);
  EXPECT_EQ(StampPixel(*set, s, 0, 1), 0);  // at the median
}

// 1 pixel per 40 s along both axes; frames at 0, 60 and 120 s. Over the whole set the reference
// time is 60 s: image 0 lies 1.5 pixels back (weights 0.5 on columns/rows -2 and -1), image 1 on
// it, image 2 1.5 pixels on. The predicted centre is X + 1.5 rounded away from zero: X + 2.
TEST(TrackStampSetTest, BilinearSamplesFollowTheMotionInEveryPart) {
  HandFrames f(3, 10);
  const int X = 15, Y = 12;
  f.Set(0, X, Y, 100);
  f.Set(0, X + 1, Y, 200);
  f.Set(0, X, Y + 1, 300);
  f.Set(0, X + 1, Y + 1, 400);
  f.Set(1, X + 2, Y + 2, 60);
  f.Set(2, X + 3, Y + 3, 1);  // empty: image 2 gives no sample at the centre
  const IMG_TRACK track = TrackAt(X, Y, 40, 40);
  auto set = NewStampSet(3, 11, -1);
  struct Case {
    int part, nParts, originX, originY;
    uint16_t centre;
  };
  const Case cases[] = {
      {0, 1, X + 2, Y + 2, 250},  // samples 250 (mean of the 2 x 2 block) and 60
      {0, 3, X, Y, 100},          // image 0 alone, on its own time
      {1, 3, X + 2, Y + 2, 60},   // 60 s / 40 s = 1.5 rounded away from zero
      {2, 3, X + 3, Y + 3, 0},    // 120 s / 40 s = 3; the only sample is empty
  };
  for (const Case& c : cases) {
    TRACK_STAMP& s = set->stamps[0];
    BuildTrackStamp(f.Source(), track, *set, c.part, c.nParts, false, s);
    EXPECT_EQ(s.x, c.originX) << c.part << "/" << c.nParts;
    EXPECT_EQ(s.y, c.originY) << c.part << "/" << c.nParts;
    EXPECT_EQ(StampPixel(*set, s, 0, 0), c.centre) << c.part << "/" << c.nParts;
  }
}

TEST(TrackStampSetTest, TrackWithoutMotionSamplesTheSamePixelInEveryImage) {
  HandFrames f(3, 100);
  const uint16_t values[3] = {900, 700, 800};
  for (int k = 0; k < 3; ++k) f.Set(k, 20, 25, values[k]);
  auto set = NewStampSet(3, 1, -1);
  BuildTrackStamp(f.Source(), TrackAt(20, 25, kNoMotionRate, kNoMotionRate), *set, 0, 1, false, set->stamps[0]);
  const TRACK_STAMP& s = set->stamps[0];
  EXPECT_EQ(s.x, 20);
  EXPECT_EQ(s.y, 25);
  // Shifts of 1e-7 pixel: the sample may lose a unit to truncation, no more.
  EXPECT_NEAR(StampPixel(*set, s, 0, 0), 800, 1);
  EXPECT_NEAR(StampPixel(*set, s, 1, 0), 100, 1);
  EXPECT_NEAR(StampPixel(*set, s, 0, -1), 100, 1);
}

TEST(TrackStampSetTest, OriginOutsideTheImageIsNotValid) {
  HandFrames f(3, 100);
  auto set = NewStampSet(3, 1, -1);
  struct Case {
    int x, y;
    uint8_t valid;
  };
  // The origin is rounded with (int)(p + 0.5), toward zero: -1 becomes 0 (inside), -2 becomes -1.
  const Case cases[] = {{-2, 5, 0}, {5, -2, 0}, {40, 5, 0}, {5, 40, 0}, {-1, -1, 1}, {0, 0, 1}, {39, 39, 1}};
  for (const Case& c : cases) {
    TRACK_STAMP& s = set->stamps[0];
    BuildTrackStamp(f.Source(), TrackAt(c.x, c.y, 0, 0), *set, 0, 1, false, s);
    EXPECT_EQ(s.valid, c.valid) << c.x << " " << c.y;
    double cx = 0, cy = 0;
    MeasureStampCentroid(*set, s, &cx, &cy);
    if (!c.valid) {
      EXPECT_EQ(cx, -999);
      EXPECT_EQ(cy, -999);
    }
  }
}

TEST(TrackStampSetTest, AbsurdlyFastTrackLeavesTheImageWithoutOverflow) {
  HandFrames f(3, 100);
  auto set = NewStampSet(3, 1, -1);
  TRACK_STAMP& s = set->stamps[0];
  BuildTrackStamp(f.Source(), TrackAt(20, 20, 1e-9, -1e-9), *set, 2, 3, false, s);  // 1.2e11 pixels on
  EXPECT_EQ(s.valid, 0);
  EXPECT_GT(s.x, 1000000);
  EXPECT_LT(s.y, -1000000);
  EXPECT_EQ(StampPixel(*set, s, 0, 0), 0);
}

TEST(TrackStampSetTest, PredictedPositionMovesFromImageZeroToTheMiddleOfThePart) {
  HandFrames f(12, 10);
  struct Case {
    double xRate, yRate;
    int first, last;
    double x, y;
  };
  const Case cases[] = {
      {kNoMotionRate, kNoMotionRate, 4, 7, 50, 60},
      // 30 s per pixel in x, -60 s per pixel in y. To image 4 (240 s): +8, -4. From image 4 to
      // the middle of 4..7 (90 s): +3, -1.5 (rounded away from zero to -2).
      {30, -60, 4, 7, 50 + 8 + 3, 60 - 4 - 2},
      {30, -60, 0, 11, 50 + 11, 60 - 6},  // 330 s: 11 and -5.5 -> -6
  };
  for (const Case& c : cases) {
    double x = 0, y = 0;
    PredictTrackPosition(f.frames.data(), 12, TrackAt(50, 60, c.xRate, c.yRate), c.first, c.last, &x, &y);
    EXPECT_EQ(x, c.x) << c.xRate << " " << c.first;
    EXPECT_EQ(y, c.y) << c.xRate << " " << c.first;
  }
}

TEST(TrackStampSetTest, CentroidOfAGaussianNearTheCentre) {
  const int size = 65;
  struct Case {
    double x, y;  // pixel-centre convention
  };
  const Case cases[] = {{32.5, 32.5}, {34.3, 31.8}, {30.7, 35.1}};
  for (const Case& c : cases) {
    std::vector<uint16_t> pixels(size * size);
    for (int j = 0; j < size; ++j) {
      for (int i = 0; i < size; ++i) {
        const double d2 = std::pow(i + 0.5 - c.x, 2) + std::pow(j + 0.5 - c.y, 2);
        pixels[j * size + i] = static_cast<uint16_t>(200 + 5000 * std::exp(-d2 / (2 * 1.3 * 1.3)) + 0.5);
      }
    }
    double x = 0, y = 0;
    StampCentroid(pixels.data(), size, size, &x, &y);
    EXPECT_NEAR(x, c.x, 0.05);
    EXPECT_NEAR(y, c.y, 0.05);
  }
}

}  // namespace
