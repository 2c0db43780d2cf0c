// Resampling of layers: the kernel choice and argument order of the transform, the processor
// rotation and the cropping of an image's border.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "compute/compute_pass.h"
#include "compute/kernel_table.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"
#include "support/recording_status_sink.h"
#include "support/scoped_cpu_kernel.h"

namespace {

using testsupport::ImageHarness;

// Methods 100 to 104 map to consecutive ids, and the distortion grid adds 5: method 102 gives 19
// without a grid and 24 with one. 99 and 105 lie just outside the range, where both forms must
// give -1. The literal numbers pin the ids themselves, so renumbering a kernel shows up here.
TEST(ImgDataResample, TransformKernelByMethod) {
  const struct {
    int32_t method;
    int32_t plain, withGrid;
  } cases[] = {{100, 17, 22}, {101, 18, 23}, {102, 19, 24}, {103, 20, 25}, {104, 21, 26}, {105, -1, -1},
               {99, -1, -1},  {0, -1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetTransformKernelId(c.method, false), c.plain) << c.method;
    EXPECT_EQ(GetTransformKernelId(c.method, true), c.withGrid) << c.method;
  }
}

// Rotation 0, shift (1.5, 0) on an even width: destination pixel i is the mean of source pixels
// i + 1 and i + 2, column W - 2 half the last source pixel and the last column 0.
TEST(ImgDataResample, HalfPixelBilinearShift) {
  constexpr int w = 8, h = 3;
  // The destination starts at 7, so a last column that the call leaves unwritten cannot pass for
  // the expected 0.
  std::vector<uint16_t> src(w * h), dst(w * h, 7);
  for (int j = 0; j < h; ++j) {
    // Neighbours differ by 100, so the sum of two is even and the expected mean is exact: in row 1
    // the pixels 1 and 2 hold 211 and 311, and destination pixel 0 must be 261.
    for (int i = 0; i < w; ++i) src[j * w + i] = static_cast<uint16_t>(100 * (i + 1) + 11 * j);
  }
  RotateShiftBilinear(src.data(), dst.data(), w, h, 1.5, 0, 0);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w - 2; ++i) {
      EXPECT_EQ(dst[j * w + i], (src[j * w + i + 1] + src[j * w + i + 2]) / 2) << i << ", " << j;
    }
    // Integer division drops the half, as the transform must: in row 1 the last source pixel is
    // 811, giving 405.
    EXPECT_EQ(dst[j * w + w - 2], src[j * w + w - 1] / 2);
    EXPECT_EQ(dst[j * w + w - 1], 0);
  }
}

// About the centre (4, 4) of an 8 x 8 plane, with rows growing downward: a quarter turn takes
// destination (i, j) from source (j, 8 - i), a half turn from (8 - i, 8 - j); sources beyond the
// plane give 0. Sines and cosines of the turns are not exact, so a value may lose one count to
// truncation.
TEST(ImgDataResample, RotationAboutTheCentre) {
  constexpr int n = 8;
  std::vector<uint16_t> src(n * n), dst(n * n);
  // Values start at 1000, so a pixel read from inside the plane cannot be mistaken for the 0 of
  // one outside it.
  for (int k = 0; k < n * n; ++k) src[k] = static_cast<uint16_t>(1000 + k);
  // Checking the upper bound is enough, because n - i and n - j run from 1 to 8 and are never
  // negative. For the quarter turn, (1, 2) reads source (2, 7), which is 1058, while (0, 3) reads
  // (3, 8), one row past the plane, and expects 0.
  auto source = [&](int i, int j) -> int { return i < n && j < n ? src[j * n + i] : 0; };
  RotateShiftBilinear(src.data(), dst.data(), n, n, 0, 0, std::numbers::pi / 2);
  for (const auto& [i, j] : {std::pair{1, 2}, std::pair{5, 7}, std::pair{0, 3}, std::pair{7, 0}}) {
    EXPECT_NEAR(dst[j * n + i], source(j, n - i), 1) << "quarter turn at " << i << ", " << j;
  }
  RotateShiftBilinear(src.data(), dst.data(), n, n, 0, 0, std::numbers::pi);
  for (const auto& [i, j] : {std::pair{1, 2}, std::pair{5, 7}, std::pair{0, 3}}) {
    EXPECT_NEAR(dst[j * n + i], source(n - i, n - j), 1) << "half turn at " << i << ", " << j;
  }
}

