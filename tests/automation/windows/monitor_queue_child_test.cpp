// The monitor queue with real children: a one-frame dataset whose folder name holds blanks, a
// double quote, '$', a back-quote and a backslash is launched as the built program in mode 1, which
// logs the path it was given unchanged, and the entry turns "Completed" once that process has ended;
// in Lua mode such a folder's own probe script runs in a program without windows and keeps its
// folder as it sees it; batch mode runs two such folders through its detached script, the second
// only after the first. The sample dataset copied into the monitored folder is processed once to
// its "done.txt", and the navigator reads that output folder with both movers among its tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "automation/auto_run_log.h"
#include "automation/batch_mode_dlg.h"
#include "automation/dataset_navigator_dlg.h"
#include "automation/monitor_queue_dlg.h"
#include "support/file_bytes.h"
#include "support/no_windows_navigator_host.h"
#include "support/recording_message_box.h"
#include "support/demo_settings.h"
#include "support/sample_truth.h"
#include "support/sanitized_build.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(MonitorQueueChildren, AnOddFolderNameReachesTheStartedProgramUnchangedAndTheRunCompletes) {
  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
  testsupport::RecordingMessageBox alerts;
  testsupport::TempDir monitored;
  CMonitorQueueDlg queue(std::make_unique<ChildDatasetLauncher>(), testsupport::ProgramPath());
  SETTINGS_MONITOR_QUEUE& settings = queue.GetSettings();
  settings.ignoreSmall = false;
  settings.delaySeconds = 0;
  std::snprintf(settings.folderPath, sizeof settings.folderPath, "%s", monitored.str().c_str());
  queue.StartMonitoring();
  ASSERT_TRUE(queue.IsMonitoring());
  queue.OnTimer();

  const std::string name = "odd \"q\" $HOME `b` \\ end";
  fs::create_directories(monitored / name);
  fs::copy_file(testsupport::SamplesDir() / "demofield" / "frame000.fit", monitored / name / "frame000.fit");
  queue.OnTimer();  // found and counted
  queue.OnTimer();  // stable: ready, launched
  ASSERT_EQ(queue.Entries().size(), 1u) << alerts.LastAlert();
  EXPECT_EQ(queue.Entries()[0]->stateText, "Processing") << alerts.LastAlert();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (queue.Entries()[0]->stateText == "Processing" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    queue.OnTimer();
  }
  EXPECT_EQ(queue.Entries()[0]->stateText, "Completed");
  const std::string log = testsupport::ReadBinaryFile(AutoRunLogPath());
  EXPECT_NE(log.find("HandleCmdLine: Path='" + (monitored / name).string() + "'"), std::string::npos) << log;
  EXPECT_EQ(alerts.Count(), 0u) << alerts.LastAlert();
}

