// The unattended run's hand-over to Express and back, in the controller without windows: Express
// runs its chain with the controller's own logic and returns the run to its zero-motion and done
// steps, or the run ends with status 1 when a step's run fails.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "astrometry/plate_solve_env.h"
#include "astrometry/plate_solver.h"
#include "astrometry/settings_platesolve.h"
#include "astrometry/solve_service_account.h"
#include "automation/express_mode_dlg.h"
#include "automation/settings_express.h"
#include "auto_run_step_fixture.h"
#include "image/image_file_adder.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/sample_truth.h"
#include "support/scoped_env.h"
#include "support/solve_service_stand_in.h"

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

// Step 6 through the controller: four sample frames stripped of their plate solutions are solved
// by the solve-service stand-in (astrometry.net over an index of the field's own stars), the
// solutions written into the frames agree with the sample's, and the chain goes on to align the
// solved frames and hands the run back to its done file.
TEST_F(AutoRunExpressTest, PlateSolveThroughTheServiceThenAlignment) {
  for (const char* tool : {"solve-field", "build-astrometry-index"}) {
    if (!testsupport::ToolOnPath(tool)) GTEST_SKIP() << tool << " not found on PATH (./dev deps installs it)";
  }
  const fs::path samples = testsupport::SamplesDir() / "demofield";
  const fs::path night = temp_ / "night1";
  fs::create_directories(night);
  std::vector<std::string> frames;
  for (int k = 0; k < 4; ++k) {
    const std::string name = "frame00" + std::to_string(k) + ".fit";
    frames.push_back((night / name).string());
    fs::copy_file(samples / name, frames.back());
    PlateSolveEnv quiet;
    quiet.status = [](const std::string&) {};
    ASSERT_TRUE(RemoveWcsFromFile(quiet, frames.back()));
  }
  const fs::path index = temp_ / "index";
  fs::create_directories(index);
  const auto catalogue =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "frame_catalog.py",
                                   {(samples / "frame000.fit").string(), (index / "catalogue.fits").string(), "200"});
  ASSERT_TRUE(catalogue.Succeeded()) << catalogue.err;
  const testsupport::SolverSetup setup =
      testsupport::BuildSolverIndex((index / "catalogue.fits").string(), index.string(), 2, 4, 1.3, 1.7);
  ASSERT_FALSE(setup.configFile.empty());
  testsupport::SolveServiceStandIn service(setup);
  testsupport::ScopedEnv solveHost(kSolveHostVariable, service.Host());

  SETTINGS_PLATESOLVE solve;
  InitPlateSolveSettings(&solve);
  solve.scaleLower = 1.3;
  solve.scaleUpper = 1.7;
  solve.narrowSearch = 0;
  solve.solveAll = 1;
  solve.refImage = kRefImageFirst;
  ASSERT_TRUE(SavePlateSolveSettings(solve));
  SETTINGS_EXPRESS express{};
  express.plateSolve = true;
  express.align = true;
  ASSERT_TRUE(WriteExpressSettings(express));

  CreateController();
  ApplyRunSettings();
  autoRun_->GetSettings().runTracker = false;
  EnterFiles(*core_->GetImageManagerDlg(), frames);
  testsupport::RecordingStatusSink status;
  ASSERT_TRUE(core_->StartExpressForAutoRun());
  const bool exited = PumpUntilExit();
  std::string statusText;
  bool solvedAll = false;
  for (const auto& line : status.Lines()) {
    statusText += line.text + "\n";
    solvedAll |= line.text == "Solved 4/4 images";
  }
  ASSERT_TRUE(exited) << statusText;
  const std::string log = Log();
  EXPECT_EQ(*exitStatus_, 0) << log << statusText;
  EXPECT_TRUE(solvedAll) << statusText;
  EXPECT_GT(service.Solves(), 0);

  // Every frame carries a solution again, the sample's own to a fraction of a pixel.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int k = 0; k < 4; ++k) {
    CImgData solved;
    EXPECT_TRUE(solved.LoadWCSFromFile(frames[static_cast<size_t>(k)])) << k;
    pairs.emplace_back(frames[static_cast<size_t>(k)], (samples / ("frame00" + std::to_string(k) + ".fit")).string());
  }
  const std::vector<double> separations = testsupport::MaxWcsSeparations(512, 512, pairs);
  for (size_t k = 0; k < separations.size(); ++k) EXPECT_LT(separations[k], 0.5) << "frame " << k;

  // The chain: solving, then alignment of the solved frames, then the run's end.
  const size_t solving = log.find("Performing plate solve...");
  const size_t aligning = log.find("Performing alignment...");
  const size_t finished = log.find("Express mode finished");
  ASSERT_NE(solving, std::string::npos) << log;
  ASSERT_NE(aligning, std::string::npos) << log;
  ASSERT_NE(finished, std::string::npos) << log;
  EXPECT_LT(solving, aligning);
  EXPECT_LT(aligning, finished);
  int aligned = 0;
  for (const auto& entry : fs::directory_iterator(temp_ / "night1_a")) aligned += entry.path().extension() == ".fit";
  EXPECT_EQ(aligned, 4);
  EXPECT_TRUE(fs::exists(out_ / "done.txt"));
}

}  // namespace
}  // namespace autoruntest
