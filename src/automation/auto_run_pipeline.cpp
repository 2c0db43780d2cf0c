// The start of an unattended run: the command line, the settings, the clean-up of earlier
// outputs, loading the images and the checks after loading.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "automation/auto_run_dlg.h"
#include "automation/override_getters.h"
#include "automation/dataset_cleanup.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/files_added_follow_up.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/output_dir_guard.h"
#include "core/path_utils.h"
#include "core/status_log.h"
#include "core/user_notices.h"
#include "image/fits_frame.h"
#include "image/image_file_list.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTrackerImageMinimum = 11;

}  // namespace

std::string CAutoRunDlg::FilterPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c != '"') out.push_back(c);
  }
  while (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  return out;
}

std::string CAutoRunDlg::DatasetLockPath(const std::string& datasetPath) { return DatasetLockFile(datasetPath); }

bool CAutoRunDlg::HandleCmdLine(const std::vector<std::string>& args) {
  cmdLineRun_ = false;
  cmdLineMode_ = ParseMode(args);
  if (cmdLineMode_ == -1) return false;
  if (args[2].empty()) return false;
  logHeld_ = true;
  WriteLog("HandleCmdLine: Path='" + args[2] + "'");
  datasetPath_ = FilterPath(args[2]);
  const std::string folder = GetPathDirectory(datasetPath_);
  WriteLog("HandleCmdLine: Filtered path='" + datasetPath_ + "'");
  std::error_code ec;
  if (datasetPath_.empty() || !fs::is_directory(datasetPath_, ec)) {
    ReleaseLog();
    WriteLog("HandleCmdLine: Path must refer to a directory");
    Exit(1);
    return true;
  }
  // The second copy of the log goes only beside a dataset folder that exists.
  parentDir_ = folder.empty() ? "." : folder;
  WriteLog("HandleCmdLine: Path refers to a directory; continuing...");
  char resolved[PATH_MAX];
  if (realpath(datasetPath_.c_str(), resolved) != nullptr) {
    datasetPath_ = resolved;
    WriteLog("HandleCmdLine: realpath(...) succeeded");
    WriteLog("HandleCmdLine: Full path='" + datasetPath_ + "'");
  } else {
    WriteLog("HandleCmdLine: realpath(...) failed");
    WriteLog("HandleCmdLine: Using path='" + datasetPath_ + "'");
  }
  // One run per dataset: a second run on the same folder would delete the first one's outputs.
  int holder = 0;
  std::string lockError;
  datasetLock_ = platform::FileLock::TryAcquire(DatasetLockPath(datasetPath_), &holder, &lockError);
  if (!datasetLock_) {
    if (!lockError.empty()) ReleaseLog();  // no other run is known to hold the dataset
    if (lockError.empty()) {
      WriteLog("HandleCmdLine: Another run" + (holder > 0 ? " (process " + std::to_string(holder) + ")" : std::string()) +
               " is working on '" + datasetPath_ + "'; this run ends without touching it");
    } else {
      WriteLog("HandleCmdLine: Unable to lock the dataset folder: " + lockError);
    }
    Exit(1);
    return true;
  }
  ReleaseLog();
  cmdLineRun_ = true;
  // The folders this run makes say whose outputs they hold.
  SetOutputFolderOwner(GetPathFilename(datasetPath_));
  WatchOutputWrites();
  SetAutoRunLogWriter([this](const std::string& text) { WriteLog(text); });
  // The steps read the override file's keys through the getters while this run is active.
  SetOverrideConfigSource([this]() -> const CConfig* { return cmdLineRun_ ? config_.get() : nullptr; });
  overrideSourceInstalled_ = true;
  if (host_) host_->SetAutoRunActive(true);
  if (!BeginProcessing(datasetPath_)) Exit(1);
  return true;
}

bool CAutoRunDlg::BeginProcessing(const std::string& path) {
  LogStepTime("Loading");
  if (LoadOverrideFile(path)) {
    WriteLog("BeginProcessing: LoadOverrideFile(...) [OK]");
  } else if (IsOverrideValueRefused()) {
    WriteLog("BeginProcessing: The override file " + OverrideProblem());
    return false;
  } else if (!LoadSettings()) {
    WriteLog("BeginProcessing: Please specify Auto Run settings.  Go to Settings -> Auto Run");
    // A run without windows has no user to answer: the alert goes to the standard error.
    MessageBox("Error", "Please specify Auto Run settings\r\nSettings->Auto Run", MessageBoxStyle::kCritical);
    WriteLog("BeginProcessing: No usable override file (" + OverrideProblem() +
             ") and no saved Auto Run settings (Settings -> Auto Run)");
    return false;
  }
  if (!AutoRun(path)) {
    WriteLog("BeginProcessing: Error returned from LoadImages(...)");
    return false;
  }
  obsFileState_ = kObsFileNotTried;
  return true;
}

