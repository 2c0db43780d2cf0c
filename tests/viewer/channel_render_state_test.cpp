// Colour composition: the reference channel, white balance and the composite pixel.
#include "viewer/channel_render_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "processing/color_calibration_dlg.h"
#include "viewer/color_map.h"
#include "viewer/display_stretch_dlg.h"

namespace {

constexpr double kOnes[4] = {1, 1, 1, 1};

TEST(ChannelState, ReferenceChannelIsTheStrictlyLargestMeanElseBlue) {
  struct Case {
    double mean[4];
    double refMean;
  } cases[] = {
      {{500, 400, 300, 200}, 500},  // luminance
      {{0, 1000, 0, 0}, 1000},      // red alone
      {{100, 100, 300, 100}, 300},  // green
      {{100, 100, 100, 100}, 100},  // all equal: blue
      {{400, 400, 100, 100}, 100},  // luminance and red tie: blue
  };
  const double sigma[4] = {1, 2, 3, 4};
  for (const Case& c : cases) {
    CHANNEL_RENDER_STATE state;
    PrepareChannelState(state, kChannelComposite, c.mean, sigma, kOnes, false);
    EXPECT_EQ(state.refMean, c.refMean);
  }
  CHANNEL_RENDER_STATE equal;
  const double means[4] = {100, 100, 100, 100};
  PrepareChannelState(equal, kChannelComposite, means, sigma, kOnes, false);
  EXPECT_EQ(equal.refLo, 100 - 16);
  EXPECT_EQ(equal.refHi, 100 + 16);
}

TEST(ChannelState, WhiteBalanceScalesColourGainsOnly) {
  const double mean[4] = {3000, 1500, 0.5, 0};
  const double sigma[4] = {10, 10, 10, 10};
  const double factors[4] = {2, 1, 1, 3};
  CHANNEL_RENDER_STATE state;
  PrepareChannelState(state, kChannelComposite, mean, sigma, factors, true);
  EXPECT_DOUBLE_EQ(state.gain[kChanL], 2);     // never changed
  EXPECT_DOUBLE_EQ(state.gain[kChanR], 2);     // half the reference mean: twice the factor
  EXPECT_DOUBLE_EQ(state.gain[kChanG], 3000);  // mean 0.5 counts as 1
  EXPECT_DOUBLE_EQ(state.gain[kChanB], 3);     // mean 0: unchanged
  CHANNEL_RENDER_STATE single;
  PrepareChannelState(single, 3, mean, sigma, factors, false);
  EXPECT_DOUBLE_EQ(single.gain[kChanL], 1);  // factors apply to the composite only
}

class ComposeTest : public ::testing::Test {
 protected:
  static constexpr int kW = 4, kH = 3;
  void SetUp() override {
    red_.assign(kW * kH, 1000);
    lum_.assign(kW * kH, 1000);
    const double mean[4] = {0, 1000, 0, 0};
    const double sigma[4] = {0, 10, 0, 0};
    PrepareChannelState(state_, kChannelComposite, mean, sigma, kOnes, false);
    state_.images[kChanR] = {red_.data(), kW, kH};
  }
  std::vector<uint16_t> red_, lum_;
  CHANNEL_RENDER_STATE state_;
};

TEST_F(ComposeTest, RedChannelAloneDrawsRed) {
  // Reference red: 960 .. 1040, d = 160: (1000 - 960) / 160 * 255 = 63.75.
  EXPECT_EQ(ComposeChannels(state_, 1, 1, kW, kH, 0, 0), PackRGB(63, 0, 0));
  red_[0] = 1200;  // 382 > 255: white
  EXPECT_EQ(ComposeChannels(state_, 0, 0, kW, kH, 0, 0), 0xFFFFFFFFu);
}

TEST_F(ComposeTest, ChannelOfAnotherSizeContributesNothing) {
  state_.images[kChanR] = {red_.data(), kW, kH - 1};
  EXPECT_EQ(ComposeChannels(state_, 1, 1, kW, kH, 0, 0), PackRGB(0, 0, 0));
}

TEST_F(ComposeTest, NegativeAfterTheStretchIsBlack) {
  CDisplayStretchDlg stretch;
  state_.stretch = &stretch;
  red_[5] = 500;  // below the black level 960
  EXPECT_EQ(ComposeChannels(state_, 1, 1, kW, kH, 0, 0), 0xFF000000u);
}

TEST_F(ComposeTest, LuminanceAloneIsGrey) {
  state_.mode = 2;
  state_.images[kChanL] = {lum_.data(), kW, kH};
  const uint32_t pixel = ComposeChannels(state_, 2, 2, kW, kH, 0, 0);
  EXPECT_EQ(pixel, PackRGB(63, 63, 63));
}

}  // namespace

