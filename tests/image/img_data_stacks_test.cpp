// Stacks of an image set through the image object, its mask square, background levels and the
// star-extractor pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/kernel_table.h"
#include "compute/stacking_kernels.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"
#include "support/recording_status_sink.h"
#include "support/scoped_compute_host.h"
#include "support/scoped_cpu_kernel.h"

namespace {

using testsupport::ImageHarness;

// The two sizes differ, so an index built with width and height swapped lands on a different
// pixel.
constexpr int kStackW = 48, kStackH = 40;

class ImgDataStacksTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }

  // An image set of `frames` planes a minute apart; the image's own plane is plane 0.
  static void MakeSet(ImageHarness& h, int frames) {
    // The harness must have been built with at least `frames` planes, because Plane() computes
    // addresses without checking k against the buffer.
    CImgData& image = h.image();
    image.SetSize(kStackW, kStackH);
    image.SetPixels(h.context().GetHostBuffer());
    image.AllocFrameTable(frames);
    for (int k = 0; k < frames; ++k) {
      image.GetFrameTable()[k] = {Plane(h, k), 60.0 * k, 0.0, 0.0, 0.0};
    }
  }
  // Planes lie back to back in the host buffer, so plane 1 starts 48 * 40 = 1920 pixels after
  // plane 0.
  static uint16_t* Plane(ImageHarness& h, int k) {
    return h.context().GetHostBuffer() + static_cast<size_t>(kStackW) * kStackH * static_cast<size_t>(k);
  }
  static void FillPlane(ImageHarness& h, int k, uint16_t value) {
    std::fill_n(Plane(h, k), kStackW * kStackH, value);
  }
  // Pixels are stored row by row: (10, 8) is element 8 * 48 + 10 = 394. Nothing checks the range
  // of x or y.
  static uint16_t At(const uint16_t* pixels, int x, int y) { return pixels[static_cast<size_t>(y * kStackW + x)]; }

  testsupport::RecordingStatusSink status_;
};

TEST_F(ImgDataStacksTest, StackKernelIdTable) {
  // The position in each array is the index argument, so index 2 gives 106 for kind 0 and 107 for
  // kind 1.
  const int32_t zero[] = {102, 108, 106, 102, 143, 145};
  const int32_t motion[] = {104, 109, 107, 103, 144, 146};
  for (int index = 0; index < 6; ++index) {
    int32_t code = -1;
    GetStackKernelId(&code, 0, index);
    EXPECT_EQ(code, zero[index]) << index;
    GetStackKernelId(&code, 1, index);
    EXPECT_EQ(code, motion[index]) << index;
    GetStackKernelId(&code, 2, index);
    EXPECT_EQ(code, 104) << index;
  }
  // Index 6 is one past the table and -1 is before it; kinds 3 and -1 do not exist. Each must give
  // 0 instead of reading outside the table.
  const struct {
    int kind, index;
  } none[] = {{0, 6}, {1, -1}, {3, 0}, {-1, 2}};
  for (const auto& c : none) {
    // Starts at -1 so that a 0 written by the call can be told from an output left untouched.
    int32_t code = -1;
    GetStackKernelId(&code, c.kind, c.index);
    EXPECT_EQ(code, 0) << c.kind << ", " << c.index;
  }
  // Kind 2 does not look at the index: 99 still gives 104, where kind 0 already gives 0 for index
  // 6.
  int32_t code = -1;
  GetStackKernelId(&code, 2, 99);
  EXPECT_EQ(code, 104);
}

TEST_F(ImgDataStacksTest, ComputePassSlicesFromTheCallerOrTheContext) {
  // The 3 given here is the slice count a pass with a context falls back to when the caller asks
  // for 0 or -1 slices.
  testsupport::ScopedComputeHost host(GPU_BACKEND_NONE, 0, 3);
  ImageHarness h(kStackW, kStackH, 2);
  MakeSet(h, 2);
  CImgData& image = h.image();
  const int32_t mask[] = {1, 0};
  struct Case {
    bool context;
    int slices, expected;
  };
  // A set without a context gets no slices of its own: nothing runs on the processor.
  const Case cases[] = {{true, 0, 3}, {true, -1, 3}, {true, 2, 2}, {false, 0, 0}, {false, 5, 5}};
  for (const Case& c : cases) {
    // All cases share one image, so the buffer is attached or detached again before each pass is
    // prepared.
    image.AttachBuffer(c.context ? &h.context() : nullptr);
    image.PrepareComputePass(mask, c.slices);
    const ComputePass& pass = *image.GetComputePass();
    EXPECT_EQ(pass.GetCpuSliceCount(), c.expected) << c.context << " " << c.slices;
    EXPECT_EQ(pass.GetGpuContext(), c.context ? &h.context() : nullptr);
  }
  // The last case left the image without a buffer.
  image.AttachBuffer(&h.context());
  image.PrepareComputePass(mask);
  ASSERT_NE(image.GetComputePass()->GetImageMask(), nullptr);
  EXPECT_EQ(image.GetComputePass()->GetImageMask()[1], 0);
  // A null mask has to overwrite the one from the previous call: entry 1 goes from 0 back to 1.
  image.PrepareComputePass(nullptr);
  EXPECT_EQ(image.GetComputePass()->GetImageMask()[1], 1) << "no mask includes every frame";
}

