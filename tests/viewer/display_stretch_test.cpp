// The asinh display stretch: derived levels, the grey and the colour mapping.
#include "viewer/display_stretch_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks the numbers behind the asinh stretch and the traffic between its settings and its window.
// The settings record gives a white level and a softening, and the black level comes from the mean
// and sigma passed with each call; StretchMono and StretchRGB map values with these three. This
// window stores what the dialog sends it, so the slider test can compare positions, texts and
// redraws.
class RecordingStretchWindow : public DisplayStretchWindow {
 public:
  void SetSliderPositions(int min, int max, int add) override {
    positions[0] = min;
    positions[1] = max;
    positions[2] = add;
  }
  void SetValueTexts(const std::string& min, const std::string& max, const std::string& add) override {
    texts[0] = min;
    texts[1] = max;
    texts[2] = add;
  }
  void SetHyperbolicCheck(bool on) override { checked = on; }
  void RefreshImgViewer() override { ++refreshes; }
  // No slider has the position -1, so a value that was never sent stands out.
  int positions[3] = {-1, -1, -1};
  std::string texts[3];
  bool checked = false;
  int refreshes = 0;
};

TEST(DisplayStretch, DerivedLevelsAtSliderPositions) {
  struct Case {
    // The white levels fit 10000 * max^6, for example 10000 / 64 = 156.25 at 0.5. The softenings
    // fit 10000000 * ((add + 5) / 10)^5, which is 0 at -5 and 10000000 / 32 = 312500 at 0.
    double max, add, white, softening;
  } cases[] = {{0, -5, 0, 0}, {0.5, 0, 156.25, 312500}, {1.0, 5, 10000, 10000000}, {2.0, 0, 640000, 312500}};
  for (const Case& c : cases) {
    CDisplayStretchDlg dlg;
    dlg.GetSettings().max = c.max;
    dlg.GetSettings().add = c.add;
    // The record was changed directly, so the derived levels have to be computed before they are
    // read.
    dlg.ComputeLevels();
    EXPECT_DOUBLE_EQ(dlg.GetWhiteLevel(), c.white) << c.max;
    EXPECT_DOUBLE_EQ(dlg.GetSoftening(), c.softening) << c.add;
  }
}

TEST(DisplayStretch, MonoMappingOfTheDefaults) {
  CDisplayStretchDlg dlg;
  // sigma 0 and mean 100: black at 99, white at 10000.
  const double black = 99;
  const double span = 10000 - black;
  struct Case {
    // At fraction 0.1 the result is 255 * asinh(31250) / asinh(312500) = 255 * 0.8275 = 211.003.
    double fraction, shown;
  } cases[] = {{0.01, 167.006}, {0.1, 211.003}, {0.5, 241.756}, {0.0, 0.0}};
  for (const Case& c : cases) {
    double v = black + c.fraction * span;
    ASSERT_TRUE(dlg.StretchMono(v, 100, 0));
    EXPECT_NEAR(v, c.shown, 1e-3) << c.fraction;
  }
  // Results are not clamped: a value under black turns negative and one over white exceeds 255, so
  // the caller has to limit them.
  double below = 0;
  ASSERT_TRUE(dlg.StretchMono(below, 100, 0));
  EXPECT_LT(below, 0);
  double above = 20000;
  ASSERT_TRUE(dlg.StretchMono(above, 100, 0));
  EXPECT_GT(above, 255);
}

TEST(DisplayStretch, BlackLevelGuardsAndLinearWithoutSoftening) {
  CDisplayStretchDlg dlg;
  dlg.GetSettings().add = -5;  // S = 0: linear
  dlg.ComputeLevels();
  struct Case {
    // Black is mean - 4 * sigma, as in 1000 - 400 = 600. With sigma 0 it is mean - 1, and it does
    // not go below 0. A value halfway from black to white then gives 127.5.
    double mean, sigma, value, expected;
  } cases[] = {
      {300, 0, 299 + 0.5 * (10000 - 299), 127.5},  // black 299
      {0, 0, 5000, 127.5},                          // black 0
      {1000, 100, 600 + 0.25 * (10000 - 600), 63.75},
  };
  for (const Case& c : cases) {
    double v = c.value;
    ASSERT_TRUE(dlg.StretchMono(v, c.mean, c.sigma));
    EXPECT_NEAR(v, c.expected, 1e-9) << c.mean;
  }
}