// A copy of one kernel argument, kept so that it can be examined after the run. The host pointer
// is not owned and is compared by address only.
struct RecordedArg {
  uint32_t kind;
  int32_t i;
  float f;
  const void* host;
};
// Global because the recording kernel is a plain function with no object to store into. The tests
// that read it clear it before their run, so arguments of an earlier test cannot satisfy them.
std::vector<RecordedArg> g_args;

// Stands in for the real kernel and writes no pixels. Only slice 0 records, so the list is filled
// once however many slices the run is divided into.
void RecordingKernel(const CpuSliceTask& task) {
  if (task.sliceIndex != 0) return;
  g_args.clear();
  for (int a = 0; a < task.pass->GetArgCount(); ++a) {
    const KernelArg* arg = task.pass->GetArg(a);
    g_args.push_back({arg->m_nKind, arg->m_nInt, arg->m_fFloat, arg->m_pHost});
  }
}

class TransformLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  testsupport::RecordingStatusSink status_;
};

// Checks consecutive integer arguments starting at index first. The ASSERT guards the indexing but
// leaves just this helper, so the calling test goes on; that is why callers assert the argument
// count beforehand.
void ExpectInts(size_t first, const std::vector<int32_t>& values) {
  for (size_t k = 0; k < values.size(); ++k) {
    ASSERT_LT(first + k, g_args.size());
    EXPECT_EQ(g_args[first + k].kind, KERNEL_ARG_INT) << "argument " << first + k;
    EXPECT_EQ(g_args[first + k].i, values[k]) << "argument " << first + k;
  }
}

void ExpectFloats(size_t first, const std::vector<float>& values) {
  for (size_t k = 0; k < values.size(); ++k) {
    ASSERT_LT(first + k, g_args.size());
    EXPECT_EQ(g_args[first + k].kind, KERNEL_ARG_FLOAT) << "argument " << first + k;
    EXPECT_FLOAT_EQ(g_args[first + k].f, values[k]) << "argument " << first + k;
  }
}

// No centre is given, so it defaults to half the size in whole pixels: 1001 gives 500 and 4 gives
// 2. The flip correction takes 1 off both shifts, 2.5 to 1.5 and -1.0 to -2.0. The angle arrives
// as cosine and sine, and the trailing 0.3 is not passed to this kernel.
TEST_F(TransformLayerTest, BilinearArgumentsWithDefaultCentreAndFlip) {
  testsupport::ScopedCpuKernel recording(k_align_reg_bilinear, RecordingKernel);
  ImageHarness h(1001, 4);
  CImgData& image = h.image();
  TRANSFORM_OPTIONS options;
  options.flipCorrection = true;
  g_args.clear();
  image.TransformLayer(TRANSFORM_BILINEAR, 30, 31, 1001, 4, 2.5, -1.0, 0.5, 0.3f, options);
  ASSERT_EQ(image.GetComputePass()->GetError(), COMPUTE_OK);
  ASSERT_EQ(g_args.size(), 10u);
  EXPECT_EQ(g_args[0].kind, KERNEL_ARG_BUFFER);
  EXPECT_EQ(g_args[1].kind, KERNEL_ARG_BUFFER);
  ExpectInts(2, {1001, 4, 500, 2});
  ExpectFloats(6, {1.5f, -2.0f, static_cast<float>(std::cos(0.5)), static_cast<float>(std::sin(0.5))});
}

// With a grid, its two arrays and three dimensions come between the layers and the image size, and
// the table, its length and the 0.3 follow at the end. The explicit centre (10, 12) replaces the
// default (32, 24), and without the flip correction the shift stays as given.
TEST_F(TransformLayerTest, LanczosWithDistortionGrid) {
  testsupport::ScopedCpuKernel recording(k_align_reg_dc_lanczos3, RecordingKernel);
  ImageHarness h(64, 48);
  CImgData& image = h.image();
  const std::vector<float> dx(6, 0.25f), dy(6, -0.25f), table(4096, 1.0f);
  const DISTORTION_GRID grid{dx.data(), dy.data(), 3, 2, 32};
  TRANSFORM_OPTIONS options;
  options.distortion = &grid;
  options.interpolationTable = table.data();
  options.tableLength = 4096;
  options.centreX = 10;
  options.centreY = 12;
  g_args.clear();
  image.TransformLayer(TRANSFORM_LANCZOS3, 30, 31, 64, 48, 1.0, 2.0, 0.0, 0.3f, options);
  ASSERT_EQ(image.GetComputePass()->GetError(), COMPUTE_OK);
  ASSERT_EQ(g_args.size(), 18u);
  // Addresses are compared, not contents: the kernel sees the caller's own arrays, which therefore
  // have to outlive the run.
  EXPECT_EQ(g_args[2].host, dx.data());
  EXPECT_EQ(g_args[3].host, dy.data());
  ExpectInts(4, {3, 2, 32, 64, 48, 10, 12});
  ExpectFloats(11, {1.0f, 2.0f, 1.0f, 0.0f});
  EXPECT_EQ(g_args[15].host, table.data());
  ExpectInts(16, {4096});
  ExpectFloats(17, {0.3f});
}