namespace {

// Sliders of a colour calibration window as a test sets them.
class ColorSliders : public ColorCalibrationView {
 public:
  void SetSliderPositions(const ColorSliderPositions& p) override { positions = p; }
  ColorSliderPositions GetSliderPositions() const override { return positions; }
  void SetValueTexts(const ColorSliderTexts&) override {}
  void SetChecks(bool, bool, bool) override {}
  ColorSliderPositions positions{};
};

// Three equal colour channels of 1065 whose reference levels (mean 1000.75, sigma 15.9375) give
// lo 937 and d 255 at contrast 0: every channel shows (1065 - 937) / 255 x 255 = 128.
class ColorCalibrationComposeTest : public ::testing::Test {
 protected:
  static constexpr int kW = 3, kH = 2;
  void SetUp() override {
    plane_.assign(kW * kH, 1065);
    const double mean[4] = {0, 1000.75, 1000.75, 1000.75};
    const double sigma[4] = {0, 15.9375, 15.9375, 15.9375};
    PrepareChannelState(state_, kChannelComposite, mean, sigma, kOnes, false);
    for (int c = kChanR; c <= kChanB; ++c) state_.images[c] = {plane_.data(), kW, kH};
    dlg_.OnInitDialog();
  }
  uint32_t Pixel() const { return ComposeChannels(state_, 1, 1, kW, kH, 0, 0); }
  std::vector<uint16_t> plane_;
  CHANNEL_RENDER_STATE state_;
  ColorSliders sliders_;
  CColorCalibrationDlg dlg_{&sliders_, nullptr};
};

TEST_F(ColorCalibrationComposeTest, SwitchedOffLogicLeavesTheColoursAndMultiplyHalvesGrey) {
  const uint32_t plain = Pixel();
  ASSERT_EQ(plain, PackRGB(128, 128, 128));

  // Every amount away from neutral, every switch off: the same colours as without the logic.
  sliders_.positions = {0, 900, 800, 700, 1500, 600, 1900, 400, 300, 200};
  dlg_.ReadSliders();
  dlg_.OnTopEndToggled();
  dlg_.OnMultiplyToggled();
  dlg_.OnAddToggled();
  state_.colorCalibration = &dlg_;
  EXPECT_EQ(Pixel(), plain);

  // The defaults with multiply on: 128 x 128 / 255 = 64.25 shows as 64.
  dlg_.ResetAll();
  EXPECT_EQ(Pixel(), PackRGB(64, 64, 64));

  // Top-end balance acts before the stretch: a weaker red is pulled up.
  std::vector<uint16_t> red(kW * kH, 1001);
  state_.images[kChanR] = {red.data(), kW, kH};
  dlg_.OnMultiplyToggled();  // off: only the balance acts
  sliders_.positions[kColorSliderR] = 1000;
  dlg_.ReadSliders();
  // Red takes the mean of green and blue: 1065, so the pixel is grey 128 again.
  EXPECT_EQ(Pixel(), PackRGB(128, 128, 128));
  state_.colorCalibration = nullptr;
  EXPECT_EQ(Pixel(), PackRGB(64, 128, 128)) << "without the logic red shows (1001 - 937)";
}

}  // namespace
