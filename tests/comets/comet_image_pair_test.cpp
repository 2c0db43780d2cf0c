// The coma measurement's images: captures of the wrong size refused, star removal and its exact
// undo, a new capture dropping the undo copy, and the drawn-region sky.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comets/comet_image_pair.h"

namespace {

constexpr int kW = 64, kH = 48;

// A sky of 1000 +/- a few counts in a fixed pattern.
std::vector<uint16_t> Sky() {
  std::vector<uint16_t> pixels(kW * kH);
  for (int i = 0; i < kW * kH; ++i) pixels[i] = static_cast<uint16_t>(995 + (i * 7) % 11);
  return pixels;
}

uint16_t& At(std::vector<uint16_t>& p, int x, int y) { return p[static_cast<size_t>(y) * kW + x]; }

TEST(CometImagePairTest, CapturesOfAnotherSizeAreRefused) {
  CometImagePair pair;
  pair.SetExpectedSize(kW, kH);
  std::vector<uint16_t> sky = Sky();
  std::string error;
  ASSERT_TRUE(pair.CaptureStarImage({sky.data(), kW, kH, 60, 0, 1}, &error));
  ASSERT_TRUE(pair.CaptureCometImage({sky.data(), kW, kH, 120, 1.6e9, 4}, &error));
  std::vector<uint16_t> small(32 * 32, 7);
  EXPECT_FALSE(pair.CaptureCometImage({small.data(), 32, 32, 30, 0, 1}, &error));
  EXPECT_EQ(error, "The captured image is 32 x 32 pixels; the loaded images are 64 x 48.");
  EXPECT_FALSE(pair.CaptureStarImage({small.data(), 32, 32, 30, 0, 1}, &error));
  EXPECT_EQ(pair.Width(), kW);
  EXPECT_EQ(pair.CometPixels()[0], sky[0]);
  EXPECT_EQ(pair.CometExposure(), 120.0);
  EXPECT_EQ(pair.StarExposure(), 60.0);
  EXPECT_EQ(pair.ImageCount(), 4);
}

TEST(CometImagePairTest, StarRemovalAndItsExactUndo) {
  CometImagePair pair;
  pair.SetExpectedSize(kW, kH);
  std::vector<uint16_t> image = Sky();
  const int cx = 30, cy = 24;
  At(image, cx + 1, cy) = 9000;        // nucleus, inside the ignore radius
  At(image, cx + 15, cy) = 20000;      // a star 15 px out
  At(image, cx + 15, cy + 1) = 12000;
  std::string error;
  ASSERT_TRUE(pair.CaptureCometImage({image.data(), kW, kH, 60, 0, 1}, &error));

  pair.ToggleStarRemoval(cx, cy, 7.0, 3.0);
  ASSERT_TRUE(pair.StarsRemoved());
  const uint16_t* removed = pair.CometPixels();
  EXPECT_EQ(removed[cy * kW + cx + 1], 9000);  // never touched
  EXPECT_LT(removed[cy * kW + cx + 15], 1010);
  EXPECT_GT(removed[cy * kW + cx + 15], 990);
  EXPECT_LT(removed[(cy + 1) * kW + cx + 15], 1010);
  int changed = 0;
  for (int i = 0; i < kW * kH; ++i) changed += removed[i] != image[i];
  EXPECT_LE(changed, 4);  // the sky's own spread stays within the band

  pair.ToggleStarRemoval(cx, cy, 7.0, 3.0);
  EXPECT_FALSE(pair.StarsRemoved());
  EXPECT_EQ(std::vector<uint16_t>(pair.CometPixels(), pair.CometPixels() + kW * kH), image);

  // A new capture while stars are removed drops the old copy: the next press removes stars from
  // the new image instead of restoring the old one.
  pair.ToggleStarRemoval(cx, cy, 7.0, 3.0);
  std::vector<uint16_t> next = Sky();
  At(next, 5, 5) = 30000;
  ASSERT_TRUE(pair.CaptureCometImage({next.data(), kW, kH, 60, 0, 1}, &error));
  EXPECT_FALSE(pair.StarsRemoved());
  pair.ToggleStarRemoval(cx, cy, 7.0, 3.0);
  EXPECT_TRUE(pair.StarsRemoved());
  EXPECT_LT(pair.CometPixels()[5 * kW + 5], 1010);
  pair.ToggleStarRemoval(cx, cy, 7.0, 3.0);
  EXPECT_EQ(std::vector<uint16_t>(pair.CometPixels(), pair.CometPixels() + kW * kH), next);
}

TEST(CometImagePairTest, DrawnRegionSky) {
  CometImagePair pair;
  double sky = -1;
  EXPECT_TRUE(pair.DrawnRegionSky({0, 0, 10, 10}, &sky));  // no comet image: 0
  EXPECT_EQ(sky, 0.0);

  // 200 x 100: columns alternate 10 and 20. The region's 20,000 pixels are thinned to every
  // second visited pixel, which are the even columns.
  const int w = 200, h = 100;
  std::vector<uint16_t> stripes(w * h);
  for (int i = 0; i < w * h; ++i) stripes[i] = (i % w) % 2 == 0 ? 10 : 20;
  pair.SetExpectedSize(w, h);
  std::string error;
  ASSERT_TRUE(pair.CaptureCometImage({stripes.data(), w, h, 60, 0, 1}, &error));
  ASSERT_TRUE(pair.DrawnRegionSky({0, 0, 200, 100}, &sky));
  EXPECT_EQ(sky, 10.0);
  // A small region is not thinned: 3 x 2 of 10, 20, 10 gives the upper middle value.
  ASSERT_TRUE(pair.DrawnRegionSky({4.7, 3.2, 7.9, 5.4}, &sky));
  EXPECT_EQ(sky, 10.0);
  ASSERT_TRUE(pair.DrawnRegionSky({5, 0, 9, 2}, &sky));  // four of 10 and four of 20: the upper middle
  EXPECT_EQ(sky, 20.0);
  // Outside the image: 0; no width: refused.
  ASSERT_TRUE(pair.DrawnRegionSky({300, 300, 320, 320}, &sky));
  EXPECT_EQ(sky, 0.0);
  EXPECT_FALSE(pair.DrawnRegionSky({10, 10, 10.5, 30}, &sky));
}

}  // namespace
