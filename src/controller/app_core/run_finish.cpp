// The end of a processing run: saving the changed images, the run's last status and messages,
// the completion on the main thread, and how a command-line run ends the process.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "automation/auto_run_dlg.h"
#include "core/message_codes.h"
#include "controller/progress_main_dlg.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "core/wnd.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "lightcurve/phemu_photometry_dlg.h"
#include "platform/main_thread.h"

// Writes the changed images on a worker and finishes the run. wait makes a caller off the main
// thread wait for the save.
void CAppCore::SaveImages(bool removePlateSolution, bool wait) {
  m_bRemovePlateSolution = removePlateSolution;
  // Saving is flagged before processing is cleared: the run never looks idle in between.
  m_bSavingImages = true;
  m_bProcessingImages = false;
  auto save = [this] {
    const bool strip = m_bRemovePlateSolution && !KeepsPlateSolution();
    const bool saved = SaveAll(strip);
    FinishRun(saved ? RunOutcome::kCompleted : IsAbortRequested() ? RunOutcome::kAborted : RunOutcome::kFailed);
    m_bRemovePlateSolution = false;
  };
  // The save needs the main thread for its progress: a caller off the main thread that waits
  // saves on its own thread, the main thread never waits.
  if (wait && !platform::IsMainThread()) {
    save();
    return;
  }
  m_runGroup.Async(save);
}

// Writes every image whose saving is enabled, stopping at an abort or at the first image that
// cannot be written (reported as a status line); true when nothing due was left unwritten.
// written, when given, receives the number of images written.
bool CAppCore::SaveAll(bool strip, int* writtenOut) {
  if (writtenOut != nullptr) *writtenOut = 0;
  if (m_vecImages.empty() || IsAbortRequested()) return false;
  const int count = GetImageCount();
  const int width = m_vecImages.front()->GetWidth();
  const int height = m_vecImages.front()->GetHeight();
  std::vector<uint16_t> scratch;
  int written = 0;
  for (int i = 0; i < count; ++i) {
    if (IsAbortRequested()) return false;
    CImgData* image = m_vecImages[static_cast<size_t>(i)];
    image->SetKeepExtension(true);
    if (!image->GetSaveEnabled()) continue;
    if (scratch.empty()) scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!image->SaveAsFITS(i, count, width, height, scratch.data(), strip)) {
      if (IsAbortRequested()) return false;
      const std::string text = "Unable to save '" + image->GetPath() + "': " + image->GetSaveError();
      AddStatus(text.c_str(), true);
      SetCmdLineFailureReason(text);
      return false;
    }
    ++written;
    if (writtenOut != nullptr) *writtenOut = written;
  }
  if (written > 0) AddStatus("Save complete.", true);
  return true;
}

void CAppCore::FinishRun(RunOutcome outcome) {
  // Only a run whose work and saving all went through is complete.
  const char* text = outcome == RunOutcome::kCompleted ? "Processing complete."
                     : outcome == RunOutcome::kAborted ? "Processing aborted."
                                                       : "Processing failed.";
  // The one line a command-line job leaves on the standard error says what failed: the engine's
  // reason, or its last status line (the file and what went wrong with it).
  if (outcome == RunOutcome::kFailed && IsCommandLineRun()) {
    std::string cause;
    {
      std::lock_guard<std::mutex> lock(m_failureReasonMutex);
      cause = m_szCmdLineFailureReason;
    }
    if (cause.empty()) cause = GetLastStatusLine();
    if (cause.rfind(text, 0) != 0) SetCmdLineFailureReason(cause.empty() ? text : std::string(text) + " " + cause);
  }
  if (outcome != RunOutcome::kCompleted) AddStatus(text, true);
  SetProgressText(text);
  SetProgress(0, 1);
  m_bSavingImages = false;
  m_bPaused = false;
  m_bAbortRequested = false;
  m_lastRunOutcome = outcome;
  PostMessage(MSG_PROCESSING_COMPLETE, 0, 0);
  if (outcome != RunOutcome::kCompleted) {
    // A plug-in step waiting for this tracker run learns that it stopped.
    if (IsPluginWaiting() && IsTrackerRunType(m_iRunType)) FailWaitingPlugins();
    return;
  }
  if (IsTrackerRunType(m_iRunType)) PostMessage(MSG_VIEW_TRACKS, 0, 0);
  if (m_bAutoRunActive && m_iRunType == RUN_MEDIAN_COMBINE) {
    platform::RunOnMain([] {
      if (!g_pAppCore) return;
      if (CWnd* autoRun = g_pAppCore->GetAutoRunDlg()) autoRun->PostMessage(MSG_STEP_DONE, 9, 0);
    });
  }
}

// FinishRun's status text and flags without posting anything (plug-in image tables).
void CAppCore::EndRunQuietly(bool resetControls) {
  SetProgressText("Processing complete.");
  SetProgress(0, 1);
  m_bSavingImages = false;
  m_bPaused = false;
  m_bAbortRequested = false;
  if (!resetControls) return;
  platform::RunOnMainSync([this] { m_pImageManagerDlg->EnableReset(true); });
  WithProgressMain([](CProgressMainDlg& progress) { progress.Reset(); });
}

