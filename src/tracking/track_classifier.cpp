// Rule sets of the track grading.
#include "tracking/track_classifier.h"

#include <algorithm>
#include <iterator>

namespace {

// Limits of one rule set; "below" means <, "above" >, "at least" >=.
struct RuleSet {
  // Each field is compared in Points with the measurement its name points to. The three constants
  // below fill the fields by position, so a field added, removed or moved here needs the same
  // change in all three rows.
  double wholeBelow;
  double halfMinBelow;
  double halfMaxBelow;
  double halfRatioAbove;
  // Counts only from a motionDistance of 7 on. With the lenient limit of 6, a snrThirdMin of 5.5
  // holds at distance 9 but not at distance 3, where only a value below kMinThirdSignal does.
  double thirdMinBelowWhenMoving;
  double thirdMidBelow;
  double peakRatioFaint;  // limit when snrThirdMin < 16 and peakLevel < 0.3
  double peakRatio;       // limit otherwise
  double dominanceMidAtLeast;
  double dominanceMaxAtLeast;
  double clutterMinAtLeast;
  double clutterMidAtLeast;
  double strongThird;  // one point off at or above this snrThirdMin
};

constexpr RuleSet kStandard = {13, 11, 15, 4, 11, 13, 1.26, 1.2, 1, 8, 6, 8, 22};
constexpr RuleSet kStrict = {14, 12, 15, 4, 12, 14, 1.3, 1.26, 1, 8, 6, 8, 22};
constexpr RuleSet kLenient = {13, 11, 14, 8, 6, 13, 1.1, 1.1, 10, 80, 12, 14, 20};

constexpr double kMinThirdSignal = 5;
constexpr double kMovingDistance = 7;
constexpr double kFaintThird = 16;
constexpr double kFaintPeakLevel = 0.3;
constexpr double kMaxPeakRatioSpread = 3;
constexpr double kMinMotionDistance = 1.5;

int Points(const TRACK_VERIFY_RESULT& r, const RuleSet& s) {
  // Both conditions must hold. With the standard rules a peakRatioMin of 1.23 then costs points
  // (below 1.26), while for a brighter track it does not (not below 1.2).
  const bool faint = r.snrThirdMin < kFaintThird && r.peakLevel < kFaintPeakLevel;
  // In the spread rule peakRatioMin <= 0 is tested first, so the division never sees a zero
  // divisor.
  const bool tests[] = {
      r.snrWhole < s.wholeBelow,
      r.snrHalfMin < s.halfMinBelow,
      r.snrHalfMax < s.halfMaxBelow,
      r.snrHalfRatio > s.halfRatioAbove,
      (r.snrThirdMin < s.thirdMinBelowWhenMoving && r.motionDistance >= kMovingDistance) ||
          r.snrThirdMin < kMinThirdSignal,
      r.snrThirdMid < s.thirdMidBelow,
      r.peakRatioMin < (faint ? s.peakRatioFaint : s.peakRatio),
      r.peakRatioMin <= 0 || r.peakRatioMid / r.peakRatioMin > kMaxPeakRatioSpread,
      r.motionDistance < kMinMotionDistance,
      r.dominanceMid >= s.dominanceMidAtLeast,
      r.dominanceMax >= s.dominanceMaxAtLeast,
      r.clutterMin >= s.clutterMinAtLeast || r.clutterMid >= s.clutterMidAtLeast,
  };
  // An odd class from here needs the strong third: one rule that holds with snrThirdMin 25 gives 2
  // - 1 = 1. With no rule holding, the -1 is raised to 0.
  int points = 2 * static_cast<int>(std::count(std::begin(tests), std::end(tests), true));
  if (r.snrThirdMin >= s.strongThird) points -= 1;
  return std::max(0, points);
}

}  // namespace

int ClassifyTrack(const TRACK_VERIFY_RESULT& result, int32_t model) {
  if (model == kConfidenceModelStrict) return Points(result, kStrict);
  if (model != kConfidenceModelLenient) return Points(result, kStandard);
  const int lenient = Points(result, kLenient);
  // Keeps class 0 for tracks that the standard rules also grade 0; a standard class of 4 still
  // becomes 1 here.
  if (lenient == 0 && Points(result, kStandard) > 0) return 1;
  return lenient;
}

int32_t ConfidenceFromClass(int trackClass, const TRACK_VERIFY_RESULT& result) {
  constexpr double kHighWhole = 14;
  constexpr double kHighThird = 12;
  if (trackClass >= 3) return kConfidenceNone;
  if (trackClass == 2) return kConfidenceLow;
  if (trackClass == 1) return kConfidenceMed;
  // Only class 0 gets this far. A snrWhole of 13.5 breaks no standard rule, as 13.5 < 13 is false,
  // yet ends as Med.
  if (result.snrWhole < kHighWhole || result.snrThirdMin < kHighThird) return kConfidenceMed;
  return kConfidenceHigh;
}
