// The simple calculators driven through their logic classes: airmass (against astropy's secz),
// plate scale, the exposure plan in its three texts and the velocity conversion both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/calc_airmass_dlg.h"
#include "calculators/calc_arcsec_dlg.h"
#include "calculators/calc_exp_time_dlg.h"
#include "calculators/calc_velocity_dlg.h"
#include "calculators/fake_calc_view.h"
#include "core/text_values.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using calctest::FakeCalcView;

// Each test puts a calculator's logic object on an in-memory view, lets InitDialog fill in the
// defaults, writes inputs into the view as text, calls the handler behind a button and compares
// the text written back. The handlers read the view when they are called, so inputs must be in
// place before the call. Results are mostly compared as exact strings, which pins the number of
// decimals as well as the value. Google Test builds a new fixture for each test, so no field
// carries over from one test to another.
class CalcSimpleTest : public ::testing::Test {
 protected:
  // The logic objects are locals of the test bodies and hold a pointer to view_, so the fixture
  // members outlive them.
  testsupport::ScopedAppData appData_;
  FakeCalcView view_;
};

TEST_F(CalcSimpleTest, AirmassOfTheWorkedAltitudesAndAgainstSecz) {
  CCalcAirmassDlg dlg(&view_);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CCalcAirmassDlg::kAltitude], "0.000000");
  // At altitude 30 the plain secant would give 2, and at 0 it would be infinite; the expected
  // 1.993154 and 38.749399 show that the calculator uses a formula that stays finite at the
  // horizon.
  const std::pair<const char*, const char*> worked[] = {{"90", "1.000000"}, {"30", "1.993154"}, {"0", "38.749399"}};
  for (const auto& [altitude, airmass] : worked) {
    view_.texts[CCalcAirmassDlg::kAltitude] = altitude;
    dlg.OnCalculate();
    EXPECT_EQ(view_.texts[CCalcAirmassDlg::kAirmass], airmass) << altitude;
  }

  // The list stops at 30 degrees because the secant grows without bound towards the horizon. At 30
  // the two already differ by 0.34 % (1.993154 against 2), inside the 0.5 % allowed below.
  const std::vector<double> altitudes = {30, 37.5, 45, 60, 75, 89};
  std::vector<std::string> args;
  for (double a : altitudes) {
    args.push_back("secz");
    args.push_back(std::to_string(a));
  }
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "calculators" / "sky_reference.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> secz = testsupport::NumbersOf(r.out);
  // The loop below indexes secz by altitude, so a short reply from the script has to end the test
  // here.
  ASSERT_EQ(secz.size(), altitudes.size());
  for (size_t i = 0; i < altitudes.size(); ++i) {
    // The same six-decimal text goes to the script and to the field, so both sides work from an
    // identical altitude.
    view_.texts[CCalcAirmassDlg::kAltitude] = std::to_string(altitudes[i]);
    dlg.OnCalculate();
    const double airmass = TextDoubleValue(view_.texts[CCalcAirmassDlg::kAirmass]);
    EXPECT_NEAR(airmass / secz[i], 1.0, 0.005) << altitudes[i];
  }
}

TEST_F(CalcSimpleTest, PlateScaleByBinning) {
  CCalcArcsecDlg dlg(&view_);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CCalcArcsecDlg::kFocalLength], "2250");
  EXPECT_EQ(view_.texts[CCalcArcsecDlg::kPixelSize], "9");
  EXPECT_EQ(view_.menus[CCalcArcsecDlg::kBinning], (std::vector<std::string>{"1x1", "2x2", "3x3", "4x4"}));
  // Unbinned, 206.3 * 9 / 2250 = 0.8252; index 1 means 2x2 and doubles it, index 3 means 4x4 and
  // gives 3.3008. Index -1, no selection, counts as 1x1.
  const std::pair<int, const char*> cases[] = {{0, "0.825200"}, {1, "1.650400"}, {3, "3.300800"}, {-1, "0.825200"}};
  for (const auto& [selected, result] : cases) {
    view_.selection[CCalcArcsecDlg::kBinning] = selected;
    dlg.OnCalculate();
    EXPECT_EQ(view_.texts[CCalcArcsecDlg::kResult], result) << "binning index " << selected;
  }
  for (const char* focal : {"0", "-10", "abc"}) {
    view_.texts[CCalcArcsecDlg::kFocalLength] = focal;
    dlg.OnCalculate();
    EXPECT_EQ(view_.texts[CCalcArcsecDlg::kResult], "---") << focal;
  }
}

