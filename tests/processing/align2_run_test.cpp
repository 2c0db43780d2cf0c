// The star-polygon aligner on synthetic star fields: a shifted, a rotated and a half-turned
// (meridian-flipped) copy of the reference field are matched and resampled back onto it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "image/img_data.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "support/image_harness.h"
#include "support/recording_status_sink.h"
#include "support/star_field.h"

namespace {

constexpr int kSize = 900;

struct Motion {
  double angleDegrees;  // rotation about the image centre
  double sx, sy;        // then a shift
  double radial = 0;    // then a radial distortion: this many pixels outward at 450 pixels
};

std::vector<testsupport::SyntheticStar> Moved(std::vector<testsupport::SyntheticStar> stars, const Motion& m) {
  const double a = m.angleDegrees * std::numbers::pi / 180.0, c = kSize / 2.0;
  for (auto& s : stars) {
    const double u = s.x - c, v = s.y - c;
    s.x = c + u * std::cos(a) - v * std::sin(a) + m.sx;
    s.y = c + u * std::sin(a) + v * std::cos(a) + m.sy;
    const double du = s.x - c, dv = s.y - c, grow = m.radial * (du * du + dv * dv) / (450.0 * 450.0 * 450.0);
    s.x += du * grow;
    s.y += dv * grow;
  }
  return stars;
}

// Largest difference between aligned and reference pixels away from the borders, as a share of
// the brightest reference pixel above the sky.
double WorstDifference(const std::vector<uint16_t>& aligned, const std::vector<uint16_t>& reference) {
  double worst = 0, peak = 0;
  for (int y = 40; y < kSize - 40; ++y) {
    for (int x = 40; x < kSize - 40; ++x) {
      const size_t i = static_cast<size_t>(y) * kSize + x;
      worst = std::max(worst, std::abs(double(aligned[i]) - reference[i]));
      peak = std::max(peak, reference[i] - 1000.0);
    }
  }
  return worst / peak;
}

class Align2Run : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    stars_ = testsupport::RandomStars(40, kSize, kSize, 80, 30, 30000, 300000, 1.8, 11);
    options_.width = options_.height = kSize;
    reference_ = testsupport::RenderStarField(options_, stars_);
  }

  // Aligns the moved field with the interpolation; returns the worst difference.
  double Align(const Motion& m, int32_t interpolation, ALIGN_IMAGE_RESULT* result, bool correct = false) {
    testsupport::ImageHarness h(kSize, kSize);
    Align2 align;
    align.settings.interpolation = interpolation;
    align.settings.downsample = 1;
    align.settings.distortion = correct ? 1 : 0;
    std::memcpy(h.context().GetHostBuffer(), reference_.data(), reference_.size() * sizeof(uint16_t));
    h.image().SetSize(kSize, kSize);
    h.image().SetPixels(h.context().GetHostBuffer());
    ALIGN_REFERENCE ref;
    ref.width = ref.height = kSize;
    const bool prepared = align.PrepareReference(nullptr, &h.image(), reference_.data(), ref);
    EXPECT_TRUE(prepared);
    if (!prepared) {
      for (const auto& line : status_.Lines()) ADD_FAILURE() << line.text;
      return 1e9;
    }
    std::vector<uint16_t> image = testsupport::RenderStarField(options_, Moved(stars_, m));
    EXPECT_FALSE(align.AlignImage(nullptr, &h.image(), image.data(), 1, ref, result));
    return WorstDifference(image, reference_);
  }

  testsupport::RecordingStatusSink status_;
  std::vector<testsupport::SyntheticStar> stars_;
  testsupport::StarFieldOptions options_;
  std::vector<uint16_t> reference_;
};

// Bilinear resampling blurs the stars by up to a tenth of their peak, Lanczos-3 by a few percent;
// a misplaced image (one pixel off, or a wrong angle) differs by a third of the peak or more.
TEST_F(Align2Run, ShiftedRotatedAndFlippedFieldsAlign) {
  const struct {
    Motion motion;
    bool flipped;
  } cases[] = {{{0, 12.4, -7.7}, false}, {{2.5, -5.2, 3.1}, false}, {{180, 0, 0}, true}, {{179, 4.5, 2.0}, true}};
  for (const auto& c : cases) {
    for (int32_t interpolation : {TRANSFORM_BILINEAR, TRANSFORM_LANCZOS3}) {
      ALIGN_IMAGE_RESULT result;
      const double worst = Align(c.motion, interpolation, &result, interpolation == TRANSFORM_LANCZOS3);
      EXPECT_EQ(result.flipped, c.flipped) << c.motion.angleDegrees;
      EXPECT_LT(worst, interpolation == TRANSFORM_BILINEAR ? 0.1 : 0.03)
          << c.motion.angleDegrees << " " << c.motion.sx << " " << interpolation;
    }
  }
}

// A field with 2 pixels of radial distortion at the edges of the inner circle: the rigid
// transform leaves the outer stars misplaced, the correction grid puts them back.
TEST_F(Align2Run, DistortionCorrectionRemovesRadialDistortion) {
  for (const Motion& m : {Motion{0, 6.0, -3.0, 2.0}, Motion{180, 0, 0, 2.0}}) {
    ALIGN_IMAGE_RESULT result;
    const double plain = Align(m, TRANSFORM_LANCZOS3, &result, false);
    const double corrected = Align(m, TRANSFORM_LANCZOS3, &result, true);
    EXPECT_GT(plain, 0.2) << m.angleDegrees;
    EXPECT_LT(corrected, 0.1) << m.angleDegrees;
  }
}

}  // namespace
