// The controller's messages: posting and sending, the handler by code, and the follow-up actions
// after files were added to the image list.
#include <algorithm>
#include <chrono>
#include <memory>

#include "astrometry/plate_solver.h"
#include "automation/cmd_line_review_state.h"
#include "controller/app_core.h"
#include "controller/app_core/cluster_state.h"
#include "controller/app_core/run_engines.h"
#include "tracking/eval_thresholds.h"
#include "viewer/img_viewer_dlg.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/message_payload.h"
#include "core/progress_generic_dlg.h"
#include "controller/progress_main_dlg.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "core/wnd.h"
#include "image/image_manager_dlg.h"
#include "processing/eval_image_result.h"
#include "processing/eval_images_engine.h"
#include "review/track_navigator_dlg.h"

namespace {

constexpr const char* kProgressGenericWindow = "WndProgressGeneric";

// Kinds of MSG_PROGRESS_GENERIC (wParam).
enum ProgressGenericKind {
  kShow = 0,
  kSetMin = 1,
  kSetMax = 2,
  kSetTitle = 3,
  kSetPos = 4,
  kHide = 5,
  kRaisePos = 6,
  kToFront = 7,
};

// Kinds of MSG_PLATE_SOLVE_STATUS (wParam) with their own handling; the others carry a text.
constexpr int64_t kPlateSolveFinished = 5;
constexpr int64_t kPlateSolveIgnored = 7;

// Seconds since 1970 with their fraction.
double GetUnixTime() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

// MSG_PROGRESS_GENERIC: the generic progress window shown, hidden or brought forward, or its
// range, title and position set.
void OnProgressGeneric(CAppCore& core, int64_t wParam, int64_t lParam) {
  // The title text belongs to this handler whether or not the window is open.
  std::unique_ptr<char[]> title = wParam == kSetTitle ? TakeMessageText(lParam) : nullptr;
  switch (wParam) {
    case kShow:
      core.ShowCatalogWindow(kProgressGenericWindow, true);
      return;
    case kHide:
      core.ShowCatalogWindow(kProgressGenericWindow, false);
      return;
    case kToFront:
      if (WindowControllerLink* wnd = core.FindWindow(kProgressGenericWindow)) wnd->OrderFront();
      return;
    default:
      break;
  }
  CProgressGenericDlg* progress = core.GetDlgProgressGeneric();
  if (!progress) return;
  const int value = static_cast<int>(lParam);
  switch (wParam) {
    case kSetMin: progress->SetMin(value); break;
    case kSetMax: progress->SetMax(value); break;
    case kSetTitle: progress->SetTitle(title ? title.get() : ""); break;
    case kSetPos: progress->SetPos(value); break;
    case kRaisePos: progress->RaisePos(value); break;
    default: break;
  }
}

// MSG_VERIFY_TRACK: kind 0 opens the verification window, 1 and 2 the image viewer when it is closed.
void OnVerifyTrack(CAppCore& core, int64_t kind) {
  switch (kind) {
    case 0:
      core.ShowCatalogWindow("WndVerifyTrack", true);
      return;
    case 1:
    case 2:
      // The viewer window keeps its own size here: only opening it applies.
      if (!core.GetImgViewerDlg()) core.ShowDlgImgViewer();
      return;
    default:
      return;
  }
}

// MSG_PLATE_SOLVE_STATUS: the solver's end, or a status line.
void OnPlateSolveStatus(CAppCore& core, int64_t kind, int64_t lParam) {
  if (kind == kPlateSolveIgnored) return;
  if (kind == kPlateSolveFinished) {
    core.CreatePlateSolver().FinishIfDone();
    return;
  }
  std::unique_ptr<char[]> text = TakeMessageText(lParam);
  if (text) AddStatusString(text.get());
}

}  // namespace

