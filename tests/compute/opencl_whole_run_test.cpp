// Whole runs on the OpenCL device (PoCL's processor device here) against the same runs on the
// processor: the synthetic tracker's search over the fixture set finds the same tracks, and star
// extraction at bin factors 1 and 2 the same stars, and the star-polygon aligner the same output
// pixels within 1 ADU.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "astrometry/star_extraction.h"
#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "support/image_harness.h"
#include "support/opencl_test_context.h"
#include "support/star_field.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/min_threshold.h"

// A named namespace: the test files of a program are compiled together in batches.
namespace opencl_whole_run_test {

using testsupport::RecordingSearchHost;
using testsupport::SearchSetOptions;
using testsupport::SearchTestSet;

// Holds plain values, so the results outlive the search set and host, which are destroyed when
// SearchTracks returns.
struct FoundTrack {
  int x, y;
  double xRateStart, yRateStart, xRateEnd, yRateEnd, peak, score;
};

// Builds a fresh search set on each call from options that differ only in openCL, so a difference
// between two results comes from the execution path and not from the input.
std::vector<FoundTrack> SearchTracks(bool openCL) {
  SearchSetOptions options = testsupport::MoverSetOptions();
  options.width = 160;
  options.height = 128;
  options.frames = 8;
  options.mover->x = 70.4;
  options.mover->y = 60.7;
  options.openCL = openCL;
  SearchTestSet set(options);
  // Without this check, a context that fell back to the processor would compare the processor with
  // itself and pass.
  EXPECT_EQ(set.Context().IsCpuOnly(), !openCL);
  // The threshold is derived from this set's own reference image, so it can be computed only once
  // the set exists.
  set.Reference().SetMinThreshold(MinThresholdFromSensitivity(50, &set.Reference()));
  RecordingSearchHost host(&set.Reference(), testsupport::SearchConfig());
  std::vector<FoundTrack> found;
  for (const auto& t : testsupport::RunTracker(set, host)) {
    found.push_back({t->x, t->y, t->xRateStart, t->yRateStart, t->xRateEnd, t->yRateEnd, t->peak, t->score});
  }
  return found;
}

TEST(OpenCLWholeRunTest, TrackerSearchFindsTheSameTracks) {
  testsupport::ScopedAppData appData;
  const std::vector<FoundTrack> processor = SearchTracks(false);
  const std::vector<FoundTrack> device = SearchTracks(true);
  // Two empty lists would match, so the processor run has to find something first.
  ASSERT_FALSE(processor.empty());
  ASSERT_EQ(device.size(), processor.size());
  // Tracks are paired by index, so both runs must also report them in the same order. The rates,
  // peak and score are doubles compared exactly, with no tolerance.
  for (size_t i = 0; i < processor.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "track " << i);
    EXPECT_EQ(device[i].x, processor[i].x);
    EXPECT_EQ(device[i].y, processor[i].y);
    EXPECT_EQ(device[i].xRateStart, processor[i].xRateStart);
    EXPECT_EQ(device[i].yRateStart, processor[i].yRateStart);
    EXPECT_EQ(device[i].xRateEnd, processor[i].xRateEnd);
    EXPECT_EQ(device[i].yRateEnd, processor[i].yRateEnd);
    EXPECT_EQ(device[i].peak, processor[i].peak);
    EXPECT_EQ(device[i].score, processor[i].score);
  }
}

// An image object over the context, the square image's pixels in slot 0.
void AttachSquareImage(CImgData& image, GpuContext& context, const std::vector<uint16_t>& pixels, int size) {
  // The copy length comes from the vector, so pixels must hold size * size values and the host
  // buffer must have room for them. The pixels go in before RefreshGlobalBuffer, which would
  // otherwise run on the old contents.
  std::memcpy(context.GetHostBuffer(), pixels.data(), pixels.size() * sizeof(uint16_t));
  context.RefreshGlobalBuffer();
  image.AttachBuffer(&context);
  image.SetSize(size, size);
  image.SetPixels(context.GetHostBuffer());
}

// Extraction from an image object over the given context.
ExtractedStarList ExtractFrom(GpuContext& context, const std::vector<uint16_t>& pixels, int size, int bin) {
  // The image is new on each call but the context is reused across bin factors, so slot 0 is
  // loaded again every time.
  CImgData image;
  AttachSquareImage(image, context, pixels, size);
  ExtractedStarList stars;
  EXPECT_TRUE(ExtractStarsBinned(nullptr, &image, 0, image.GetPixels(), &stars, kMaxExtractedStars, bin, true, true));
  return stars;
}