bool CAutoRunDlg::AutoRun(const std::string& path) {
  std::vector<std::string> files;
  bool listed = false;
  const std::vector<std::string> names = GetDirectoryContents(path, true, &listed);
  if (!listed) {
    WriteLog("LoadImages: Unable to retrieve contents of specified directory.");
    return false;
  }
  for (const std::string& name : names) {
    const std::string file = path + "/" + name;
    if (IsRegularFile(file) && IsAcceptedImageFile(file)) files.push_back(file);
  }
  // The listing order of the file system is arbitrary; names give a repeatable order.
  std::sort(files.begin(), files.end());
  if (!host_) return false;
  host_->ResetForDataset();
  if (files.empty()) {
    // Nothing to add: the checks after loading report the empty folder.
    PostMessage(MSG_FILES_ADDED, static_cast<int64_t>(FilesAddedFollowUp::kAutoRun), 0);
    return true;
  }
  host_->ClearImageList();
  if (!host_->GetImageManager()->AddFiles(this, static_cast<int>(FilesAddedFollowUp::kAutoRun), files, false)) {
    AddStatus("AutoRun: Already adding files...please wait", true);
    return false;
  }
  return true;
}

bool CAutoRunDlg::CheckFileCount() {
  const int n = host_ ? host_->GetImageManagerCount() : 0;
  if (n <= 0) {
    WriteLog("CheckFileCount: 0 images identified; cannot proceed.");
    return false;
  }
  if (n >= kTrackerImageMinimum) {
    WriteLog("CheckFileCount: " + std::to_string(n) + " image(s) identified [OK]");
    return true;
  }
  if (settings_.runTracker && !host_->AllowsFewImages()) {
    WriteLog("CheckFileCount: " + std::to_string(n) + " image(s) identified; a minimum of " +
             std::to_string(kTrackerImageMinimum) + " are needed to run the tracker");
    return false;
  }
  WriteLog("CheckFileCount: " + std::to_string(n) + " image(s) identified; a minimum of " +
           std::to_string(kTrackerImageMinimum) + " are desired [warning]");
  return true;
}

std::optional<std::vector<int>> CAutoRunDlg::SelectedEntries(int code, int count) {
  std::vector<int> kept;
  if (code == 0 || count < 2) {
    if (code < 0 || code > 14) return std::nullopt;
    for (int i = 0; i < count; ++i) kept.push_back(i);
    return kept;
  }
  if (code >= 1 && code <= 9) {
    for (int i = 0; i < count; i += code + 1) kept.push_back(i);
    return kept;
  }
  static constexpr int kFirst[] = {11, 15, 20, 25, 30};
  if (code >= 10 && code <= 14) {
    for (int i = 0; i < std::min(count, kFirst[code - 10]); ++i) kept.push_back(i);
    return kept;
  }
  return std::nullopt;
}

bool CAutoRunDlg::PerformImageSelection() {
  const int code = settings_.imageSelection;
  if (code == 0) {
    WriteLog("PerformImageSelection: Use all images [OK]");
    return true;
  }
  WriteLog("PerformImageSelection: Applying selection...");
  CImageManagerDlg* manager = host_->GetImageManager();
  const std::optional<std::vector<int>> kept = SelectedEntries(code, manager->GetCount());
  if (!kept) {
    WriteLog("PerformImageSelection: Unexpected image selection parameter, '" + std::to_string(code) + "'");
    return false;
  }
  // The image list's own removal operations, which also bring its table up to date.
  if (code <= 9) {
    manager->KeepEveryNth(code + 1);
  } else {
    manager->KeepFirst(static_cast<int>(kept->size()));
  }
  return true;
}

void CAutoRunDlg::RefuseUnreadableFrames() {
  CImageManagerDlg* manager = host_ ? host_->GetImageManager() : nullptr;
  if (manager == nullptr) return;
  manager->SetRemoveMarkForAll(false);
  bool any = false;
  for (const auto& entry : manager->GetEntries()) {
    const std::string problem = FITSFrameReadProblem(entry->path);
    if (problem.empty()) continue;
    entry->removeMark = true;
    any = true;
    ++unreadableFrames_;
    const std::string text = "LoadImages: Refused '" + entry->path + "': the file " + problem;
    WriteLog(text);
    std::fprintf(stderr, "norvex: %s (%s)\n", text.c_str(), LogReference().c_str());
  }
  if (any) manager->RemoveMarked();
}

