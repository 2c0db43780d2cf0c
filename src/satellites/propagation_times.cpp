// Time points of propagations.
#include "satellites/propagation_times.h"

#include <cmath>
#include <cstdio>

#include "core/message_box.h"
#include "core/status_log.h"

double PropagationStepSeconds(int32_t choice, int plannerStepMinutes) {
  // The enum has a fixed underlying type, so casting any stored number is well defined. A value
  // matching no case drops out of the switch to the planner's step.
  switch (static_cast<PropagationStep>(choice)) {
    case PropagationStep::k1Second: return 1;
    case PropagationStep::k5Seconds: return 5;
    case PropagationStep::k1Minute: return 60;
    case PropagationStep::k10Minutes: return 600;
    case PropagationStep::k1Hour: return 3600;
    case PropagationStep::kSameAsPlanner: break;
  }
  return plannerStepMinutes * 60.0;
}

std::vector<double> PlannerTimePoints(double start, double stop, double stepSeconds) {
  std::vector<double> times;
  // Each time is stored before the test, so 0 to 10 in steps of 4 gives 0, 4, 8, 12. With a step
  // of zero or less, a start at or before stop never gets past it, and only the size limit ends
  // the loop.
  for (double t = start;; t += stepSeconds) {
    times.push_back(t);
    if (t > stop || times.size() > static_cast<std::size_t>(kMaxPlannerTimePoints)) break;
  }
  return times;
}

std::vector<double> FastFollowTimePoints(double now) {
  const double start = std::floor(now);
  // The grid runs from start to start + 601 inclusive, 602 times.
  return PlannerTimePoints(start, start + 600, 1);
}

bool CollectImageDates(ArtSatHost& host, std::vector<double>* times) {
  // Cleared before the checks, so the caller has an empty list whenever false is returned.
  times->clear();
  if (!host.HasObservatory()) {
    AddStatus0("Please specify observatory settings.", true);
    return false;
  }
  std::vector<double> mid = host.LoadedImageMidTimes();
  const int n = static_cast<int>(mid.size());
  // Too many images refuse the whole request. The list is not cut to the limit, so exactly 2000
  // images pass and 2001 fail.
  if (n > kMaxPropagationImages) {
    char text[128];
    std::snprintf(text, sizeof text, "Cannot propagate more than %i dates (have %i images)", kMaxPropagationImages, n);
    MessageBox("Error", text, MessageBoxStyle::kCritical);
    return false;
  }
  if (n < 1) {
    MessageBox("Error", "Please add at least one image to the dataset.", MessageBoxStyle::kCritical);
    return false;
  }
  *times = std::move(mid);
  return true;
}
