// Track flux for the CSV columns: aperture radii, the start position in the middle-referred stack,
// and the measured flux of a synthetic star against the Gaussian's analytic enclosed fraction.
#include "review/track_flux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

TEST(TrackFlux, RadiiAndApertureSettings) {
  EXPECT_EQ(TrackFluxRadius(1), 3.1);
  EXPECT_EQ(TrackFluxRadius(2), 5.2);
  EXPECT_EQ(TrackFluxRadius(3), 10.0);
  EXPECT_EQ(TrackFluxRadius(4), 0.0);
  APERTURE_SETTINGS s;
  TrackFluxApertureSettings(5.2, &s);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(s.radius1[i], 5.2);
    EXPECT_EQ(s.radius2[i], 5.2);
    EXPECT_EQ(s.deadZone[i], 15);
    EXPECT_EQ(s.skyAnnulus[i], 10);
    EXPECT_EQ(s.shape[i], APERTURE_CIRCLE);
  }
}

TEST(TrackFlux, StartLiesWhereTheStackHoldsTheTrack) {
  IMG_FRAME_ENTRY frames[3];
  std::memset(frames, 0, sizeof frames);
  for (int i = 0; i < 3; ++i) {
    frames[i].startTime = 1000 + 300 * i;
    frames[i].exposure = 60;
  }
  IMG_TRACK track{};
  track.x = 100;
  track.y = 50;
  track.xRateStart = track.xRateEnd = 30;    // +10 px from image 0 to the middle image
  track.yRateStart = track.yRateEnd = -100;  // -3 px
  int x = 0, y = 0;
  TrackFluxStart(track, frames, 3, &x, &y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 47);
}

TEST(TrackFlux, ApertureFluxOfASyntheticStar) {
  constexpr int kW = 120, kH = 120;
  constexpr double kTotal = 60000, kSigma = 1.5, kCx = 60.3, kCy = 55.6;
  std::vector<uint16_t> pixels(kW * kH);
  uint32_t seed = 12345;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const double noise = static_cast<double>(seed >> 28) - 7.5;  // -7.5 .. 7.5, mean 0
      // The star integrated over the pixel with a fine grid.
      double star = 0;
      for (int sy = 0; sy < 5; ++sy) {
        for (int sx = 0; sx < 5; ++sx) {
          const double dx = x + (sx + 0.5) / 5 - kCx, dy = y + (sy + 0.5) / 5 - kCy;
          star += std::exp(-(dx * dx + dy * dy) / (2 * kSigma * kSigma)) / 25;
        }
      }
      pixels[y * kW + x] = static_cast<uint16_t>(std::lround(1000 + noise + kTotal * star / (2 * M_PI * kSigma * kSigma)));
    }
  }
  OBSERVATORY_INFO observatory;
  InitObservatoryInfo(observatory);
  observatory.camera_gain = 1.0;
  SETTINGS_SKY_BKGND sky{};
  for (int k = 1; k <= 3; ++k) {
    double flux = 0, snr = 0;
    ASSERT_TRUE(MeasureTrackFluxOnStack(pixels.data(), kW, kH, 57, 58, k, observatory, sky, &flux, &snr)) << k;
    // The aperture weighs pixels fully within r and linearly less out to r + 1: about a hard
    // circle of r + 0.5.
    const double r = TrackFluxRadius(k) + 0.5;
    const double enclosed = kTotal * (1 - std::exp(-r * r / (2 * kSigma * kSigma)));
    EXPECT_NEAR(flux, enclosed, 0.03 * kTotal) << k;
    EXPECT_GT(snr, 10) << k;
  }
  double flux = 1, snr = 1;
  EXPECT_FALSE(MeasureTrackFluxOnStack(nullptr, kW, kH, 57, 58, 1, observatory, sky, &flux, &snr));
  EXPECT_EQ(flux, 0);
  EXPECT_EQ(snr, 0);
}

}  // namespace
