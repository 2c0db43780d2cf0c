// The custom TLE fit window's texts, written by hand from the window's rules: the progress line
// (seconds, minutes, hours; "..." below 0.01 %), the candidate count and the element fields.
#include <gtest/gtest.h>

#include <string>

#include "satellites/fit_tle_custom_dlg.h"

namespace fit_tle_custom_texts_test {
namespace {

// Pins the exact texts of the custom fit window by comparing whole strings, so a change in
// rounding, units or punctuation fails. The formatting functions are called directly with plain
// values, and no window is created.
constexpr double kDeg = 3.14159265358979323846 / 180.0;
constexpr double kRevsDay = 2 * 3.14159265358979323846 / 1440.0;

TEST(FitTLECustomTextsTest, ProgressLine) {
  // Remaining time is elapsed * (100 - percent) / percent: 7200 s at 80 % leaves 1800 s, shown as
  // 30.0 min. At exactly 0.01 % the estimate still appears, 59 s giving 589941 s or 163.87 hrs.
  const struct {
    double elapsedMs, percent;
    const char* text;
  } cases[] = {
      {30000, 50, "Pass 1/1; 50.0%; Elapsed=[30] sec; Remaining=[30] sec"},
      {7200000, 80, "Pass 1/1; 80.0%; Elapsed=[2.00] hrs; Remaining=[30.0] min"},
      {1000, 0.005, "Pass 1/1; 0.0%; Elapsed=[1] sec; ..."},
      {90000, 25, "Pass 1/1; 25.0%; Elapsed=[1.5] min; Remaining=[4.5] min"},
      {59000, 0.01, "Pass 1/1; 0.0%; Elapsed=[59] sec; Remaining=[163.87] hrs"},
      {0, 0, "Pass 1/1; 0.0%; Elapsed=[0] sec; ..."},
  };
  for (const auto& c : cases) EXPECT_EQ(FitProgressText(1, c.elapsedMs, c.percent), c.text) << c.text;
}

TEST(FitTLECustomTextsTest, CandidateCountAndElementFields) {
  EXPECT_EQ(FormatCandidateCount(1), "1");
  EXPECT_EQ(FormatCandidateCount(9999), "9999");
  // From 10000 on the count has two significant digits with trailing zeros dropped, so 4.97664e11
  // rounds to 5e+11.
  EXPECT_EQ(FormatCandidateCount(10000), "1e+04");
  EXPECT_EQ(FormatCandidateCount(12345), "1.2e+04");
  EXPECT_EQ(FormatCandidateCount(497664000000.0), "5e+11");

  // Angles wrap into one turn (-150 becomes 210), eccentricity is held between 0 and 0.98, and
  // negative mean motion becomes 0. An override of -1 leaves the value in use, while 0 replaces
  // it.
  const struct {
    double value;
    FitElementKind kind;
    double override;
    const char* text;
  } fields[] = {
      {51.6416 * kDeg, FitElementKind::kAngle, -1, "51.641600"},
      {-150 * kDeg, FitElementKind::kAngle, -1, "210.000000"},
      {400 * kDeg, FitElementKind::kAngle, -1, "40.000000"},
      {0.99, FitElementKind::kEccentricity, -1, "0.980000"},
      {-0.1, FitElementKind::kEccentricity, -1, "0.000000"},
      {15.5 * kRevsDay, FitElementKind::kMeanMotion, -1, "15.500000"},
      {-1 * kRevsDay, FitElementKind::kMeanMotion, -1, "0.000000"},
      {51.6416 * kDeg, FitElementKind::kAngle, 0, "0.000000"},
      {15.5 * kRevsDay, FitElementKind::kMeanMotion, 0, "0.000000"},
  };
  for (const auto& f : fields) EXPECT_EQ(FormatElementValue(f.value, f.kind, f.override), f.text) << f.text;
}

}  // namespace
}  // namespace fit_tle_custom_texts_test
