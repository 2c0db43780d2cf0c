// Star-polygon matching of a real night's sequence: the clear-sky light frames of (2713)
// Luxembourg (15 to 34; from 35 on the sky brightens two- to threefold and the stars fade into
// it) are matched to the first, and the matched stars sit within 0.3 pixels of the reference
// stars.
#include <gtest/gtest.h>

#include <cstdio>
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

}  // namespace
