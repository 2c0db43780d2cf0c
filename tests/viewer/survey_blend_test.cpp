// The sky-survey cut-out over the base picture, on a synthetic frame whose cut-out is its own copy
// with the same plate solution: the difference colours, the opacity blend's neutral ends and the
// mirror with the viewer's flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/star_field.h"
#include "viewer/render_slice.h"

namespace {

using testsupport::RenderStarField;
using testsupport::StarFieldOptions;
using testsupport::SyntheticStar;

constexpr int kWidth = 200;
constexpr int kHeight = 160;

int Red(uint32_t c) { return static_cast<int>(c & 0xFF); }
int Green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int Blue(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }

class SurveyBlendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StarFieldOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.noise = 0;
    // Stars away from the middle, so that a mirror would move each onto empty sky.
    const std::vector<SyntheticStar> shared = {{40.5, 30.5, 200000, 1.5}, {150.5, 50.5, 200000, 1.5},
                                               {70.5, 120.5, 200000, 1.5}};
    std::vector<SyntheticStar> frame = shared;
    frame.push_back(kPlanted);
    frame_ = RenderStarField(options, frame);
    survey_ = RenderStarField(options, shared);
  }

  // The frame at zoom 1 centred on its middle, so bitmap pixel (j, i) shows image pixel (j, i).
  RENDER_SLICE Slice(std::vector<uint32_t>& out, bool flip, bool withSurvey, int mode, double transparency) const {
    RENDER_SLICE s;
    s.source = frame_.data();
    s.imageWidth = s.viewWidth = kWidth;
    s.imageHeight = s.viewHeight = kHeight;
    out.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    s.output = out.data();
    s.outWidth = kWidth;
    s.outHeight = kHeight;
    s.centreX = kWidth / 2;
    s.centreY = kHeight / 2;
    s.mapping = CenteredMapping(1.0, s.centreX, s.centreY, kWidth, kHeight, kWidth, kHeight);
    s.mean = 1000;
    s.sigma = 10;
    s.levels = ComputeDisplayLevels(0, 0, s.mean, s.sigma, false);
    s.orientation.flipHorizontal = flip;
    if (withSurvey) {
      SURVEY_OVERLAY& o = s.survey;
      o.pixels = survey_.data();
      o.width = kWidth;
      o.height = kHeight;
      o.mean = 1000;
      o.sigma = 10;
      // The same plate solution: the requested centre is the same FITS pixel in both.
      o.imageX = o.surveyX = (kWidth + 1) / 2.0;
      o.imageY = o.surveyY = (kHeight + 1) / 2.0;
      o.mode = mode;
      o.transparency = transparency;
      // Its display position as the viewer converts it (index form, mirrored k <-> W - 1 - k).
      s.surveyDisplayX = o.imageX - 1;
      s.surveyDisplayY = o.imageY - 1;
      if (flip) s.surveyDisplayX = kWidth - 1 - s.surveyDisplayX;
    }
    return s;
  }
  // Bitmap pixel showing image pixel (x, y).
  static uint32_t At(const std::vector<uint32_t>& out, int x, int y, bool flip) {
    const int j = flip ? kWidth - 1 - x : x;
    return out[static_cast<size_t>(y) * kWidth + j];
  }

  static constexpr SyntheticStar kPlanted = {120.5, 100.5, 200000, 1.5};
  std::vector<uint16_t> frame_, survey_;
};

TEST_F(SurveyBlendTest, DifferenceShowsSharedStarsYellowAndANewStarRed) {
  for (const bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "flipped" : "upright");
    std::vector<uint32_t> out;
    RenderSlices(Slice(out, flip, true, kSurveyModeDifference, 50), 4);
    for (const auto& [x, y] : {std::pair{40, 30}, std::pair{150, 50}, std::pair{70, 120}}) {
      const uint32_t c = At(out, x, y, flip);
      EXPECT_EQ(Red(c), 255) << x << "," << y;
      EXPECT_EQ(Green(c), 255) << x << "," << y;
      EXPECT_EQ(Blue(c), 0);
      // The sky beside it: both channels at the background's grey.
      const uint32_t sky = At(out, x + 12, y, flip);
      EXPECT_NEAR(Red(sky), 127, 1);
      EXPECT_NEAR(Green(sky), 127, 1);
    }
    // The star that only the frame has: red, with the cut-out's background in green.
    const uint32_t planted = At(out, 120, 100, flip);
    EXPECT_EQ(Red(planted), 255);
    EXPECT_NEAR(Green(planted), 127, 1);
    EXPECT_EQ(Blue(planted), 0);
  }
}

TEST_F(SurveyBlendTest, FullTransparencyAndNoCutOutLeaveThePlainPicture) {
  for (const bool flip : {false, true}) {
    std::vector<uint32_t> plain, none, transparent;
    RenderSlices(Slice(plain, flip, false, kSurveyModeTransparent, 100), 4);
    RENDER_SLICE empty = Slice(none, flip, true, kSurveyModeDifference, 50);
    empty.survey.pixels = nullptr;
    RenderSlices(empty, 4);
    RenderSlices(Slice(transparent, flip, true, kSurveyModeTransparent, 100), 4);
    EXPECT_EQ(none, plain);
    EXPECT_EQ(transparent, plain);
    // Mode 100 draws nothing either.
    std::vector<uint32_t> disabled;
    RenderSlices(Slice(disabled, flip, true, kSurveyModeDisable, 0), 4);
    EXPECT_EQ(disabled, plain);
  }
  // Transparency 0 shows the cut-out alone: the planted star is gone, the shared ones stay.
  std::vector<uint32_t> opaque;
  RenderSlices(Slice(opaque, false, true, kSurveyModeFirstFade, 0), 4);
  EXPECT_NEAR(Green(At(opaque, 120, 100, false)), 127, 1);
  EXPECT_EQ(Red(At(opaque, 40, 30, false)), 255);
}

}  // namespace
