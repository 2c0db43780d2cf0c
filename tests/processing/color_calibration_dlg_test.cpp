// The colour calibration logic: its two colour operations, the slot files against bytes written by
// hand, and the controls it keeps in step with its record.
#include "processing/color_calibration_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

class FakeColorView : public ColorCalibrationView {
 public:
  void SetSliderPositions(const ColorSliderPositions& p) override { positions = p; }
  ColorSliderPositions GetSliderPositions() const override { return positions; }
  void SetValueTexts(const ColorSliderTexts& t) override { texts = t; }
  void SetChecks(bool t, bool m, bool a) override { checks = {t, m, a}; }
  ColorSliderPositions positions{};
  ColorSliderTexts texts;
  std::vector<bool> checks;
};

class FakeColorHost : public ColorCalibrationHost {
 public:
  void RefreshImgViewer() override { ++refreshes; }
  int refreshes = 0;
};

constexpr ColorSliderPositions kDefaultPositions = {0, 0, 0, 0, 1000, 1000, 1000, 0, 0, 0};

struct Rgb {
  double r, g, b;
};

class ColorCalibrationTest : public ::testing::Test {
 protected:
  // Moves the sliders as the user would and lets the logic read them.
  void Move(ColorSlider which, int position) {
    view_.positions[which] = position;
    dlg_.OnSliderMoved();
  }
  testsupport::ScopedAppData appData_;
  FakeColorView view_;
  FakeColorHost host_;
  CColorCalibrationDlg dlg_{&view_, &host_};
};

TEST_F(ColorCalibrationTest, MultiplyAndAddWithTheDefaults) {
  dlg_.OnInitDialog();
  EXPECT_EQ(view_.positions, kDefaultPositions);
  struct Case {
    Rgb in;
    Rgb out;
  } cases[] = {
      {{255, 255, 255}, {255, 255, 255}},
      {{128, 128, 128}, {128.0 * 128 / 255, 128.0 * 128 / 255, 128.0 * 128 / 255}},  // about 64.25
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Rgb v = c.in;
    dlg_.ApplyMultiplyAdd(v.r, v.g, v.b);
    EXPECT_DOUBLE_EQ(v.r, c.out.r) << c.in.r;
    EXPECT_DOUBLE_EQ(v.g, c.out.g);
    EXPECT_DOUBLE_EQ(v.b, c.out.b);
  }
  // An addend is weighted by the brightness: grey 102 (m = 0.4) gets 0.5 x 0.4 x 255 = 51 more red
  // after the multiply (102 x 0.4 = 40.8).
  Move(kColorSliderAddR, 500);
  Rgb v{102, 102, 102};
  dlg_.ApplyMultiplyAdd(v.r, v.g, v.b);
  EXPECT_DOUBLE_EQ(v.r, 40.8 + 51);
  EXPECT_DOUBLE_EQ(v.g, 40.8);
  dlg_.OnMultiplyToggled();
  v = {102, 102, 102};
  dlg_.ApplyMultiplyAdd(v.r, v.g, v.b);
  EXPECT_DOUBLE_EQ(v.r, 102 + 51);
  EXPECT_DOUBLE_EQ(v.b, 102);
}

TEST_F(ColorCalibrationTest, TopEndBalanceMovesOnlyTheStrictlyWeakestChannel) {
  dlg_.OnInitDialog();
  Move(kColorSliderR, 500);
  Move(kColorSliderG, 250);
  Move(kColorSliderB, 1000);
  struct Case {
    int intensity;
    double white;
    Rgb in;
    Rgb out;
  } cases[] = {
      {0, 1000, {100, 200, 200}, {150, 200, 200}},      // red weakest: halfway to the others' mean
      {0, 1000, {100, 100, 200}, {100, 100, 200}},      // a tie for the weakest: nothing
      {0, 1000, {200, 100, 300}, {200, 137.5, 300}},    // green with its own amount
      {0, 1000, {300, 200, 10}, {300, 200, 250}},       // blue with amount 1: the others' mean
      {0, 1000, {0, 2, 1}, {0.75, 2, 1}},               // intensity 0: any positive channel passes
      {0, 1000, {0, 0, 0}, {0, 0, 0}},                  // nothing above the threshold 0
      {100, 1000, {100, 200, 200}, {100, 200, 200}},    // threshold (10 x 0.1)^2 x 1000 = 1000
      {100, 1000, {100, 200, 1001}, {350.25, 200, 1001}},  // one channel above it
  };
  for (const Case& c : cases) {
    Move(kColorSliderI, c.intensity);
    Rgb v = c.in;
    dlg_.ApplyTopEndBalance(v.r, v.g, v.b, c.white);
    EXPECT_DOUBLE_EQ(v.r, c.out.r) << c.in.r << " " << c.in.g << " " << c.in.b;
    EXPECT_DOUBLE_EQ(v.g, c.out.g) << c.in.r << " " << c.in.g << " " << c.in.b;
    EXPECT_DOUBLE_EQ(v.b, c.out.b) << c.in.r << " " << c.in.g << " " << c.in.b;
  }
  dlg_.OnTopEndToggled();
  Rgb v{100, 200, 200};
  dlg_.ApplyTopEndBalance(v.r, v.g, v.b, 1000);
  EXPECT_DOUBLE_EQ(v.r, 100) << "switched off";
}

