// The processor detectors (kernels 14, 15 and 36) on small hand-made images.
#include "compute/detect_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <tuple>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "support/stack_test_set.h"

namespace {

constexpr int kDetectW = 120, kDetectH = 110;

struct Image {
  int width, height;
  std::vector<uint16_t> pixels;
  Image(int w, int h, uint16_t value) : width(w), height(h), pixels(static_cast<size_t>(w) * h, value) {}
  uint16_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

void AddStar(Image& image, double cx, double cy, double amplitude, double sigma) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      image.at(x, y) = static_cast<uint16_t>(std::min(65535.0, image.at(x, y) + amplitude * std::exp(-r2 / (2 * sigma * sigma))));
    }
  }
}

// Runs a detector over the image into an output layer that starts at `fill`; returns the output.
class Detector {
 public:
  explicit Detector(int slices = 3) {
    context_.Init(static_cast<uint64_t>(kDetectW) * kDetectH * 2, 1, kDetectW, kDetectH, true, false);
    pass_.SetGpuContext(&context_);
    pass_.SetExecutionMode(1);
    pass_.SetCpuSliceCount(slices);
  }
  Image Stars(const Image& in, float level, int mode, uint16_t fill = 0) {
    pass_.SetLayerPixels(&context_, 24, in.pixels.data());
    ComputeLayer* out = Output(in, fill);
    pass_.SetDetectLevel(level);
    pass_.SetDetectMode(mode);
    pass_.DetectStars(24, 2, in.width, in.height);
    EXPECT_EQ(pass_.GetError(), COMPUTE_OK);
    return Result(in, out);
  }

 private:
  ComputeLayer* Output(const Image& in, uint16_t fill) {
    const std::vector<uint16_t> start(in.pixels.size(), fill);
    return pass_.SetLayerPixels(&context_, 2, start.data());
  }
  static Image Result(const Image& in, const ComputeLayer* out) {
    Image result(in.width, in.height, 0);
    result.pixels.assign(out->m_pPixels, out->m_pPixels + in.pixels.size());
    return result;
  }
  GpuContext context_;
  ComputePass pass_;
};

std::vector<std::pair<int, int>> Marked(const Image& out, uint16_t fill = 0) {
  std::vector<std::pair<int, int>> marked;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      if (out.at(x, y) != fill) marked.push_back({x, y});
    }
  }
  return marked;
}

// The layer's marks and their values, in the order of a scan of the layer.
std::vector<std::tuple<int, int, uint16_t>> Marks(const Image& out) {
  std::vector<std::tuple<int, int, uint16_t>> marks;
  for (const auto& [x, y] : Marked(out)) marks.emplace_back(x, y, out.at(x, y));
  return marks;
}

// The marks the pass lists on the calling thread for the stack in layer 7 and the count layer.
std::vector<std::tuple<int, int, uint16_t>> MarksOf(testsupport::StackTestSet& set) {
  ComputePass& pass = set.Pass();
  std::vector<DetectorMark> listed;
  pass.DetectAboveThresholdMarks(*pass.FindLayer(&set.Context(), 7, false, nullptr),
                                 *pass.FindLayer(&set.Context(), kLayerCount, false, nullptr), listed);
  std::vector<std::tuple<int, int, uint16_t>> marks;
  for (const DetectorMark& m : listed) marks.emplace_back(m.x, m.y, m.value);
  return marks;
}

int ExcessSum3x3(const Image& in, int x, int y, int level) {
  int sum = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) sum += std::max(0, in.at(x + dx, y + dy) - level);
  }
  return sum;
}

TEST(DetectKernels, ModesTellHotPixelsFromStars) {
  Image image(kDetectW, kDetectH, 500);
  image.at(30, 40) = 4000;       // hot pixel
  AddStar(image, 80, 60, 5000, 1.5);
  Detector detector;
  const struct {
    int mode;
    bool hotPixel;
  } cases[] = {{1, true}, {2, false}, {0, false}};
  for (const auto& c : cases) {
    // At the sky level itself every flat pixel would pass as a peak of strength 0.
    const Image out = detector.Stars(image, 501.0f, c.mode, 7);
    std::vector<std::pair<int, int>> expected;
    if (c.hotPixel) expected.push_back({30, 40});
    expected.push_back({80, 60});
    EXPECT_EQ(Marked(out, 7), expected) << "mode " << c.mode;
    EXPECT_EQ(out.at(80, 60), ExcessSum3x3(image, 80, 60, 501)) << "mode " << c.mode;
  }
}

