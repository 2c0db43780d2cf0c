// Handing a loaded image set to the engine of its run type. The median combine stacks the set
// here; a number that is no run type ends the run with a status line naming it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "automation/cmd_line_review_state.h"
#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "automation/auto_run_dlg.h"
#include "automation/override_getters.h"
#include "cluster/cluster_status_dlg.h"
#include "cluster/worker_node_server.h"
#include "cluster/worker_node_list.h"
#include "compute/gpu_context.h"
#include "controller/tracking/fast_search_host.h"
#include "controller/tracking/tracker_search_host.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "controller/progress_main_dlg.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "core/window_controller_link.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/img_mgr_entry.h"
#include "processing/align2.h"
#include "review/track_navigator_dlg.h"
#include "tracking/eval_thresholds.h"
#include "tracking/frame_background_levels.h"
#include "tracking/min_threshold.h"
#include "tracking/min_threshold_dlg.h"
#include "tracking/tracker_run.h"

namespace {

constexpr uint16_t kDefaultMinThreshold = 70;
constexpr int kDefaultSensitivity = 50;
// Second parameter of the completion message of a Z.A.Z.O. search.
constexpr int kFastSearchCompleteStage = 5;

// The minimum-threshold window, run modally: its OK sets the chosen sensitivity and threshold
// index on the reference image; false when the user closed it otherwise. Without a window system
// (headless runs) the stacking's default threshold stays.
bool AskMinThresholdWindow(CAppCore& core, CImgData& reference) {
  int sensitivity = 0, minThreshold = 0;
  bool collected = false;
  const bool confirmed = core.RunModalWindow("WndMinThreshold", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CMinThresholdDlg>();
    if (logic == nullptr) return;
    collected = true;
    sensitivity = logic->GetSensitivity();
    minThreshold = logic->GetMinThreshold();
  });
  if (!collected) return true;
  if (!confirmed) return false;
  reference.SetMinThreshold(static_cast<uint16_t>(std::clamp(minThreshold, 0, 65535)));
  reference.SetSensitivity(sensitivity);
  return true;
}

// The cluster allocation window, run modally before an interactive cluster run: false when the
// user closed it without OK. Without a window system the stored allocation stands.
bool AskClusterAllocation(CAppCore& core) {
  bool shown = false;
  const bool confirmed = core.RunModalWindow("WndConfigCluster", nullptr, [&](WindowControllerLink&) { shown = true; });
  return confirmed || !shown;
}

// The detections of the last search go into the worker-node server's result buffer and are emptied.
void FillNodeResults(CAppCore& core) {
  WorkerNodeServer* server = core.GetWorkerNodeServer();
  if (core.GetImageCount() < 1 || !server) return;
  TrackerResult& result = core.GetTrackerResult();
  server->Results().Fill(&result.detections);
  result.detections.clear();
}

// Brings the sky of every frame of a search to the first frame's before the stacks are made.
void LevelSearchFrames(CAppCore& core, CImgData& reference) {
  const FrameBackgroundLevels levels = LevelFrameBackgrounds(reference.GetFrameTable(), reference.GetFrameCount(),
                                                             reference.GetWidth(), reference.GetHeight());
  if (levels.levelled == 0) return;
  if (GpuContext* context = core.GetGpuContext()) context->RefreshGlobalBuffer();
  char text[160];
  std::snprintf(text, sizeof text,
                "StackImages: sky of %i of %i frames levelled to the first frame's (%+d to %+d counts)",
                levels.levelled, reference.GetFrameCount(), -levels.highest, -levels.lowest);
  AddStatus(text, false);
}

// A synthetic-tracker run of this instance goes to the worker nodes: cluster operation is on
// (menu, override key or plug-in value) and the node list is not empty.
bool IsClusterRunWanted(CAppCore& core) {
  if (core.IsClusterWorkerJob() || core.GetRunType() != RUN_SYNTHETIC_TRACKER) return false;
  // The menu setting, with the plug-in's value or the override key laid over it.
  bool enabled = core.GetFitsReaderConf()->enable_cluster_operation == 1;
  if (core.IsPluginWaiting()) {
    enabled = core.GetTrackerRunOptions().enableClusterOperation;
  } else {
    GetOverrideBool("ENABLE_CLUSTER_OPERATION", enabled);
  }
  if (!enabled) return false;
  std::vector<NODE_WORKER> nodes;
  return ReadWorkerNodeList(nodes) && !nodes.empty();
}

