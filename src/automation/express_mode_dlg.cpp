// The Express pipeline's logic: steps, reports, clean-up and the hand-over to the auto-run.
#include "automation/express_mode_dlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "automation/override_getters.h"
#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "image/image_file_list.h"

namespace {

// Whether the folder was made by a step of this program (it holds the step marker) and is reached
// without any symbolic link on the way.
bool IsStepMadeFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The tests below compare spellings, so the path is first made absolute and cleared of "." and
  // "..". Any error on the way gives false, and the caller then keeps the folder.
  const fs::path path = fs::absolute(folder, ec).lexically_normal();
  if (ec) return false;
  if (fs::symlink_status(path, ec).type() != fs::file_type::directory) return false;
  // canonical resolves links in every component, so a link in a parent folder makes real differ
  // from path; symlink_status above looks only at the last component.
  const fs::path real = fs::canonical(path, ec);
  if (ec || real != path) return false;
  return fs::symlink_status(path / kOutputDirMarker, ec).type() == fs::file_type::regular;
}

}  // namespace

CExpressModeDlg::CExpressModeDlg(ExpressModeHost* host) : host_(host) {}

// A run's report arrives as MSG_LOAD_OUTPUT_DIR, a loaded folder as MSG_FILES_ADDED. The load
// started by FinishChain carries kExpressFinalFolderCode, which matches no branch here, so it
// cannot set off another step.
void CExpressModeDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_FILES_ADDED && wParam == kExpressFilesAddedCode) {
    HandleFilesAdded();
  } else if (code == MSG_LOAD_OUTPUT_DIR) {
    // The returned unique_ptr owns the text and frees it when this branch ends; a message without
    // text gives an empty path.
    const std::unique_ptr<char[]> text = TakeMessageText(lParam);
    HandleLoadOutputDir(wParam, text ? std::string(text.get()) : std::string());
  }
}

void CExpressModeDlg::LoadSettings() {
  // The file is read first so that an override key has the last word.
  ReadExpressSettings(&settings_);
  GetOverrideBool("EXPR_PERFORM_DEBAYER", settings_.debayer);
  GetOverrideBool("EXPR_PERFORM_CALIBRATE", settings_.calibrate);
  GetOverrideBool("EXPR_PERFORM_RESIZE", settings_.resize);
  GetOverrideBool("EXPR_PERFORM_PLATE_SOLVE", settings_.plateSolve);
  GetOverrideBool("EXPR_PERFORM_ALIGN", settings_.align);
  GetOverrideBool("EXPR_PERFORM_DRIZZLE", settings_.drizzle);
  GetOverrideBool("EXPR_PERFORM_EVAL_IMAGES", settings_.evaluateImages);
  GetOverrideBool("EXPR_PERFORM_INJECT_TEST_TGT", settings_.injectTestTargets);
  GetOverrideBool("EXPR_PERFORM_SHUFFLE_IMAGES", settings_.shuffleTimestamps);
}

bool CExpressModeDlg::SaveSettings() { return WriteExpressSettings(settings_); }

void CExpressModeDlg::SetStartTitle(const std::string& title) {
  startTitle_ = title;
  if (m_pView) m_pView->SetStartTitle(title);
}

// Modes 101 and 201 can only come back for a command-line auto-run; an interactive run always
// counts as mode 1, whatever the host's mode says.
int CExpressModeDlg::Mode() const { return host_->IsCmdLineAutoRun() ? host_->GetAutoRunMode() : 1; }

// The first image's folder stands for the whole set. It is empty when the list is empty or gives
// no name, and CleanupPreviousFolder then does nothing.
std::string CExpressModeDlg::FirstImageFolder() const {
  std::string path;
  if (host_->GetImageManagerCount() <= 0 || !host_->GetImageFilename(0, path)) return std::string();
  return GetPathDirectory(path);
}

void CExpressModeDlg::Start() {
  if (stepRunning_) return;
  host_->ResetAll();
  if (host_->GetImageManagerCount() <= 0) {
    host_->ErrorBox("Please load one or more images to perform Express mode");
    return;
  }
  SetStartTitle("Cancel");
  // Cleared before the first step, since a request left set would end the new chain at its first
  // report.
  abortRequested_ = false;
  RunStep(0);
}