TEST(DetectKernels, NoPeakWithinTwentyPixelsOfAnEdge) {
  Image image(kDetectW, kDetectH, 100);
  const struct {
    int x, y;
    bool marked;
  } spots[] = {{19, 50, false}, {20, 30, true}, {kDetectW - 21, 70, true}, {kDetectW - 20, 90, false},
               {50, 19, false}, {60, 20, true}, {70, kDetectH - 21, true}, {90, kDetectH - 20, false}};
  for (const auto& s : spots) image.at(s.x, s.y) = 3000;
  const Image out = Detector().Stars(image, 100.0f, 1);
  for (const auto& s : spots) EXPECT_EQ(out.at(s.x, s.y) != 0, s.marked) << s.x << "," << s.y;
}

TEST(DetectKernels, EqualPeaksAreBothMarkedAndLevelIsRequired) {
  Image image(kDetectW, kDetectH, 100);
  image.at(50, 50) = 2000;
  image.at(54, 50) = 2000;
  image.at(70, 70) = 2000;
  image.at(72, 70) = 2001;  // the larger neighbour takes the square
  const Image out = Detector().Stars(image, 100.0f, 1);
  const std::vector<std::pair<int, int>> expected = {{50, 50}, {54, 50}, {72, 70}};
  EXPECT_EQ(Marked(out), expected);
  EXPECT_TRUE(Marked(Detector().Stars(image, 2001.5f, 1)).empty());
}

TEST(DetectKernels, SliceCountDoesNotChangeDetections) {
  Image image(kDetectW, kDetectH, 300);
  for (int i = 0; i < 12; ++i) AddStar(image, 25 + 7 * i, 25 + 5.3 * i, 1000 + 300 * i, 1.2 + 0.1 * i);
  const Image one = Detector(1).Stars(image, 300.0f, 0);
  EXPECT_FALSE(Marked(one).empty());
  for (int slices : {3, 7, kDetectH + 4}) EXPECT_EQ(Detector(slices).Stars(image, 300.0f, 0).pixels, one.pixels) << slices;
}

TEST(DetectKernels, SaturatedPlateauMarkedAtItsCentreOnly) {
  Image image(200, 200, 1000);
  for (int y = 100; y <= 103; ++y) {
    for (int x = 60; x <= 62; ++x) image.at(x, y) = 65535;
  }
  image.at(150, 50) = 1100;  // a faint single peak: marked with its small sum
  GpuContext context;
  context.Init(200 * 200 * 2, 1, 200, 200, true, false);
  ComputePass pass;
  pass.SetGpuContext(&context);
  pass.SetExecutionMode(1);
  pass.SetCpuSliceCount(4);
  ComputeLayer* input = pass.SetLayerPixels(&context, 24, image.pixels.data());
  const std::vector<uint16_t> stale(image.pixels.size(), 9);
  ComputeLayer* out = pass.SetLayerPixels(&context, 2, stale.data());
  pass.DetectSaturated(input, 2, 200, 200, 0, 1000);  // clears the output first
  ASSERT_EQ(pass.GetError(), COMPUTE_OK);
  Image result(200, 200, 0);
  result.pixels.assign(out->m_pPixels, out->m_pPixels + result.pixels.size());
  // Rows 100 ... 103 give row floor(203 / 2) = 101, columns 60 ... 62 column 61.
  const std::vector<std::pair<int, int>> expected = {{150, 50}, {61, 101}};
  EXPECT_EQ(Marked(result), expected);
  EXPECT_EQ(result.at(61, 101), static_cast<uint16_t>(10000.0f * std::log10(12.0f * 64535.0f)));
  EXPECT_EQ(result.at(150, 50), static_cast<uint16_t>(20000));  // 10000 log10(100)
}