// Wall-clock time in milliseconds, for measuring elapsed time.
double GetTimeMillis() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1000.0;
}

}  // namespace

// The run's last step on its worker: the loaded set handed to the engine of its run type.
void CAppCore::RunSelectedOperation() {
  const int type = m_iRunType;
  if (type == kRunTypeLoadOnly) {
    EndRunQuietly(false);
    return;
  }
  if (type == RUN_MEDIAN_COMBINE || type == RUN_LOAD_TRACKS || type == RUN_SYNTHETIC_TRACKER ||
      type == RUN_FAST_TRACKER) {
    if (type == RUN_MEDIAN_COMBINE) SetProgressText("Starting median combine...");
    if (!StackImages()) FailRun(RunOutcome::kFailed);
    return;
  }
  if (type == RUN_EVAL_THRESHOLDS) {
    // The sweep prepares and searches its loops itself, step by step.
    SetProgressText("Evaluating thresholds...");
    PostMessage(MSG_EVAL_THRESHOLDS_STEP, kEvalStepStart, 0);
    return;
  }
  if (type == RUN_ALIGN) {
    RunStarAlignment();
    return;
  }
  if (type == RUN_CALIBRATE_RESIZE) {
    RunCalibrationStep();
    return;
  }
  if (type == RUN_MERGE) {
    RunMergeImages();
    return;
  }
  if (type == RUN_EVAL_IMAGES) {
    RunEvalImagesStep();
    return;
  }
  if (type == RUN_DEBAYER) {
    RunDebayerImages();
    return;
  }
  if (type == RUN_DRIZZLE) {
    RunDrizzleImages();
    return;
  }
  if (type == RUN_EXTRACT_SOURCES) {
    RunSourceExtraction();
    return;
  }
  if (type == RUN_INJECT_TARGETS || type == RUN_SHUFFLE) {
    // Without images the step does nothing and the run saves nothing.
    if (type == RUN_INJECT_TARGETS) {
      SetProgressText("Injecting test targets...");
      InjectTestTargets(nullptr);
    } else {
      SetProgressText("Shuffling image timestamps...");
      ShuffleTimestamps(nullptr);
    }
    SaveImages(false, false);
    return;
  }
  // Every run type has its branch above; another number is no run.
  char text[64];
  std::snprintf(text, sizeof text, "Run type %i is not a processing run.", type);
  AddStatus(text, false);
  ResetAll();
  FailRun(RunOutcome::kFailed);
}

// The stacking of a run: the frame table and median stack of the first image, its thresholds;
// then the search of a tracker run (BeginTracking) or, for other runs, MSG_STACKING_COMPLETE
// (0, 0). False when the run cannot go on.
bool CAppCore::StackImages() {
  SetProgressText("StackImages: (1)");
  const int count = GetImageCount();
  if (count < 1) return false;
  CImgData* reference = m_vecImages.front();
  if (m_iRunType == RUN_FAST_TRACKER && !reference->HasWCS()) {
    // Without a plate solution the search has no sky positions: its speeds, angles and trail
    // lengths would be meaningless, so the run is refused rather than done.
    const char* reason = "The Z.A.Z.O. search needs a plate solution of the first image.";
    AddStatus(reason, false);
    SetCmdLineFailureReason(reason);
    return false;
  }
  reference->AllocFrameTable(count);
  reference->StoreAsFrame(reference, 0);
  for (int i = 1; i < count; ++i) {
    m_vecImages[static_cast<size_t>(i)]->StoreAsFrame(reference, i);
    if (IsAbortRequested()) {
      FailRun(RunOutcome::kAborted);
      return true;
    }
  }
  SetProgressText("StackImages: (2)");
  if (m_iRunType == RUN_SYNTHETIC_TRACKER) LevelSearchFrames(*this, *reference);
  reference->ComputeMedianStack();
  reference->SetThreshold(static_cast<uint16_t>(std::clamp(reference->GetLevelSigma3(), 0.0, 65535.0)));
  reference->SetMinThreshold(kDefaultMinThreshold);
  reference->SetSensitivity(kDefaultSensitivity);
  SetProgressText("Ready.");
  if (m_iRunType == RUN_SYNTHETIC_TRACKER) return PrepareTrackerRun(*reference);
  if (m_iRunType == RUN_FAST_TRACKER) {
    if (!PrepareFastTrackerRun()) return false;
    // The Z.A.Z.O. search runs here, on the run's thread; an abort keeps the tracks made so far.
    RunFastSearch(*this);
    SetProgressText("Waiting on completion message...");
    m_bProcessingImages = false;
    PostMessage(MSG_STACKING_COMPLETE, 0, kFastSearchCompleteStage);
    return true;
  }
  m_bProcessingImages = false;
  PostMessage(MSG_STACKING_COMPLETE, 0, 0);
  return true;
}

