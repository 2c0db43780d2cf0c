// The sexagesimal calculator and the speed calculator through their logic classes: conversions
// both ways against astropy's Angle, the worked edge cases, and speeds and distances against
// astropy's separation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/calc_sexagesimal_dlg.h"
#include "calculators/calc_speed_dlg.h"
#include "calculators/fake_calc_view.h"
#include "core/format_text.h"
#include "core/sexagesimal.h"
#include "core/text_values.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

using calctest::FakeCalcView;
using S = CCalcSexagesimalDlg;

// The ASSERT macros need a function returning void, so a failed script is only recorded here and
// the function still returns what it parsed. Callers therefore have to check the count before they
// index the result.
std::vector<double> RunReference(const char* script, const std::vector<std::string>& args) {
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "calculators" / script, args);
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return testsupport::NumbersOf(r.out);
}

// The speed tests derive from this fixture too, so both calculators run on the same kind of view
// and scoped data folder.
class CalcSexagesimalTest : public ::testing::Test {
 protected:
  // The parts are passed as text because the sign in -0 or +38 is itself under test and would be
  // lost in a number. The six ids from kRAHours on must be consecutive: RA parts first, then Dec.
  void TypeParts(const char* h, const char* m, const char* s, const char* d, const char* dm, const char* ds) {
    const char* parts[6] = {h, m, s, d, dm, ds};
    for (int i = 0; i < 6; ++i) view_.texts[S::kRAHours + i] = parts[i];
  }
  std::vector<std::string> Parts() {
    std::vector<std::string> parts;
    for (int i = 0; i < 6; ++i) parts.push_back(view_.texts[S::kRAHours + i]);
    return parts;
  }

  testsupport::ScopedAppData appData_;
  FakeCalcView view_;
};

TEST_F(CalcSexagesimalTest, WorkedExamples) {
  S dlg(&view_);
  dlg.InitDialog();
  // 36 minutes 56.336 seconds is 0.615649 hours, so the RA is 18.615649 hours, and 15 times that
  // is 279.234733 degrees.
  TypeParts("18", "36", "56.336", "+38", "47", "1.28");
  dlg.OnConvert_SexagesimalToDecimal();
  EXPECT_EQ(view_.texts[S::kRADecimal2], "279.234733");
  EXPECT_EQ(view_.texts[S::kDecDecimal2], "38.783689");
  EXPECT_EQ(view_.texts[S::kRADecimal], "18.615649");
  EXPECT_EQ(view_.texts[S::kDecDecimal], "38.783689");

  // 60 seconds are accepted and carried: the sum is 24 hours, which wraps to 0.
  TypeParts("23", "59", "60", "-0", "30", "0");
  dlg.OnConvert_SexagesimalToDecimal();
  EXPECT_EQ(view_.texts[S::kRADecimal2], "0.000000");
  EXPECT_EQ(view_.texts[S::kDecDecimal2], "-0.500000") << "a typed -0 is negative";
  // The minus sign covers all the parts: -1h 30m is -1.5 hours, or -22.5 degrees, which becomes
  // 337.5. Adding the minutes as positive would give 352.5.
  TypeParts("-1", "30", "0", "0", "30", "0");
  dlg.OnConvert_SexagesimalToDecimal();
  EXPECT_EQ(view_.texts[S::kRADecimal2], "337.500000");
  EXPECT_EQ(view_.texts[S::kDecDecimal2], "0.500000");
  // -100 hours is -1500 degrees, and five full turns bring it to 300. Adding one or two turns
  // would not be enough.
  TypeParts("-100", "0", "0", "0", "0", "0");
  dlg.OnConvert_SexagesimalToDecimal();
  EXPECT_EQ(view_.texts[S::kRADecimal2], "300.000000") << "hours below -48 are reduced too";

  // This RA is 0.00024 seconds short of 24 hours, so rounding to two decimals reaches a full day.
  // The fields must then show 00 00 00.00, not 24 hours or 60 seconds. The Dec must keep its sign
  // on zero degrees, as -00.
  view_.texts[S::kRADecimal2] = "359.999999";
  view_.texts[S::kDecDecimal2] = "-0.5";
  dlg.OnConvert_DecimalToSexagesimal();
  EXPECT_EQ(Parts(), (std::vector<std::string>{"00", "00", "00.00", "-00", "30", "00.0"}));
  EXPECT_EQ(view_.texts[S::kRADecimal], "0.0");
  EXPECT_EQ(view_.texts[S::kDecDecimal], "-0.500000");

  // OnConvert_DecimalHours starts from the hours field and its own Dec field; 24 hours has to wrap
  // to 0 just as 360 degrees would.
  view_.texts[S::kRADecimal] = "24";
  view_.texts[S::kDecDecimal] = "12.25";
  dlg.OnConvert_DecimalHours();
  EXPECT_EQ(Parts(), (std::vector<std::string>{"00", "00", "00.00", "12", "15", "00.0"}));
  EXPECT_EQ(view_.texts[S::kRADecimal2], "0.0");
  EXPECT_EQ(view_.texts[S::kDecDecimal2], "12.250000");
}