TEST_F(ImgDataStacksTest, MarkSquareClipsToTheImage) {
  ImageHarness h(kStackW, kStackH);
  h.image().SetSize(kStackW, kStackH);
  // A square reaches r pixels to each side, so r = 2 marks 5 x 5 = 25. At the corner (47, 39) with
  // r = 3 only x 44..47 and y 36..39 remain, which is 16. Around x = -3 with r = 1 the columns are
  // -4..-2, all outside, and a negative r marks nothing.
  const struct {
    int x, y, r;
    int marked;
  } cases[] = {{5, 5, 0, 1}, {5, 5, 2, 25}, {0, 0, 1, 4}, {kStackW - 1, kStackH - 1, 3, 16}, {5, 5, -1, 0}, {-3, 5, 1, 0}};
  for (const auto& c : cases) {
    std::vector<uint16_t> layer(kStackW * kStackH, 0);
    h.image().MarkSquare(c.x, c.y, c.r, layer.data(), 7);
    EXPECT_EQ(std::count(layer.begin(), layer.end(), 7), c.marked) << c.x << ", " << c.y << ", " << c.r;
    if (c.r == 0) {
      EXPECT_EQ(At(layer.data(), c.x, c.y), 7);
    }
  }
}

TEST_F(ImgDataStacksTest, CombineFramesRunsTheStackOfTheCode) {
  ImageHarness h(kStackW, kStackH, 3);
  MakeSet(h, 3);
  FillPlane(h, 0, 10);
  FillPlane(h, 1, 40);
  FillPlane(h, 2, 20);
  CImgData& image = h.image();
  // The planes hold 10, 40 and 20: 102 gives the middle value, 106 the largest, and 108 and 145
  // the whole part of 70 / 3 = 23.33.
  const struct {
    int32_t code;
    uint16_t value;
  } cases[] = {{102, 20}, {106, 40}, {108, 23}, {145, 23}};
  for (const auto& c : cases) {
    // The three -1 values mean no mask square. At 1e9 seconds per pixel, the 120 s between the
    // first and last frame shift the light by about 1e-7 pixel, so the frames are stacked in
    // place.
    const uint16_t* out = image.CombineFrames(c.code, nullptr, -1, -1, -1, 1e9, 1e9, 1e9, 1e9, 40);
    ASSERT_NE(out, nullptr) << c.code;
    EXPECT_EQ(At(out, 12, 10), c.value) << c.code;
  }
  // The mask leaves the brightest frame out of the maximum.
  const int32_t mask[] = {1, 0, 1};
  // Frames 0 and 2 remain, so the result is the larger of 10 and 20.
  EXPECT_EQ(At(image.CombineFrames(106, mask, -1, -1, -1, 1e9, 1e9, 1e9, 1e9, 40), 3, 3), 20);
  // An unknown code makes no layer.
  EXPECT_EQ(image.CombineFrames(999, nullptr, -1, -1, -1, 1e9, 1e9, 1e9, 1e9, 41), nullptr);
}

// The maximum along a motion of 60 s/px in x, reference in the middle: frame k's light at
// x = 10 + (k - 1) piles up at x = 10.
TEST_F(ImgDataStacksTest, CombineFramesAlongTheMotion) {
  ImageHarness h(kStackW, kStackH, 3);
  MakeSet(h, 3);
  for (int k = 0; k < 3; ++k) {
    FillPlane(h, k, 100);
    // The lights sit at x = 9, 10 and 11 in row 8 with values 1000, 2000 and 3000, one pixel
    // further per 60 s frame step.
    Plane(h, k)[8 * kStackW + 9 + k] = static_cast<uint16_t>(1000 * (k + 1));
  }
  int32_t code = 0;
  GetStackKernelId(&code, 1, 2);  // maximum along the motion
  // 1e13 seconds per pixel keeps y still, while 60 shifts the outer frames by one pixel in x.
  const uint16_t* out = h.image().CombineFrames(code, nullptr, -1, -1, -1, 60, 1e13, 60, 1e13, 40);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(At(out, 10, 8), 3000);
  // Stacked in place, x = 9 would hold 1000 and x = 11 would hold 3000; the plain background of
  // 100 on both sides shows that the frames were aligned.
  EXPECT_EQ(At(out, 9, 8), 100);
  EXPECT_EQ(At(out, 11, 8), 100);
}

