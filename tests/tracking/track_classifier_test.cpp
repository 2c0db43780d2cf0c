// The three rule sets of the track grading and the confidence of a class, on hand-made records.
#include "tracking/track_classifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// A record for which no rule of any set holds and which earns no point off.
TRACK_VERIFY_RESULT CleanResult() {
  // Fields not set below, such as the dominance and clutter values, stay zero, which no rule
  // counts against the track.
  TRACK_VERIFY_RESULT r{};
  r.snrWhole = 30;
  r.snrHalfMin = 20;
  r.snrHalfMax = 25;
  // Matches 25 / 20 above, but the cases change one without the other: the grading takes the ratio
  // as stored.
  r.snrHalfRatio = 1.25;
  // Below 20, the lowest value at which a strong third takes a point off; otherwise that point
  // could hide part of a rule's two.
  r.snrThirdMin = 18;
  r.snrThirdMid = 20;
  r.snrThirdMax = 21;
  r.peakRatioMin = 2;
  r.peakRatioMid = 2.5;
  r.peakRatioMax = 3;
  r.peakLevel = 1;
  // Long enough to count as moving. At 6.9 the limit on the weakest third is much lower: 10.9
  // passes there but fails here.
  r.motionDistance = 20;
  return r;
}

// The expected class is the sum of the points, not below zero. Two rules can hold for one value: a
// peak ratio of 0 gives 4. In every case here the lenient class is at most the standard one, and
// the standard at most the strict one, so a changed limit should keep that order.
TEST(TrackClassifierTest, EachRuleAddsTwoPointsInTheModelsWhereItHolds) {
  // One change to a clean record and the class expected from each model.
  struct Case {
    std::string name;
    std::function<void(TRACK_VERIFY_RESULT&)> change;
    int standard, strict, lenient;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"clean", [](TRACK_VERIFY_RESULT&) {}, 0, 0, 0},
      {"whole 13.5", [](TRACK_VERIFY_RESULT& r) { r.snrWhole = 13.5; }, 0, 2, 0},
      {"whole 12.9", [](TRACK_VERIFY_RESULT& r) { r.snrWhole = 12.9; }, 2, 2, 2},
      {"half min 11.5", [](TRACK_VERIFY_RESULT& r) { r.snrHalfMin = 11.5; }, 0, 2, 0},
      // Lenient finds nothing, standard does: the lenient class becomes 1.
      {"half max 14.5", [](TRACK_VERIFY_RESULT& r) { r.snrHalfMax = 14.5; }, 2, 2, 1},
      {"half max 13.9", [](TRACK_VERIFY_RESULT& r) { r.snrHalfMax = 13.9; }, 2, 2, 2},
      {"half ratio 5", [](TRACK_VERIFY_RESULT& r) { r.snrHalfRatio = 5; }, 2, 2, 1},
      {"half ratio 4", [](TRACK_VERIFY_RESULT& r) { r.snrHalfRatio = 4; }, 0, 0, 0},
      {"third min 11.5 moving", [](TRACK_VERIFY_RESULT& r) { r.snrThirdMin = 11.5; }, 0, 2, 0},
      {"third min 10.9 moving", [](TRACK_VERIFY_RESULT& r) { r.snrThirdMin = 10.9; }, 2, 2, 1},
      {"third min 10.9 short", [](TRACK_VERIFY_RESULT& r) { r.snrThirdMin = 10.9; r.motionDistance = 6.9; }, 0, 0, 0},
      {"third min 4.9 short", [](TRACK_VERIFY_RESULT& r) { r.snrThirdMin = 4.9; r.motionDistance = 6.9; }, 2, 2, 2},
      {"third mid 13.5", [](TRACK_VERIFY_RESULT& r) { r.snrThirdMid = 13.5; }, 0, 2, 0},
      {"peak ratio 1.22", [](TRACK_VERIFY_RESULT& r) { r.peakRatioMin = 1.22; }, 0, 2, 0},
      {"peak ratio 1.22 faint",
       [](TRACK_VERIFY_RESULT& r) {
         // The standard set passes 1.22 on a clean record. A weaker third together with a low peak
         // level brings in a higher limit, so the same ratio now costs two points.
         r.peakRatioMin = 1.22;
         r.snrThirdMin = 15;
         r.peakLevel = 0.2;
       },
       2, 2, 1},
      {"peak ratio 1.28 faint",
       [](TRACK_VERIFY_RESULT& r) {
         // Just above that higher limit, which these two cases place between 1.22 and 1.28; only
         // the strict set still objects.
         r.peakRatioMin = 1.28;
         r.snrThirdMin = 15;
         r.peakLevel = 0.2;
       },
       0, 2, 0},
      {"peak ratio 1.05", [](TRACK_VERIFY_RESULT& r) { r.peakRatioMin = 1.05; }, 2, 2, 2},
      {"peak ratio 0", [](TRACK_VERIFY_RESULT& r) { r.peakRatioMin = 0; }, 4, 4, 4},
      {"peak ratio spread 3.5", [](TRACK_VERIFY_RESULT& r) { r.peakRatioMid = 7; }, 2, 2, 2},
      {"distance 1.4", [](TRACK_VERIFY_RESULT& r) { r.motionDistance = 1.4; }, 2, 2, 2},
      {"dominance mid 1", [](TRACK_VERIFY_RESULT& r) { r.dominanceMid = 1; r.dominanceMax = 1; }, 2, 2, 1},
      {"dominance max 8", [](TRACK_VERIFY_RESULT& r) { r.dominanceMax = 8; }, 2, 2, 1},
      {"dominance invalid 99",
       [](TRACK_VERIFY_RESULT& r) { r.dominanceMin = r.dominanceMid = r.dominanceMax = 99; }, 4, 4, 4},
      {"clutter min 6", [](TRACK_VERIFY_RESULT& r) { r.clutterMin = 6; r.clutterMid = 6; }, 2, 2, 1},
      {"clutter mid 8", [](TRACK_VERIFY_RESULT& r) { r.clutterMid = 8; }, 2, 2, 1},
      {"clutter 12 14", [](TRACK_VERIFY_RESULT& r) { r.clutterMin = 12; r.clutterMid = 14; }, 2, 2, 2},
      // A strong third takes one point off (at 22, or 20 in the lenient set).
      {"strong third alone", [](TRACK_VERIFY_RESULT& r) { r.snrThirdMin = 22; }, 0, 0, 0},
      {"whole 12.9 third 21",
       [](TRACK_VERIFY_RESULT& r) {
         // A third of 21 reaches the lenient limit of 20 but not the 22 of the others: lenient
         // gives 2 - 1 = 1, while standard and strict stay at 2.
         r.snrWhole = 12.9;
         r.snrThirdMin = 21;
       },
       2, 2, 1},
      {"distance 1.4 third 25",
       [](TRACK_VERIFY_RESULT& r) {
         // 25 is over both limits, so each set gives 2 - 1 = 1.
         r.motionDistance = 1.4;
         r.snrThirdMin = 25;
       },
       1, 1, 1},
      // Comparisons with a value that is not a number do not hold.
      {"not a number", [nan](TRACK_VERIFY_RESULT& r) { r.snrWhole = nan; r.peakRatioMin = nan; }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so changes do not carry over. The three models then grade the same
    // record.
    TRACK_VERIFY_RESULT r = CleanResult();
    c.change(r);
    EXPECT_EQ(ClassifyTrack(r, kConfidenceModelStandard), c.standard) << c.name;
    EXPECT_EQ(ClassifyTrack(r, kConfidenceModelStrict), c.strict) << c.name;
    EXPECT_EQ(ClassifyTrack(r, kConfidenceModelLenient), c.lenient) << c.name;
  }
}