// An unknown method selects no kernel: the run reports its failure and the destination stays
// cleared.
TEST_F(TransformLayerTest, UnknownMethodRunsNoKernel) {
  ImageHarness h(16, 8);
  CImgData& image = h.image();
  image.TransformLayer(105, 30, 31, 16, 8, 0, 0, 0, 0, TRANSFORM_OPTIONS{});
  EXPECT_NE(image.GetComputePass()->GetError(), COMPUTE_OK);
  ComputeLayer* out = image.GetComputePass()->FindLayer(&h.context(), 31, false, nullptr);
  // The destination layer must exist even though the run failed.
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->m_pPixels[0], 0);
}

// Here the caller names the kernel in the parameters, so the recorder is installed under that same
// id. The table comes before the grid arrays, the flip flag travels as the integer 1, and the
// image size closes the list.
TEST_F(TransformLayerTest, PlateSolutionAlignmentArguments) {
  testsupport::ScopedCpuKernel recording(k_align_wcs_lanczos4, RecordingKernel);
  ImageHarness h(64, 48);
  const std::vector<float> gx(12), gy(12), table(100);
  WCS_ALIGN_PARAMS params;
  params.gridX = gx.data();
  params.gridY = gy.data();
  params.gx = 4;
  params.gy = 3;
  params.gridStep = 16;
  params.table = table.data();
  params.tableLength = 100;
  params.flip = true;
  params.kernelId = k_align_wcs_lanczos4;
  g_args.clear();
  EXPECT_TRUE(h.image().RunWcsAlignKernel(30, 31, 64, 48, 0.25f, params));
  ASSERT_EQ(h.image().GetComputePass()->GetError(), COMPUTE_OK);
  ASSERT_EQ(g_args.size(), 13u);
  EXPECT_EQ(g_args[2].host, table.data());
  EXPECT_EQ(g_args[3].host, gx.data());
  EXPECT_EQ(g_args[4].host, gy.data());
  ExpectInts(5, {100, 4, 3, 16, 1});
  ExpectFloats(10, {0.25f});
  ExpectInts(11, {64, 48});
}

// The first argument is the context's whole host buffer, not a single layer. The sizes are
// reordered on the way: 5 and 6, passed after 7 and 8, arrive at indices 2 and 3, while 7 and 8
// come last.
TEST_F(TransformLayerTest, DrizzleArguments) {
  testsupport::ScopedCpuKernel recording(k_align_wcs_drizzle, RecordingKernel);
  ImageHarness h(32, 16, 2);
  // Room for two frames of 3 x 2 grid nodes each, matching the two entries in both frame value
  // lists.
  const std::vector<float> gx(2 * 6), gy(2 * 6);
  const std::vector<int32_t> v1 = {1, 2}, v2 = {3, 4};
  DRIZZLE_PARAMS params;
  params.gridX = gx.data();
  params.gridY = gy.data();
  params.gx = 3;
  params.gy = 2;
  params.gridStep = 16;
  params.frameValues1 = v1.data();
  params.frameValues2 = v2.data();
  g_args.clear();
  EXPECT_TRUE(h.image().RunDrizzleKernel(31, 7, 8, 5, 6, 0.5f, params));
  ASSERT_EQ(h.image().GetComputePass()->GetError(), COMPUTE_OK);
  ASSERT_EQ(g_args.size(), 14u);
  EXPECT_EQ(g_args[0].host, h.context().GetHostBuffer());
  ExpectInts(2, {5, 6});
  ExpectFloats(4, {0.5f});
  EXPECT_EQ(g_args[5].host, v1.data());
  EXPECT_EQ(g_args[6].host, v2.data());
  EXPECT_EQ(g_args[7].host, gx.data());
  EXPECT_EQ(g_args[8].host, gy.data());
  ExpectInts(9, {3, 2, 16, 7, 8});
}

