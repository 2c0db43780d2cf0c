// The controller's compute host: installed while the controller is in office, it answers from the
// GPU settings the controller read at start-up (and their later edits), the current run type and
// a worker node's device, and its progress reaches the main progress window. A synthetic-tracker
// run with the OpenCL back end stored searches on the device and finds the processor's tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cluster/worker_node_server.h"
#include "compute/compute_host.h"
#include "compute/opencl_devices.h"
#include "compute/settings_gpu.h"
#include "controller/compute/settings_gpu_host.h"
#include "core/run_types.h"
#include "run_fixture.h"
#include "support/tracker_search_set.h"

namespace {

using testsupport::SearchTestSet;

struct ComputeTrackPlace {
  int x, y;
  double quality;
  bool operator==(const ComputeTrackPlace&) const = default;
};

// The controller starts over a stored GPU settings record of the OpenCL back end, device 0,
// preprocessing on the processor.
class ComputeHostThroughCore : public runtest::RunTest {
 protected:
  void SetUp() override {
    SETTINGS_GPU stored;
    ResetGpuSettings(stored);
    stored.backend = GPU_BACKEND_OPENCL;
    stored.deviceIndex = 0;
    ASSERT_TRUE(WriteGpuSettings(stored));
    RunTest::SetUp();
  }
  // Runs the listed search set to its track windows.
  void RunToTracks() {
    view_.history.clear();
    host_.log.clear();
    ASSERT_EQ(core().StartRun(false), nullptr);
    platform::DefaultPlainLoop().RunUntil([&] { return HostLogged("show WndTrackAstrometry 1"); }, 300);
    WaitIdle();
    ASSERT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  }
  std::vector<ComputeTrackPlace> Tracks() {
    std::vector<ComputeTrackPlace> places;
    for (const auto& track : core().GetTrackerResult().tracks) places.push_back({track->x, track->y, track->quality});
    return places;
  }
  bool SawStatusStarting(const std::string& prefix) const {
    return std::any_of(view_.history.begin(), view_.history.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  }
};

TEST_F(ComputeHostThroughCore, StoredOpenCLSettingsSearchOnTheDeviceAndFindTheProcessorsTracks) {
  int devices = 0;
  ASSERT_TRUE(GetOpenCLDeviceCount(devices) && devices > 0) << "no OpenCL device: ./dev deps installs the PoCL runtime";
  SearchTestSet set(MoverSearchSetOptions());
  ASSERT_EQ(&GetComputeHost(), &core().GetRunComputeHost()) << "the set's loading host put the controller's back";
  ListTrackerSearchSet(set);

  RunToTracks();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(view_.Saw("(GPU) Init Command Queue (1/1)")) << "the device's queue is opened for the run";
  EXPECT_TRUE(SawStatusStarting("(GPU) Identifying detections...")) << "the search runs on the device";
  EXPECT_FALSE(SawStatusStarting("(CPU) Identifying detections..."));
  const std::vector<ComputeTrackPlace> onDevice = Tracks();
  ASSERT_FALSE(onDevice.empty());

  // The settings window edits the controller's record in place: the next run reads it.
  core().GetGpuSettings()->backend = GPU_BACKEND_NONE;
  RunToTracks();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(view_.Saw("(GPU) Init Command Queue (1/1)"));
  EXPECT_TRUE(SawStatusStarting("(CPU) Identifying detections..."));
  EXPECT_FALSE(SawStatusStarting("(GPU) Identifying detections..."));
  EXPECT_EQ(Tracks(), onDevice);
}

TEST_F(ComputeHostThroughCore, BackEndRunTypeAndPreprocessingFlagChooseTheProcessor) {
  ASSERT_EQ(&GetComputeHost(), &core().GetRunComputeHost()) << "the controller's host answers, not the test's";
  AppCoreSettingsGpuHost settingsWindow;
  EXPECT_EQ(&settingsWindow.TestComputeHost(), &core().GetRunComputeHost()) << "the self-test runs as a run would";
  const struct {
    int backend;
    uint8_t preprocessing;
    int runType;
    bool processor, metal;
  } cases[] = {
      {GPU_BACKEND_OPENCL, 0, RUN_SYNTHETIC_TRACKER, false, false},
      {GPU_BACKEND_OPENCL, 0, RUN_CALIBRATE_RESIZE, true, false},
      {GPU_BACKEND_OPENCL, 0, RUN_ALIGN, true, false},
      {GPU_BACKEND_OPENCL, 0, RUN_DEBAYER, true, false},
      {GPU_BACKEND_OPENCL, 0, RUN_DRIZZLE, true, false},
      {GPU_BACKEND_OPENCL, 1, RUN_CALIBRATE_RESIZE, false, false},
      {GPU_BACKEND_OPENCL, 1, RUN_DRIZZLE, false, false},
      {GPU_BACKEND_NONE, 1, RUN_SYNTHETIC_TRACKER, true, false},
      {GPU_BACKEND_NONE, 0, RUN_ALIGN, true, false},
      {GPU_BACKEND_METAL, 0, RUN_SYNTHETIC_TRACKER, false, true},
  };
  SETTINGS_GPU& settings = *core().GetGpuSettings();
  EXPECT_EQ(settings.backend, GPU_BACKEND_OPENCL) << "read from the stored record";
  for (const auto& c : cases) {
    settings.backend = c.backend;
    settings.useGpuForPreprocessing = c.preprocessing;
    core().SetRunType(c.runType);
    int threads = 0;
    bool metal = !c.metal;
    EXPECT_EQ(GetComputeHost().GetComputeMode(threads, metal), c.processor) << c.backend << " " << c.runType;
    EXPECT_EQ(metal, c.metal) << c.backend << " " << c.runType;
    EXPECT_EQ(threads, settings.cpuThreads) << "the processor count";
    EXPECT_EQ(GetComputeHost().GetGpuDeviceIndex(), 0);
  }
}

TEST_F(ComputeHostThroughCore, ComputeProgressShowsInTheMainProgressWindow) {
  GetComputeHost().SetProgressStatus(1, 3, "Saving image");
  EXPECT_EQ(view_.StatusLine(), "Saving image (2/3)");
}

// A cluster share computed on a worker node runs on the device the node was started with, until
// the master resets the node.
TEST_F(ComputeHostThroughCore, WorkerNodeJobRunsOnTheNodesDevice) {
  const struct {
    int assignment;
    bool processor, metal;
    int threads, index;
  } cases[] = {
      {-3, true, false, 3, -3},
      {1, false, false, -1, 1},
      {1002, false, true, -1, 2},
  };
  const std::array<uint8_t, kClusterComputeBlockSize> block{};
  const std::vector<std::string> noFiles;
  for (const auto& c : cases) {
    core().GetWorkerNodeServer()->Configure(0, 0, c.assignment);
    core().OnClusterJob(block.data(), &noFiles);
    int threads = -1;
    bool metal = !c.metal;
    EXPECT_EQ(GetComputeHost().GetComputeMode(threads, metal), c.processor) << c.assignment;
    EXPECT_EQ(metal, c.metal) << c.assignment;
    if (c.threads > 0) {
      EXPECT_EQ(threads, c.threads) << c.assignment;
    }
    EXPECT_EQ(GetComputeHost().GetGpuDeviceIndex(), c.index) << c.assignment;

    core().OnClusterReset(0);
    metal = true;
    EXPECT_FALSE(GetComputeHost().GetComputeMode(threads, metal)) << "the stored OpenCL back end again";
    EXPECT_FALSE(metal);
    EXPECT_EQ(GetComputeHost().GetGpuDeviceIndex(), 0);
    WaitIdle();
  }
}

TEST(ControllerComputeHost, InstalledWhileInOfficeThenTheHostBeforeIsBack) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  SetProcessArguments({"norvex"});
  testsupport::ScopedComputeHost before(GPU_BACKEND_NONE, -1);
  {
    CAppCore core;
    EXPECT_EQ(&GetComputeHost(), &core.GetRunComputeHost());
    {
      testsupport::ScopedComputeHost later(GPU_BACKEND_OPENCL, 0);
      EXPECT_EQ(&GetComputeHost(), &later);
    }
    EXPECT_EQ(&GetComputeHost(), &core.GetRunComputeHost());
  }
  EXPECT_EQ(&GetComputeHost(), &before);
  platform::DefaultPlainLoop().ProcessPending();
  SetProcessArguments(std::vector<std::string>{});
}

}  // namespace

namespace {

// A controller built while another is in office takes over; whichever goes first, no host of a
// controller that is gone stays installed.
TEST(ControllerComputeHost, OverlappingControllersLeaveNoGoneHostInstalled) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  SetProcessArguments({"norvex"});
  auto first = std::make_unique<CAppCore>();
  const ComputeHost* firstHost = &first->GetRunComputeHost();
  auto second = std::make_unique<CAppCore>();
  EXPECT_EQ(&GetComputeHost(), &second->GetRunComputeHost());
  first.reset();
  second.reset();
  EXPECT_NE(&GetComputeHost(), firstHost);
  int threads = 0;
  bool metal = true;
  EXPECT_TRUE(GetComputeHost().GetComputeMode(threads, metal)) << "the built-in host: processor kernels only";
  platform::DefaultPlainLoop().ProcessPending();
  SetProcessArguments(std::vector<std::string>{});
}

}  // namespace