TEST(DisplayStretch, OffLeavesValuesAlone) {
  CDisplayStretchDlg dlg;
  // The stretch is on by default; a 2 here counts as off.
  dlg.GetSettings().hyperbolic = 2;
  double v = 1234;
  EXPECT_FALSE(dlg.StretchMono(v, 100, 10));
  EXPECT_EQ(v, 1234);
  double r = 1, g = 2, b = 3;
  // When off, the outputs keep their old contents and do not receive the 5000s.
  dlg.StretchRGB(r, g, b, 10, 100, 10, 100, 10, 100, 5000, 5000, 5000);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
}

TEST(DisplayStretch, ColourBlackLevelFromTheReferenceChannel) {
  CDisplayStretchDlg dlg;
  // Red and green tie above blue: blue's black level (50) applies. The channel mean lies at the
  // black level (m = 0): the values stay linear.
  double r = 0, g = 0, b = 0;
  // After the outputs come a pair for each channel and then the three values. The second number of
  // a pair picks the reference channel, the first is its black level.
  dlg.StretchRGB(r, g, b, 500, 900, 400, 900, 50, 100, 0, 50, 100);
  EXPECT_DOUBLE_EQ(r, 255.0 * -50 / 9950);
  EXPECT_DOUBLE_EQ(g, 0);
  EXPECT_DOUBLE_EQ(b, 255.0 * 50 / 9950);
  // Mean one tenth of the way to white: every channel scaled by asinh(S m) / N / m.
  const double m = 0.1;
  const double factor = std::asinh(312500.0 * m) / std::asinh(312500.0) / m;
  // The three values average 50 + 0.1 * 9950, which gives the m above. One common factor keeps the
  // ratio 1 : 2 : 3 between the channels.
  dlg.StretchRGB(r, g, b, 500, 900, 400, 900, 50, 100, 50 + 0.05 * 9950, 50 + 0.1 * 9950, 50 + 0.15 * 9950);
  EXPECT_NEAR(r, 255.0 * 0.05 * factor, 1e-9);
  EXPECT_NEAR(g, 255.0 * 0.1 * factor, 1e-9);
  EXPECT_NEAR(b, 255.0 * 0.15 * factor, 1e-9);
  // Green lies at m itself, so it must match the mono result for fraction 0.1.
  EXPECT_NEAR(g, 211.003, 1e-3);

  // Red strictly largest: red's black level.
  dlg.StretchRGB(r, g, b, 500, 950, 400, 900, 50, 100, 500, 500, 500);
  EXPECT_DOUBLE_EQ(r, 0);
  EXPECT_DOUBLE_EQ(b, 0);
}

TEST(DisplayStretch, SlidersSetTheRecordAndDoubleClickPositionIsNeutral) {
  CDisplayStretchDlg dlg;
  RecordingStretchWindow window;
  dlg.SetWindow(&window);
  dlg.OnSlidersChanged(500, 1500, 0);
  EXPECT_DOUBLE_EQ(dlg.GetSettings().min, 0.5);
  EXPECT_DOUBLE_EQ(dlg.GetSettings().max, 1.5);
  // Min and max are the position divided by 1000, whereas add runs from -5 at position 0 through 0
  // at position 1000.
  EXPECT_DOUBLE_EQ(dlg.GetSettings().add, -5.0);
  EXPECT_EQ(window.texts[0], "0.500");
  EXPECT_EQ(window.texts[2], "-5.000");
  // The slider handler recomputes the levels itself.
  EXPECT_EQ(dlg.GetSoftening(), 0);
  EXPECT_EQ(window.refreshes, 1);
  dlg.OnSlidersChanged(1000, 1000, 1000);
  EXPECT_EQ(window.texts[0], "1.000");
  EXPECT_EQ(window.texts[1], "1.000");
  EXPECT_EQ(window.texts[2], "0.000");
  EXPECT_EQ(window.positions[2], 1000);
  dlg.OnHyperbolic();
  EXPECT_FALSE(window.checked);
  // Two slider moves and one toggle, each with one redraw.
  EXPECT_EQ(window.refreshes, 3);
}

}  // namespace
