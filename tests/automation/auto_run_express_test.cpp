// The unattended run's hand-over to Express and back, in the controller without windows: Express
// runs its chain with the controller's own logic and returns the run to its zero-motion and done
// steps, or the run ends with status 1 when a step's run fails.
#include <atomic>
#include <fstream>
#include <optional>
#include <utility>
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
#include "automation/config.h"
#include "automation/override_getters.h"
#include "image/image_file_adder.h"
#include "support/demo_settings.h"
#include "support/https_test_server.h"
#include "support/multipart_body.h"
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
  // The first `count` frames of the sample field copied into the run's folder.
  std::vector<std::string> CopySampleFrames(int count) {
    const fs::path night = temp_ / "night1";
    fs::create_directories(night);
    std::vector<std::string> frames;
    for (int k = 0; k < count; ++k) {
      const std::string name = "frame00" + std::to_string(k) + ".fit";
      frames.push_back((night / name).string());
      fs::copy_file(testsupport::SamplesDir() / "demofield" / name, frames.back());
    }
    return frames;
  }
  void TearDown() override {
    SetOverrideConfigSource(nullptr);
    AutoRunStepTest::TearDown();
  }
  // Express with plate solving and alignment over the frames, started as the unattended run
  // starts it; with an override text, the run's override file holds it.
  void StartExpressSolveAndAlign(const SETTINGS_PLATESOLVE& solve, const std::vector<std::string>& frames,
                                 const std::string& overrideText = "") {
    ASSERT_TRUE(SavePlateSolveSettings(solve));
    SETTINGS_EXPRESS express{};
    express.plateSolve = true;
    express.align = true;
    ASSERT_TRUE(WriteExpressSettings(express));
    CreateController();
    if (!overrideText.empty()) {
      std::ofstream(temp_ / "override.txt", std::ios::binary) << overrideText;
      ASSERT_TRUE(autoRun_->LoadOverrideFile((temp_ / "night1").string())) << autoRun_->OverrideProblem();
      // As the command line's start does: the steps read the file's keys while the run is active.
      SetOverrideConfigSource([autoRun = autoRun_]() -> const CConfig* {
        return autoRun->IsCmdLineRun() ? autoRun->GetConfig() : nullptr;
      });
    }
    ApplyRunSettings();
    autoRun_->GetSettings().runTracker = false;
    EnterFiles(*core_->GetImageManagerDlg(), frames);
    ASSERT_TRUE(core_->StartExpressForAutoRun());
  }
  // Each text stands in the log, after the one before it.
  static void ExpectInLogInOrder(const std::string& log, const std::vector<std::string>& texts) {
    size_t previous = 0;
    for (size_t k = 0; k < texts.size(); ++k) {
      const size_t at = log.find(texts[k]);
      ASSERT_NE(at, std::string::npos) << texts[k] << "\n" << log;
      if (k > 0) {
        EXPECT_LT(previous, at) << texts[k];
      }
      previous = at;
    }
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
  ASSERT_NO_FATAL_FAILURE(ExpectInLogInOrder(
      log, {"Beginning Express mode...", "Express mode finished", "HandleAutoRunFinished: Auto Run completed."}));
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
  if (const std::string missing = testsupport::MissingSolveTool(); !missing.empty()) {
    GTEST_SKIP() << missing << " not found on PATH: astrometry.net is not installed (./dev deps installs it)";
  }
  const fs::path samples = testsupport::SamplesDir() / "demofield";
  const std::vector<std::string> frames = CopySampleFrames(4);
  for (const std::string& frame : frames) {
    PlateSolveEnv quiet;
    quiet.status = [](const std::string&) {};
    ASSERT_TRUE(RemoveWcsFromFile(quiet, frame));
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
  testsupport::RecordingStatusSink status;
  ASSERT_NO_FATAL_FAILURE(StartExpressSolveAndAlign(solve, frames));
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
  ASSERT_NO_FATAL_FAILURE(
      ExpectInLogInOrder(log, {"Performing plate solve...", "Performing alignment...", "Express mode finished"}));
  int aligned = 0;
  for (const auto& entry : fs::directory_iterator(temp_ / "night1_a")) aligned += entry.path().extension() == ".fit";
  EXPECT_EQ(aligned, 4);
  EXPECT_TRUE(fs::exists(out_ / "done.txt"));
}

// The run's override file lays its plate-solve keys over the saved settings: the real-valued ones
// reach the service's upload, and "current_value" in any case keeps the saved value.
TEST_F(AutoRunExpressTest, OverrideFileSetsThePlateSolveScaleAndRadiusOverTheSavedSettings) {
  testsupport::HttpsTestServer service([](const testsupport::HttpRequest&) { return testsupport::TextReply(404, ""); });
  testsupport::ScopedEnv solveHost(kSolveHostVariable, service.Host());
  std::string override = testsupport::SampleOverrideText();
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"PLTSVR_SCALE_LOWER=CURRENT_VALUE",
                                                                     "PLTSVR_SCALE_LOWER=0.75"},
                                 {"PLTSVR_SCALE_UPPER=CURRENT_VALUE", "PLTSVR_SCALE_UPPER=current_value"},
                                 {"PLTSVR_EXPECTED_RADIUS_IN_DEG=CURRENT_VALUE", "PLTSVR_EXPECTED_RADIUS_IN_DEG=4.5"}}) {
    const size_t at = override.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    override.replace(at, from.size(), to);
  }
  SETTINGS_PLATESOLVE solve;
  InitPlateSolveSettings(&solve);
  solve.scaleLower = 1.3;
  solve.scaleUpper = 1.7;
  solve.narrowSearch = 0;
  ASSERT_NO_FATAL_FAILURE(StartExpressSolveAndAlign(solve, CopySampleFrames(2), override));
  ASSERT_TRUE(PumpUntilExit()) << Log();

  std::optional<std::string> svrInfo;
  for (const testsupport::HttpRequest& r : service.Requests()) {
    if (r.target != "/upload.php") continue;
    const auto parts = testsupport::ParseMultipart(r.headers.at("content-type"), r.body);
    ASSERT_TRUE(parts.has_value());
    for (const testsupport::MultipartPart& part : *parts) {
      if (part.name == "svr_info") svrInfo = part.data;
    }
  }
  ASSERT_TRUE(svrInfo.has_value()) << "no upload reached the service\n" << Log();
  // downsample x narrow x RA x Dec x radius x lower x upper
  EXPECT_TRUE(svrInfo->ends_with("x4.500000x0.750000x1.700000")) << *svrInfo;
}

