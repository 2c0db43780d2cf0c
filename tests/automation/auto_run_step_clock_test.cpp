// The step clock of an unattended run's log.
#include "automation/auto_run_step_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A step's line covers the time from its start to the next step's; a step that goes on in stages
// gives one line; the whole run spans the first start to the finish.
TEST(AutoRunStepClock, OneLinePerStepAndTheWholeRun) {
  AutoRunStepClock clock;
  EXPECT_TRUE(clock.Finish(1, 1).empty()) << "not started";
  EXPECT_EQ(clock.Next("Loading", 100.0, 10.0), "");
  EXPECT_EQ(clock.Next("Tracker", 100.5, 10.25), "StepTime: Loading: 0.50 s wall, 0.25 processor-s");
  EXPECT_EQ(clock.Next("Tracker", 110.0, 40.0), "") << "a later stage of the same step";
  EXPECT_EQ(clock.Next("Verify", 130.5, 90.75), "StepTime: Tracker: 30.00 s wall, 80.50 processor-s");
  EXPECT_EQ(clock.Finish(131.0, 91.0), (std::vector<std::string>{
                                           "StepTime: Verify: 0.50 s wall, 0.25 processor-s",
                                           "StepTime: whole run: 31.00 s wall, 81.00 processor-s"}));
  EXPECT_TRUE(clock.Finish(132, 92).empty()) << "finished once";
}

}  // namespace