// Messages to the controller. PostMessage: on the main thread HandleMessage runs at once,
// otherwise the message is queued there and the call returns; SendMessage waits for it. The
// controller lives for the whole process, so its messages are never dropped.
void CAppCore::PostMessage(int code, int64_t wParam, int64_t lParam) {
  DispatchMessage(MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kPost, {},
                  [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
}

void CAppCore::SendMessage(int code, int64_t wParam, int64_t lParam) {
  DispatchMessage(MessageEnvelope::Plain(code, wParam, lParam), MessageDelivery::kSend, {},
                  [this](int c, int64_t w, int64_t l) { HandleMessage(c, w, l); });
}

// The controller's handler, on the main thread: the codes of runs, downloads, cluster jobs and
// follow-up actions; codes of other receivers are ignored.
void CAppCore::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_VIEW_TRACKS: return OnViewTracks();
    case MSG_PROCESSING_COMPLETE: return OnProcessingComplete();
    case MSG_STACKING_COMPLETE: return OnStackingComplete(wParam != 0, static_cast<int>(lParam));
    case MSG_CATALOG_LOADED: return OnCatalogLoaded(lParam != 0);
    case MSG_CONNECTION_LOG: {
      std::unique_ptr<char[]> text = TakeMessageText(lParam);
      return OnConnectionLog(text ? text.get() : "");
    }
    case MSG_SHOW_VIEW_NODE: return ShowCatalogWindow("WndViewNode", true);
    case MSG_LOG_FILE_TEXT: {
      std::unique_ptr<char[]> text = TakeMessageText(wParam);
      if (!text) return ShowCatalogWindow("WndLogFile", true);
      return ShowLogFileText(text.get(), static_cast<size_t>(std::max<int64_t>(lParam, 0)));
    }
    case MSG_CLUSTER_START:
      ResetClusterState();
      SetClusterWorkerJob(false);
      return ShowCatalogWindow("WndClusterStatus", true);
    case MSG_CLUSTER_JOB:
      return OnClusterJob(reinterpret_cast<const uint8_t*>(static_cast<intptr_t>(wParam)),
                          reinterpret_cast<const std::vector<std::string>*>(static_cast<intptr_t>(lParam)));
    case MSG_CLUSTER_RESET: return OnClusterReset(static_cast<int>(lParam));
    case MSG_PROGRESS_GENERIC: return OnProgressGeneric(*this, wParam, lParam);
    case MSG_SHOW_OBS_LIST_ADES: return ShowObsListADES();
    case MSG_VERIFY_TRACK: return OnVerifyTrack(*this, wParam);
    case MSG_PLATE_SOLVE_STATUS: return OnPlateSolveStatus(*this, wParam, lParam);
    case MSG_DOWNLOAD_STATUS: return ShowCatalogWindow("WndStatusDownloadObs", wParam == 0);
    case MSG_RESET: return ResetAndCloseExpress(wParam);
    case MSG_EVAL_IMAGES_DONE: return OnEvalImagesDone(wParam, lParam);
    case MSG_RELOAD_CATALOG: return ReloadCatalogForEvaluation();
    case MSG_FILES_ADDED: return RunFollowUp(static_cast<FilesAddedFollowUp>(wParam));
    case MSG_RUN_DEBAYER: RunDebayer(); return;
    case MSG_RUN_CALIBRATE_RESIZE: RunCalibrateResize(static_cast<int>(wParam)); return;
    case MSG_RUN_ALIGN: RunAlignWithSettings(); return;
    case MSG_RUN_INJECT_TARGETS: RunInjectTargets(); return;
    case MSG_RUN_SHUFFLE: RunShuffle(); return;
    case MSG_CLEAR_IMAGE_LIST: return ClearImageList();
    case MSG_RUN_DRIZZLE: RunDrizzle(); return;
    case MSG_FINDORB_RESULT: return OnFindOrbResult(lParam);
    case MSG_EVAL_THRESHOLDS_STEP: return m_pEngines->evalThresholds->HandleStep(static_cast<int>(wParam));
    case MSG_IMG_CONVERT_FINISHED: return HandleImgConvertFinished();
    default:
      return;
  }
}

// A status line for a controller message that the run under way has no use for.
void CAppCore::ReportUnhandledMessage(int code) {
  const char* name = MessageCodeName(code);
  AddStatus0(std::string(name ? name : "message") + " does not belong to the run under way; it is ignored.", false);
}