TEST_F(CalcSexagesimalTest, BothWaysAgainstAstropy) {
  struct Case {
    const char* h;
    const char* m;
    const char* s;
    const char* d;
    const char* dm;
    const char* ds;
  };
  const std::vector<Case> cases = {{"0", "0", "0.001", "89", "59", "59.9"},  {"5", "35", "17.3", "-5", "23", "28"},
                                   {"12", "0", "0", "0", "0", "0.05"},       {"23", "59", "59.999", "-89", "59", "59.99"},
                                   {"7", "45", "18.946", "28", "1", "34.26"}, {"14", "15", "39.67", "-60", "50", "2.3"}};
  std::vector<std::string> args;
  for (const Case& c : cases) {
    args.push_back("ra");
    args.push_back(FormatText("%s %s %s", c.h, c.m, c.s));
    args.push_back("dec");
    args.push_back(FormatText("%s %s %s", c.d, c.dm, c.ds));
  }
  const std::vector<double> degrees = RunReference("angle_reference.py", args);
  ASSERT_EQ(degrees.size(), 2 * cases.size());

  S dlg(&view_);
  dlg.InitDialog();
  // The list is refilled with four entries for each case: hms, the RA text, dms, the Dec text. The
  // second half therefore finds its inputs at 4 * i + 1 and 4 * i + 3.
  args.clear();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    TypeParts(c.h, c.m, c.s, c.d, c.dm, c.ds);
    dlg.OnConvert_SexagesimalToDecimal();
    // The comparison uses the stored values, because the six decimals in the fields could not meet
    // 1e-9.
    EXPECT_NEAR(dlg.GetValues().raDecimalDegrees, degrees[2 * i], 1e-9) << c.h << " " << c.m << " " << c.s;
    EXPECT_NEAR(dlg.GetValues().decDecimal, degrees[2 * i + 1], 1e-9) << c.d << " " << c.dm << " " << c.ds;
    args.push_back("hms");
    args.push_back(view_.texts[S::kRADecimal2]);
    args.push_back("dms");
    args.push_back(view_.texts[S::kDecDecimal2]);
  }
  // Back from the shown decimal degrees: astropy's parts rounded as the fields show them.
  const std::vector<double> parts = RunReference("angle_reference.py", args);
  // Each case returns seven numbers: hours, minutes and seconds for the RA, then a sign, degrees,
  // minutes and seconds for the Dec.
  ASSERT_EQ(parts.size(), 7 * cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    view_.texts[S::kRADecimal2] = args[4 * i + 1];
    view_.texts[S::kDecDecimal2] = args[4 * i + 3];
    dlg.OnConvert_DecimalToSexagesimal();
    const double* p = &parts[7 * i];
    const double raSeconds = p[0] * 3600 + p[1] * 60 + p[2];
    const double shownRA = TextDoubleValue(view_.texts[S::kRAHours]) * 3600 +
                           TextDoubleValue(view_.texts[S::kRAMinutes]) * 60 +
                           TextDoubleValue(view_.texts[S::kRASeconds]);
    // 23:59:59.999 may be shown as 00:00:00.00, nearly 86400 seconds away. The remainder takes out
    // that full day, and 0.005 is half of the last digit shown.
    EXPECT_NEAR(std::remainder(shownRA - raSeconds, 86400.0), 0.0, 0.005 + 1e-9) << args[4 * i + 1];
    const double decSeconds = p[3] * (p[4] * 3600 + p[5] * 60 + p[6]);
    const std::string& degreesText = view_.texts[S::kDecDegrees];
    // The sign comes from the text, since -00 read as a number does not compare below zero. It
    // applies to the whole sum: -5 23 28 is -(18000 + 1380 + 28) = -19408 arcseconds.
    const double shownDec = (degreesText[0] == '-' ? -1 : 1) *
                            (std::fabs(TextDoubleValue(degreesText)) * 3600 +
                             TextDoubleValue(view_.texts[S::kDecMinutes]) * 60 +
                             TextDoubleValue(view_.texts[S::kDecSeconds]));
    EXPECT_NEAR(shownDec, decSeconds, 0.05 + 1e-9) << args[4 * i + 3];
  }
}

class CalcSpeedTest : public CalcSexagesimalTest {
 protected:
  using P = CCalcSpeedDlg;
  // The nine fields of one observation follow each other from the given id: year, month, day,
  // three RA parts, three Dec parts. The list must hold at least nine texts, as the index is not
  // checked.
  void TypeObservation(int at, const std::vector<std::string>& values) {
    for (int i = 0; i < 9; ++i) view_.texts[at + i] = values[static_cast<size_t>(i)];
  }
};