void CExpressModeDlg::RequestAbort() {
  host_->AddStatus("Aborting Express mode... please wait.");
  // Set before the run is told to stop, so that the report this brings about finds the flag and
  // goes to EndAborted instead of the next step.
  abortRequested_ = true;
  // The step's run stops at its next image rather than running to its end.
  host_->AbortRunningStep();
}

void CExpressModeDlg::RunStep(int n) {
  if (stepRunning_) {
    host_->ErrorBox("Express mode already in progress -- please wait");
    return;
  }
  step_ = n;
  if (n == 0) startFolder_ = FirstImageFolder();
  // Remembers where this step takes its images from. Once its output is loaded,
  // CleanupPreviousFolder compares this folder with the new one, so it must be taken before the
  // handler runs.
  currentFolder_ = FirstImageFolder();
  if (n >= kExpressEndStep) {
    FinishChain();
    return;
  }
  const int mode = Mode();
  // Only step_ changes: handler 5 runs in place of 0, and the message posted below leads to step
  // 6, so reduction and debayer are passed over.
  if ((mode == 101 || mode == 201) && n == 0) step_ = 5;
  // The handlers only start runs or post; they run here on the main thread, and the flag is
  // cleared before the next step's report can arrive.
  stepRunning_ = true;
  const bool next = RunStepHandler(step_);
  stepRunning_ = false;
  // The next step is posted, not called, so the message loop runs between two skipped steps and a
  // Cancel can take effect there. After false nothing is posted: either a run will report later or
  // the chain has been stopped.
  if (next) PostMessage(MSG_LOAD_OUTPUT_DIR, 0, 0);
}

// Follows the handlers' convention: true means nothing was started and the chain may go on at
// once; false means a report is awaited, or the start failed and StopRun has already ended the
// chain.
bool CExpressModeDlg::RunOrSkip(bool option, const char* runText, const char* skipText, int code, int64_t wParam) {
  if (!option) {
    host_->AddStatus(skipText);
    return true;
  }
  host_->AddStatus(runText);
  if (host_->StartRun(code, wParam)) return false;
  return RunFailedToStart(runText);
}

bool CExpressModeDlg::RunFailedToStart(const char* stepText) {
  // No report will come from a run that did not start: the chain ends here.
  host_->ShowInfoMessage(std::string("RunStep: ") + stepText + " The run could not be started [ERROR]");
  StopRun(1);
  return false;
}

bool CExpressModeDlg::RunStepHandler(int n) {
  switch (n) {
    case 0:
      host_->AddStatus("Beginning Express mode...");
      // A chain that stopped during its evaluation can leave this set, and step 10 would then
      // judge a verdict this chain never asked for.
      evalPending_ = false;
      return true;
    case 1:
      return HandleReduction();
    case 2:
      return RunOrSkip(settings_.debayer, "Applying debayer...", "Skipping debayer...", MSG_RUN_DEBAYER, 0);
    case 5:
      host_->AddStatus("Continuing image subset...");
      return true;
    case 6:
      return HandlePlateSolve();
    case 7:
      return RunOrSkip(settings_.align, "Performing alignment...", "Skipping alignment...", MSG_RUN_ALIGN, 0);
    case 8:
      return RunOrSkip(settings_.drizzle, "Applying drizzle...", "Skipping drizzle...", MSG_RUN_DRIZZLE, 0);
    case 9:
      return HandleEvalImages();
    case 10:
      return HandleTolerance();
    case 11:
      return RunOrSkip(settings_.injectTestTargets, "Injecting test targets...", "Skipping test target injection...",
                       MSG_RUN_INJECT_TARGETS, 0);
    case 12:
      return RunOrSkip(settings_.shuffleTimestamps, "Shuffling image timestamps...",
                       "Skipping image shuffle routine...", MSG_RUN_SHUFFLE, 0);
    default:  // steps 3 and 4 do nothing
      return true;
  }
}

bool CExpressModeDlg::HandleReduction() {
  // Both options share one run, told apart by bits: calibrate alone gives 1, resize alone 2, both
  // 3. With 0 the step is skipped.
  const int64_t which = (settings_.calibrate ? 1 : 0) + (settings_.resize ? 2 : 0);
  return RunOrSkip(which != 0, "Applying reduction...", "Skipping reduction...", MSG_RUN_CALIBRATE_RESIZE, which);
}

