// Measurements on hand-made stamps: the signal-to-noise measure, box signal, peak ratio, peak
// dominance, clutter, profile width and the motion over the thirds.
#include "tracking/stamp_measures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 65;  // radius 32

struct StampFixture {
  std::unique_ptr<TRACK_STAMP_SET> set = NewStampSet(3, 11, -1);
  TRACK_STAMP& At(int slot) { return set->stamps[slot]; }
};

void Fill(TRACK_STAMP& s, uint16_t value) { std::fill(s.pixels.begin(), s.pixels.end(), value); }
void Put(TRACK_STAMP& s, int i, int j, uint16_t value) { s.pixels[j * kSize + i] = value; }

// A Gaussian of the given sigma centred on stamp position (cx, cy) in pixel-centre convention.
void AddGaussian(TRACK_STAMP& s, double cx, double cy, double amplitude, double sigma) {
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) {
      const double d2 = std::pow(i + 0.5 - cx, 2) + std::pow(j + 0.5 - cy, 2);
      s.pixels[j * kSize + i] = static_cast<uint16_t>(s.pixels[j * kSize + i] + amplitude * std::exp(-d2 / (2 * sigma * sigma)) + 0.5);
    }
  }
}

TEST(StampMeasuresTest, SignalIsTheThreeByThreeMeanInsideTheStamp) {
  StampFixture f;
  TRACK_STAMP& s = f.At(0);
  s.valid = 1;
  s.x = 100;
  s.y = 200;
  Fill(s, 9);
  for (int j = 32; j <= 34; ++j) {
    for (int i = 32; i <= 34; ++i) Put(s, i, j, 90);
  }
  Put(s, 33, 33, 180);
  // Reference (101.7, 201.2) is stamp (33, 33): (8 x 90 + 180) / 9.
  EXPECT_DOUBLE_EQ(StampSignal(*f.set, s, 101.7, 201.2), 100.0);
  // Stamp corner (0, 0): four pixels of the box lie inside.
  EXPECT_DOUBLE_EQ(StampSignal(*f.set, s, 68.2, 168.9), 4.0);
  EXPECT_EQ(StampSignal(*f.set, s, -999, -999), 0);
  EXPECT_EQ(StampSignal(*f.set, s, 500, 200), 0);
}

TEST(StampMeasuresTest, PeakRatioOnAFlatSkyIsTheSecondPeakAboveTheSky) {
  StampFixture f;
  TRACK_STAMP& s = f.At(8);
  s.valid = 1;
  s.x = 50;
  s.y = 60;
  Fill(s, 100);
  Put(s, 32, 32, 500);
  Put(s, 33, 32, 300);
  for (int i = 0; i < kSize; ++i) Put(s, i, 50, 0);  // zero pixels are left out of the sky
  // Sky m = 100, s = 0: L = 100, divisor 0, so the ratio is 300 - 100.
  EXPECT_DOUBLE_EQ(StampPeakRatio(*f.set, s, 50.9, 60.2), 200.0);
  EXPECT_EQ(StampPeakRatio(*f.set, s, -999, -999), 0);
}

TEST(StampMeasuresTest, PeakRatioAgainstTheDarkestQuadrant) {
  StampFixture f;
  TRACK_STAMP& s = f.At(8);
  s.valid = 1;
  s.x = 32;
  s.y = 32;
  // Sky 100 and 102 in a checkerboard left of and above the peak, 110 and 112 left of and below
  // it, 300 from its column on: the darkest quadrant (left and above) has mean 101 and sample
  // deviation just above 1; the second peak is 500.
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) {
      const uint16_t base = j < 32 ? 100 : 110;
      Put(s, i, j, i >= 32 ? 300 : static_cast<uint16_t>(base + ((i + j) % 2 ? 2 : 0)));
    }
  }
  Put(s, 32, 32, 900);
  Put(s, 32, 33, 500);
  std::vector<double> ring;
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < 32; ++i) {
      const double d = std::hypot(i - 32, j - 32);
      if (j < 32 && d >= 6 && d <= 21) ring.push_back(s.pixels[j * kSize + i]);
    }
  }
  double m = 0;
  for (double v : ring) m += v;
  m /= ring.size();
  double ss = 0;
  for (double v : ring) ss += (v - m) * (v - m);
  const double sd = std::sqrt(ss / (ring.size() - 1));
  const double low = m - 2 * sd;
  EXPECT_NEAR(StampPeakRatio(*f.set, s, 32.5, 32.5), (500 - low) / (m + 2 * sd - low), 1e-9);
}