TEST_F(ColorCalibrationTest, SlidersTextsChecksAndRedraws) {
  dlg_.OnInitDialog();
  EXPECT_EQ(view_.texts[kColorSliderMulG], "1.000");
  EXPECT_EQ(view_.texts[kColorSliderI], "0.000");
  EXPECT_EQ(view_.checks, (std::vector<bool>{true, true, true}));
  const int before = host_.refreshes;
  Move(kColorSliderMulB, 1234);
  EXPECT_DOUBLE_EQ(dlg_.GetSettings().mulB, 1.234);
  EXPECT_EQ(view_.texts[kColorSliderMulB], "1.234");
  Move(kColorSliderB, 7);
  EXPECT_DOUBLE_EQ(dlg_.GetSettings().topB, 0.007);
  EXPECT_EQ(view_.texts[kColorSliderB], "0.007");
  dlg_.OnAddToggled();
  EXPECT_EQ(view_.checks, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(dlg_.GetSettings().addOn, 0);
  EXPECT_EQ(host_.refreshes, before + 3) << "each change redraws the viewer";
  dlg_.ResetAll();
  EXPECT_EQ(view_.positions, kDefaultPositions);
  EXPECT_EQ(view_.checks, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(host_.refreshes, before + 4);
}

// A slot file as the record's table lays it out: version 0x1FFFF, then 144 bytes.
std::vector<uint8_t> HandWrittenSlot() {
  std::vector<uint8_t> bytes = {0xFF, 0xFF, 0x01, 0x00};
  bytes.resize(4 + 144, 0);
  const auto put = [&](size_t offset, uint64_t bits) {
    for (int i = 0; i < 8; ++i) bytes[4 + offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  };
  bytes[4 + 0] = 1;                // top-end balance on
  bytes[4 + 1] = 0;                // multiply off
  bytes[4 + 2] = 1;                // add on
  put(8, 0x3FF8000000000000ull);   // multiply red 1.5
  put(16, 0x4000000000000000ull);  // multiply green 2.0
  put(24, 0x3FE0000000000000ull);  // multiply blue 0.5
  put(32, 0x3FD0000000000000ull);  // add red 0.25
  put(48, 0x3FC0000000000000ull);  // add blue 0.125
  put(56, 0x3FE8000000000000ull);  // top-end blue 0.75
  put(72, 0x3FE0000000000000ull);  // top-end red 0.5
  put(80, 0x3FC0000000000000ull);  // intensity 0.125
  bytes[4 + 88] = 0xAB;            // reserved bytes travel unchanged
  bytes[4 + 143] = 0x5C;
  return bytes;
}

TEST_F(ColorCalibrationTest, SlotFileLoadsFromHandWrittenBytesAndSavesThemBack) {
  dlg_.OnInitDialog();
  const std::string slot1 = BuildSettingsFilePath("settings_color_calibration1.dat", false);
  const std::string slot2 = BuildSettingsFilePath("settings_color_calibration2.dat", false);
  testsupport::WriteBytes(slot2, HandWrittenSlot());
  dlg_.LoadSlot(2);
  EXPECT_EQ(view_.positions, (ColorSliderPositions{125, 500, 0, 750, 1500, 2000, 500, 250, 0, 125}));
  EXPECT_EQ(view_.checks, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(view_.texts[kColorSliderMulR], "1.500");
  EXPECT_EQ(view_.texts[kColorSliderI], "0.125");
  dlg_.SaveSlot(1);
  EXPECT_EQ(testsupport::ReadBytes(slot1), HandWrittenSlot()) << "byte for byte, reserved bytes too";

  // A fresh logic starts from the defaults; slot 1 brings the same record back.
  FakeColorView view;
  CColorCalibrationDlg fresh(&view, nullptr);
  fresh.OnInitDialog();
  EXPECT_EQ(view.positions, kDefaultPositions);
  fresh.LoadSlot(1);
  EXPECT_EQ(view.positions, (ColorSliderPositions{125, 500, 0, 750, 1500, 2000, 500, 250, 0, 125}));
}

TEST_F(ColorCalibrationTest, MissingForeignOrShortSlotResetsEverySlider) {
  std::vector<uint8_t> foreign = HandWrittenSlot();
  foreign[0] = 0x00;  // version 0x1FF00
  std::vector<uint8_t> shortFile = HandWrittenSlot();
  shortFile.resize(4 + 100);
  const std::string slot2 = BuildSettingsFilePath("settings_color_calibration2.dat", false);
  for (const std::vector<uint8_t>* contents : std::vector<const std::vector<uint8_t>*>{nullptr, &foreign, &shortFile}) {
    if (contents) testsupport::WriteBytes(slot2, *contents);
    dlg_.OnInitDialog();
    Move(kColorSliderMulR, 1700);
    Move(kColorSliderAddG, 300);
    dlg_.OnTopEndToggled();
    const int before = host_.refreshes;
    dlg_.LoadSlot(2);
    EXPECT_EQ(view_.positions, kDefaultPositions);
    EXPECT_EQ(view_.checks, (std::vector<bool>{true, true, true}));
    EXPECT_DOUBLE_EQ(dlg_.GetSettings().mulR, 1.0);
    EXPECT_EQ(host_.refreshes, before + 1);
  }
}

}  // namespace
