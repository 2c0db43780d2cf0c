// A recording stand-in of the controller as the Express chain sees it: status lines, boxes and
// notices, an image list of file names, the runs it is asked to start and what goes to the auto-run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/express_mode_host.h"

namespace testsupport {

// Keeps the code and wParam of a call but no lParam. The defaulted equality lets a whole list of
// calls be compared at once. In the added list the same two fields hold the follow-up code and the
// number of paths.
struct RecordedMessage {
  int code;
  int64_t wParam;
  bool operator==(const RecordedMessage&) const = default;
};

class RecordingExpressHost : public ExpressModeHost {
 public:
  void AddStatus(const std::string& text) override { status.push_back(text); }
  void ErrorBox(const std::string& text) override { boxes.push_back(text); }
  void ShowInfoMessage(const std::string& text) override { notices.push_back(text); }
  int GetImageManagerCount() override { return static_cast<int>(files.size()); }
  // An index outside the list gives false and leaves out as it was.
  bool GetImageFilename(int index, std::string& out) override {
    if (index < 0 || index >= static_cast<int>(files.size())) return false;
    out = files[static_cast<size_t>(index)];
    return true;
  }
  bool FileHasPlateSolution(const std::string&) override { return solved; }
  void ResetAndRefreshImageManager() override { ++resets; }
  void ClearImageList() override { files.clear(); }
  // The controller's reset frees the loaded images; the list of files stays.
  void ResetAll() override { ++resetAlls; }
  // A busy host refuses the call and changes nothing. Otherwise the paths replace the list instead
  // of extending it: adding three files and then two leaves a count of 2, while added holds both
  // calls, with 3 and 2 as their sizes.
  bool AddFiles(const std::vector<std::string>& paths, CWnd* notify, int followUp, bool) override {
    if (busy) return false;
    files = paths;
    added.push_back({followUp, static_cast<int64_t>(paths.size())});
    notifyTarget = notify;
    return true;
  }
  bool IsOutputFolderLoadedAfterRun() override { return loadFinalFolder; }
  // The call is recorded before the answer is given, so a start refused through runsStart still
  // appears in runs.
  bool StartRun(int code, int64_t wParam) override {
    runs.push_back({code, wParam});
    return runsStart;
  }
  // Goes into the same list as StartRun, as the pair 0 and 6, so the order of solves and other
  // runs can be checked.
  bool StartPlateSolve() override {
    runs.push_back({0, 6});
    return solverPrepares;
  }
  void ShowStepSettings(ExpressSettingsWindow which) override { settingsShown.push_back(which); }
  void AbortRunningStep() override { ++runAborts; }
  std::optional<ExpressEvalVerdict> GetEvalVerdict() override { return verdict; }
  bool IsAutoRunActive() override { return autoRunActive; }
  // Shares its flag with IsAutoRunActive, so the two answers always agree.
  bool IsCmdLineAutoRun() override { return autoRunActive; }
  int GetAutoRunMode() override { return mode; }
  bool GetRunTracker() override { return runTracker; }
  void PostToAutoRun(int code, int64_t wParam, int64_t) override { toAutoRun.push_back({code, wParam}); }
  void ExitProcess(int status) override { exits.push_back(status); }

  std::vector<std::string> status, boxes, notices;
  std::vector<std::string> files;
  std::vector<RecordedMessage> runs, toAutoRun, added;
  std::vector<int> exits;
  std::vector<ExpressSettingsWindow> settingsShown;
  int runAborts = 0;
  CWnd* notifyTarget = nullptr;
  std::optional<ExpressEvalVerdict> verdict;
  int resets = 0, resetAlls = 0, mode = 1;
  bool solved = true, busy = false, loadFinalFolder = false, runsStart = true, solverPrepares = true;
  bool autoRunActive = false, runTracker = true;
};

}  // namespace testsupport
