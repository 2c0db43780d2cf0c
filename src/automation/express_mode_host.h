// What the Express pipeline asks of the controller: the status log and notices, the image list,
// the runs of its steps, the plate solver, the image evaluation's verdict, the auto-run it hands
// over to, and the end of the process. The controller implements it; tests give a recording one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CWnd;

// The windows behind the Express window's "Settings..." buttons, one per step option.
enum class ExpressSettingsWindow {
  kCalibrate,
  kResize,
  kDebayer,
  kPlateSolve,
  kAlign,
  kDrizzle,
  kEvaluateImages,
  kInjectTestTargets,
  kShuffleTimestamps,
};
constexpr int kExpressSettingsWindowCount = 9;
static_assert(static_cast<int>(ExpressSettingsWindow::kShuffleTimestamps) + 1 == kExpressSettingsWindowCount);

// The image evaluation report's verdict on the dataset.
struct ExpressEvalVerdict {
  bool withinTolerance = true;  // all three criteria passed
  bool abort = false;           // the abort option is on and a failed criterion has its abort flag
};

class ExpressModeHost {
 public:
  virtual ~ExpressModeHost() = default;

  // One time-stamped line of the status log.
  virtual void AddStatus(const std::string& text) = 0;
  // An "Error" box (style 101); in unattended runs a log line.
  virtual void ErrorBox(const std::string& text) = 0;
  // A notice for the user, or the auto-run log's line when nobody is present.
  virtual void ShowInfoMessage(const std::string& text) = 0;

  // The image list.
  virtual int GetImageManagerCount() = 0;
  virtual bool GetImageFilename(int index, std::string& out) = 0;
  // Whether the file holds a plate solution (read into a temporary image).
  virtual bool FileHasPlateSolution(const std::string& path) = 0;
  // MSG_RESET (wParam 0) and MSG_REFRESH_IMAGE_MANAGER to the controller, waiting for both.
  virtual void ResetAndRefreshImageManager() = 0;
  // Removes every entry of the image list.
  virtual void ClearImageList() = 0;
  // Resets the controller and refreshes the image list's table.
  virtual void ResetAll() = 0;
  // Adds the files to the image list; MSG_FILES_ADDED with followUp then goes to notify. False
  // when the list is busy adding files.
  virtual bool AddFiles(const std::vector<std::string>& paths, CWnd* notify, int followUp, bool wait) = 0;
  // Whether the output-folder settings ask for the last folder to be loaded after a run.
  virtual bool IsOutputFolderLoadedAfterRun() = 0;

  // A step's run: the message (MSG_RUN_CALIBRATE_RESIZE, MSG_RUN_DEBAYER, MSG_RUN_ALIGN,
  // MSG_RUN_DRIZZLE, MSG_EVAL_IMAGES_DONE with 2, MSG_RUN_INJECT_TARGETS, MSG_RUN_SHUFFLE) to the
  // controller; false when the run did not start, so that no report will come.
  virtual bool StartRun(int code, int64_t wParam) = 0;
  // Prepares the plate solver with its default options and starts it without waiting; false when
  // preparing failed.
  virtual bool StartPlateSolve() = 0;
  // Opens a step's window in settings-only mode: its OK stores the settings without a run.
  virtual void ShowStepSettings(ExpressSettingsWindow which) = 0;
  // The Cancel button: the processing run of the step under way, if any, stops at its next image.
  virtual void AbortRunningStep() = 0;
  // The verdict of the last image evaluation on the dataset; none when there is nothing to judge.
  virtual std::optional<ExpressEvalVerdict> GetEvalVerdict() = 0;

  // The auto-run: whether one is active, whether it is a command-line run and in which mode
  // (1, 101, 201), whether it runs the tracker, and its step messages (MSG_STEP_DONE).
  virtual bool IsAutoRunActive() = 0;
  virtual bool IsCmdLineAutoRun() = 0;
  virtual int GetAutoRunMode() = 0;
  virtual bool GetRunTracker() = 0;
  virtual void PostToAutoRun(int code, int64_t wParam, int64_t lParam) = 0;
  // Ends the process with status (the auto-run's exit with its log line when one is active).
  virtual void ExitProcess(int status) = 0;
};