TEST(StampMeasuresTest, PeakDominanceCountsBrighterPixelsRoundTheLocalPeak) {
  StampFixture f;
  TRACK_STAMP& s = f.At(8);
  s.valid = 1;
  s.x = 10;
  s.y = 10;
  Fill(s, 100);
  AddGaussian(s, 32.5, 32.5, 1000, 1.5);
  EXPECT_EQ(StampPeakDominance(*f.set, s, 10.5, 10.5), 0);  // on a true peak
  // A ramp rising to the right: the 3 x 3 box peaks at column c + 1, and the two columns beyond
  // it (five rows each) are brighter.
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) Put(s, i, j, static_cast<uint16_t>(10 + i));
  }
  EXPECT_EQ(StampPeakDominance(*f.set, s, 10.5, 10.5), 10);
  // A peak 3 pixels right of the position: the box peak is (33, 32), two pixels from it; the
  // pixels of its 5 x 5 box less than two pixels from (35, 32) are brighter: three in each of
  // columns 34 and 35.
  Fill(s, 100);
  AddGaussian(s, 35.5, 32.5, 1000, 1.5);
  EXPECT_EQ(StampPeakDominance(*f.set, s, 10.5, 10.5), 6);
}

TEST(StampMeasuresTest, ClutterCountsOuterBlobsAsLargeAsTheCentralOne) {
  struct Blob {
    int x, y, w, h;
  };
  struct Case {
    std::string name;
    std::vector<Blob> blobs;
    int clutter;
  };
  const Blob centre = {31, 31, 4, 4};  // 16 pixels; the tenth-largest of the 13 x 13 box is bright
  const std::vector<Case> cases = {
      {"central only", {centre}, 0},
      // Two 3 x 3 squares touching at a corner are one 18-pixel blob (8-neighbourhood).
      {"diagonal pair", {centre, {2, 2, 3, 3}, {5, 5, 3, 3}}, 1},
      {"larger and smaller", {centre, {50, 5, 4, 5}, {5, 50, 2, 2}, {55, 55, 4, 4}}, 2},
      {"single pixels dropped", {centre, {10, 50, 1, 1}, {50, 50, 1, 1}}, 0},
      // The square at (36, 30) has its centroid (38, 32) 6 pixels from the stamp centre: central.
      {"near centre", {centre, {36, 30, 4, 4}}, 0},
      {"just outside", {centre, {37, 30, 4, 4}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> pixels(kSize * kSize, 0);
    for (const Blob& b : c.blobs) {
      for (int j = b.y; j < b.y + b.h; ++j) {
        for (int i = b.x; i < b.x + b.w; ++i) pixels[j * kSize + i] = 100;
      }
    }
    EXPECT_EQ(StampClutter(pixels.data(), kSize, kSize), c.clutter) << c.name;
  }
}

TEST(StampMeasuresTest, ProfileWidthFindsTheGaussianSigma) {
  struct Case {
    double sigma;
    double scale;
  };
  const Case cases[] = {{1.5, 2.0}, {0.8, 1.0}, {3.2, 0.5}};
  for (const Case& c : cases) {
    std::vector<uint16_t> pixels(kSize * kSize);
    for (int j = 0; j < kSize; ++j) {
      for (int i = 0; i < kSize; ++i) {
        const double d2 = (i - 32.0) * (i - 32.0) + (j - 32.0) * (j - 32.0);
        pixels[j * kSize + i] = static_cast<uint16_t>(100 + 20000 * std::exp(-d2 / (2 * c.sigma * c.sigma)) + 0.5);
      }
    }
    EXPECT_NEAR(StampProfileWidth(pixels.data(), kSize, kSize, c.scale), 2.35482 * c.sigma * c.scale, 1e-9)
        << c.sigma;
  }
}

// Three stamps with a Gaussian each; stamp origins 100, 200 so that the centroids are known.
ThirdsMotion ThirdsOf(StampFixture& f, const double cx[3], const double cy[3], const double t[3], int invalid) {
  for (int i = 0; i < 3; ++i) {
    TRACK_STAMP& s = f.At(8 + i);
    s.valid = i == invalid ? 0 : 1;
    s.x = 100;
    s.y = 200;
    Fill(s, 100);
    AddGaussian(s, cx[i] - 100 + 32, cy[i] - 200 + 32, 3000, 1.4);
  }
  return MeasureThirdsMotion(*f.set, 8, t);
}

TEST(StampMeasuresTest, ThirdsDeviationFromUniformMotion) {
  StampFixture f;
  const double cx[3] = {95.5, 100.5, 105.5};
  const double t[3] = {0, 100, 200};
  {
    const double cy[3] = {200.5, 200.5, 200.5};
    const ThirdsMotion m = ThirdsOf(f, cx, cy, t, -1);
    EXPECT_TRUE(m.measurable);
    EXPECT_NEAR(m.deviation, 0, 0.05);
    EXPECT_NEAR(m.distance, 10, 0.05);
    EXPECT_NEAR(m.x[1], 100.5, 0.05);
  }
  {
    // Equal time steps: the first third is compared with the line through the other two,
    // 2 x 1 pixel away.
    const double cy[3] = {200.5, 201.5, 200.5};
    const ThirdsMotion m = ThirdsOf(f, cx, cy, t, -1);
    EXPECT_NEAR(m.deviation, 2, 0.05);
  }
  {
    // A longer first step: the last third is compared with the first step's velocity: from
    // 100.5 it would move 50 s x 5 px / 150 s to 102.17, but lies at 105.5.
    const double t2[3] = {0, 150, 200};
    const double cy[3] = {200.5, 200.5, 200.5};
    const ThirdsMotion m = ThirdsOf(f, cx, cy, t2, -1);
    EXPECT_NEAR(m.deviation, 10.0 / 3.0, 0.05);
  }
  {
    const double cy[3] = {200.5, 200.5, 200.5};
    const ThirdsMotion m = ThirdsOf(f, cx, cy, t, 1);
    EXPECT_FALSE(m.measurable);
    EXPECT_EQ(m.deviation, 99);
    EXPECT_EQ(m.distance, 0);
    EXPECT_EQ(m.x[0], -999);
  }
}

TEST(StampMeasuresTest, ChoiceOfThirds) {
  struct Case {
    double rawDistance, rawDeviation, normalizedDeviation;
    bool normalized;
  };
  const Case cases[] = {
      {7, 2, 1, true}, {6.9, 2, 1, false}, {7, 1, 1, false}, {20, 0.5, 1, false}, {8, 99, 3, true},
  };
  for (const Case& c : cases) {
    ThirdsMotion raw, normalized;
    raw.distance = c.rawDistance;
    raw.deviation = c.rawDeviation;
    normalized.deviation = c.normalizedDeviation;
    EXPECT_EQ(&ChooseThirds(normalized, raw) == &normalized, c.normalized) << c.rawDistance << " " << c.rawDeviation;
  }
}

// A 64 x 64 plane of `sky` with the given pixels set.
std::vector<uint16_t> Plane(uint16_t sky, std::vector<std::array<int, 3>> spots) {
  std::vector<uint16_t> p(64 * 64, sky);
  for (const auto& s : spots) p[s[0] + s[1] * 64] = static_cast<uint16_t>(s[2]);
  return p;
}

TEST(ComputeStampSignalToNoise, PeakAboveTheSkyRange) {
  struct Case {
    const char* what;
    std::vector<uint16_t> pixels;
    bool refine, second;
    double expected;
  } cases[] = {
      // flat sky: s = 0, L = m, D = 0, so the result is P - m
      {"flat, peak equal to the sky", Plane(100, {}), false, false, 0},
      {"flat, peak 50 above", Plane(100, {{32, 32, 150}}), false, false, 50},
      {"second peak", Plane(100, {{32, 32, 150}, {31, 31, 130}}), false, true, 30},
      // the brighter spot lies outside the box at (30, 30) until refine moves the box to (32, 32)
      {"without refine", Plane(100, {{32, 32, 300}, {34, 34, 500}}), false, false, 200},
      {"with refine", Plane(100, {{32, 32, 300}, {34, 34, 500}}), true, false, 400},
  };
  // radius 5: the ring starts 7 pixels out, clear of both spots
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(
        ComputeStampSignalToNoise(c.pixels.data(), 64, 64, c.refine, false, 5, 30.7, 30.2, false, c.second),
        c.expected)
        << c.what;
  }
}

TEST(ComputeStampSignalToNoise, ScalesByTheRingSpread) {
  // Checkerboard sky of 90 and 110; the ring (radius 5 to 20 round (32, 32)) is counted here
  // by distance, and its two values are never clipped.
  std::vector<uint16_t> p(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) p[x + y * 64] = ((x + y) % 2) ? 110 : 90;
  p[32 + 32 * 64] = 400;
  double n90 = 0, n110 = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 32, y - 32);
      if (d < 5 || d > 20) continue;
      (((x + y) % 2) ? n110 : n90) += 1;
    }
  }
  const double n = n90 + n110;
  const double m = (90 * n90 + 110 * n110) / n;
  const double s = std::sqrt((n90 * (90 - m) * (90 - m) + n110 * (110 - m) * (110 - m)) / (n - 1));
  const double low = m - 2 * s;
  EXPECT_NEAR(ComputeStampSignalToNoise(p.data(), 64, 64, false, false, 3.9, 32.5, 32.5, false, false),
              (400 - low) / (4 * s), 1e-9);
}

}  // namespace