TEST(OpenCLWholeRunTest, StarExtractionFindsTheSameStars) {
  constexpr int kSize = 256;
  testsupport::StarFieldOptions field;
  field.width = kSize;
  field.height = kSize;
  const std::vector<uint16_t> pixels =
      testsupport::RenderStarField(field, testsupport::RandomStars(25, kSize, kSize, 30, 25, 4000, 80000, 1.5, 5));
  testsupport::ImageHarness processor(kSize, kSize);
  GpuContext device;
  testsupport::OpenOpenCLTestContext(device, 1, kSize, kSize);
  // A fatal failure inside a helper function leaves only that helper, so the test has to check for
  // it and stop itself.
  if (HasFatalFailure()) return;
  for (int bin : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "bin " << bin);
    const ExtractedStarList expected = ExtractFrom(processor.context(), pixels, kSize, bin);
    const ExtractedStarList got = ExtractFrom(device, pixels, kSize, bin);
    // This floor keeps two equally short or empty lists from counting as agreement.
    ASSERT_GE(expected.size(), 12u);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(got[i].x, expected[i].x) << i;
      EXPECT_EQ(got[i].y, expected[i].y) << i;
      EXPECT_EQ(got[i].flux, expected[i].flux) << i;
      EXPECT_EQ(got[i].snr, expected[i].snr) << i;
    }
  }
}

// Aligns a rotated and shifted copy of the field onto it through an image object over `context`
// (the field in slot 0); returns the resampled pixels.
std::vector<uint16_t> AlignThrough(GpuContext& context, const std::vector<uint16_t>& reference,
                                   std::vector<uint16_t> moved, int size, int32_t interpolation, bool correct) {
  // The moved pixels arrive by value because AlignImage works on them in place. The caller's image
  // stays untouched for the next run and for the check that the output changed.
  CImgData image;
  AttachSquareImage(image, context, reference, size);
  Align2 align;
  align.settings.interpolation = interpolation;
  align.settings.downsample = 1;
  align.settings.distortion = correct ? 1 : 0;
  ALIGN_REFERENCE ref;
  ref.width = ref.height = size;
  EXPECT_TRUE(align.PrepareReference(nullptr, &image, reference.data(), ref));
  ALIGN_IMAGE_RESULT result;
  // Success reads the opposite way here: PrepareReference is expected to return true, AlignImage
  // false.
  EXPECT_FALSE(align.AlignImage(nullptr, &image, moved.data(), 1, ref, &result));
  return moved;
}

TEST(OpenCLWholeRunTest, StarPolygonAlignmentGivesTheSamePixels) {
  platform::MarkMainThread();
  constexpr int kSize = 900;
  testsupport::StarFieldOptions field;
  field.width = field.height = kSize;
  const auto stars = testsupport::RandomStars(40, kSize, kSize, 80, 30, 30000, 300000, 1.8, 11);
  const std::vector<uint16_t> reference = testsupport::RenderStarField(field, stars);
  auto moved = stars;
  const double a = 1.5 * 3.141592653589793 / 180.0, c = kSize / 2.0;
  for (auto& s : moved) {
    // Both offsets are taken before s.x is overwritten, since the new y also needs the old x. The
    // stars turn by 1.5 degrees about the centre and then shift: one at (550, 450) has u = 100, v
    // = 0 and lands near (556.27, 448.52).
    const double u = s.x - c, v = s.y - c;
    s.x = c + u * std::cos(a) - v * std::sin(a) + 6.3;
    s.y = c + u * std::sin(a) + v * std::cos(a) - 4.1;
  }
  const std::vector<uint16_t> image = testsupport::RenderStarField(field, moved);
  GpuContext processor;
  // 2 * 900 * 900 = 1,620,000 is the size in bytes of one 16-bit image.
  processor.Init(uint64_t{2} * kSize * kSize, 1, kSize, kSize, true, false);
  GpuContext device;
  testsupport::OpenOpenCLTestContext(device, 1, kSize, kSize);
  if (HasFatalFailure()) return;
  // Interpolation and correction change together, so a failure in one run does not show by itself
  // which of them caused it.
  const struct {
    int32_t interpolation;
    bool correct;
  } runs[] = {{TRANSFORM_BILINEAR, false}, {TRANSFORM_LANCZOS3, true}};
  for (const auto& run : runs) {
    SCOPED_TRACE(testing::Message() << "interpolation " << run.interpolation << ", correction " << run.correct);
    const std::vector<uint16_t> expected =
        AlignThrough(processor, reference, image, kSize, run.interpolation, run.correct);
    const std::vector<uint16_t> got = AlignThrough(device, reference, image, kSize, run.interpolation, run.correct);
    ASSERT_EQ(got.size(), expected.size());
    ASSERT_NE(expected, image);  // the image was resampled
    int offByOne = 0, wrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      // For an expected 1000, a result of 1001 counts as off by one and 1002 as wrong.
      const int d = std::abs(static_cast<int>(expected[i]) - static_cast<int>(got[i]));
      offByOne += d == 1 ? 1 : 0;
      wrong += d > 1 ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0);
    // At most one pixel in a hundred may differ by 1: 8,100 of the 810,000 here.
    EXPECT_LE(offByOne, static_cast<int>(expected.size() / 100));
  }
}

}  // namespace opencl_whole_run_test