TEST(BatchModeChildren, TwoFoldersRunOneAfterTheOtherThroughTheDetachedScript) {
  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
  testsupport::RecordingMessageBox alerts;
  testsupport::TempDir parent;
  const std::string first = (parent / "one \"q\" $HOME `b` \\ end").string();
  const std::string second = (parent / "two $x").string();
  for (const std::string& folder : {first, second}) {
    fs::create_directories(folder);
    fs::copy_file(testsupport::SamplesDir() / "demofield" / "frame000.fit", fs::path(folder) / "frame000.fit");
  }
  CBatchModeDlg batch(std::make_unique<ChildDatasetLauncher>(), testsupport::ProgramPath());
  batch.AddDirectories({first, second});
  ASSERT_TRUE(batch.Begin()) << alerts.LastAlert();
  const std::string firstLine = "HandleCmdLine: Path='" + first + "'";
  const std::string secondLine = "HandleCmdLine: Path='" + second + "'";
  std::string log;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    log = testsupport::ReadBinaryFile(AutoRunLogPath());
    if (log.find(secondLine) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const size_t a = log.find(firstLine), b = log.find(secondLine);
  ASSERT_NE(a, std::string::npos) << log;
  ASSERT_NE(b, std::string::npos) << log;
  EXPECT_LT(a, b);
  // The first run had ended before the second started: its own path appears nowhere after.
  EXPECT_EQ(log.find(first, b), std::string::npos) << log;
}

TEST(MonitorQueueChildren, InLuaModeAProbeScriptInAnOddFolderRunsInTheChildAndRecordsItsFolder) {
  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
  testsupport::RecordingMessageBox alerts;
  testsupport::TempDir monitored;
  const std::string name = "lua \"q\" $HOME `b` \\ end";
  const fs::path dataset = monitored / name;
  CMonitorQueueDlg queue(std::make_unique<ChildDatasetLauncher>(), testsupport::ProgramPath());
  SETTINGS_MONITOR_QUEUE& settings = queue.GetSettings();
  settings.ignoreSmall = false;
  settings.delaySeconds = 0;
  settings.runMode = 1;
  settings.runInBackground = true;
  std::snprintf(settings.folderPath, sizeof settings.folderPath, "%s", monitored.str().c_str());
  std::snprintf(settings.luaScriptPath, sizeof settings.luaScriptPath, "%s", (dataset / "probe.lua").c_str());
  queue.StartMonitoring();
  ASSERT_TRUE(queue.IsMonitoring());
  queue.OnTimer();

  // The script keeps its own folder in its store and ends the instance, which ends the entry.
  fs::create_directories(dataset);
  testsupport::WriteBinaryFile(dataset / "probe.lua",
                               "local kvp = host.kvp.load('probe')\n"
                               "kvp:set_string('dir', host.get_dir_script())\n"
                               "kvp:save()\n"
                               "host.exit()\n");
  fs::copy_file(testsupport::SamplesDir() / "demofield" / "frame000.fit", dataset / "frame000.fit");
  queue.OnTimer();  // found and counted
  queue.OnTimer();  // stable: ready, launched
  ASSERT_EQ(queue.Entries().size(), 1u) << alerts.LastAlert();
  EXPECT_EQ(queue.Entries()[0]->stateText, "Processing") << alerts.LastAlert();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (queue.Entries()[0]->stateText == "Processing" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    queue.OnTimer();
  }
  EXPECT_EQ(queue.Entries()[0]->stateText, "Completed");
  // The script ran, so its path reached the child whole, and the folder it reports is that folder,
  // every odd character unchanged.
  const fs::path kvp = appData.dir() / "plugins" / "kvp_probe.txt";
  ASSERT_TRUE(fs::exists(kvp)) << "the probe did not run";
  const std::string expected = dataset.string() + "/";
  const std::string stored = testsupport::ReadBinaryFile(kvp);
  EXPECT_NE(stored.find("\ndir=" + expected + "\n"), std::string::npos) << stored;
  EXPECT_EQ(alerts.Count(), 0u) << alerts.LastAlert();
}

// The sample copied into a monitored folder and run through the queue to its output folder, once
// for the tests of this suite.
class MonitoredSampleRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testsupport::SanitizedBuild()) return;  // the tests skip themselves there
    shared_ = new Shared;
    Shared& s = *shared_;
    std::string error;
    if (!testsupport::WriteDemoSettings((testsupport::SamplesDir() / "catalog" / "gaia_edr3").string(), &error)) {
      s.failure = "demo settings: " + error;
      return;
    }
    fs::copy_file(testsupport::SamplesDir() / "override.txt", s.monitored / "override.txt");
    CMonitorQueueDlg queue(std::make_unique<ChildDatasetLauncher>(), testsupport::ProgramPath());
    queue.GetSettings().delaySeconds = 1;
    std::snprintf(queue.GetSettings().folderPath, sizeof queue.GetSettings().folderPath, "%s",
                  s.monitored.str().c_str());
    queue.StartMonitoring();
    queue.OnTimer();
    fs::copy(testsupport::SamplesDir() / "demofield", s.monitored / "demofield", fs::copy_options::recursive);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    auto state = [&] { return queue.Entries().empty() ? std::string() : queue.Entries()[0]->stateText; };
    while (state() != "Completed" && queue.IsMonitoring() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      queue.OnTimer();
    }
    s.entryCount = queue.Entries().size();
    s.finalState = state();
    s.alerts = s.alertBoxes.Count() ? s.alertBoxes.LastAlert() : std::string();
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  void SetUp() override {
    NORVEX_SKIP_IN_SANITIZED_BUILD("the sample run is checked by the program tests there");
    ASSERT_NE(shared_, nullptr);
    ASSERT_EQ(shared_->failure, "");
  }

  struct Shared {
    testsupport::ScopedAppData appData;
    testsupport::ScopedEnv offscreen{"QT_QPA_PLATFORM", "offscreen"};
    testsupport::RecordingMessageBox alertBoxes;
    testsupport::TempDir monitored;
    size_t entryCount = 0;
    std::string finalState;
    std::string alerts;   // the last alert of the run, if any
    std::string failure;  // why the run could not be made
  };
  static Shared* shared_;
};