bool CExpressModeDlg::HandlePlateSolve() {
  if (!settings_.plateSolve) {
    host_->AddStatus("Skipping plate solve...");
    return true;
  }
  host_->AddStatus("Performing plate solve...");
  if (host_->StartPlateSolve()) return false;
  host_->ShowInfoMessage("HandlePlateSolve: PrepareForSolving(...) failed");
  StopRun(1);
  return false;
}

bool CExpressModeDlg::HandleEvalImages() {
  if (!settings_.evaluateImages) {
    host_->AddStatus("Skipping image evaluation...");
    evalPending_ = false;
    return true;
  }
  host_->AddStatus("Performing image evaluation...");
  std::string first;
  const char* failure = nullptr;
  // Only the first image is tested for a plate solution; it answers for the whole set.
  if (host_->GetImageManagerCount() <= 0 || !host_->GetImageFilename(0, first)) {
    failure = "HandleStepEvalImages: GetImageFilename(...) [FAILED]";
  } else if (!host_->FileHasPlateSolution(first)) {
    failure = "HandleStepEvalImages: First image lacks WCS information [ERROR]";
  }
  if (failure != nullptr) {
    host_->ShowInfoMessage(failure);
    if (!host_->IsAutoRunActive()) host_->AddStatus("Image evaluation aborted.");
    StopRun(1);
    return false;
  }
  // Tells step 10 that a verdict is due. Until that step clears it, the flag also keeps
  // CleanupPreviousFolder from treating the current folder as intermediate.
  evalPending_ = true;
  if (host_->StartRun(MSG_EVAL_IMAGES_DONE, 2)) return false;
  return RunFailedToStart("Performing image evaluation...");
}

bool CExpressModeDlg::HandleTolerance() {
  if (!evalPending_) return true;
  evalPending_ = false;
  const std::optional<ExpressEvalVerdict> verdict = host_->GetEvalVerdict();
  // No verdict counts as a pass: the chain goes on without a status line.
  if (!verdict) return true;
  if (verdict->withinTolerance) {
    host_->AddStatus("[  OK  ] Dataset is within tolerance.");
    return true;
  }
  host_->AddStatus("[FAILED] Dataset is outside tolerance.");
  if (!verdict->abort) {
    host_->AddStatus("Continuing to next step...");
    return true;
  }
  host_->AddStatus("Processing aborted due to evaluation result.");
  // The auto-run finishes with its done file; the Express run itself ends here.
  const bool autoRun = host_->IsAutoRunActive();
  // A negative status skips the exit in StopRun, so the process lives on to handle the message
  // posted to the auto-run.
  StopRun(-1);
  if (autoRun) host_->PostToAutoRun(MSG_STEP_DONE, 10, 0);
  return false;
}

void CExpressModeDlg::StopRun(int autoRunStatus) {
  stepRunning_ = false;
  // Moves the chain out of the range 1 to 12, so IsRunning turns false. The remembered folders
  // stay until the next chain's step 0 replaces them.
  step_ = kExpressEndStep;
  abortRequested_ = false;
  SetStartTitle("Start");
  if (autoRunStatus >= 0 && host_->IsAutoRunActive()) host_->ExitProcess(autoRunStatus);
}

void CExpressModeDlg::FinishChain() {
  startFolder_.clear();
  currentFolder_.clear();
  host_->AddStatus("Express mode finished");
  stepRunning_ = false;
  SetStartTitle("Start");
  abortRequested_ = false;
  const int mode = Mode();
  const bool cmdLine = host_->IsCmdLineAutoRun();
  bool loaded = false;
  // Read before any reset below, while the list still holds the last step's images.
  const std::string folder = FirstImageFolder();
  if (host_->GetImageManagerCount() > 0) {
    host_->AddStatus("Output located in '" + folder + "'");
    if (!cmdLine && mode != 201) {
      host_->ResetAndRefreshImageManager();
      if (host_->IsOutputFolderLoadedAfterRun()) {
        loaded = ExpressMode(this, kExpressFinalFolderCode, folder, *host_, this, false, false);
      }
    }
  }
  ShowWindow(false);
  // Loaded is only set in an interactive run, and ExpressMode has then done its own reset, so
  // nothing remains to be done.
  if (loaded) return;
  // A command-line run in another mode keeps its image list, because the auto-run goes on after
  // the message posted below.
  if (!cmdLine || mode == 201) host_->ResetAndRefreshImageManager();
  if (mode == 201) {
    host_->ExitProcess(0);
    return;
  }
  // Only a command-line auto-run goes on with the tracker; an interactive run ends here.
  if (!cmdLine) return;
  if (host_->GetRunTracker()) {
    host_->AddStatus("Starting tracker...");
    host_->PostToAutoRun(MSG_STEP_DONE, 1, 0);
  } else {
    host_->PostToAutoRun(MSG_STEP_DONE, 9, 0);
  }
}