// A marked square makes the gated motion stacks compute only near it.
TEST_F(ImgDataStacksTest, MaskSquareGatesTheMotionMedian) {
  ImageHarness h(kStackW, kStackH, 3);
  MakeSet(h, 3);
  for (int k = 0; k < 3; ++k) FillPlane(h, k, 500);
  CImgData& image = h.image();
  // Without a square every pixel is computed. This result is checked before the next call, so the
  // check does not depend on whether that call reuses the memory.
  const uint16_t* open = image.CombineFrames(103, nullptr, -1, -1, -1, 1e9, 1e9, 1e9, 1e9, 40);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(At(open, 30, 28), 500);
  // A radius of 0 marks the single pixel (20, 15); the stack itself widens this to the
  // neighbourhood it computes.
  const uint16_t* gated = image.CombineFrames(103, nullptr, 20, 15, 0, 1e9, 1e9, 1e9, 1e9, 40);
  ASSERT_NE(gated, nullptr);
  EXPECT_EQ(At(gated, 20, 15), 500);
  EXPECT_EQ(At(gated, 22, 17), 500);  // within the 5 x 5 neighbourhood
  // This pixel is 10 columns and 13 rows from the mark. It stays 0, which cannot be mistaken for a
  // median of planes filled with 500.
  EXPECT_EQ(At(gated, 30, 28), 0);
}

std::atomic<int> g_medianRuns{0};
// Stands in for the median kernel and passes each slice on to it, so the output is a real median.
// Counting slice 0 alone makes one run count once, however many slices it is split into.
void CountingMedianKernel(const CpuSliceTask& task) {
  if (task.sliceIndex == 0) ++g_medianRuns;
  StackMedianZeroKernel(task);
}

TEST_F(ImgDataStacksTest, MedianStackIsComputedOnce) {
  // Declared before the harness, so it is destroyed after it and the counting kernel stays in
  // place for every stack made here.
  testsupport::ScopedCpuKernel counting(k_stack_median_zero, CountingMedianKernel);
  // The counter is global and would keep its value if the test ran again in the same process.
  g_medianRuns = 0;
  ImageHarness h(kStackW, kStackH, 3);
  MakeSet(h, 3);
  FillPlane(h, 0, 10);
  FillPlane(h, 1, 40);
  FillPlane(h, 2, 20);
  const uint16_t* first = h.image().GetMedianStack();
  const uint16_t* second = h.image().GetMedianStack();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(At(first, 0, 0), 20);
  EXPECT_EQ(g_medianRuns, 1);
  // Despite its name, ComputeMedianStack also returns the stored stack when there is one: the
  // pixels are the same and the count stays at 1.
  EXPECT_EQ(h.image().ComputeMedianStack()->m_pPixels, first);
  EXPECT_EQ(g_medianRuns, 1);
}

// The detection level samples the median stack of a set and the image's own plane otherwise
// (a flat plane has a sigma of 0, reported as 1).
TEST_F(ImgDataStacksTest, LevelsFromTheMedianStackOrThePlane) {
  // The median of 100, 300 and 200 is 200, and a sigma of 1 adds 3 or 9. Sampling plane 0 alone
  // would give 103 and 109.
  ImageHarness set(kStackW, kStackH, 3);
  MakeSet(set, 3);
  FillPlane(set, 0, 100);
  FillPlane(set, 1, 300);
  FillPlane(set, 2, 200);
  EXPECT_DOUBLE_EQ(set.image().GetLevelSigma3(), 203);
  EXPECT_DOUBLE_EQ(set.image().GetLevelSigma9(), 209);

  ImageHarness single(kStackW, kStackH, 1);
  MakeSet(single, 1);
  FillPlane(single, 0, 100);
  EXPECT_DOUBLE_EQ(single.image().GetLevel(2.5), 102.5);
  EXPECT_DOUBLE_EQ(GetLevelSigma3OfPixels(Plane(single, 0), kStackW, kStackH), 103);
}

