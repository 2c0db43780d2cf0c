// Grading Z.A.Z.O. tracks by hits and score.
#include "review/fast_track_confidence.h"

namespace {

struct FastConfidenceThresholds {
  double high, medium, low;  // lowest score of each grade
};

}  // namespace

int ComputeTrackConfidence(int hits, double score) {
  constexpr double kNever = 1e300;
  FastConfidenceThresholds t{kNever, kNever, kNever};
  if (hits >= 5) {
    t = {45000, 35000, 20000};
  } else if (hits == 4) {
    t = {38000, 25000, 15000};
  } else if (hits == 3) {
    t = {31000, 26000, 15000};
  } else if (hits == 2) {
    t = {kNever, kNever, 16000};
  }
  if (score >= t.high) return 4;
  if (score >= t.medium) return 3;
  if (score >= t.low) return 2;
  return 1;
}
