// The base picture: display levels, bitmap-to-image mapping with zoom, flips and rotation, the grey,
// false-colour, star-mask and composite pixels, and slicing.
#include "viewer/render_slice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "platform/main_thread.h"
#include "viewer/color_map.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A slice over `pixels` that shows every value >= 1 white and 0 black (levels 0 .. 1).
RENDER_SLICE BinarySlice(const std::vector<uint16_t>& pixels, int width, int height, std::vector<uint32_t>& out,
                         int outWidth, int outHeight, int zoom, int cx, int cy) {
  RENDER_SLICE s;
  s.source = pixels.data();
  s.imageWidth = s.viewWidth = width;
  s.imageHeight = s.viewHeight = height;
  out.assign(static_cast<size_t>(outWidth) * outHeight, 0);
  s.output = out.data();
  s.outWidth = outWidth;
  s.outHeight = outHeight;
  s.mapping = CenteredMapping(zoom / 32.0, cx, cy, width, height, outWidth, outHeight);
  s.levels = ComputeDisplayLevels(0, 0, 0, 0, false);
  return s;
}

TEST(DisplayLevels, GainGuardsAndMotionLayer) {
  struct Case {
    int contrast, intensity;
    double mean, sigma;
    bool motion;
    double lo, hi;
  } cases[] = {
      {0, 0, 1000, 10, false, 960, 1040},      // gain 4
      {-1000, 0, 10000, 10, false, 4880, 15120},  // gain 512
      {1000, 0, 700, 50, false, 699, 700},     // gain 0: flat
      {0, 0, 0, 0, false, 0, 1},               // flat at 0
      {0, 0, 500, 0, false, 499, 500},         // flat at 500
      {0, 0, 20, 10, false, 0, 60},            // lo clipped at 0
      {0, 0, 5000, 300, true, 0, 100},         // motion layer
  };
  for (const Case& c : cases) {
    const DISPLAY_LEVELS l = ComputeDisplayLevels(c.contrast, c.intensity, c.mean, c.sigma, c.motion);
    EXPECT_DOUBLE_EQ(l.lo, c.lo) << c.mean << " " << c.contrast;
    EXPECT_DOUBLE_EQ(l.hi, c.hi) << c.mean << " " << c.contrast;
    EXPECT_DOUBLE_EQ(l.scale, 255 / (c.hi - c.lo));
  }
  const DISPLAY_LEVELS bright = ComputeDisplayLevels(0, 100, 1000, 10, false);
  EXPECT_DOUBLE_EQ(960 * bright.scale + bright.offset, 100);
}

// Where a lone bright image column appears in the rendered row.
std::vector<int> BrightColumns(const std::vector<uint32_t>& out, int outWidth, int row) {
  std::vector<int> columns;
  for (int j = 0; j < outWidth; ++j) {
    if (out[static_cast<size_t>(row) * outWidth + j] == kWhite) columns.push_back(j);
  }
  return columns;
}

