// CExpressModeDlg, the logic of the Express pipeline: the pre-processing of an image set as one
// chain of optional steps (reduction, debayer, plate solving, alignment, drizzle, image evaluation
// with a tolerance check, test targets, time-stamp shuffle). Each step that runs starts a processing
// run; the run's report (MSG_LOAD_OUTPUT_DIR) loads its output folder as the next step's input.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "automation/express_mode_host.h"
#include "automation/settings_express.h"
#include "core/wnd.h"

// The follow-up code of MSG_FILES_ADDED when an Express output folder has been loaded, and the one
// of the folder loaded after an interactive run.
constexpr int kExpressFilesAddedCode = 14;
constexpr int kExpressFinalFolderCode = 16;
// The step after the last one: the run is over.
constexpr int kExpressEndStep = 13;

// What the logic asks of its window: the Start button's title. Main thread.
class ExpressModeView {
 public:
  virtual ~ExpressModeView() = default;
  virtual void SetStartTitle(const std::string& title) = 0;
};

class CExpressModeDlg : public CWnd {
 public:
  // The host (not owned) outlives this object.
  explicit CExpressModeDlg(ExpressModeHost* host);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void SetView(ExpressModeView* view) { m_pView = view; }

  // The settings file, then the override keys of an unattended run (no key for clean-up).
  void LoadSettings();
  bool SaveSettings();
  SETTINGS_EXPRESS& Settings() { return settings_; }

  // The Start button: nothing while a step runs; resets the controller; refused with a box when
  // the image list is empty; else titles the button "Cancel" and begins at step 0.
  void Start();
  // The Cancel button: the step's run under way stops at its next image, and the chain ends at the
  // next report (a run's end or a loaded folder).
  void RequestAbort();
  // Begins step n (13 and above end the run). Modes 101 and 201 of a command-line auto-run begin
  // at step 5: their subset was reduced already.
  void RunStep(int n);
  bool IsAbortRequested() const { return abortRequested_.load(); }
  // A step between 1 and 12 is under way.
  bool IsRunning() const { return step_ >= 1 && step_ <= 12; }
  int GetStep() const { return step_; }
  const std::string& GetStartTitle() const { return startTitle_; }
  const std::string& GetStartFolder() const { return startFolder_; }
  const std::string& GetCurrentFolder() const { return currentFolder_; }
  bool IsEvalPending() const { return evalPending_; }

  // A step's run ended: kind 1 with the folder its images went to, else 0.
  void HandleLoadOutputDir(int64_t kind, const std::string& path);
  // The output folder of the finished step is in the image list.
  void HandleFilesAdded();
  // Removes the folder the finished step took its images from, when clean-up is on and this run's
  // steps made it (see the rule in the source).
  void CleanupPreviousFolder();
  void SetReportLoadedCount(bool report) { reportLoadedCount_ = report; }

 private:
  // The step's handler; true when the step is done at once and the next one follows.
  bool RunStepHandler(int n);
  bool HandleReduction();
  bool HandlePlateSolve();
  bool HandleEvalImages();
  bool HandleTolerance();
  // Starts the step's run, or skips it with its text.
  bool RunOrSkip(bool option, const char* runText, const char* skipText, int code, int64_t wParam);
  // A step's run was refused: a notice, and the chain stops (an auto-run ends with status 1).
  bool RunFailedToStart(const char* stepText);
  void FinishChain();
  // The user's abort has reached a report: the run ends and the controller is reset.
  void EndAborted();
  // The run ends where it stands: the running state goes and a waiting auto-run ends with status.
  void StopRun(int autoRunStatus);
  void SetStartTitle(const std::string& title);
  int Mode() const;
  std::string FirstImageFolder() const;

  ExpressModeHost* host_ = nullptr;
  ExpressModeView* m_pView = nullptr;  // not owned: the window
  bool evalPending_ = false;
  std::string currentFolder_;
  std::string startFolder_;
  bool stepRunning_ = false;
  int step_ = 0;
  std::atomic<bool> abortRequested_{false};
  bool reportLoadedCount_ = false;
  SETTINGS_EXPRESS settings_{};
  std::string startTitle_ = "Start";
};

// Loads the image files of a folder (no sub-folders, in listing order) into the image list after a
// reset: MSG_FILES_ADDED with followUp then goes to notify. express (may be null) is told whether to
// report the count. False, with a status line, when the folder holds no files or the list is busy.
bool ExpressMode(CWnd* notify, int followUp, const std::string& folder, ExpressModeHost& host,
                 CExpressModeDlg* express, bool reportCount, bool wait);
