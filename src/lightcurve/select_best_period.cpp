// Turning points, best period and valley-width error of a search's trials.
#include "lightcurve/select_best_period.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kMaxCandidates = 200;

// Follows the rise and fall of the RMSE curve; an equal value keeps the direction, and the
// direction before the second trial counts as falling.
class DirectionWalk {
 public:
  explicit DirectionWalk(const LcPointList& trials) : trials_(trials) {}
  // Steps to trial i (i >= 1); true when the direction changed there, i.e. trial i - 1 turns
  // (counted from the third trial on).
  bool Step(size_t i) {
    const double v = trials_[i].magnitude, prev = trials_[i - 1].magnitude;
    const bool rising = v > prev ? true : v < prev ? false : rising_;
    const bool changed = i >= 2 && rising != rising_;
    rising_ = rising;
    return changed;
  }

 private:
  const LcPointList& trials_;
  bool rising_ = false;
};

}  // namespace

PeriodChoice SelectBestPeriod(const LcPointList& trials, const PeriodChoiceInput& input, LcPeriodList* candidates) {
  candidates->clear();
  PeriodChoice choice;
  if (trials.empty()) return choice;

  size_t best = 0;
  bool haveBest = false;
  DirectionWalk walk(trials);
  for (size_t i = 1; i < trials.size(); ++i) {
    if (!walk.Step(i)) continue;
    const LC_POINT& t = trials[i - 1];
    if (input.ampThreshold && (t.phaseAngle < input.minAmplitude || t.phaseAngle > input.maxAmplitude)) continue;
    LC_PERIOD candidate;
    candidate.period = t.time;
    candidate.rmse = t.magnitude;
    candidate.amplitude = t.phaseAngle;
    candidates->push_back(candidate);
    if (!haveBest || t.magnitude < trials[best].magnitude) best = i - 1;
    haveBest = true;
  }
  if (!haveBest) return choice;

  const double r = trials[best].magnitude;
  const double nu = std::max(1.0, static_cast<double>(input.pointCount) - (2.0 * input.fitOrder + 1.0) - input.span);
  const double threshold = r * r * (1.0 + 1.0 / nu);

  // The valley around the best trial: the closest match to the threshold on each side.
  bool haveLeft = false, haveRight = false;
  size_t left = 0, right = 0;
  double leftDist = 0, rightDist = 0;
  DirectionWalk valley(trials);
  for (size_t i = 1; i < trials.size(); ++i) {
    if (valley.Step(i)) {
      if (i <= best) {
        haveLeft = false;
      } else if (i - 1 != best) {
        break;
      }
    }
    if (i == best) continue;
    const double v = trials[i].magnitude;
    const double dist = std::fabs(v * v - threshold);
    const bool match = threshold == 0.0 ? v == 0.0 : dist * 100.0 / threshold < 10.0;
    if (!match) continue;
    if (i < best) {
      if (!haveLeft || dist < leftDist) left = i, leftDist = dist, haveLeft = true;
    } else if (!haveRight || dist < rightDist) {
      right = i, rightDist = dist, haveRight = true;
    }
  }
  const double pBest = trials[best].time;
  if (haveLeft && (!haveRight || leftDist <= rightDist)) {
    choice.error = std::fabs(pBest - trials[left].time);
  } else if (haveRight) {
    choice.error = std::fabs(trials[right].time - pBest);
  }

  std::stable_sort(candidates->begin(), candidates->end(),
                   [](const LC_PERIOD& a, const LC_PERIOD& b) { return a.rmse < b.rmse; });
  if (candidates->size() > kMaxCandidates) candidates->resize(kMaxCandidates);
  choice.period = pBest;
  choice.rmse = r;
  return choice;
}