TEST(RenderMapping, ZoomPinsOnAThousandPixelImage) {
  const int n = 1000;
  struct Case {
    int zoom;
    int imageColumn;
    std::vector<int> outputColumns;
  } cases[] = {
      {32, 116, {0}},  {32, 883, {767}}, {32, 115, {}}, {32, 884, {}},
      {64, 308, {0, 1}},                     // 500 - 192: the bitmap covers 384 image columns
      {64, 691, {766, 767}},
      {8, 0, {259}},                         // 3072 columns: the image lies in the middle
      {8, 996, {508}},                       // every fourth image column is shown
      {8, 999, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint16_t> pixels(static_cast<size_t>(n) * n, 0);
    for (int y = 0; y < n; ++y) pixels[static_cast<size_t>(y) * n + c.imageColumn] = 1000;
    std::vector<uint32_t> out;
    RENDER_SLICE s = BinarySlice(pixels, n, n, out, 768, 768, c.zoom, 500, 500);
    RenderSliceRows(s);
    EXPECT_EQ(BrightColumns(out, 768, 384), c.outputColumns) << c.zoom << " " << c.imageColumn;
  }
}

TEST(RenderMapping, OutsideTheImageIsOpaqueBlack) {
  std::vector<uint16_t> pixels(100 * 100, 5000);
  std::vector<uint32_t> out;
  RENDER_SLICE s = BinarySlice(pixels, 100, 100, out, 768, 768, 8, 50, 50);
  RenderSliceRows(s);
  // Zoom 8: x = 4 j - 1486, so the 100 image columns fill bitmap columns 372..396.
  EXPECT_EQ(out[384 * 768 + 371], kBlack);
  EXPECT_EQ(out[384 * 768 + 372], kWhite);
  EXPECT_EQ(out[384 * 768 + 396], kWhite);
  EXPECT_EQ(out[384 * 768 + 397], kBlack);
  EXPECT_EQ(out[0], kBlack);
}

TEST(RenderMapping, FlipsAndRotationMoveAMarker) {
  // A 200 x 100 image with one bright pixel at (150, 20); a 200 x 100 output at zoom 32 centred.
  const int w = 200, h = 100;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, 0);
  pixels[20 * w + 150] = 1000;
  struct Case {
    bool flipH, flipV;
    double degrees;
    int j, i;  // where the marker shows
  } cases[] = {
      {false, false, 0, 150, 20},
      {true, false, 0, 49, 20},   // column j shows image column 199 - j
      {false, true, 0, 150, 79},  // row i shows image row 99 - i
      {true, true, 0, 49, 79},
      {false, false, 180, 50, 80},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> out;
    RENDER_SLICE s = BinarySlice(pixels, w, h, out, w, h, 32, w / 2, h / 2);
    s.orientation.flipHorizontal = c.flipH;
    s.orientation.flipVertical = c.flipV;
    if (c.degrees != 0) {
      s.orientation.rotate = true;
      s.orientation.angle = c.degrees * std::numbers::pi / 180;
      s.orientation.cos = std::cos(s.orientation.angle);
      s.orientation.sin = std::sin(s.orientation.angle);
    }
    RenderSliceRows(s);
    int found = 0;
    for (int i = 0; i < h; ++i) {
      for (int j = 0; j < w; ++j) {
        if (out[static_cast<size_t>(i) * w + j] == kWhite) {
          EXPECT_EQ(j, c.j) << c.flipH << c.flipV << c.degrees;
          EXPECT_EQ(i, c.i) << c.flipH << c.flipV << c.degrees;
          ++found;
        }
      }
    }
    EXPECT_EQ(found, 1) << c.flipH << c.flipV << c.degrees;
  }
}

TEST(RenderMapping, FlipsMirrorTheBitmapExactly) {
  // An image that fills the output: a flip reverses the columns (rows) of the unflipped bitmap, at
  // 1x and at 2x about the centre, with no column lost or shown black.
  const int w = 200, h = 100;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  std::mt19937 rng(11);
  for (auto& p : pixels) p = static_cast<uint16_t>(rng() % 2);
  for (int zoom : {32, 64}) {
    std::vector<uint32_t> plain;
    RenderSliceRows(BinarySlice(pixels, w, h, plain, w, h, zoom, w / 2, h / 2));
    for (int flips = 1; flips < 4; ++flips) {
      std::vector<uint32_t> out;
      RENDER_SLICE s = BinarySlice(pixels, w, h, out, w, h, zoom, w / 2, h / 2);
      s.orientation.flipHorizontal = (flips & 1) != 0;
      s.orientation.flipVertical = (flips & 2) != 0;
      RenderSliceRows(s);
      for (int i = 0; i < h; ++i) {
        const int pi = s.orientation.flipVertical ? h - 1 - i : i;
        for (int j = 0; j < w; ++j) {
          const int pj = s.orientation.flipHorizontal ? w - 1 - j : j;
          ASSERT_EQ(out[static_cast<size_t>(i) * w + j], plain[static_cast<size_t>(pi) * w + pj])
              << "zoom " << zoom << " flips " << flips << " at " << j << "," << i;
        }
      }
    }
    if (zoom == 32) {
      // At 1x the unflipped bitmap is the image itself.
      for (int k = 0; k < w * h; ++k) ASSERT_EQ(plain[static_cast<size_t>(k)], pixels[static_cast<size_t>(k)] ? kWhite : kBlack);
    }
  }
}

