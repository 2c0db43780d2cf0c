// Starting the controller's processing runs: the refusals, the busy table, the minimum image
// count, the run starters, and abort, pause and the time limit.
#include <cassert>
#include <cstdio>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/app_core/run_engines.h"
#include "controller/app_core/run_file_set.h"
#include "controller/compute/compute_host.h"
#include "tracking/eval_thresholds.h"
#include "core/message_box.h"
#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "core/settings_img_dir.h"
#include "controller/progress_main_dlg.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/img_mgr_entry.h"
#include "platform/main_thread.h"
#include "automation/cmd_line_source_extraction.h"
#include "processing/calibrate_images.h"
#include "processing/calibration_engine.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"
#include "processing/merge_images_engine.h"
#include "processing/settings_alignment.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_dlg.h"
#include "review/track_navigator_dlg.h"
#include "tracking/tracker_run.h"

namespace {

std::string FormatInt(const char* format, int value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const char* StartRunOfType(CAppCore& core, int type) {
  core.SetRunType(type);
  return core.StartRun(false);
}

const char* StartRunIfIdle(CAppCore& core, int type) {
  if (core.IsBusy()) return kRunRefusedBusy;
  return StartRunOfType(core, type);
}

// The refusal's text when the planned output folder is one of the folders of the listed images
// (*outputIsInput then true), or a folder the run would empty that holds files the program did
// not write; empty when the run may write there.
std::string OutputFolderRefusal(int runType, const std::vector<std::string>& paths, const std::string& input,
                                const std::string& output, bool* outputIsInput) {
  *outputIsInput = false;
  if (output.empty()) return {};
  std::set<std::string> folders;
  for (const std::string& path : paths) folders.insert(GetPathDirectory(path));
  std::string error;
  for (const std::string& folder : folders) {
    if (!CheckOutputIsNotInput(output, folder, &error)) {
      *outputIsInput = true;
      return error;
    }
  }
  // The steps that empty their folder before the first image: one the program did not mark that
  // holds files is the user's, whatever its name.
  const bool emptiesFirst = runType == RUN_CALIBRATE_RESIZE || runType == RUN_ALIGN || runType == RUN_MERGE ||
                            runType == RUN_INJECT_TARGETS || runType == RUN_SHUFFLE;
  if (emptiesFirst && !MayEmptyOutputDir(output, input, &error)) return error;
  return {};
}

}  // namespace

// Starts the current run type: null when started, else kRunRefusedInsufficient (after an
// alert), kRunRefusedBusy (after the busy alert), kRunRefusedOutputIsInput (after an alert
// naming both folders; nothing is read), kRunRefusedOutputNotEmptied (after an alert naming the
// output folder it would empty, which holds files it did not write) or kRunRefusedByUser (the
// user kept tracks or observations not yet saved, which the start would drop). From any thread:
// the start itself happens on the main thread; wait makes a caller off the main thread wait
// until the run's worker returns (the main thread never waits: the worker needs it).
const char* CAppCore::StartRun(bool wait) {
  if (!platform::IsMainThread()) {
    const char* refusal = nullptr;
    platform::RunOnMainSync([&] { refusal = BeginRun(); });
    if (!refusal && wait) m_runGroup.Wait();
    return refusal;
  }
  // The run's worker needs the main thread for its progress and alerts: waiting here would
  // never end.
  assert(!wait && "StartRun may not wait on the main thread");
  if (wait) AddStatus0("StartRun: the main thread does not wait for the run", false);
  return BeginRun();
}

// StartRun's steps on the main thread: the refusals, then the image list as a run reads it
// handed to the run's worker.
const char* CAppCore::BeginRun() {
  const int minimum = GetMinImageCount();
  if (m_pImageManagerDlg->GetCount() < minimum && IsTrackerRunType(m_iRunType)) {
    MessageBox("Error", FormatInt("Please provide at least %i images", minimum).c_str(), MessageBoxStyle::kCritical);
    return kRunRefusedInsufficient;
  }
  if (IsBusy()) return kRunRefusedBusy;
  RunFileSet files;
  for (int i = 0; i < m_pImageManagerDlg->GetCount(); ++i) {
    std::string path;
    m_pImageManagerDlg->GetPath(i, path);
    files.paths.push_back(path);
  }
  // A step never writes over the images it reads, nor empties a folder of the user's: refused
  // before a pixel is read.
  bool outputIsInput = false;
  const std::string input = files.paths.empty() ? std::string() : GetPathDirectory(files.paths.front());
  const std::string output = files.paths.empty() ? std::string() : PlannedRunOutputFolder(input);
  if (const std::string refusal = OutputFolderRefusal(m_iRunType, files.paths, input, output, &outputIsInput);
      !refusal.empty()) {
    AddStatus(refusal.c_str(), true);
    SetCmdLineFailureReason(refusal);
    // A job without anyone to answer an alert says it in the status log and on the standard error.
    if (!IsCommandLineRun() && !IsUnattended()) MessageBox("Error", refusal.c_str(), MessageBoxStyle::kCritical);
    FailRun(RunOutcome::kFailed);
    return outputIsInput ? kRunRefusedOutputIsInput : kRunRefusedOutputNotEmptied;
  }
  // A reason left by an earlier run is not this run's.
  SetCmdLineFailureReason(std::string());
  if (!ConfirmDropUnsavedResults()) return kRunRefusedByUser;
  ResetAll();
  ClearPauseAndAbort();
  const bool pause = m_iRunType == RUN_SYNTHETIC_TRACKER;
  WithProgressMain([pause](CProgressMainDlg& progress) {
    progress.EnableCancel(true);
    if (pause) progress.EnablePause(true);
  });
  files.dimensionsValid = m_pImageManagerDlg->AreDimensionsValid(&files.invalidDimensionsPath);
  bool sameBitpix = true;
  m_pImageManagerDlg->GetDimensionSummary(&files.sameSize, &sameBitpix, &files.maxWidth, &files.maxHeight);
  if (const IMG_MGR_ENTRY* other = m_pImageManagerDlg->FirstEntryOfOtherSize()) {
    const IMG_MGR_ENTRY& first = *m_pImageManagerDlg->GetEntry(0);
    files.otherSizeText = "'" + other->path + "' is " + std::to_string(other->width) + " x " +
                          std::to_string(other->height) + " pixels where " + std::to_string(first.width) + " x " +
                          std::to_string(first.height) + " are expected (the size of '" + first.path + "')";
  }
  m_bProcessingImages = true;
  m_runGroup.Async([this, files = std::move(files)] {
    LoadImagesAndRun(files);
    m_bProcessingImages = false;
  });
  return nullptr;
}

// Whether the run may start although the windows it closes hold tracks or observations not yet
// saved: the user is asked (Continue / Cancel) in an interactive session; an unattended run,
// a command-line job or a worker node never asks.
bool CAppCore::ConfirmDropUnsavedResults() {
  if (IsUnattended() || IsCommandLineRun() || m_bClusterWorkerJob) return true;
  const CTrackNavigatorDlg* navigator = GetDlgTrackNavigator();
  const auto* observations = WindowLogic<CObservationsDlg>("WndObservations");
  const int tracks = navigator ? navigator->CountUnsavedTracks() : 0;
  const int observed = observations ? observations->CountUnsavedObservations() : 0;
  // The run's reset closes the observation list unless it is kept open during resets.
  CObsListADESDlg* list = GetDlgObsListADES();
  if (list && !list->GetSettings().keep_open &&
      !list->OfferToSaveObservations("Starting this run closes the list and empties it.")) {
    return false;
  }
  if (tracks == 0 && observed == 0) return true;
  std::string lost;
  if (tracks > 0) lost = FormatInt(tracks == 1 ? "%i track" : "%i tracks", tracks);
  if (tracks > 0 && observed > 0) lost += " and ";
  if (observed > 0) lost += FormatInt(observed == 1 ? "%i observation" : "%i observations", observed);
  MessageBoxRequest request;
  request.caption = "Results not saved";
  request.text = lost + " not yet saved will be lost: starting this run closes the windows that hold them.";
  request.style = MessageBoxStyle::kWarning;
  request.kind = AlertKind::kWarning;
  request.buttons = {"Continue", "Cancel"};
  return RunAlertRequest(request) == 0;
}

// The folder the current run type writes its images or files into when its input lies in
// inputDir: the command line's folder or the output-folder policy's; empty for run types that
// write no image set. Plug-in options, known only at the run, are checked where the folder is
// prepared.
std::string CAppCore::PlannedRunOutputFolder(const std::string& inputDir) const {
  const RunEngines& engines = *m_pEngines;
  std::string given;
  const char* suffix = nullptr;
  switch (m_iRunType) {
    case RUN_CALIBRATE_RESIZE:
      if (engines.calibrationEngine->IsAnyOverride()) given = engines.calibrationEngine->GetOutputDir();
      suffix = kCalibrationFolderSuffix;
      break;
    case RUN_ALIGN: return AlignOutputFolder();
    case RUN_MERGE:
      if (engines.mergeImagesEngine->IsCmdLineMode()) given = engines.mergeImagesEngine->GetCmdLineOutputDir();
      suffix = "_m";
      break;
    case RUN_DEBAYER:
      if (engines.debayerEngine->IsCmdLineOverride()) given = engines.debayerEngine->GetCmdLineOutputDir();
      suffix = "_d";
      break;
    case RUN_DRIZZLE:
      if (engines.drizzleEngine->IsCmdLineRun()) given = engines.drizzleEngine->GetCmdLineOutputDir();
      suffix = "_z";
      break;
    case RUN_EXTRACT_SOURCES:
      return engines.cmdLineSourceExtraction->IsFromCommandLine() ? engines.cmdLineSourceExtraction->GetOutputDir()
                                                                  : std::string();
    case RUN_INJECT_TARGETS: suffix = "_t"; break;
    case RUN_SHUFFLE: suffix = "_s"; break;
    default: return {};
  }
  return given.empty() ? MakeOutputPath(inputDir, suffix) : given;
}

std::string CAppCore::GetBusyText() const {
  if (m_bSavingImages) return "Images are currently being saved; please wait";
  if (m_bLoadingCatalog) return "Photometry calibration in progress; please wait";
  if (m_bProcessingImages) return "Image processing already in progress; please wait";
  if (m_pEngines->evalThresholds && m_pEngines->evalThresholds->IsLoopBusy()) return "[EvalThresholds] thread in progress; please wait";
  if (m_bMergingDetections || (m_pEngines->trackerRun && m_pEngines->trackerRun->IsMergingDetections())) return "Merging of detections in progress; please wait";
  if (m_bCreatingTracks || (m_pEngines->trackerRun && m_pEngines->trackerRun->IsCreatingTracks())) return "Track creation in progress; please wait";
  if (m_pEngines->trackerRun && m_pEngines->trackerRun->AreJobsRunning()) return "Operation in progress; please wait";
  return {};
}

// True, after showing the busy text in an alert, when a run or long job is active.
bool CAppCore::IsBusy() {
  const std::string text = GetBusyText();
  if (text.empty()) return false;
  MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
  return true;
}

// The least number of images of a tracker run.
int CAppCore::GetMinImageCount() const {
  if (m_bClusterWorkerJob || m_bLoadingTracks) return 1;
  if (m_bAutoRunActive || IsPluginWaiting()) return 1;
  return m_settingsTracker.allowFewImages ? 4 : 11;
}

void CAppCore::SetRunType(int type) {
  m_iRunType = type;
  m_pOwnHosts->compute->SetRunType(type);
}

const char* CAppCore::RunMedianCombine() {
  if (IsBusy()) return kRunRefusedBusy;
  if (m_pImageManagerDlg->GetCount() == 0) {
    MessageBox("Error", "Please provide at least one image to view", MessageBoxStyle::kCritical);
    return kRunRefusedInsufficient;
  }
  return StartRunOfType(*this, RUN_MEDIAN_COMBINE);
}


const char* CAppCore::RunCalibrateResize(int step) {
  m_iCalibrationStep = step;
  ShowCatalogWindow("WndCalibrate", false);
  ShowCatalogWindow("WndResizeImages", false);
  return StartRunOfType(*this, RUN_CALIBRATE_RESIZE);
}

const char* CAppCore::RunAlign() { return StartRunIfIdle(*this, RUN_ALIGN); }

const char* CAppCore::RunAlignWithSettings() {
  // A fresh install has no settings file yet: it is created with the defaults.
  SETTINGS_ALIGNMENT settings;
  if (!ReadOrCreateAlignSettings(&settings)) {
    AddStatus0("Failed to load alignment settings", false);
    return nullptr;
  }
  AddStatus0("Starting alignment...", false);
  return RunAlign();
}

const char* CAppCore::RunInjectTargets() { return StartRunIfIdle(*this, RUN_INJECT_TARGETS); }
const char* CAppCore::RunShuffle() { return StartRunIfIdle(*this, RUN_SHUFFLE); }

const char* CAppCore::RunEvalThresholds() {
  if (IsBusy()) return kRunRefusedBusy;
  m_bUseStoredTrackerConfig = false;
  return StartRunOfType(*this, RUN_EVAL_THRESHOLDS);
}

const char* CAppCore::RunMerge() { return StartRunIfIdle(*this, RUN_MERGE); }
const char* CAppCore::RunDebayer() { return StartRunIfIdle(*this, RUN_DEBAYER); }
const char* CAppCore::RunEvalImages() { return StartRunIfIdle(*this, RUN_EVAL_IMAGES); }
const char* CAppCore::RunExtractSources() { return StartRunIfIdle(*this, RUN_EXTRACT_SOURCES); }
const char* CAppCore::RunDrizzle() { return StartRunIfIdle(*this, RUN_DRIZZLE); }
const char* CAppCore::RunFastTracker() { return StartRunIfIdle(*this, RUN_FAST_TRACKER); }

// Whether the running run must stop: the user's request or the run's time limit; polled by
// every long loop, from any thread.
bool CAppCore::IsAbortRequested() const { return IsTimeLimitReached() || m_bAbortRequested; }

// The user's request to stop the running run; also enables the image list's Reset button.
void CAppCore::RequestAbort() {
  m_bAbortRequested = true;
  if (platform::IsMainThread()) {
    m_pImageManagerDlg->EnableReset(true);
    return;
  }
  // The controller is looked up when the task runs, not when it is queued.
  platform::RunOnMain([] {
    if (g_pAppCore) g_pAppCore->GetImageManagerDlg()->EnableReset(true);
  });
}

bool CAppCore::IsTimeLimitReached() const {
  const auto now = static_cast<int64_t>(std::time(nullptr));
  return IsRunTimeLimitReached(now, m_tRunStart, GetPausedSeconds(), m_bPaused, m_trackerConfig.timeLimitMinutes);
}