bool CAutoRunDlg::CheckCropFitsFrames() {
  CImageManagerDlg* manager = host_ ? host_->GetImageManager() : nullptr;
  if (!settings_.runTracker || !settings_.cropSearch || manager == nullptr) return true;
  int side = 0;
  const IMG_MGR_ENTRY* smallest = nullptr;
  for (const auto& entry : manager->GetEntries()) {
    const int shorter = std::min(entry->width, entry->height);
    if (smallest == nullptr || shorter < side) smallest = entry.get(), side = shorter;
  }
  // The search covers the frame less the crop on each side: at half the shorter side it is empty.
  const int most = side > 0 ? (side - 1) / 2 : 0;
  if (smallest == nullptr || settings_.cropAmount <= most) return true;
  WriteLog("AfterLoading: CROP_AMOUNT=" + std::to_string(settings_.cropAmount) + " lies outside 0 to " +
           std::to_string(most) + " for the frames of " + std::to_string(smallest->width) + " x " +
           std::to_string(smallest->height) + " pixels ('" + smallest->path +
           "'): the search would crop all of them away");
  return false;
}

bool CAutoRunDlg::PrepareOutputDir() {
  if (!CreateOutputDir()) return false;
  if (!CleanOutputDirectory()) return false;
  return CheckOutputDirWritable();
}

void CAutoRunDlg::AfterLoading() {
  // A frame that cannot be read is named and dropped here, so the counts below are of the frames
  // the run can use.
  RefuseUnreadableFrames();
  if (!CheckFileCount() || !PerformImageSelection() || !CheckFileCount() || !CheckCropFitsFrames()) {
    Exit(1);
    return;
  }
  // Where the results go is settled before anything is removed or any long work starts: a
  // folder of the user's in the way ends the run here.
  if (!PrepareOutputDir()) {
    Exit(1);
    return;
  }
  // Earlier outputs go only once the folder is listed, its images found and the settings read.
  if (!::CleanEnvironment(datasetPath_, [this](const std::string& text) { WriteLog(text); })) {
    WriteLog("BeginProcessing: CleanEnvironment(...) FAILED");
    Exit(1);
    return;
  }
  WriteLog("BeginningProcessing: CleanEnvironment(...) OK");
  if (settings_.performExpress) {
    // Express hands the run back with MSG_STEP_DONE when its chain ends.
    if (host_ == nullptr || !host_->StartExpress()) {
      WriteLog("AfterLoading: Express mode could not be started.");
      Exit(1);
    }
    return;
  }
  PostMessage(MSG_STEP_DONE, settings_.runTracker ? 1 : 9, 0);
}

void CAutoRunDlg::WatchOutputWrites() {
  watchingWrites_ = true;
  SetWriteFailureObserver([this](const std::string& path, const std::string& error) {
    WriteLog("WriteFile: Unable to write '" + path + "': " + error);
    RecordUnwrittenOutput(path, error);
  });
}

void CAutoRunDlg::RecordUnwrittenOutput(const std::string& path, const std::string& error) {
  std::lock_guard<std::mutex> lock(unwrittenMutex_);
  for (const UnwrittenOutput& known : unwritten_) {
    if (known.path == path) return;
  }
  unwritten_.push_back({path, error});
}

std::vector<CAutoRunDlg::UnwrittenOutput> CAutoRunDlg::UnwrittenOutputs() const {
  std::vector<UnwrittenOutput> all;
  {
    std::lock_guard<std::mutex> lock(unwrittenMutex_);
    all = unwritten_;
  }
  const auto isOutput = [this](const std::string& path) {
    if (!outputDir_.empty() && path.rfind(outputDir_ + "/", 0) == 0) return true;
    const fs::path file(path);
    for (fs::path folder = file.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
      if (HasOutputDirMarker(folder.string())) return true;
    }
    return false;
  };
  std::erase_if(all, [&](const UnwrittenOutput& u) { return !isOutput(u.path); });
  return all;
}

void CAutoRunDlg::Exit(int status) {
  if (exited_) return;
  exited_ = true;
  // A run that could not write all its outputs has not succeeded, whatever step it ended in.
  const std::vector<UnwrittenOutput> unwritten = UnwrittenOutputs();
  if (!unwritten.empty() && status == 0) {
    status = 1;
    WriteLog("Exit: The run is incomplete: " + std::to_string(unwritten.size()) +
             " output file(s) could not be written");
  }
  std::string reason;
  {
    std::lock_guard<std::mutex> lock(lastLogMutex_);
    reason = lastLog_;
  }
  LogStepTime("");
  WriteLog("Exit: status " + std::to_string(status));
  logClosed_ = true;
  if (status != 0) {
    for (const UnwrittenOutput& u : unwritten) {
      std::fprintf(stderr, "norvex: not written: '%s' (%s)\n", u.path.c_str(), u.error.c_str());
    }
    // The one line a script sees: why the run ended and where the whole story is.
    std::fprintf(stderr, "norvex: the unattended run failed: %s (%s)\n", reason.empty() ? "see the log" : reason.c_str(),
                 LogReference().c_str());
    std::fflush(stderr);
  }
  // The run's images go before the process ends; a run still at work keeps them.
  if (host_) host_->FreeImagesWhenIdle();
  if (exit_) {
    exit_(status);
  } else if (host_) {
    host_->EndCommandLineRun(status);
  } else {
    std::exit(status);
  }
}