TEST_F(CalcSpeedTest, WorkedExamples) {
  P dlg(&view_);
  dlg.InitDialog();
  TypeObservation(P::kFirst, {"2024", "3", "14.5", "10", "20", "30", "12", "0", "0"});
  TypeObservation(P::kSecond, {"2024", "3", "14.541667", "10", "20", "30", "12", "1", "0"});
  // One arcminute of Dec is 60 arcseconds, and over 60 minutes the speed is 1. The typed 0.041667
  // day is really 60.00048 minutes; the expected text needs that excess of 0.03 seconds rounded
  // away.
  dlg.OnCalculate();
  EXPECT_EQ(view_.texts[P::kDeltaTime], "60.000000");
  EXPECT_EQ(view_.texts[P::kDistance], "60.000000");
  EXPECT_EQ(view_.texts[P::kSpeed], "1.000000");

  // Reversed: negative time and speed.
  TypeObservation(P::kFirst, {"2024", "3", "14.541667", "10", "20", "30", "12", "1", "0"});
  TypeObservation(P::kSecond, {"2024", "3", "14.5", "10", "20", "30", "12", "0", "0"});
  dlg.OnCalculate();
  EXPECT_EQ(view_.texts[P::kDeltaTime], "-60.000000");
  EXPECT_EQ(view_.texts[P::kSpeed], "-1.000000");

  // Equal times: speed 0. A typed -0 is taken as positive.
  TypeObservation(P::kFirst, {"2024", "3", "14.5", "0", "0", "0", "-0", "30", "0"});
  TypeObservation(P::kSecond, {"2024", "3", "14.5", "0", "0", "0", "0", "31", "0"});
  // The zero time must give speed 0 instead of a division by zero. With -0 30 0 read as +0.5
  // degrees, the two positions are 1 arcminute apart; read as negative, they would be 61
  // arcminutes or 3660 arcseconds apart.
  dlg.OnCalculate();
  EXPECT_EQ(view_.texts[P::kSpeed], "0.000000");
  EXPECT_EQ(view_.texts[P::kDistance], "60.000000");
  EXPECT_DOUBLE_EQ(dlg.GetDec(0), 0.5);

  // The new dialog and view show what the last calculation saved. The first Dec comes back as
  // plain 0, so the typed minus sign does not survive.
  FakeCalcView reopened;
  P again(&reopened);
  again.InitDialog();
  EXPECT_EQ(reopened.texts[P::kFirst + P::kDecDegrees], "0");
  EXPECT_EQ(reopened.texts[P::kSecond + P::kDecMinutes], "31");
  EXPECT_EQ(reopened.texts[P::kSecond + P::kDay], "14.500000");
}

TEST_F(CalcSpeedTest, DistancesAgainstAstropySeparation) {
  // Each row holds two positions of six parts. The rows cover one second of RA at the equator (15
  // arcseconds), a pair across 0h, a southern pair, two points on opposite sides of the pole (120
  // arcseconds) and a separation of about 90 degrees.
  const std::vector<std::vector<std::string>> pairs = {
      {"0", "0", "0", "0", "0", "0", "0", "0", "1", "0", "0", "0"},
      {"23", "59", "58", "45", "0", "0", "0", "0", "2", "45", "0", "3"},
      {"6", "30", "15.5", "-30", "15", "10", "6", "31", "0", "-30", "20", "0"},
      {"12", "0", "0", "89", "59", "0", "0", "0", "0", "89", "59", "0"},
      {"3", "0", "0", "10", "0", "0", "9", "0", "0", "-10", "0", "0"}};
  P dlg(&view_);
  dlg.InitDialog();
  std::vector<std::string> args;
  std::vector<double> shown;
  for (const auto& p : pairs) {
    TypeObservation(P::kFirst, {"2024", "1", "1", p[0], p[1], p[2], p[3], p[4], p[5]});
    // The half day between the observations only keeps the time difference from being zero; the
    // distance does not depend on it.
    TypeObservation(P::kSecond, {"2024", "1", "1.5", p[6], p[7], p[8], p[9], p[10], p[11]});
    dlg.OnCalculate();
    shown.push_back(TextDoubleValue(view_.texts[P::kDistance]));
    // The script gets the degrees the dialog itself worked out, so this test checks the distance
    // formula apart from the reading of the parts.
    args.insert(args.end(), {"sep", FormatText("%.12f", dlg.GetRA(0)), FormatText("%.12f", dlg.GetDec(0)),
                             FormatText("%.12f", dlg.GetRA(1)), FormatText("%.12f", dlg.GetDec(1))});
  }
  const std::vector<double> ref = RunReference("sky_reference.py", args);
  ASSERT_EQ(ref.size(), pairs.size());
  // The distance is read back from its field in arcseconds, so 0.001 also has to hold for the
  // widest pair, at hundreds of thousands of arcseconds.
  for (size_t i = 0; i < pairs.size(); ++i) EXPECT_NEAR(shown[i], ref[i], 0.001) << i;
}

}  // namespace
