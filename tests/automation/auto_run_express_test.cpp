// The unattended run's hand-over to Express and back, in the controller without windows: Express
// runs its chain with the controller's own logic and returns the run to its zero-motion and done
// steps, or the run ends with status 1 when a step's run fails.
#include <chrono>
#include <string>
#include <thread>

#include "automation/express_mode_dlg.h"
#include "automation/settings_express.h"
#include "auto_run_step_fixture.h"

namespace autoruntest {
namespace {

class AutoRunExpressTest : public AutoRunStepTest {
 protected:
  // Pumps the main loop until the run has exited (at most five minutes).
  bool PumpUntilExit() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!exitStatus_) {
      if (std::chrono::steady_clock::now() > until) return false;
      if (!platform::DefaultPlainLoop().ProcessPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST_F(AutoRunExpressTest, ChainWithEveryStepOffHandsTheRunBackToItsLastSteps) {
  CreateController();
  ApplyRunSettings();
  autoRun_->GetSettings().runTracker = false;
  LoadFrames({});
  ASSERT_TRUE(core_->StartExpressForAutoRun());
  ASSERT_TRUE(PumpUntilExit());
  EXPECT_EQ(*exitStatus_, 0) << Log();
  ASSERT_NE(core_->GetDlgExpressMode(), nullptr);
  EXPECT_FALSE(core_->IsExpressRunning());
  const std::string log = Log();
  const size_t begin = log.find("Beginning Express mode...");
  const size_t end = log.find("Express mode finished");
  const size_t done = log.find("HandleAutoRunFinished: Auto Run completed.");
  ASSERT_NE(begin, std::string::npos) << log;
  ASSERT_NE(end, std::string::npos) << log;
  ASSERT_NE(done, std::string::npos) << log;
  EXPECT_LT(begin, end);
  EXPECT_LT(end, done);
  EXPECT_EQ(log.find("Starting tracker..."), std::string::npos) << "the tracker is off";
  EXPECT_TRUE(fs::exists(out_ / "done.txt"));
}

TEST_F(AutoRunExpressTest, StepWhoseRunFailsEndsTheRunWithStatusOne) {
  SETTINGS_EXPRESS express{};
  express.align = true;
  ASSERT_TRUE(WriteExpressSettings(express));
  CreateController();
  ApplyRunSettings();
  // The image list is empty: the alignment run fails, and no wait is left open.
  ASSERT_TRUE(core_->StartExpressForAutoRun());
  ASSERT_TRUE(PumpUntilExit());
  EXPECT_EQ(*exitStatus_, 1);
  const std::string log = Log();
  EXPECT_NE(log.find("Performing alignment..."), std::string::npos) << log;
  EXPECT_EQ(log.find("Express mode finished"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(out_ / "done.txt"));
}

}  // namespace
}  // namespace autoruntest