// MSG_CATALOG_LOADED: status "Ready", closes the catalogue progress windows, tells what waits
// for it and gives the open viewer the catalogue's stars.
void CAppCore::OnCatalogLoaded(bool ok) {
  SetProgressText("Ready");
  SetProgress(0, 1);
  ShowProgressVizier(false);
  ShowCatalogWindow(kProgressGenericWindow, false);
  // A sweep that waited for the catalogue begins, with magnitudes only when it loaded.
  if (m_pEngines->evalThresholds->IsRunning()) m_pEngines->evalThresholds->BeginSweep(ok);
  // An image evaluation that waited for the catalogue starts; without stars it ends as failed.
  if (m_pEngines->evalImagesEngine->IsPending()) m_pEngines->evalImagesEngine->StartThread();
  if (IsCmdLineReviewActive()) m_pCmdLineReview->OnCatalogLoaded(ok);
  if (CTrackNavigatorDlg* navigator = GetDlgTrackNavigator()) navigator->OnStarCatalogLoaded(ok);
  if (m_vecImages.empty()) {
    if (CImgViewerDlg* viewer = GetImgViewerDlg()) viewer->OnStarCatalogLoaded(ok);
    return;
  }
  if (ok) {
    if (m_bAutoRunActive) {
      ShowInfoMessage("Catalog loaded OK");
    } else {
      SetProgressText("Catalog loaded OK");
    }
  }
  if (CImgViewerDlg* viewer = GetImgViewerDlg()) viewer->OnStarCatalogLoaded(ok);
}

// The follow-up action of MSG_FILES_ADDED: a run starter by code, or closing the align window;
// unknown codes do nothing.
void CAppCore::RunFollowUp(FilesAddedFollowUp code) {
  using enum FilesAddedFollowUp;
  switch (code) {
    case kLoadTracks:
    case kClusterTracker:
      if (code == kClusterTracker && m_pCluster->jobCancelled) {
        // Cancelled while loading: the master sees the job end as an aborted one does.
        m_iNodeState = 3;
        return;
      }
      m_pImageManagerDlg->SetImagesAddedByUser(false);
      SetRunType(code == kLoadTracks ? RUN_LOAD_TRACKS : RUN_SYNTHETIC_TRACKER);
      StartRun(false);
      return;
    case kAlign: RunAlign(); return;
    case kMedianCombine:
    case kMedianCombineAlt: RunMedianCombine(); return;
    case kDebayer: RunDebayer(); return;
    case kCalibrate: RunCalibrateResize(CALIBRATION_STEP_CALIBRATE); return;
    case kResize: RunCalibrateResize(CALIBRATION_STEP_RESIZE); return;
    case kMerge: RunMerge(); return;
    case kExtractSources: RunExtractSources(); return;
    case kDrizzle: RunDrizzle(); return;
    case kCloseAlignWindow:
    case kCloseAlignWindowAlt:
      if (CWnd* align = WindowLogicWnd("WndAlignImages")) align->PostMessage(MSG_CLOSE_WINDOW, 0, 0);
      return;
    case kPluginScript: RunPluginCmdLineScript(); return;
    default:
      return;
  }
}

// The main progress window's status line, count and bar; any thread (a worker waits for the
// main thread). Nothing happens before the window exists.
void CAppCore::SetProgressText(const std::string& text) {
  WithProgressMain([&](CProgressMainDlg& progress) { progress.SetStatusText(text); });
}

void CAppCore::SetProgressStatus(int index, int count, const std::string& text) {
  WithProgressMain([&](CProgressMainDlg& progress) { progress.SetStatusCount(index, count, text); });
}

void CAppCore::SetProgress(int value, int maximum) {
  WithProgressMain([&](CProgressMainDlg& progress) { progress.SetRange(value, maximum); });
}

int CAppCore::GetProgressValue() {
  int value = 0;
  WithProgressMain([&](CProgressMainDlg& progress) { value = progress.GetValue(); });
  return value;
}

int CAppCore::GetProgressPercent() {
  int percent = 0;
  WithProgressMain([&](CProgressMainDlg& progress) { percent = progress.GetTrackingPercent(); });
  return percent;
}

// The Pause button of the main progress window: the time spent paused is added up on resume.
void CAppCore::SetPaused(bool paused) {
  std::lock_guard<std::mutex> lock(m_pauseMutex);
  if (paused == m_bPaused) return;
  if (paused) {
    m_dPauseStart = GetUnixTime();
  } else {
    m_dPausedSeconds += GetUnixTime() - m_dPauseStart;
  }
  m_bPaused = paused;
}

double CAppCore::GetPausedSeconds() const {
  std::lock_guard<std::mutex> lock(m_pauseMutex);
  return m_dPausedSeconds;
}

// The user's abort and pause requests both cleared.
void CAppCore::ClearPauseAndAbort() {
  m_bPaused = false;
  m_bAbortRequested = false;
}