// The tracker's detector (kernel 14) over an above-median stack in layer 7 with counts in layer 6
// of a set of 5 images (so a peak needs a count of at least 2).
TEST(DetectKernels, AboveThresholdPeakTests) {
  constexpr uint16_t kSky = 100;
  constexpr uint16_t kThreshold = 300;
  const auto hotPixel = [](Image& im) { im.at(60, 50) = 4000; };
  const auto star = [](Image& im) { AddStar(im, 60, 50, 3000, 1.2); };
  // Neighbours at e^-2 of the peak: the profile falls, but fewer than seven core pixels exceed P / 6.
  const auto sharpStar = [](Image& im) { AddStar(im, 60, 50, 3000, 0.5); };
  const auto twoStars = [](Image& im) {
    AddStar(im, 50, 50, 3000, 1.0);
    AddStar(im, 54, 50, 3000, 1.0);
  };
  // A core sum far above 65535 must not wrap round to a faint value.
  const auto brightStar = [](Image& im) { AddStar(im, 60, 50, 60000, 1.5); };
  const struct {
    const char* name;
    std::function<void(Image&)> draw;
    uint16_t count;
    std::vector<std::pair<int, int>> marked;
  } cases[] = {
      {"hot pixel", hotPixel, 5, {}},
      {"star", star, 5, {{60, 50}}},
      {"star counted in half the images", star, 2, {{60, 50}}},
      {"star counted too rarely", star, 1, {}},
      {"sharp star", sharpStar, 5, {}},
      {"two equal peaks", twoStars, 5, {{50, 50}, {54, 50}}},
      {"bright star", brightStar, 5, {{60, 50}}},
  };
  for (const auto& c : cases) {
    testsupport::StackTestSet set(kDetectW, kDetectH, 5);
    Image stack(kDetectW, kDetectH, kSky);
    c.draw(stack);
    set.SetLayer(7, stack.pixels);
    set.SetLayer(kLayerCount, std::vector<uint16_t>(stack.pixels.size(), c.count));
    set.Pass().GetClearedLayer(&set.Context(), 20);
    set.Pass().SetThresholdAboveMedian(kThreshold);
    set.Pass().DetectAboveThreshold(7, 20);
    ASSERT_EQ(set.Pass().GetError(), COMPUTE_OK) << c.name;
    Image out(kDetectW, kDetectH, 0);
    out.pixels = set.Layer(20);
    EXPECT_EQ(Marked(out), c.marked) << c.name;
    for (const auto& [x, y] : c.marked) {
      EXPECT_EQ(out.at(x, y), std::min(65535, ExcessSum3x3(stack, x, y, 0))) << c.name;
    }
    EXPECT_EQ(MarksOf(set), Marks(out)) << c.name;
  }
}

// A field of stars of every brightness, ties and stars at the border, with counts that vary over
// the field: the marks listed on one thread are the layer's marks of every slice count, in the
// order of a scan of the layer.
TEST(DetectKernels, AboveThresholdMarksListTheLayersMarksInScanOrder) {
  std::mt19937 rng(3);
  Image stack(kDetectW, kDetectH, 100);
  for (int i = 0; i < 40; ++i) {
    AddStar(stack, static_cast<double>(rng() % kDetectW), static_cast<double>(rng() % kDetectH),
            200.0 + static_cast<double>(rng() % 20000), 0.8 + 0.1 * static_cast<double>(rng() % 8));
  }
  AddStar(stack, 30, 60, 3000, 1.0);
  AddStar(stack, 34, 60, 3000, 1.0);
  std::vector<uint16_t> counts(stack.pixels.size());
  for (uint16_t& c : counts) c = static_cast<uint16_t>(rng() % 6);
  for (int slices : {1, 3, 7}) {
    testsupport::StackTestSet set(kDetectW, kDetectH, 5, slices);
    set.SetLayer(7, stack.pixels);
    set.SetLayer(kLayerCount, counts);
    set.Pass().GetClearedLayer(&set.Context(), 20);
    set.Pass().SetThresholdAboveMedian(300);
    set.Pass().DetectAboveThreshold(7, 20);
    Image out(kDetectW, kDetectH, 0);
    out.pixels = set.Layer(20);
    ASSERT_GT(Marks(out).size(), 5u) << slices;
    EXPECT_EQ(MarksOf(set), Marks(out)) << slices;
  }
}