TEST(RenderSlices, FourInterleavedSlicesEqualOneSliceAndThePixelByPixelMapping) {
  const int w = 333, h = 257;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  std::vector<uint16_t> median(pixels.size());
  std::mt19937 rng(7);
  for (auto& p : pixels) p = static_cast<uint16_t>(rng() % 4000);
  for (auto& m : median) m = static_cast<uint16_t>(rng() % 1000);
  for (int mode : {100, 101, 102}) {
    std::vector<uint32_t> direct;
    RENDER_SLICE s = BinarySlice(pixels, w, h, direct, 301, 203, 64, 150, 120);
    s.levels = ComputeDisplayLevels(200, -30, 2000, 300, false);
    s.pixelMode = mode;
    s.inverted = true;
    s.medianStack = median.data();
    s.threshold = 500;
    s.orientation = {true, false, true, 0.3, std::cos(0.3), std::sin(0.3)};
    RenderSliceRows(s);  // no value table: every pixel mapped on its own
    std::vector<uint32_t> one(direct.size(), 0);
    s.output = one.data();
    RenderSlices(s, 1);
    std::vector<uint32_t> four(direct.size(), 0);
    s.output = four.data();
    RenderSlices(s, 4);
    EXPECT_EQ(one, direct) << mode;
    EXPECT_EQ(four, direct) << mode;
  }
}

TEST(RenderPixels, GreyInvertedStarMaskAndFalseColour) {
  std::vector<uint16_t> pixels = {0, 1000, 1020, 1040, 1100};
  std::vector<uint32_t> out;
  RENDER_SLICE s = BinarySlice(pixels, 5, 1, out, 5, 1, 32, 2, 0);
  s.levels = ComputeDisplayLevels(0, 0, 1000, 10, false);  // 960 .. 1040
  RenderSliceRows(s);
  // 1000 -> 127.5, 1020 -> 191.25
  EXPECT_EQ(out, (std::vector<uint32_t>{kBlack, PackRGB(127, 127, 127), PackRGB(191, 191, 191), kWhite, kWhite}));
  s.inverted = true;
  RenderSliceRows(s);
  EXPECT_EQ(out[1], PackRGB(128, 128, 128));
  EXPECT_EQ(out[0], kWhite);
  // Star mask without a median stack: the inverted grey picture, whatever the Inverted option.
  s.inverted = false;
  s.pixelMode = 101;
  RenderSliceRows(s);
  EXPECT_EQ(out[2], PackRGB(64, 64, 64));
  std::vector<uint16_t> median = {0, 0, 600, 400, 0};
  s.medianStack = median.data();
  s.threshold = 500;
  RenderSliceRows(s);
  EXPECT_EQ(out[2], PackRGB(64, 64, 255));
  EXPECT_EQ(out[3], PackRGB(0, 0, 0));
  // False colour spans 0 .. 1000 of the linear value: 1040 maps to 255, between blue and cyan.
  s.pixelMode = 102;
  s.medianStack = nullptr;
  RenderSliceRows(s);
  EXPECT_EQ(out[3], PackRGB(0, 135, 255));
  EXPECT_EQ(out[0], kBlack);
}

TEST(ColorMap, InterpolatesBetweenEntriesAndClampsTheEnds) {
  struct Case {
    double v;
    uint32_t colour;
  } cases[] = {
      {-50, 0xFF000000},                 // below lo: black
      {0, 0xFF000000},
      {500, PackRGB(0, 255, 0)},         // t 0.5: green exactly
      {1000, PackRGB(255, 253, 253)},    // at hi: hi - 1, just short of white
      {1e9, PackRGB(255, 253, 253)},
      {std::nan(""), PackRGB(255, 253, 253)},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorMapLookup(kSevenColorMap, 7, c.v, 0, 1000), c.colour) << c.v;
}

// A redraw on the main thread runs no worker's hop while its slices draw: such a hop may change or
// free the pixels being drawn (the verification window replaces its blink stacks that way).
TEST(RenderSlices, AMainThreadRedrawRunsNoHopOfAWorkerWhileItDraws) {
  platform::MarkMainThread();
  std::atomic<bool> asking{false}, hopRan{false};
  std::thread worker([&] {
    asking = true;
    platform::RunOnMainSync([&] { hopRan = true; });
  });
  while (!asking) std::this_thread::yield();
  // Time for the worker to queue its hop: the redraw below then finds it waiting.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::vector<uint16_t> pixels(256 * 256, 1);
  std::vector<uint32_t> out;
  RenderSlices(BinarySlice(pixels, 256, 256, out, 256, 256, 32, 128, 128), 4);
  EXPECT_FALSE(hopRan);
  EXPECT_EQ(out[0], kWhite);
  EXPECT_EQ(out.back(), kWhite);
  while (!hopRan) {
    platform::RunPendingSyncHops();
    std::this_thread::yield();
  }
  worker.join();
}

}  // namespace