// The controller goes while Express's plate solve polls a slow service queue: the destruction
// aborts the solve and returns, the service hears nothing more, and the pending run end neither
// crashes nor reaches the gone controller.
TEST_F(AutoRunExpressTest, DestroyingTheControllerDuringThePlateSolveAbortsIt) {
  std::atomic<int> queuePolls{0};
  testsupport::HttpsTestServer service([&](const testsupport::HttpRequest& r) {
    if (r.target == "/upload.php") return testsupport::TextReply(200, "[1-x]\n");
    if (r.target.starts_with("/plate_solve_queue/")) {
      ++queuePolls;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      return testsupport::TextReply(200, "2\n");
    }
    return testsupport::TextReply(404, "");
  });
  testsupport::ScopedEnv solveHost(kSolveHostVariable, service.Host());
  SETTINGS_PLATESOLVE solve;
  InitPlateSolveSettings(&solve);
  solve.narrowSearch = 0;
  solve.refImage = kRefImageFirst;
  ASSERT_NO_FATAL_FAILURE(StartExpressSolveAndAlign(solve, CopySampleFrames(2)));
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (queuePolls.load() == 0 && !exitStatus_ && std::chrono::steady_clock::now() < until) {
    if (!platform::DefaultPlainLoop().ProcessPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GT(queuePolls.load(), 0) << Log();

  core_.reset();
  const int polls = queuePolls.load();
  EXPECT_LE(polls, 3) << "an unaborted solve polls twenty times";
  for (int i = 0; i < 30; ++i) {
    platform::DefaultPlainLoop().ProcessPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(queuePolls.load(), polls) << "the solve went on after the controller was destroyed";
  EXPECT_FALSE(exitStatus_.has_value());
}

}  // namespace
}  // namespace autoruntest