// A star is found wherever it lies across the row, next to the border and on either side of every
// stretch of sky below the threshold.
TEST(DetectKernels, AboveThresholdFindsAStarAnywhereAlongTheRow) {
  for (int x : {20, 21, 50, 83, 84, 85, 98, 99}) {
    testsupport::StackTestSet set(kDetectW, kDetectH, 4);
    Image stack(kDetectW, kDetectH, 100);
    AddStar(stack, x, 50, 3000, 1.2);
    set.SetLayer(7, stack.pixels);
    set.SetLayer(kLayerCount, std::vector<uint16_t>(stack.pixels.size(), 4));
    set.Pass().GetClearedLayer(&set.Context(), 20);
    set.Pass().SetThresholdAboveMedian(300);
    set.Pass().DetectAboveThreshold(7, 20);
    ASSERT_EQ(set.Pass().GetError(), COMPUTE_OK) << x;
    Image out(kDetectW, kDetectH, 0);
    out.pixels = set.Layer(20);
    const std::vector<std::pair<int, int>> expected = {{x, 50}};
    EXPECT_EQ(Marked(out), expected) << x;
  }
}

TEST(DetectKernels, AboveThresholdNeedsTheThreshold) {
  testsupport::StackTestSet set(kDetectW, kDetectH, 4);
  Image stack(kDetectW, kDetectH, 100);
  AddStar(stack, 60, 50, 1000, 1.2);
  set.SetLayer(7, stack.pixels);
  set.SetLayer(kLayerCount, std::vector<uint16_t>(stack.pixels.size(), 4));
  const uint16_t peak = stack.at(60, 50);
  for (const auto& [threshold, marked] : {std::pair{peak, true}, std::pair{static_cast<uint16_t>(peak + 1), false}}) {
    set.Pass().GetClearedLayer(&set.Context(), 20);
    set.Pass().SetThresholdAboveMedian(threshold);
    set.Pass().DetectAboveThreshold(7, 20);
    EXPECT_EQ(set.LayerAt(20, 60, 50) != 0, marked) << threshold;
  }
}

}  // namespace

namespace {

// The plain-peak detector (mode 1) written out directly: at least the level, the maximum of the
// column window y - 9 ... y + 7 and of the 11 x 11 square, 20 pixels from every edge, and marked
// only when its 3 x 3 core holds some excess over the level (the mark is the core's excess).
std::vector<std::pair<int, int>> DirectPlainPeaks(const Image& in, int level) {
  std::vector<std::pair<int, int>> peaks;
  for (int y = 20; y < in.height - 20; ++y) {
    for (int x = 20; x < in.width - 20; ++x) {
      const int p = in.at(x, y);
      int m = level;
      for (int yy = y - 9; yy <= y + 7; ++yy) m = std::max(m, static_cast<int>(in.at(x, yy)));
      for (int yy = y - 5; yy <= y + 5; ++yy) {
        for (int xx = x - 5; xx <= x + 5; ++xx) m = std::max(m, static_cast<int>(in.at(xx, yy)));
      }
      int excess = 0;
      for (int yy = y - 1; yy <= y + 1; ++yy) {
        for (int xx = x - 1; xx <= x + 1; ++xx) excess += std::max(0, in.at(xx, yy) - level);
      }
      if (p >= level && p >= m && excess > 0) peaks.push_back({x, y});
    }
  }
  return peaks;
}

}  // namespace

// Noise with plateaus and ties everywhere, at levels below, inside and above it: the row-wise
// maxima the detector uses mark exactly the pixels the direct tests pick.
TEST(DetectKernels, PlainPeaksMatchTheDirectTests) {
  Image image(kDetectW, kDetectH, 0);
  uint32_t state = 12345;
  for (uint16_t& v : image.pixels) {
    state = state * 1664525u + 1013904223u;
    v = static_cast<uint16_t>(1000 + ((state >> 24) & 31));  // many equal neighbours
  }
  for (int i = 0; i < 12; ++i) image.at(25 + 7 * i, 30 + 5 * i) = static_cast<uint16_t>(5000 + 100 * (i % 3));
  for (const int level : {0, 1010, 1025, 1031, 5100, 6000}) {
    Detector detector(4);
    EXPECT_EQ(Marked(detector.Stars(image, static_cast<float>(level), 1)), DirectPlainPeaks(image, level))
        << "level " << level;
  }
}
