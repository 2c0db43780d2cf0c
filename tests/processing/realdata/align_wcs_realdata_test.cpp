// Alignment by plate solution of three frames of one night, each with its own TAN solution:
// 0159 and 0192 are resampled onto 0126 (marked as reference), and the stars they share with it
// move from a median offset of (1.27, 0.11) and (2.54, 0.31) pixels to within 0.3 pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astrometry/star_extraction.h"
#include "compute/gpu_context.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/align_wcs.h"
#include "processing/star_map.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

// Loads three plate-solved frames, measures how far the stars of the second and third lie from
// those of the first, aligns them with AlignWCS and measures again. Both measurements go through
// MedianStarOffset with one reference star list, extracted before the alignment, so the figures
// before and after are directly comparable.
constexpr int kWidth = 1432, kHeight = 1370;
const char* const kFrames[] = {"20190326.0126.fits", "20190326.0159.fits", "20190326.0192.fits"};

std::string RoachFramePath(const char* name) {
  return (testsupport::SharedDataDir() / "fits" / "5945_Roachapproach_Lowell42in_20190326" / name).string();
}

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // No values give 1e9 rather than 0, so a comparison without any paired star fails the closeness
  // checks instead of passing them.
  return n == 0 ? 1e9 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median x and y offset of the image's stars from the nearest reference star within 10
// pixels, and how many were paired.
int MedianStarOffset(CImgData* host, ExtractedStarList& reference, const uint16_t* pixels, double* dx, double* dy) {
  ExtractedStarList stars;
  EXPECT_TRUE(ExtractStars(nullptr, host, -1, pixels, &stars, 200, 1, true, true, nullptr, 1));
  StarMap map;
  map.Create(kWidth, kHeight);
  // The map is given the addresses of the list's own elements, so the list must not change while
  // the map is in use.
  for (EXTRACTED_STAR& s : reference) map.Insert(&s);
  std::vector<double> xs, ys;
  for (const EXTRACTED_STAR& s : stars) {
    // Stars without a partner are skipped, and the median keeps a few wrong pairs from shifting
    // the result.
    if (const EXTRACTED_STAR* match = map.FindNearest(s.x, s.y)) {
      xs.push_back(s.x - match->x);
      ys.push_back(s.y - match->y);
    }
  }
  map.Free(false);
  *dx = MedianOf(xs);
  *dy = MedianOf(ys);
  return static_cast<int>(xs.size());
}

TEST(AlignWcsRealData, FramesOfOneNightOntoTheMarkedReference) {
  NORVEX_REQUIRE_SHARED_DATA();
  platform::MarkMainThread();
  testsupport::RecordingStatusSink status;
  testsupport::ScopedAppData appData;
  GpuContext context;
  // Room for three frames of 16-bit pixels at two bytes each; the cast makes the whole product 64
  // bits wide.
  context.Init(static_cast<uint64_t>(kWidth) * kHeight * 2 * 3, 3, kWidth, kHeight, true, false);
  std::vector<std::unique_ptr<CImgData>> owned;
  std::vector<CImgData*> images;
  for (int i = 0; i < 3; ++i) {
    auto& image = owned.emplace_back(std::make_unique<CImgData>());
    image->AttachBuffer(&context);
    ASSERT_EQ(image->Load(RoachFramePath(kFrames[i]), i, true, true), IMG_LOAD_OK) << kFrames[i];
    ASSERT_TRUE(image->ReloadWCS()) << kFrames[i];
    images.push_back(image.get());
  }
  // The mark must be in the header before Run, which is expected to report this frame's index, 0,
  // as its reference.
  images[0]->GetHeader()->SetValue("T_IS_REF", FITSValue::Logical('T'), "", true, -1);
  ExtractedStarList reference;
  ASSERT_TRUE(ExtractStars(nullptr, images[0], -1, images[0]->GetPixels(), &reference, 200, 1, true, true, nullptr, 1));
  const struct {
    double dx, dy;
  } before[] = {{1.27, 0.11}, {2.54, 0.31}};
  for (int i = 1; i < 3; ++i) {
    double dx = 0, dy = 0;
    EXPECT_GE(MedianStarOffset(images[0], reference, images[i]->GetPixels(), &dx, &dy), 20);
    // Only the size of the offset is compared, not its sign. The table has no row for the
    // reference, hence i - 1.
    EXPECT_NEAR(std::abs(dx), before[i - 1].dx, 0.15) << kFrames[i];
    EXPECT_NEAR(std::abs(dy), before[i - 1].dy, 0.15) << kFrames[i];
  }

  std::mutex lock;
  std::vector<std::string> lines;
  AlignWcsEnv env;
  env.images = images;
  env.processorCount = 4;
  env.status = [&](const std::string& text) {
    // With a processor count of 4 the callback may run on several threads, so the list is guarded.
    // Both are captured by reference and are declared before align, so they outlive it.
    std::lock_guard<std::mutex> guard(lock);
    lines.push_back(text);
  };
  env.readSettings = [](SETTINGS_ALIGNMENT* s) { ReadAlignSettings(s); };
  AlignWCS align(std::move(env));
  int index = -1;
  ASSERT_TRUE(align.Run(&index));
  EXPECT_EQ(index, 0);
  // The reference itself is not counted, which leaves two of the three frames.
  EXPECT_EQ(align.Succeeded(), 2);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "AlignWCS: All OK"), lines.end());
  for (int i = 1; i < 3; ++i) {
    double dx = 0, dy = 0;
    EXPECT_GE(MedianStarOffset(images[0], reference, images[i]->GetPixels(), &dx, &dy), 20);
    EXPECT_LT(std::hypot(dx, dy), 0.3) << kFrames[i] << " (" << dx << ", " << dy << ")";
  }
}

}  // namespace