// A border of 10 on each side turns 1000 x 800 into 980 x 780, and pixel (i, j) of the result is
// the former (i + 10, j + 10).
TEST(ImgDataResample, CropBorderInPlace) {
  constexpr int w = 1000, h = 800, m = 10;
  ImageHarness harness(w, h, 2);
  CImgData& image = harness.image();
  uint16_t* slot1 = harness.context().GetHostBuffer() + static_cast<size_t>(w) * h;
  for (int j = 0; j < h; ++j) {
    // One column adds 3 and one row adds 7, so a crop that is off by a single pixel in either
    // direction is noticed.
    for (int i = 0; i < w; ++i) slot1[static_cast<size_t>(j) * w + i] = static_cast<uint16_t>((i * 3 + j * 7) % 65536);
  }
  image.SetPixels(slot1);
  image.SetSize(w, h);
  image.GetHeader()->SetInt("NAXIS1", w);
  image.GetHeader()->SetInt("NAXIS2", h);
  image.GetHeader()->SetDouble("CRPIX1", 500.5);
  image.GetHeader()->SetDouble("CRPIX2", 400.5);
  // The reference pixel is held both in the header and in the plate solution, and the crop has to
  // move both: 500.5 - 10 = 490.5.
  WCS_SOLUTION solution{};
  solution.kind = WCS_KIND_LINEAR;
  solution.CRPIX1 = 500.5;
  solution.CRPIX2 = 400.5;
  image.CopyWCS(solution);
  image.CropBorder(m, 1);
  // The reference pixel follows the origin, so the plate solution still points at the same stars.
  double crpix1 = 0, crpix2 = 0;
  EXPECT_TRUE(image.GetHeader()->GetDouble("CRPIX1", &crpix1));
  EXPECT_TRUE(image.GetHeader()->GetDouble("CRPIX2", &crpix2));
  EXPECT_DOUBLE_EQ(crpix1, 490.5);
  EXPECT_DOUBLE_EQ(crpix2, 390.5);
  EXPECT_DOUBLE_EQ(image.GetWCS()->CRPIX1, 490.5);
  EXPECT_DOUBLE_EQ(image.GetWCS()->CRPIX2, 390.5);
  EXPECT_EQ(image.GetWidth(), 980);
  EXPECT_EQ(image.GetHeight(), 780);
  int naxis1 = 0, naxis2 = 0;
  EXPECT_TRUE(image.GetHeader()->GetInt("NAXIS1", &naxis1));
  EXPECT_TRUE(image.GetHeader()->GetInt("NAXIS2", &naxis2));
  EXPECT_EQ(naxis1, 980);
  EXPECT_EQ(naxis2, 780);
  EXPECT_EQ(harness.context().GetWidth(), 980);
  EXPECT_EQ(harness.context().GetHeight(), 780);
  const uint16_t* p = image.GetPixels();
  // The slots are packed again for the smaller size, so slot 1 now begins 764400 pixels into the
  // buffer instead of 800000, and the image's pixel pointer must follow it.
  EXPECT_EQ(p, harness.context().GetHostBuffer() + 980 * 780);
  for (const auto& [i, j] : {std::pair{0, 0}, std::pair{979, 0}, std::pair{0, 779}, std::pair{979, 779},
                             std::pair{500, 400}}) {
    EXPECT_EQ(p[static_cast<size_t>(j) * 980 + i], ((i + m) * 3 + (j + m) * 7) % 65536) << i << ", " << j;
  }
}

// A border of 0 and one that would use up the height (10 - 2 * 5 = 0) leave the size alone. A
// valid crop of 2 gives 16 x 6 but must not add size cards to a header that had none.
TEST(ImgDataResample, CropBorderRefusals) {
  ImageHarness harness(20, 10, 1);
  CImgData& image = harness.image();
  image.SetPixels(harness.context().GetHostBuffer());
  image.SetSize(20, 10);
  image.CropBorder(0, 0);
  EXPECT_EQ(image.GetWidth(), 20);
  image.CropBorder(5, 0);  // nothing would be left of the height
  EXPECT_EQ(image.GetHeight(), 10);
  EXPECT_FALSE(image.GetHeader()->FindCard("NAXIS1"));  // not created
  image.CropBorder(2, 0);
  EXPECT_EQ(image.GetWidth(), 16);
  EXPECT_EQ(image.GetHeight(), 6);
  EXPECT_FALSE(image.GetHeader()->FindCard("NAXIS1"));
}

}  // namespace