TEST_F(CalcSimpleTest, ExposurePlanTexts) {
  struct Case {
    const char* speed;
    const char* text;
  };
  // All three cases keep the other default fields. For the first, 0.5 / 60 / 1.65 = 0.00505 px/s,
  // so a streak of 4 px takes 792 s, and 7200 s of travel makes 36.4 px.
  const Case cases[] = {
      // The worked defaults: N = 60 of 120 s, 7200 s in all.
      {"0.500", "Maximum single exposure:\r\n = 792.0 seconds\r\nMinimum total exposure:\r\n = 990.0 seconds\r\n"
                "Recommended exposures:\r\n = 60 x 120.0 sec exposures\r\n(object will travel 36.4 pixels\r\n"
                "in 2.00 hours)"},
      // 60″/min at 1.65″/px: v = 0.606 px/s, Tmax = 6.6 s; H = 400 gives T = 660 s, N = 100 of 6.6 s.
      {"60", "Maximum single exposure:\r\n = 6.6 seconds\r\nMinimum total exposure:\r\n = 8.2 seconds\r\n"
             "Recommended exposures:\r\n = 100 x 6.6 sec exposures\r\n(object will travel 400.0 pixels\r\n"
             "in 11.00 minutes)"},
      // 6000″/min: v = 60.6 px/s, Tmax = 0.066 s; N = 100 at once (T = 6.6 s).
      {"6000", "Maximum single exposure:\r\n = 0.1 seconds\r\nMinimum total exposure:\r\n = 0.1 seconds\r\n"
               "Recommended exposures:\r\n = 100 x 0.1 sec exposures\r\n(object will travel 400.0 pixels\r\n"
               "in 6.60 seconds)"}};
  CCalcExpTimeDlg dlg(&view_, nullptr);
  dlg.InitDialog();
  EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kSpeed], "0.500");
  for (const Case& c : cases) {
    view_.texts[CCalcExpTimeDlg::kSpeed] = c.speed;
    dlg.OnRefresh();
    EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kOutput], c.text) << c.speed;
  }
  // The settings follow the field on each refresh, so they end at the speed of the last case.
  EXPECT_EQ(dlg.GetSettings().speed, 6000.0);
}

TEST_F(CalcSimpleTest, ExposurePlanRefusesInputsWithoutAMeaning) {
  CCalcExpTimeDlg dlg(&view_, nullptr);
  dlg.InitDialog();
  struct Case {
    const char* plateScale;
    const char* speed;
    const char* streak;
  };
  // Each row spoils one input and leaves the other two usable. The last streak is above zero yet
  // far too small to give a plan, so a plain test for zero would not be enough to refuse it.
  for (const Case& c : {Case{"0", "0.5", "4"}, Case{"1.65", "0", "4"}, Case{"-1", "0.5", "4"},
                        Case{"1.65", "-0.5", "4"}, Case{"1.65", "0.5", "0"}, Case{"1.65", "0.5", "1e-300"}}) {
    view_.texts[CCalcExpTimeDlg::kPlateScale] = c.plateScale;
    view_.texts[CCalcExpTimeDlg::kSpeed] = c.speed;
    view_.texts[CCalcExpTimeDlg::kMaxStreak] = c.streak;
    dlg.OnRefresh();
    EXPECT_EQ(view_.texts[CCalcExpTimeDlg::kOutput], "---") << c.plateScale << " " << c.speed << " " << c.streak;
  }
  // Neither opening the dialog nor a refused refresh may write the settings file.
  EXPECT_FALSE(std::filesystem::exists(appData_.File("settings_calc_exptime2.dat")));
}

TEST_F(CalcSimpleTest, VelocityBothWaysPlainAndFlipped) {
  CCalcVelocityDlg dlg(&view_);
  dlg.InitDialog();
  using D = CCalcVelocityDlg;
  EXPECT_FALSE(view_.checks[D::kFlipped]);
  for (bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "flipped" : "plain");
    // The handler toggles the state, so it is called once, on the second pass only. Flipping
    // changes the sign of X and leaves Y alone.
    if (flipped) dlg.OnChkFlipped();
    dlg.OnCalcXY();
    EXPECT_EQ(view_.texts[D::kX], flipped ? "241.713" : "-241.713");
    EXPECT_EQ(view_.texts[D::kY], "-345.202");
    // The results are fed back as entries with their three decimals, which is why the way back
    // gives 0.500001 and 235.000005 and not the round values.
    view_.texts[D::kXEntry] = view_.texts[D::kX];
    view_.texts[D::kYEntry] = view_.texts[D::kY];
    dlg.OnCalcSpeed();
    EXPECT_EQ(view_.texts[D::kSpeedOut], "0.500001");
    EXPECT_EQ(view_.texts[D::kAngleOut], "235.000005");
  }
  // A sensor turned by 40 degrees: the object's angle is measured from the sensor's.
  view_.texts[D::kSensorAngle] = "40";
  // The flip from the loop is still on here, so this round trip covers flip and rotation together.
  view_.texts[D::kObjectAngle] = "130";
  dlg.OnCalcXY();
  view_.texts[D::kXEntry] = view_.texts[D::kX];
  view_.texts[D::kYEntry] = view_.texts[D::kY];
  dlg.OnCalcSpeed();
  EXPECT_NEAR(TextDoubleValue(view_.texts[D::kAngleOut]), 130.0, 1e-3);
  EXPECT_NEAR(TextDoubleValue(view_.texts[D::kSpeedOut]), 0.5, 1e-5);

  for (const char* plateScale : {"0", "-2"}) {
    view_.texts[D::kPlateScale] = plateScale;
    dlg.OnCalcXY();
    dlg.OnCalcSpeed();
    EXPECT_EQ(view_.texts[D::kX], "---");
    EXPECT_EQ(view_.texts[D::kY], "---");
    EXPECT_EQ(view_.texts[D::kSpeedOut], "---");
    EXPECT_EQ(view_.texts[D::kAngleOut], "---");
  }
  // The object in memory does take the refused plate scale; only the stored settings keep the old
  // one, as the second dialog shows.
  EXPECT_EQ(dlg.GetSettings().plateScale, -2.0);
  FakeCalcView reopened;
  CCalcVelocityDlg again(&reopened);
  again.InitDialog();
  EXPECT_EQ(reopened.texts[D::kPlateScale], "1.650000") << "a refused calculation saves nothing";
}

}  // namespace
