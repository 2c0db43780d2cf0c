// AutoRunStepClock: the wall and processor time each step of an unattended run takes, as lines of
// its log, so that a run shows where its time goes and how much of it ran in parallel.
#pragma once

#include <string>
#include <vector>

class AutoRunStepClock {
 public:
  // Ends the current step and starts `step` at the given wall and processor seconds: the ended
  // step's line, or empty when `step` is the current one (a step that goes on in stages) or starts
  // the run (the clock was not running).
  std::string Next(const std::string& step, double wallSeconds, double processorSeconds);
  // Ends the current step and the run: the step's line and the whole run's; nothing when the
  // clock is not running.
  std::vector<std::string> Finish(double wallSeconds, double processorSeconds);

 private:
  std::string EndStep(double wallSeconds, double processorSeconds) const;
  bool running_ = false;
  std::string step_;
  double stepWall_ = 0, stepProcessor_ = 0, runWall_ = 0, runProcessor_ = 0;
};
