// The monitor queue with real children: a one-frame dataset whose folder name holds blanks, a
// double quote, '$', a back-quote and a backslash is launched as the built program in mode 1, which
// logs the path it was given unchanged, and the entry turns "Completed" once that process has ended;
// the sample dataset copied into the monitored folder is processed to its "done.txt"; batch mode
// runs two such folders through its detached script, the second only after the first.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "automation/auto_run_log.h"
#include "automation/batch_mode_dlg.h"
#include "automation/monitor_queue_dlg.h"
#include "support/file_bytes.h"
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
  CMonitorQueueDlg queue(std::make_unique<ChildDatasetLauncher>(), NORVEX_PROGRAM);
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
  CBatchModeDlg batch(std::make_unique<ChildDatasetLauncher>(), NORVEX_PROGRAM);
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

TEST(MonitorQueueChildren, TheSampleCopiedIntoTheMonitoredFolderEndsCompletedWithItsDoneFile) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the sample run is checked by the program tests there");
  testsupport::ScopedAppData appData;
  testsupport::ScopedEnv offscreen("QT_QPA_PLATFORM", "offscreen");
  testsupport::RecordingMessageBox alerts;
  std::string error;
  ASSERT_TRUE(testsupport::WriteDemoSettings((testsupport::SamplesDir() / "catalog" / "gaia_edr3").string(), &error))
      << error;
  testsupport::TempDir monitored;
  fs::copy_file(testsupport::SamplesDir() / "override.txt", monitored / "override.txt");
  CMonitorQueueDlg queue(std::make_unique<ChildDatasetLauncher>(), NORVEX_PROGRAM);
  queue.GetSettings().delaySeconds = 1;
  std::snprintf(queue.GetSettings().folderPath, sizeof queue.GetSettings().folderPath, "%s", monitored.str().c_str());
  queue.StartMonitoring();
  queue.OnTimer();
  fs::copy(testsupport::SamplesDir() / "demofield", monitored / "demofield", fs::copy_options::recursive);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(600);
  auto state = [&] { return queue.Entries().empty() ? std::string() : queue.Entries()[0]->stateText; };
  while (state() != "Completed" && queue.IsMonitoring() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    queue.OnTimer();
  }
  ASSERT_EQ(queue.Entries().size(), 1u) << "the output folder is no dataset of its own";
  EXPECT_EQ(state(), "Completed") << alerts.LastAlert();
  EXPECT_EQ(testsupport::ReadBinaryFile(monitored / "demofield_o" / "done.txt").rfind("Autorun complete.", 0), 0u)
      << testsupport::ReadBinaryFile(AutoRunLogPath());
}

}  // namespace