// The tracker run's configuration and the start of its search jobs.
bool CAppCore::PrepareTrackerRun(CImgData& reference) {
  if (m_bClusterWorkerJob) {
    // A worker node searches its share with the controlling instance's thresholds and
    // configuration, which came with the job.
    reference.SetThreshold(GetClusterThreshold());
    reference.SetMinThreshold(GetClusterMinThreshold());
    reference.SetSensitivity(GetClusterSensitivity());
    BeginTracking();
    return true;
  }
  const bool pluginRun = IsPluginWaiting();
  if (m_bAutoRunActive || pluginRun) {
    const int sensitivity = pluginRun ? m_trackerRunOptions.sensitivityLevel : kDefaultSensitivity;
    reference.SetMinThreshold(MinThresholdFromSensitivity(sensitivity, &reference));
    reference.SetSensitivity(sensitivity);
  } else if (!AskMinThresholdWindow(*this, reference)) {
    return false;
  }
  const int32_t skip = GetSkipTrackerConfig();
  // A plug-in run takes its time limit and minimum movement from its run options.
  const double timeLimit =
      pluginRun ? m_trackerRunOptions.autoTimeoutMinutes : static_cast<double>(m_settingsTracker.autoTimeout);
  const double minMovement = pluginRun ? m_trackerRunOptions.minMovement : m_settingsTracker.minMovement;
  PrepareTrackerConfigForRun(m_trackerConfig, skip, timeLimit, minMovement);
  if (skip == 0 && !AskTrackerConfig(reference)) return false;
  if (IsClusterRunWanted(*this)) {
    // The stacking's "Ready." and full bar would stand while the run waits on the cluster windows.
    SetProgress(0, 1);
    if (!m_bAutoRunActive && !pluginRun) {
      SetProgressText("Waiting for the cluster node allocation...");
      if (!AskClusterAllocation(*this)) return false;
    }
    SetProgressText(IsUnattended() ? "Sharing the search out to the worker nodes..."
                                   : "Waiting for Start in the cluster status window...");
    // The cluster status window shares the search out and starts the local share itself.
    PostMessage(MSG_CLUSTER_START, 0, 0);
    return true;
  }
  // A run of this instance alone searches every trial rate, whatever an earlier cluster run left.
  m_iClusterJobIndex = -1;
  m_iClusterJobCount = 1;
  BeginTracking();
  return true;
}

void CAppCore::BeginTracking() {
  if (!m_pEngines->searchHost) m_pEngines->searchHost = std::make_unique<AppCoreSearchHost>(*this);
  if (!m_pEngines->trackerRun) m_pEngines->trackerRun = std::make_unique<TrackerRun>(*m_pEngines->searchHost);
  m_bTrackingUnderway = true;
  {
    std::lock_guard<std::mutex> lock(m_pauseMutex);
    m_dPausedSeconds = 0;
  }
  m_tRunStart = static_cast<int64_t>(GetTimeMillis() / 1000);
  WithProgressMain([](CProgressMainDlg& progress) {
    progress.EnableCancel(true);
    progress.EnablePause(true);
  });
  const bool cpuOnly = m_pGpuContext == nullptr || m_pGpuContext->IsCpuOnly();
  m_pEngines->trackerRun->Begin(ComputeTrackerJobShape(m_trackerConfig, cpuOnly));
}

