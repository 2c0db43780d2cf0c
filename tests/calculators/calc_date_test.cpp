// The date calculator against astropy's Time and light-travel time, its worked examples, the
// round trip through the heliocentric date and the injectable clock; the sub-time decoder's lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calculators/calc_date_dlg.h"
#include "calculators/calc_sub_time_dlg.h"
#include "calculators/fake_calc_view.h"
#include "core/format_text.h"
#include "core/text_values.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using calctest::FakeCalcView;
using D = CCalcDateDlg;

// gtest builds a new fixture object for each test, so text left in view_ by one test never reaches
// the next. Each test creates its dialog in its own body, so the dialog is gone before the view it
// points to.
class CalcDateTest : public ::testing::Test {
 protected:
  void TypeRegular(int year, int month, int day, int hour, int minute, const char* second) {
    const int values[5] = {year, month, day, hour, minute};
    // The loop relies on the ids from kYear to kMinute being consecutive and in this order;
    // reordering them would type values into the wrong fields.
    for (int i = 0; i < 5; ++i) view_.texts[D::kYear + i] = std::to_string(values[i]);
    // The second arrives as text so that a test decides its exact spelling, whole or with a
    // fraction.
    view_.texts[D::kSecond] = second;
  }
  double Shown(int field) { return TextDoubleValue(view_.texts[field]); }

  testsupport::ScopedAppData appData_;
  FakeCalcView view_;
};

TEST_F(CalcDateTest, WorkedExamples) {
  D dlg(&view_);
  dlg.InitDialog();
  TypeRegular(2022, 3, 14, 15, 9, "26");
  dlg.OnConvertRegular();
  // 15:09:26 is 54566 seconds, and 54566 / 86400 = 0.631551 of a day. The Julian day turns at
  // noon, so midnight of this date is 2459652.5 and the sum is 2459653.131551.
  EXPECT_EQ(view_.texts[D::kDecDay], "14.631551");
  EXPECT_EQ(view_.texts[D::kJD], "2459653.131551");

  // A Julian date with no fraction falls on noon, hence hour 12 and decimal day 24.5 rather than
  // 24.0.
  view_.texts[D::kJD] = "2460000.0";
  dlg.OnConvertJulian();
  EXPECT_EQ(view_.texts[D::kYear], "2023");
  EXPECT_EQ(view_.texts[D::kMonth], "2");
  EXPECT_EQ(view_.texts[D::kDay], "24");
  EXPECT_EQ(view_.texts[D::kHour], "12");
  EXPECT_EQ(view_.texts[D::kMinute], "00");
  EXPECT_EQ(view_.texts[D::kSecond], "0.000000");
  EXPECT_EQ(view_.texts[D::kDecDay], "24.500000");

  view_.texts[D::kDecYear] = "2022";
  view_.texts[D::kDecMonth] = "3";
  view_.texts[D::kDecDay] = "14.631551";
  dlg.OnConvertDecimal();
  EXPECT_EQ(view_.texts[D::kHour], "15");
  EXPECT_EQ(view_.texts[D::kMinute], "09");
  // Six decimals of a day resolve only 0.0864 seconds, so the typed day can be off by up to 0.0432
  // seconds; the tolerance of 0.05 covers just that.
  EXPECT_NEAR(Shown(D::kSecond), 26.0, 0.05);
}

