// The controller's answers to the tracker table of the plug-in runtimes. The window logic (the
// track navigator, the Z.A.Z.O. results, the auto-run logic's windows) is reached on the main
// thread; the tracker run and the catalogue load run on the step's worker.
#include "controller/plugin/plugin_tracker_host.h"

#include <string>

#include "automation/auto_run_dlg.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "plugin/settings_plugin_wait.h"
#include "review/fast_tracker_results_dlg.h"
#include "review/track_navigator_dlg.h"
#include "tracking/tracker_run_options.h"

namespace {

constexpr const char* kFastResultsWindow = "WndFastTrackerResults";

}  // namespace

TrackerRunOptions& AppCorePluginTrackerHost::RunOptions() { return m_core.GetTrackerRunOptions(); }

int AppCorePluginTrackerHost::GetNumTracksSynthetic() {
  return m_core.GetImage(0) != nullptr ? static_cast<int>(m_core.GetTrackerResult().tracks.size()) : 0;
}

int AppCorePluginTrackerHost::GetNumTracksFast() { return static_cast<int>(m_core.GetFastTracks().size()); }

bool AppCorePluginTrackerHost::StartTracker() {
  platform::RunOnMainSync([this] {
    if (CAutoRunDlg* run = m_core.GetAutoRunDlg()) run->SetTrackerStarted();
  });
  const std::string refusal = m_core.RunTrackerForPlugin(RunOptions().syntheticRun);
  if (refusal.empty()) return true;
  AddStatus0("Plug-in tracker run: " + refusal, true);
  return false;
}

bool AppCorePluginTrackerHost::StartConfidence() {
  bool started = false;
  platform::RunOnMainSync([&] {
    CTrackNavigatorDlg* navigator = m_core.GetDlgTrackNavigator();
    started = navigator != nullptr && navigator->ComputeConfidence();
  });
  return started;
}

bool AppCorePluginTrackerHost::StartKnownObjects() {
  const TrackerRunOptions& options = RunOptions();
  bool started = false;
  platform::RunOnMainSync([&] {
    if (options.syntheticRun) {
      CTrackNavigatorDlg* navigator = m_core.GetDlgTrackNavigator();
      started = navigator != nullptr && navigator->LoadKnownObjects();
      return;
    }
    CFastTrackerResultsDlg* results = m_core.WindowLogic<CFastTrackerResultsDlg>(kFastResultsWindow);
    if (results == nullptr) return;
    started = options.matchTypeFast != 0 ? results->MatchKnownObjects() : results->StartMatchArtSats();
  });
  return started;
}

bool AppCorePluginTrackerHost::CreateObservations() {
  CAutoRunDlg* run = m_core.GetAutoRunDlg();
  if (run == nullptr || run->GetOutputDir().empty() || !run->CreateObservations()) return false;
  m_core.ResumeWaitingPlugins();
  return true;
}

bool AppCorePluginTrackerHost::PrepareVerify() {
  bool prepared = false;
  platform::RunOnMainSync([&] {
    CAutoRunDlg* run = m_core.GetAutoRunDlg();
    std::string first;
    // Without an image-manager entry there is no dataset folder: the folder part of an empty path
    // would put the output beside the working folder, so nothing is made or emptied.
    if (run == nullptr || m_core.GetImageManagerDlg() == nullptr || !m_core.GetImageFilename(0, first) ||
        first.empty() || first.find('/') == std::string::npos) {
      return;
    }
    prepared = run->CreateOutputDir() && run->CleanOutputDirectory();
    if (prepared) run->CreateTracksDir(false);
  });
  if (!prepared) return false;
  const StarCatalog* catalog = m_core.GetStarCatalog();
  return m_core.LoadStarCatalog(true) && catalog != nullptr && catalog->HasStars();
}

bool AppCorePluginTrackerHost::SaveTracks() {
  bool saved = false;
  platform::RunOnMainSync([&] {
    CAutoRunDlg* run = m_core.GetAutoRunDlg();
    saved = run != nullptr && !run->GetOutputDir().empty() && run->SaveTracks();
  });
  return saved;
}

bool AppCorePluginTrackerHost::SaveZeroMotion() {
  bool saved = false;
  platform::RunOnMainSync([&] {
    CAutoRunDlg* run = m_core.GetAutoRunDlg();
    saved = run != nullptr && !run->GetOutputDir().empty() && run->SaveStackZeroMotion();
  });
  return saved;
}

bool AppCorePluginTrackerHost::Finish() {
  const std::string observations = RunOptions().pathObservationsFile;
  bool finished = false;
  platform::RunOnMainSync([&] {
    CAutoRunDlg* run = m_core.GetAutoRunDlg();
    if (run == nullptr || run->GetOutputDir().empty()) return;
    // Saved only when the image manager holds one; its absence is no failure.
    if (CImageManagerDlg* manager = m_core.GetImageManagerDlg()) manager->SaveDatasetEphemerisIfAny(run->GetOutputDir());
    finished = run->SaveDoneFile();
    finished = run->CopyObsFileToOutputDirectory(observations) && finished;
  });
  return finished;
}

double AppCorePluginTrackerHost::WaitLimitSeconds() { return StoredPluginWaitLimitSeconds(); }