// MSG_STACKING_COMPLETE: the end of the stacking of a run without search.
void CAppCore::OnStackingComplete(bool fromJob, int stage) {
  // Only a stacking without search ends here; the search stages belong to the tracker.
  const int type = m_iRunType;
  const bool sweep = type == RUN_EVAL_THRESHOLDS;
  if ((type == RUN_SYNTHETIC_TRACKER || sweep) && m_pEngines->trackerRun) {
    // A cancelled search does no further stage work: once every slot has stopped the run ends
    // as aborted, without tracks or results. A sweep's loop ends with what it has, and the
    // sweep stops after it.
    if (m_bAbortRequested) {
      if (!m_pEngines->trackerRun->StopAfterCancel(fromJob)) return;
      m_bTrackingUnderway = false;
      m_tRunStart = 0;
      m_bProcessingImages = false;
      if (sweep && m_pEngines->evalThresholds->IsRunning()) {
        if (!m_pEngines->evalThresholds->IsAbortRequested()) m_pEngines->evalThresholds->RequestAbort(true);
        m_pEngines->evalThresholds->OnTrackingComplete();
        return;
      }
      // An aborted worker-node job reports the error state, not a search in progress.
      if (m_bClusterWorkerJob) m_iNodeState = 3;
      FinishRun(RunOutcome::kAborted);
      return;
    }
    // A share of a cluster search makes no tracks: its detections are merged by the
    // controlling instance.
    const bool clusterShare = m_iClusterJobIndex != -1 && !sweep;
    const TrackerStageStep step =
        m_pEngines->trackerRun->OnStackingComplete(fromJob, stage, true, !clusterShare, m_pEngines->evalThresholds.get());
    if (step == TrackerStageStep::kIgnored) return;
    m_bTrackingUnderway = false;
    m_tRunStart = 0;
    if (step == TrackerStageStep::kFinish && sweep) {
      m_pEngines->evalThresholds->OnTrackingComplete();
      return;
    }
    if (step == TrackerStageStep::kFinish && clusterShare) {
      FinishClusterShare();
      return;
    }
    if (step == TrackerStageStep::kFinish) {
      BuildTrackerMetadata();
      if (m_pTrackerMetadata) m_pTrackerMetadata->elapsedSeconds = static_cast<int32_t>(m_pEngines->trackerRun->GetElapsedSeconds());
      SaveImages(false, false);
    }
    return;
  }
  if (type == RUN_FAST_TRACKER && !fromJob && stage == kFastSearchCompleteStage) {
    SaveImages(false, false);
    return;
  }
  if (fromJob || stage != 0 || (type != RUN_MEDIAN_COMBINE && type != RUN_LOAD_TRACKS)) {
    ReportUnhandledMessage(MSG_STACKING_COMPLETE);
    return;
  }
  if (type == RUN_LOAD_TRACKS) {
    LoadRememberedTrackFile();
    return;
  }
  SaveImages(false, false);
}

// The end of this instance's share of a cluster search (a worker node's job or the local
// share of a distributed run).
void CAppCore::FinishClusterShare() {
  if (m_bClusterWorkerJob) {
    // The controlling instance polls the state: 5 while the detections are collected, then 2.
    m_iNodeState = 5;
    m_runGroup.Async([this] {
      FillNodeResults(*this);
      m_bProcessingImages = false;
      EndRunQuietly(false);
      m_iNodeState = 2;
    });
    return;
  }
  m_iNodeState = 2;
  if (auto* status = WindowLogic<CClusterStatusDlg>("WndClusterStatus")) {
    status->SetNodeState(kLocalMachineName, kClusterNodeLocal, 2, 0);
  }
}