// MSG_PROCESSING_COMPLETE: the run's completion on the main thread.
void CAppCore::OnProcessingComplete() {
  // A mutual-event run waiting for this load goes on with what was loaded, or ends, whatever
  // became of the run; on success after the viewer has been shown.
  struct PhemuContinuation {
    const CAppCore* core;
    ~PhemuContinuation() {
      if (core->m_iRunType != RUN_MEDIAN_COMBINE) return;
      if (auto* phemu = core->WindowLogic<CPhemuPhotometryDlg>("WndPhemuPhotometry")) phemu->OnImagesLoaded();
    }
  } continuation{this};
  // A plug-in waiting for the viewer goes on however the stacking ended; the viewer, when it
  // opened, is open by then.
  struct PluginViewerWake {
    CAppCore* core;
    ~PluginViewerWake() {
      if (core->m_iRunType == RUN_MEDIAN_COMBINE && core->m_trackerRunOptions.pluginWaiting) core->ResumeWaitingPlugins();
    }
  } pluginWake{this};
  m_pImageManagerDlg->EnableReset(true);
  WithProgressMain([](CProgressMainDlg& progress) { progress.Reset(); });
  if (m_lastRunOutcome != RunOutcome::kCompleted) {
    if (IsCommandLineRun()) {
      EndCommandLineRun(kCmdLineFailureStatus);
    } else if (IsExpressRunning()) {
      ReportRunToExpress(false);
    }
    return;
  }
  if (m_bCmdLineJobActive) {
    EndCommandLineRun(0);
    return;
  }
  // A step of an Express run: its output folder becomes the next step's input.
  if (IsExpressRunning() && m_iRunType != RUN_MEDIAN_COMBINE && !IsTrackerRunType(m_iRunType)) {
    ReportRunToExpress(true);
    return;
  }
  if (m_vecImages.empty()) {
    AddStatus0("All images were excluded from further processing.", false);
    // Nothing was processed: an auto-run that ends here has failed.
    if (m_bAutoRunActive) EndCommandLineRun(kCmdLineFailureStatus);
    return;
  }
  switch (m_iRunType) {
    case RUN_CALIBRATE_RESIZE:
    case RUN_ALIGN:
    case RUN_INJECT_TARGETS:
    case RUN_SHUFFLE:
    case RUN_MERGE:
    case RUN_DEBAYER:
    case RUN_DRIZZLE: ContinueAfterRun(true); return;
    case RUN_EVAL_IMAGES: ContinueAfterRun(false); return;
    case RUN_MEDIAN_COMBINE: ShowDlgImgViewer(); return;
    default: return;
  }
}

// A command-line job of an engine runs (SetCmdLineJobActive, set by the engines for their job;
// the process ends when its run ends: status 0 after a completed run, kCmdLineFailureStatus after
// any failure), a command-line auto-run (its flag set by the auto-run), a command-line review or
// a known-objects listing of a folder.
bool CAppCore::IsCommandLineRun() const {
  return m_bCmdLineJobActive || m_bAutoRunActive || IsCmdLineReviewActive() ||
         (m_imgKnownObjJob.active && m_imgKnownObjJob.imageFolder[0] != '\0');
}

// A run that stopped early: a command-line run ends the process with the failure status.
void CAppCore::FailRun(RunOutcome outcome) {
  m_lastRunOutcome = outcome;
  // A worker-node job that stopped before its search (cancelled or failed while its images were
  // read) reports the error state to the controlling instance, not a search in progress.
  if (m_bClusterWorkerJob) m_iNodeState = 3;
  if (IsPluginWaiting() && IsTrackerRunType(m_iRunType)) FailWaitingPlugins();
  if (!IsCommandLineRun()) {
    // The run is over: a chain's next step may start as soon as the report below arrives.
    m_bProcessingImages = false;
    // An Express chain waits for the report of every run it started, also of one that stopped
    // early; a run refused at its start is no step of the chain any more when this hop runs.
    platform::RunOnMain([] {
      if (g_pAppCore && g_pAppCore->IsExpressRunning()) g_pAppCore->ReportRunToExpress(false);
    });
    return;
  }
  // Nothing else will end a command-line run that stopped early.
  platform::RunOnMain([] {
    if (g_pAppCore) g_pAppCore->EndCommandLineRun(kCmdLineFailureStatus);
  });
}

// A command-line job or auto-run whose run ended: the process exits with that status. An
// auto-run ends through its own exit, which logs the exit line and names a failure's reason.
void CAppCore::EndCommandLineRun(int status) {
  if ((m_bAutoRunActive || IsCmdLineReviewActive()) && m_pAutoRunDlg) {
    m_pAutoRunDlg->Exit(status);
    return;
  }
  if (status != 0) ReportCmdLineFailure();
  QuitProcess(status);
}

// One line on the standard error for a command-line job that failed: the reason its run gave,
// else the last status line.
void CAppCore::ReportCmdLineFailure() {
  // A script sees why its job ended without looking into the status window.
  std::string reason;
  {
    std::lock_guard<std::mutex> lock(m_failureReasonMutex);
    reason = m_szCmdLineFailureReason;
  }
  if (reason.empty()) reason = GetLastStatusLine();
  std::fprintf(stderr, "norvex: the command-line job failed: %s\n", reason.empty() ? "see the status log" : reason.c_str());
  std::fflush(stderr);
}

// The reason a failed run gives a script (a status line already logged); empty for none.
void CAppCore::SetCmdLineFailureReason(const std::string& reason) {
  std::lock_guard<std::mutex> lock(m_failureReasonMutex);
  m_szCmdLineFailureReason = reason;
}

std::string CAppCore::GetCmdLineFailureReason() const {
  std::lock_guard<std::mutex> lock(m_failureReasonMutex);
  return m_szCmdLineFailureReason;
}

// Ends the process with status, without further steps.
void CAppCore::QuitProcess(int status) {
  if (m_pWindowHost) m_pWindowHost->QuitApplication(status);
}

// Runs f on the main thread with the main progress window's logic, when it exists; a caller
// off the main thread waits.
void CAppCore::WithProgressMain(const std::function<void(CProgressMainDlg&)>& f) {
  platform::RunOnMainSync([&] {
    if (CProgressMainDlg* progress = GetProgressMainDlg()) f(*progress);
  });
}