// Unlike StopRun, this never ends the process, even under an auto-run. Folders that earlier steps
// wrote stay on disk.
void CExpressModeDlg::EndAborted() {
  host_->AddStatus("Express mode aborted");
  startFolder_.clear();
  currentFolder_.clear();
  stepRunning_ = false;
  step_ = kExpressEndStep;
  SetStartTitle("Start");
  abortRequested_ = false;
  host_->ResetAll();
}

void CExpressModeDlg::HandleLoadOutputDir(int64_t kind, const std::string& path) {
  if (abortRequested_) {
    EndAborted();
    return;
  }
  // Kind 0 brings no new folder: the image list stays as it is and the next step begins at once.
  // Otherwise the folder is loaded first, and the chain goes on from HandleFilesAdded.
  if (kind == 0) {
    RunStep(step_ + 1);
    return;
  }
  // After a refused load no MSG_FILES_ADDED will come to continue the chain, so it is stopped
  // here.
  if (!ExpressMode(this, kExpressFilesAddedCode, path, *host_, this, true, false)) {
    host_->ShowInfoMessage("Failed to load from output directory");
    StopRun(1);
  }
}

void CExpressModeDlg::HandleFilesAdded() {
  // A Cancel while the folder loaded ends the run here, before the next step starts its run.
  if (abortRequested_ && IsRunning()) {
    EndAborted();
    return;
  }
  if (reportLoadedCount_) {
    char text[96];
    std::snprintf(text, sizeof text, "LoadImages: %i images identified [OK]", host_->GetImageManagerCount());
    host_->AddStatus(text);
  }
  // Must come before RunStep, which overwrites currentFolder_. If debayer read from "cal" and
  // wrote to "deb", "deb" is loaded by now and "cal" is removed; RunStep then makes "deb" the
  // current folder.
  CleanupPreviousFolder();
  RunStep(step_ + 1);
}

void CExpressModeDlg::CleanupPreviousFolder() {
  if (!settings_.cleanup || currentFolder_.empty()) return;
  const int mode = Mode();
  // In modes 101 and 201 even the folder the chain started from may go, provided it passes the
  // marker test below.
  const bool subsetRun = host_->IsCmdLineAutoRun() && (mode == 101 || mode == 201);
  // The start folder holds the user's own images in an ordinary run, so it never counts as
  // intermediate.
  const bool intermediate = currentFolder_ != startFolder_ && !evalPending_;
  if (!intermediate && !subsetRun) return;
  // Only a folder a step made, never the one now loaded, the dataset folder or a folder of the
  // user's (a custom output folder holding other data has no marker).
  if (currentFolder_ == FirstImageFolder() || !IsStepMadeFolder(currentFolder_)) {
    host_->AddStatus("CleanupPreviousFolder: Kept '" + currentFolder_ + "': not a folder of this run's steps.");
    return;
  }
  std::error_code ec;
  std::filesystem::remove_all(currentFolder_, ec);
  if (ec) {
    host_->AddStatus("CleanupPreviousFolder: Cannot remove '" + currentFolder_ + "': " + ec.message());
  } else {
    host_->AddStatus("CleanupPreviousFolder: Removed '" + currentFolder_ + "'.");
  }
}

bool ExpressMode(CWnd* notify, int followUp, const std::string& folder, ExpressModeHost& host,
                 CExpressModeDlg* express, bool reportCount, bool wait) {
  if (express) express->SetReportLoadedCount(reportCount);
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) names.push_back(it->path().filename().string());
  }
  // Tested before the reset, so a missing, unreadable or empty folder leaves the present image
  // list untouched.
  if (names.empty()) {
    host.AddStatus("LoadImages: No output images found.");
    return false;
  }
  host.ResetAndRefreshImageManager();
  host.ClearImageList();
  // The listing order of the platform is not stable; the set is loaded in name order.
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    if (IsAcceptedImageFile(path)) paths.push_back(path);
  }
  if (!host.AddFiles(paths, notify, followUp, wait)) {
    host.AddStatus("ExpressMode: Already adding files...please wait");
    return false;
  }
  return true;
}