// Moments from 1900 to 2100 against astropy: the Julian date on the UTC scale both ways, and the
// heliocentric date against the light-travel time seen from the geocentre.
TEST_F(CalcDateTest, JulianAndHeliocentricDatesAgainstAstropy) {
  struct Moment {
    int year, month, day, hour, minute;
    double second, ra, dec;
  };
  const std::vector<Moment> moments = {
      {1900, 3, 1, 0, 0, 0.0, 0.0, 0.0},        {1957, 10, 4, 19, 28, 34.5, 83.6, 22.0},
      {1999, 12, 31, 23, 59, 59.25, 279.23, 38.78}, {2000, 1, 1, 12, 0, 0.0, 180.0, -45.0},
      {2022, 3, 14, 15, 9, 26.0, 279.2347348, 38.78368894}, {2024, 2, 29, 6, 30, 15.75, 350.0, 5.0},
      {2051, 7, 17, 3, 4, 5.0, 120.5, -70.25},  {2100, 12, 31, 18, 45, 30.0, 45.0, 89.0}};
  // Three arguments go in for each moment, so args[3 * i] is the time text of moment i, which the
  // trace below uses.
  std::vector<std::string> args;
  for (const Moment& m : moments) {
    // The width in %06.3f counts the point and the decimals, so 5 seconds become 05.000 and the
    // time keeps its two-digit form.
    args.push_back(FormatText("%04d-%02d-%02dT%02d:%02d:%06.3f", m.year, m.month, m.day, m.hour, m.minute, m.second));
    args.push_back(FormatText("%.10f", m.ra));
    args.push_back(FormatText("%.10f", m.dec));
  }
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "calculators" / "time_reference.py", args);
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const std::vector<double> ref = testsupport::NumbersOf(r.out);
  // The loop below indexes ref without checks, so a wrong count has to end the test here.
  ASSERT_EQ(ref.size(), 3 * moments.size()) << r.out;

  D dlg(&view_);
  dlg.InitDialog();
  for (size_t i = 0; i < moments.size(); ++i) {
    const Moment& m = moments[i];
    SCOPED_TRACE(args[3 * i]);
    // The script gives three numbers for each moment: two parts that add up to the Julian date,
    // and the heliocentric correction in days, which is added to it further down.
    const double jd = ref[3 * i] + ref[3 * i + 1];
    TypeRegular(m.year, m.month, m.day, m.hour, m.minute, FormatText("%f", m.second).c_str());
    view_.texts[D::kRA] = FormatText("%f", m.ra);
    view_.texts[D::kDec] = FormatText("%f", m.dec);
    dlg.OnConvertRegular();
    // Doubles near 2.4 million are about 5e-10 apart, so 1e-8 day (roughly 0.9 ms) leaves room for
    // rounding. The heliocentric check allows 1e-5 day, about 0.9 seconds.
    EXPECT_NEAR(dlg.GetSettings().jd, jd, 1e-8);
    EXPECT_NEAR(dlg.GetSettings().hjd, jd + ref[3 * i + 2], 1e-5);

    // Eight decimals of a day round by at most 0.43 ms, which keeps the second within the 1e-3
    // checked below.
    view_.texts[D::kJD] = FormatText("%.8f", jd);
    dlg.OnConvertJulian();
    const SETTINGS_CALC_DATE& s = dlg.GetSettings();
    EXPECT_EQ(s.year, m.year);
    EXPECT_EQ(s.month, m.month);
    EXPECT_EQ(s.day, m.day);
    EXPECT_EQ(s.hour, m.hour);
    EXPECT_EQ(s.minute, m.minute);
    EXPECT_NEAR(s.second, m.second, 1e-3);
    EXPECT_NEAR(s.hjd, jd + ref[3 * i + 2], 1e-5);
  }
}

TEST_F(CalcDateTest, HeliocentricDateConvertsBack) {
  D dlg(&view_);
  dlg.InitDialog();
  // 12:10 stays within its hour after the correction (at most 8.3 minutes); 12:58 crosses into 13h
  // for an object opposite the Sun, where the Sun's position of the other hour is used.
  struct Case {
    const char* jd;
    double ra, dec;
    double tolerance;
  };
  for (const Case& c : {Case{"2460000.006944", 279.23, 38.78, 1e-9}, Case{"2460000.040000", 155.0, 10.0, 1e-5},
                        Case{"2460000.040000", 335.0, -10.0, 1e-5}}) {
    SCOPED_TRACE(c.jd);
    view_.texts[D::kJD] = c.jd;
    view_.texts[D::kRA] = FormatText("%f", c.ra);
    view_.texts[D::kDec] = FormatText("%f", c.dec);
    dlg.OnConvertJulian();
    const double jd = dlg.GetSettings().jd;
    const double hjd = dlg.GetSettings().hjd;
    // The correction must exceed 8.64 seconds here; with none at all, the way back would pass
    // without converting anything.
    EXPECT_GT(std::fabs(hjd - jd), 1e-4);
    // Ten decimals keep the value to the precision of a double at this size; six would already
    // break the 1e-9 tolerance of the first case.
    view_.texts[D::kHJD] = FormatText("%.10f", hjd);
    // The old Julian date is overwritten, so the field can only match again if OnConvertHJD writes
    // it.
    view_.texts[D::kJD] = "0";
    dlg.OnConvertHJD();
    EXPECT_NEAR(dlg.GetSettings().jd, jd, c.tolerance);
    EXPECT_NEAR(Shown(D::kJD), jd, 1e-6);
  }
}

