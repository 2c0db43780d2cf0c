// The controller's adaptive configuration step of a synthetic-tracker run: silent in an auto-run
// (its settings, then the dataset ephemeris and the motion corrections beside the dataset) or a
// plug-in run (its run options), otherwise the configuration window run modally.
#include <optional>
#include <string>

#include "automation/auto_run_dlg.h"
#include "core/app_core.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "core/window_controller_link.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "tracking/config_tracker_adaptive_dlg.h"
#include "tracking/tracker_config.h"

namespace {

constexpr const char* kMotionAdjustFileName = "auto-run-motion-adjust.txt";

// Turns the manager's true/false answer into an optional, so callers test the value itself; the
// two outputs passed as nullptr are not wanted here.
std::optional<EntryMotion> EntryEphemeris(const CImageManagerDlg& manager, int index) {
  EntryMotion motion{};
  if (!manager.GetEntryEphemeris(index, &motion.speed, &motion.pa, nullptr, nullptr)) return std::nullopt;
  return motion;
}

}  // namespace

bool CAppCore::AskTrackerConfig(const CImgData& reference) {
  // A non-null autoRun doubles as the auto-run test below, and it takes precedence when the
  // plug-in flag is set as well.
  CAutoRunDlg* autoRun = m_bAutoRunActive ? m_pAutoRunDlg.get() : nullptr;
  const bool pluginRun = m_bRunOptionsUnattended;
  CConfigTrackerAdaptiveDlg dlg;
  if (autoRun == nullptr && !pluginRun) {
    // Stays false unless the callback ran and found the expected logic object, which tells an
    // unavailable window from one the user cancelled.
    bool collected = false;
    // The window fills a copy, so leaving it without confirmation keeps m_trackerConfig and
    // m_nMotionVectorCount as they were.
    TRACKER_CONFIG chosen = m_trackerConfig;
    int count = 0;
    const bool confirmed = RunModalWindow("WndConfigTrackerAdaptive", nullptr, [&](WindowControllerLink& wnd) {
      const auto* logic = wnd.Logic().As<CConfigTrackerAdaptiveDlg>();
      if (logic == nullptr) return;
      collected = true;
      logic->FillTrackerConfig(chosen);
      count = logic->GetVectorCount();
    });
    if (!collected) {
      AddStatus("The adaptive tracker configuration is not available in this build.", false);
      return false;
    }
    if (!confirmed) return false;
    m_trackerConfig = chosen;
    m_nMotionVectorCount = count;
    return true;
  }
  // The image list belongs to the main thread.
  double exposure = 0, offset = 0;
  int images = 0;
  // Everything needed from the image list is fetched into locals in one visit to the main thread;
  // the code after it reads only these copies.
  std::optional<EntryMotion> first, last;
  platform::RunOnMainSync([&] {
    GetMedianExposureAndOffset(&exposure, &offset);
    images = m_pImageManagerDlg->GetCount();
    first = EntryEphemeris(*m_pImageManagerDlg, 0);
    last = EntryEphemeris(*m_pImageManagerDlg, -1);
  });
  if (autoRun != nullptr) {
    dlg.ConfigureFromAutoRun(autoRun->GetSettings(), exposure);
    // With fewer than two images neither the ephemeris nor the correction file is consulted, and
    // the limits from the settings stand.
    if (images > 1) {
      if (first) {
        // A returned text is the reason for a refusal and null means success. Either way the run
        // goes on; last may be empty even though first is set.
        if (const char* error = dlg.ApplyDatasetEphemeris(first, last)) {
          autoRun->WriteLog(std::string("AskTrackerConfig: ") + error);
        } else {
          autoRun->WriteLog("AskTrackerConfig: Motion limits from the dataset ephemeris.");
        }
      }
      const std::string folder = GetPathDirectory(autoRun->GetDatasetPath());
      // An empty folder must not get the separator, or the name would point at the root folder:
      // "/data/m1" gives "/data/m1/auto-run-motion-adjust.txt", an empty folder just the file
      // name.
      const std::string path = folder.empty() ? kMotionAdjustFileName : folder + "/" + kMotionAdjustFileName;
      std::string why;
      if (dlg.ApplyMotionAdjustFile(path, &why)) {
        autoRun->WriteLog("AskTrackerConfig: Motion limits corrected by '" + path + "'.");
      } else if (!why.empty()) {
        // A refusal that leaves why empty is not logged at all, and one with a reason does not
        // stop the run.
        autoRun->WriteLog("AskTrackerConfig: '" + path + "' ignored: " + why + ". [ERROR]");
      }
    }
  } else {
    dlg.ConfigureFromRunOptions(m_trackerRunOptions, exposure);
  }
  // Must follow all changes to the motion limits, because the logged text, the stored
  // configuration and the vector count below are taken from dlg afterwards.
  dlg.RefreshVectors(reference, nullptr);
  if (autoRun != nullptr) autoRun->WriteLog("AskTrackerConfig: " + dlg.VectorCountText());
  dlg.FillTrackerConfig(m_trackerConfig);
  m_nMotionVectorCount = dlg.GetVectorCount();
  return true;
}
