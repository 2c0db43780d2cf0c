// The controller's adaptive configuration step of a synthetic-tracker run: silent in an auto-run
// (its settings, then the dataset ephemeris and the motion corrections beside the dataset) or a
// plug-in run (its run options), otherwise the configuration window run modally.
#include <optional>
#include <string>

#include "automation/auto_run_dlg.h"
#include "automation/auto_run_tracker_config.h"
#include "controller/app_core.h"
#include "core/status_log.h"
#include "core/window_controller_link.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "tracking/config_tracker_adaptive_dlg.h"
#include "tracking/tracker_config.h"

namespace {

std::optional<EntryMotion> EntryEphemeris(const CImageManagerDlg& manager, int index) {
  EntryMotion motion{};
  if (!manager.GetEntryEphemeris(index, &motion.speed, &motion.pa, nullptr, nullptr)) return std::nullopt;
  return motion;
}

}  // namespace

// The adaptive configuration of a run whose skip-configuration flag is 0: filled silently from
// the auto-run settings (auto-run active) or the plug-in run options (unattended flag), else
// through its window run modally. Copies it into TRACKER_CONFIG and the motion-vector count;
// false when the window was cancelled or cannot be shown.
bool CAppCore::AskTrackerConfig(const CImgData& reference) {
  CAutoRunDlg* autoRun = m_bAutoRunActive ? m_pAutoRunDlg.get() : nullptr;
  const bool pluginRun = IsPluginWaiting();
  CConfigTrackerAdaptiveDlg dlg;
  if (autoRun == nullptr && !pluginRun) {
    bool collected = false;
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
      AddStatus("The adaptive tracker configuration window could not be opened; the run stops.", false);
      return false;
    }
    if (!confirmed) return false;
    m_trackerConfig = chosen;
    m_nMotionVectorCount = count;
    return true;
  }
  // The image list belongs to the main thread.
  AutoRunDataset dataset;
  platform::RunOnMainSync([&] {
    double offset = 0;
    GetMedianExposureAndOffset(&dataset.medianExposure, &offset);
    dataset.imageCount = m_pImageManagerDlg->GetCount();
    dataset.first = EntryEphemeris(*m_pImageManagerDlg, 0);
    dataset.last = EntryEphemeris(*m_pImageManagerDlg, -1);
  });
  // A waiting plug-in's options come before the auto-run's settings.
  if (pluginRun) {
    dlg.ConfigureFromRunOptions(m_trackerRunOptions, dataset.medianExposure);
  } else {
    dataset.datasetPath = autoRun->GetDatasetPath();
    ConfigureTrackerFromAutoRun(dlg, autoRun->GetSettings(), dataset,
                                [autoRun](const std::string& line) { autoRun->WriteLog(line); });
  }
  // The checks of the window's OK: a run without exposure times would otherwise search every
  // motion up to twice the image size.
  if (const char* error = dlg.CheckRates()) {
    const std::string line = std::string("AskTrackerConfig: ") + error + " [ERROR]";
    if (autoRun != nullptr) {
      autoRun->WriteLog(line);
    } else {
      AddStatus(line.c_str(), false);
    }
    return false;
  }
  dlg.SetReferenceTimeMode(m_iComputePassOption);
  dlg.RefreshVectors(reference, nullptr);
  if (autoRun != nullptr) autoRun->WriteLog("AskTrackerConfig: " + dlg.VectorCountText());
  if (autoRun != nullptr) {
    autoRun->WriteLog("AskTrackerConfig: " + dlg.MotionCoverageText(reference));
    autoRun->SetSearchedMotion(dlg.SearchedMotion(reference));
  }
  dlg.FillTrackerConfig(m_trackerConfig);
  m_nMotionVectorCount = dlg.GetVectorCount();
  return true;
}