MonitoredSampleRun::Shared* MonitoredSampleRun::shared_ = nullptr;

TEST_F(MonitoredSampleRun, TheSampleEndsCompletedWithItsDoneFile) {
  const Shared& s = *shared_;
  ASSERT_EQ(s.entryCount, 1u) << "the output folder is no dataset of its own";
  EXPECT_EQ(s.finalState, "Completed") << s.alerts;
  EXPECT_EQ(testsupport::ReadBinaryFile(s.monitored / "demofield_o" / "done.txt").rfind("Autorun complete.", 0), 0u)
      << testsupport::ReadBinaryFile(AutoRunLogPath());
}

TEST_F(MonitoredSampleRun, TheNavigatorLoadsTheOutputFolderWithBothMovers) {
  const Shared& s = *shared_;
  ASSERT_EQ(s.finalState, "Completed") << s.alerts;
  testsupport::NoWindowsNavigatorHost host;
  CDatasetNavigatorDlg navigator(&host);
  navigator.LoadDatasets(s.monitored.str());
  ASSERT_EQ(navigator.GetDatasetList().size(), 1u);
  const DATASET_NAV_ENTRY& entry = *navigator.GetDatasetList()[0];
  EXPECT_EQ(fs::path(entry.path), s.monitored / "demofield_o");
  EXPECT_EQ(entry.status, 1) << "finished, not yet reviewed";
  EXPECT_TRUE(entry.hasDateObs);
  // The field centre, from the summary or the generated observations, lies on the sample field.
  std::ifstream truthFile(testsupport::SamplesDir() / "demofield_truth.json");
  const nlohmann::json truth = nlohmann::json::parse(truthFile);
  ASSERT_TRUE(entry.hasCentreRa && entry.hasCentreDec);
  const nlohmann::json& plate = truth["plate"];
  EXPECT_LT(testsupport::SkySeparationArcsec(entry.centreRa, entry.centreDec, plate["ra_deg"].get<double>(),
                                             plate["dec_deg"].get<double>()),
            600.0);
  // Neither mover is a known object: both are in the list of all tracks and in the unknown one.
  EXPECT_TRUE(entry.knownValid && entry.unknownValid);
  EXPECT_TRUE(entry.trackLists[1].empty());
  for (int list : {0, 2}) {
    std::set<int> movers;
    for (const DATASET_NAV_TRACK& track : entry.trackLists[list]) {
      movers.insert(testsupport::SampleMoverWithMotion(truth, track.speed, track.pa));
    }
    for (int m = 0; m < static_cast<int>(truth["movers"].size()); ++m) {
      EXPECT_EQ(movers.count(m), 1u) << "mover " << m << " in list " << list << " of " << entry.path;
    }
  }
}

}  // namespace