// Re-reads every image-list entry from its file and gives the median exposure and the median
// offset from the first entry's time (seconds; the upper middle of an even count); both 0 for
// an empty list. Main thread.
void CAppCore::GetMedianExposureAndOffset(double* exposure, double* offset) {
  const MID_EXPOSURE_RULE rule = GetMidExposureRule();
  CImgData scratch;
  std::vector<ImageTiming> timings;
  for (const auto& entry : m_pImageManagerDlg->GetEntries()) {
    ReadEntryFromFile(*entry, scratch, rule);
    timings.push_back({entry->obsTime, entry->exposure});
  }
  MedianExposureAndOffset(timings, exposure, offset);
}

// MSG_VIEW_TRACKS: the result windows of the run type.
void CAppCore::OnViewTracks() {
  const int type = m_iRunType;
  if (type == RUN_FAST_TRACKER) {
    ShowFastTrackResults();
    return;
  }
  if (type == RUN_SYNTHETIC_TRACKER || type == RUN_LOAD_TRACKS || type == RUN_EVAL_THRESHOLDS) {
    ShowTrackResults();
    return;
  }
  MessageBox("Error", "MSG_VIEW_TRACKS message (701)", MessageBoxStyle::kCritical);
}

// MSG_VIEW_TRACKS of a tracker run: the result windows or the no-tracks paths.
void CAppCore::ShowTrackResults() {
  TrackResultsState state;
  CImgData* reference = GetImageCount() > 0 ? GetImage(0) : nullptr;
  state.fastTracksLoaded = !m_fastTracks.empty();
  state.imageLoaded = reference != nullptr;
  state.trackFileOnly = reference != nullptr && reference->IsTrackFileOnly();
  state.trackCount = reference != nullptr ? m_trackerResult.tracks.size() : 0;
  state.pluginUnattended = IsPluginWaiting();
  state.autoRun = m_bAutoRunActive;
  state.reviewModeActive = IsCmdLineReviewActive();
  const TrackResultsPlan plan = PlanTrackResults(state);
  if (plan.openFastResults) ShowCatalogWindow("WndFastTrackerResults", true);
  if (plan.openNavigator) {
    ShowCatalogWindow("WndTrackNavigator", false);
    ShowCatalogWindow("WndTrackCombine", false);
    ShowCatalogWindow("WndTrackAstrometry", false);
    ShowCatalogWindow("WndTrackNavigator", true);
    if (CTrackNavigatorDlg* navigator = GetDlgTrackNavigator()) navigator->StartPostRunSteps();
  }
  if (plan.openCombineAndAstrometry) {
    ShowBuiltWindowWhenMissing("WndTrackCombine");
    ShowBuiltWindowWhenMissing("WndTrackAstrometry");
  }
  switch (plan.followUp) {
    case TrackResultsFollowUp::kNoTracksNotice:
      MessageBox("Info", "No tracks identified", MessageBoxStyle::kInfo);
      break;
    case TrackResultsFollowUp::kAutoRunNoTracks:
      PostToAutoRun(MSG_STEP_DONE, 9, 1);
      break;
    case TrackResultsFollowUp::kAutoRunTracksFound:
      PostToAutoRun(MSG_STEP_DONE, 2, 0);
      break;
    case TrackResultsFollowUp::kWriteReviewAndExit:
      m_pCmdLineReview->OnNoTracks();
      break;
    case TrackResultsFollowUp::kWakePluginRuntimes:
      if (state.trackCount > 0) AddStatus0(std::to_string(state.trackCount) + " tracks identified.", false);
      ResumeWaitingPlugins();
      break;
    default:
      if (state.trackCount > 0) AddStatus0(std::to_string(state.trackCount) + " tracks identified.", false);
      // A plug-in step waiting for this run ends here: without a loaded image it has failed.
      if (IsPluginWaiting()) state.imageLoaded ? ResumeWaitingPlugins() : FailWaitingPlugins();
      break;
  }
  if (plan.openFastResults) AddStatus0(std::to_string(m_fastTracks.size()) + " fast tracks loaded.", false);
}

// Posts to the auto-run window's logic when it is open.
void CAppCore::PostToAutoRun(int code, int64_t wParam, int64_t lParam) {
  if (m_pAutoRunDlg) m_pAutoRunDlg->PostMessage(code, wParam, lParam);
}