TEST_F(ImgDataStacksTest, BackgroundMedianIsCachedUntilRecomputed) {
  ImageHarness h(kStackW, kStackH);
  MakeSet(h, 1);
  FillPlane(h, 0, 400);
  CImgData& image = h.image();
  EXPECT_EQ(image.GetBackgroundMedian(), 400);
  // Writes straight to the buffer, which the image does not notice, so the next query still
  // answers 400.
  FillPlane(h, 0, 700);
  EXPECT_EQ(image.GetBackgroundMedian(), 400);
  double median = 0;
  // Measures the plane anew, and also replaces the cached value that the following query returns.
  image.ComputeBackgroundMedian(&median);
  EXPECT_EQ(median, 700);
  EXPECT_EQ(image.GetBackgroundMedian(), 700);
}

TEST_F(ImgDataStacksTest, NormaliseToBackground) {
  ImageHarness h(kStackW, kStackH);
  MakeSet(h, 1);
  FillPlane(h, 0, 500);
  uint16_t* p = Plane(h, 0);
  // Two odd pixels out of 1920 do not move the median from 500, so the factor is 1000 / 500 = 2.
  // The first would become 80000, beyond 16 bits.
  p[0] = 40000;
  p[1] = 1;
  CImgData& image = h.image();
  EXPECT_DOUBLE_EQ(image.NormaliseToBackground(false, 1000), 2.0);
  EXPECT_EQ(p[2], 1000);
  EXPECT_EQ(p[0], 65535);  // clamped
  EXPECT_EQ(p[1], 2);
  // The last median (500) again: another doubling.
  EXPECT_DOUBLE_EQ(image.NormaliseToBackground(true, 1000), 2.0);
  // A fresh median would be 1000 and give a factor of 1, leaving 1000 here; 2000 shows that the
  // stored 500 was used.
  EXPECT_EQ(p[2], 2000);
  // Without a background the pixels stay.
  FillPlane(h, 0, 0);
  // The measured median is 0, so no factor can be formed from it; the return value 0 tells the
  // caller that nothing was scaled.
  EXPECT_EQ(image.NormaliseToBackground(false, 1000), 0);
  EXPECT_EQ(p[2], 0);
}

struct ExtractorCall {
  int args = 0;
  float level = 0;
  int32_t width = 0, height = 0;
  uint16_t flag = 0;
};
// Global because a kernel receives nothing but its task and has no other way to hand values back
// to the test.
ExtractorCall g_extractor;

// Marks three pixels of the output layer and records the scalars.
void MarkingExtractor(const CpuSliceTask& task) {
  // One slice does all the work, so the record and the layer are written once and not by several
  // slices at a time.
  if (task.sliceIndex != 0) return;
  const ComputePass& pass = *task.pass;
  // The braces fill the members in the order of their declaration, so that order must match the
  // argument order used here.
  g_extractor = {pass.GetArgCount(), pass.GetArg(2)->m_fFloat, pass.GetArg(3)->m_nInt, pass.GetArg(4)->m_nInt,
                 pass.GetArg(5)->m_nShort};
  auto* out = static_cast<uint16_t*>(pass.GetArgHost(1));
  out[3 * kStackW + 7] = 9;
  out[1 * kStackW + 7] = 9;
  out[5 * kStackW + 2] = 9;
}

TEST_F(ImgDataStacksTest, StarExtractorListsHitsColumnByColumn) {
  testsupport::ScopedCpuKernel marking(k_detector_star_extractor, MarkingExtractor);
  ImageHarness h(kStackW, kStackH);
  MakeSet(h, 1);
  CImgData& image = h.image();
  // A stale output layer is cleared before the run.
  std::vector<uint16_t> stale(kStackW * kStackH, 5);
  // 21 is the output layer passed to RunStarExtractor below. If its 5s were left in place, all
  // 1920 pixels would be nonzero instead of three.
  image.GetComputePass()->SetLayerPixels(&h.context(), 21, stale.data());
  std::vector<DETECTOR_HIT> hits;
  image.RunStarExtractor(20, 21, kStackW, kStackH, 2, 123.5f, &hits);
  EXPECT_EQ(g_extractor.args, 6);
  EXPECT_EQ(g_extractor.level, 123.5f);
  EXPECT_EQ(g_extractor.width, kStackW);
  EXPECT_EQ(g_extractor.height, kStackH);
  EXPECT_EQ(g_extractor.flag, 2);
  ASSERT_EQ(hits.size(), 3u);
  // The kernel writes rows 3, 1 and 5 in that order. Sorted by x and then y this gives the list
  // here, while a scan row by row would put (2, 5) last.
  const int expected[3][2] = {{2, 5}, {7, 1}, {7, 3}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(hits[i].x, expected[i][0]);
    EXPECT_EQ(hits[i].y, expected[i][1]);
    // The layer holds 9 at these pixels, but the list does not carry it over.
    EXPECT_EQ(hits[i].value, 0);
  }
}

}  // namespace