TEST_F(CalcDateTest, ApplyCurrentDateReadsTheClock) {
  // 2023-02-24 12:00:00 UTC.
  D dlg(&view_, [] { return int64_t{1677240000}; });
  dlg.InitDialog();
  // The clock counts seconds from 1970: 1677240000 / 86400 = 19412.5 days, and 2440587.5 + 19412.5
  // = 2460000.0, the Julian date expected below.
  dlg.OnApplyCurrentDate();
  EXPECT_EQ(view_.texts[D::kYear], "2023");
  EXPECT_EQ(view_.texts[D::kDay], "24");
  EXPECT_EQ(view_.texts[D::kHour], "12");
  EXPECT_EQ(view_.texts[D::kJD], "2460000.000000");
  EXPECT_EQ(view_.texts[D::kDecDay], "24.500000");
  EXPECT_NEAR(dlg.GetSettings().sunRA, 337.5, 1.0);  // the Sun late in February
  // A second dialog with its own empty view can get this date only from the saved settings. The
  // first dialog is still alive, so the save cannot depend on its destruction.
  FakeCalcView reopened;
  D again(&reopened);
  again.InitDialog();
  EXPECT_EQ(reopened.texts[D::kJD], "2460000.000000") << "the conversion was saved";
}

TEST(CalcSubTime, DecodesEachLine) {
  struct Case {
    const char* input;
    const char* output;
  };
  // The expected texts fix several rules: the hour is not carried into the day (66 and 41 stay), a
  // closed pair of parentheses is used even when an unclosed one follows, empty lines give no
  // output, and each remaining line ends in CR LF whatever ended it in the input.
  const Case cases[] = {
      {"00000000", "[1800-01-01T00:00: 0.000] 00000000\r\n"},
      {"zzzzzzzz", "[2440-08-31T66:12:10.843] zzzzzzzz\r\n"},
      {"frame (AbCdEfGhXYZ) and (short)",
       "[1909-07-13T41:53:46.035] frame (AbCdEfGhXYZ) and (short)\r\n"},
      {"x (abc)", "[Invalid identifier] x (abc)\r\n"},
      {"a\r\nb\r\n\r\n", "[Invalid identifier] a\r\n[Invalid identifier] b\r\n"},
      {"\n\n", ""},
      {"(0000000000) (unclosed 9999999999", "[1800-01-01T00:00: 0.000] (0000000000) (unclosed 9999999999\r\n"},
      {"#0000000", "[1800-01-01T00:00: 0.000] #0000000\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeSubTimeText(c.input), c.output) << c.input;

  FakeCalcView view;
  CCalcSubTimeDlg dlg(&view);
  // A lone CR has to separate lines as well, and the old output must be replaced, not extended.
  view.texts[CCalcSubTimeDlg::kInput] = "00000000\rzzzzzzzz";
  view.texts[CCalcSubTimeDlg::kOutput] = "old";
  dlg.OnCompute();
  EXPECT_EQ(view.texts[CCalcSubTimeDlg::kOutput],
            "[1800-01-01T00:00: 0.000] 00000000\r\n[2440-08-31T66:12:10.843] zzzzzzzz\r\n");
}

}  // namespace
