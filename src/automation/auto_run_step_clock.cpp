// The time of each step of an unattended run, for its log.
#include "automation/auto_run_step_clock.h"

#include <cstdio>

namespace {

std::string StepLine(const std::string& step, double wall, double processor) {
  char text[160];
  // A long step name is cut to fit the buffer, losing the figures after it.
  std::snprintf(text, sizeof text, "StepTime: %s: %.2f s wall, %.2f processor-s", step.c_str(), wall, processor);
  return text;
}

}  // namespace

std::string AutoRunStepClock::EndStep(double wallSeconds, double processorSeconds) const {
  return StepLine(step_, wallSeconds - stepWall_, processorSeconds - stepProcessor_);
}

std::string AutoRunStepClock::Next(const std::string& step, double wallSeconds, double processorSeconds) {
  // The start times stay as they are, so stages at 10 s and 14 s, then another step at 20 s, give
  // one line of 10.00 s wall.
  if (running_ && step == step_) return {};
  std::string line;
  if (running_) {
    line = EndStep(wallSeconds, processorSeconds);
  } else {
    running_ = true;
    runWall_ = wallSeconds;
    runProcessor_ = processorSeconds;
  }
  // These change only after EndStep has read the old name and start times.
  step_ = step;
  stepWall_ = wallSeconds;
  stepProcessor_ = processorSeconds;
  return line;
}

std::vector<std::string> AutoRunStepClock::Finish(double wallSeconds, double processorSeconds) {
  if (!running_) return {};
  // A second Finish then returns nothing, and Next begins a new run.
  running_ = false;
  return {EndStep(wallSeconds, processorSeconds),
          StepLine("whole run", wallSeconds - runWall_, processorSeconds - runProcessor_)};
}
