// Star-polygon matching of a real night's sequence: the clear-sky light frames of (2713)
// Luxembourg (15 to 34; from 35 on the sky brightens two- to threefold and the stars fade into
// it) are matched to the first, and the matched stars sit within 0.3 pixels of the reference
// stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/star_extraction.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

constexpr int kFirst = 15, kLast = 34, kSize = 1024;

std::string FramePath(int n) {
  char name[96];
  std::snprintf(name, sizeof name, "fits/2713_Luxembourg_WAO_20181013/lux-180.000secs.Light.Open.%08d.fit", n);
  return (testsupport::SharedDataDir() / name).string();
}

TEST(Align2RealData, EveryFrameMatchesTheFirst) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::RecordingStatusSink status;
  testsupport::ScopedAppData appData;
  const int count = kLast - kFirst + 1;
  GpuContext context;
  context.Init(static_cast<uint64_t>(kSize) * kSize * 2 * count, count, kSize, kSize, true, false);
  std::vector<std::unique_ptr<CImgData>> images;
  for (int i = 0; i < count; ++i) {
    auto& image = images.emplace_back(std::make_unique<CImgData>());
    image->AttachBuffer(&context);
    ASSERT_EQ(image->Load(FramePath(kFirst + i), i, false, false), 0) << FramePath(kFirst + i);
    ASSERT_EQ(image->GetWidth(), kSize);
  }
  Align2 align;
  ALIGN_REFERENCE ref;
  ref.width = ref.height = kSize;
  ASSERT_TRUE(align.PrepareReference(nullptr, images[0].get(), images[0]->GetPixels(), ref));
  for (int i = 1; i < count; ++i) {
    ALIGN_IMAGE_RESULT result;
    ASSERT_TRUE(align.MatchImage(nullptr, images[0].get(), images[static_cast<size_t>(i)]->GetPixels(), i, ref,
                                 &result))
        << "frame " << kFirst + i;
    // The matched stars of the frame at full resolution against the refined reference stars.
    ExtractedStarList stars;
    ASSERT_TRUE(ExtractStars(nullptr, images[0].get(), i, images[static_cast<size_t>(i)]->GetPixels(), &stars, 105, 1,
                             true, true, nullptr, 1));
    double residual = 0;
    const int matched = align.VerifyTransform(result.transform, ref.View(), stars, kSize / 2, kSize / 2, &residual);
    EXPECT_GE(matched, 10) << "frame " << kFirst + i;
    EXPECT_LT(residual, 0.3) << "frame " << kFirst + i;
    EXPECT_FALSE(result.flipped);
  }
}

// The rigid transform of each frame onto frame 15 from an independent fit: the frames and frame 15
// less the median of the set's five darks, star centroids (scipy.ndimage) matched within 2.5
// pixels and a least-squares rotation and shift of all pairs (numpy, clipped at three median
// residuals), in this engine's convention Q = c + R(-theta)(P + (dx, dy) - c), c = (512, 512).
constexpr double kAgreement = 0.75;  // pixels, anywhere in the frame

struct FrameTransform {
  int frame;
  double theta, dx, dy;
};
constexpr FrameTransform kReference[] = {
    {16, -0.000047, -0.319, 1.796},  {17, -0.000068, 0.477, 2.705},   {18, -0.000112, 0.525, 4.086},
    {19, -0.000075, 1.266, 4.737},   {20, -0.000087, 1.404, 6.043},   {21, -0.000103, 1.102, 7.329},
    {22, -0.000100, 1.335, 7.877},   {23, -0.000141, 2.242, 8.207},   {24, -0.000129, 2.232, 9.315},
    {25, -0.000163, 2.118, 11.441},  {26, -0.000137, 3.493, 11.961},  {27, -0.000150, 4.283, 11.946},
    {28, -0.000157, 3.759, 12.527},  {29, -0.000237, 2.955, 14.471},  {30, -0.000154, 2.504, 15.010},
    {31, -0.000172, 2.575, 14.847},  {32, -0.000161, 2.181, 15.436},  {33, -0.000224, 0.992, 16.713},
    {34, -0.000216, 0.133, 17.654},  {35, -0.000239, -1.511, 19.084}, {36, -0.000099, -2.595, 19.567},
    {37, -0.000137, -4.082, 21.321}, {38, -0.000064, -5.053, 22.080}, {39, -0.000373, -5.639, 22.198},
};

// Largest distance between the two transforms' images of the frame's corners and centre.
double TransformDistance(const ALIGN_TRANSFORM& a, const FrameTransform& b) {
  ALIGN_TRANSFORM reference{};
  reference.theta = b.theta;
  reference.dx = b.dx;
  reference.dy = b.dy;
  double worst = 0;
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1024.0, 0.0}, {0.0, 1024.0}, {1024.0, 1024.0}, {512.0, 512.0}}) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    MapPointToReference(a, x, y, kSize / 2, kSize / 2, &ax, &ay);
    MapPointToReference(reference, x, y, kSize / 2, kSize / 2, &bx, &by);
    worst = std::max(worst, std::hypot(ax - bx, ay - by));
  }
  return worst;
}

// The whole night with the default (automatic) star extraction. The transform comes from one
// matched triangle of bright stars, so it is good to about half a pixel at the frame's corners,
// not to the all-star fit's hundredths; a misplaced frame (a wrong match, a pixel's offset) is
// off by a pixel or more. The clear frames (to 34) must align. From frame 35 on, thin cloud and
// a brightening sky leave from five stars (35) down to none (39) that pass the star test at the
// binned factor, whether or not the frames are dark-subtracted: such a frame is either refused
// or placed as closely as the clear ones, never misaligned.
TEST(Align2RealData, WholeNightAgainstAnIndependentFit) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::RecordingStatusSink status;
  testsupport::ScopedAppData appData;
  const int count = 39 - kFirst + 1;
  GpuContext context;
  context.Init(static_cast<uint64_t>(kSize) * kSize * 2 * count, count, kSize, kSize, true, false);
  std::vector<std::unique_ptr<CImgData>> images;
  for (int i = 0; i < count; ++i) {
    auto& image = images.emplace_back(std::make_unique<CImgData>());
    image->AttachBuffer(&context);
    ASSERT_EQ(image->Load(FramePath(kFirst + i), i, false, false), 0) << FramePath(kFirst + i);
  }
  Align2 align;
  ALIGN_REFERENCE ref;
  ref.width = ref.height = kSize;
  ASSERT_TRUE(align.PrepareReference(nullptr, images[0].get(), images[0]->GetPixels(), ref));
  for (const FrameTransform& expected : kReference) {
    const int i = expected.frame - kFirst;
    ALIGN_IMAGE_RESULT result;
    const bool matched =
        align.MatchImage(nullptr, images[0].get(), images[static_cast<size_t>(i)]->GetPixels(), i, ref, &result);
    if (expected.frame <= kLast) {
      ASSERT_TRUE(matched) << "frame " << expected.frame;
    }
    if (matched) {
      EXPECT_LT(TransformDistance(result.transform, expected), kAgreement) << "frame " << expected.frame;
    }
  }
}

}  // namespace