TEST(TrackClassifierTest, UnknownModelGradesWithTheStandardRules) {
  TRACK_VERIFY_RESULT r = CleanResult();
  r.snrWhole = 13.5;  // holds in the strict set only
  EXPECT_EQ(ClassifyTrack(r, 7), 0);
  EXPECT_EQ(ClassifyTrack(r, -1), 0);
  // At 12 a standard rule holds as well. Without this step, a grading that returned 0 for an
  // unknown model would pass.
  r.snrWhole = 12;
  EXPECT_EQ(ClassifyTrack(r, 7), 2);
}

TEST(TrackClassifierTest, ConfidenceOfAClass) {
  struct Case {
    int trackClass;
    double snrWhole, snrThirdMin;
    int32_t confidence;
  };
  // Class 0 earns high confidence only with a whole-track value of at least 14 and a weakest third
  // of at least 12, both limits included; 13.9 or 11.9 drops it to medium. From class 1 on, strong
  // values do not help, and 3 or more gives none.
  const Case cases[] = {
      {0, 13.9, 30, kConfidenceMed}, {0, 14, 12, kConfidenceHigh}, {0, 30, 11.9, kConfidenceMed},
      {1, 30, 30, kConfidenceMed},   {2, 30, 30, kConfidenceLow},  {3, 30, 30, kConfidenceNone},
      {9, 30, 30, kConfidenceNone},
  };
  for (const Case& c : cases) {
    // The class is passed in and not worked out again: this record is zero apart from two fields,
    // and would not grade as class 0 itself.
    TRACK_VERIFY_RESULT r{};
    r.snrWhole = c.snrWhole;
    r.snrThirdMin = c.snrThirdMin;
    EXPECT_EQ(ConfidenceFromClass(c.trackClass, r), c.confidence) << c.trackClass << " " << c.snrWhole;
  }
}

}  // namespace
