// CAutoRunDlg: the logic of unattended runs over a dataset folder. It holds the run's settings
// record, the override file's configuration and the known-object match tolerances taken from it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "automation/auto_run_host.h"
#include "automation/auto_run_settings.h"
#include "automation/auto_run_step_clock.h"
#include "automation/auto_run_view.h"
#include "automation/config.h"
#include "core/wnd.h"
#include "platform/file_lock.h"
#include "tracking/motion_rate_grid.h"

class CImgData;
class CObsListADESDlg;
class CTrackNavigatorDlg;
class CVerifyTrackDlg;
struct IMG_TRACK;

// Target-observation file handling (CAutoRunDlg::GetObsFileState).
constexpr int kObsFileNotTried = 0;
constexpr int kObsFileFitStarted = 1;     // an orbit fit of the file was started
constexpr int kObsFileOrbitArrived = 2;   // the orbit came; the dataset ephemeris is being made
constexpr int kObsFileEphemerisMade = 3;  // the dataset ephemeris was made; step 1 starts the tracker

// Known-object match tolerances from the override file; a value is used only when its flag is set.
struct SETTINGS_OVERRIDE_OBJ_MATCH {
  bool distanceSet = false;
  bool speedSet = false;
  bool paSet = false;
  double distance = 1.5;
  double speed = 1;
  double pa = 30;
};

class CAutoRunDlg : public CWnd {
 public:
  // The construction defaults of the settings record. The host (not owned, may be null for the
  // settings alone) is how the run reaches the controller; it outlives this object.
  explicit CAutoRunDlg(AutoRunHost* host = nullptr);
  ~CAutoRunDlg() override;
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The auto-run mode of process arguments (argument 0 included): 3 or 4 arguments whose second
  // reads as 1, 101 or 201; else -1.
  static int ParseMode(const std::vector<std::string>& args);

  // Reads "auto_run_conf.dat" into the settings; false (settings unchanged) when it is missing or
  // of another version.
  bool LoadSettings();
  // Writes the settings file; false when it could not be written.
  bool SaveSettings();
  // LoadSettings, then the operate-in-background bit; false when loading fails.
  bool IsBackgroundRun();

  // The settings window (auto_run_settings_window.cpp). The view (not owned) is the window while
  // it is open, null after.
  void SetView(AutoRunView* view) { view_ = view; }
  // Fills the pop-ups, reads the settings file (the record in memory stays when that fails) and
  // shows the record.
  void InitDialog();
  // Every control from the record.
  void FillControls();
  // The check states and which controls can be used.
  void UpdateControls();
  // Reads the text fields into the record; false, with an error box, for a number of tracks to
  // verify below 1 or an object streak below 1 pixel.
  bool ReadControls();
  // A check box of the window was clicked: toggles its field ("chkPerformExpress", ...,
  // "chkSynthetic", "chkFAST", "chkOperateInBackground"), then UpdateControls.
  void OnCheck(const std::string& name);
  // A pop-up selection ("comboMinConf", "comboImgSel", "comboMultithreading").
  void OnPopup(const std::string& name, int index);
  // The granularity slider; a double click puts it back to 67.
  void OnSliderGranularity(int value, bool doubleClick);

  // Rebuilds the configuration with the current settings as the defaults of its keys.
  void BuildConfig();
  // Registers the override keys, in the order of the template, into config.
  void RegisterOverrideKeys(CConfig& config) const;
  // Reads the override file of the dataset (beside it, or the fourth process argument) and lays
  // its values over the settings; false (settings unchanged) when the file is missing or refused.
  // A file is refused also when a numeric value does not read as its key's type or lies outside
  // its range; OverrideProblem() then names the file, the line, the key and the value.
  bool LoadOverrideFile(const std::string& datasetPath);
  // Why the last LoadOverrideFile gave false: the file and the reason; empty after a loaded file.
  const std::string& OverrideProblem() const { return overrideProblem_; }
  // The last LoadOverrideFile refused a value of the file (rather than finding no usable file).
  bool IsOverrideValueRefused() const { return overrideValueRefused_; }
  // The override file's path for a dataset path and the process arguments; `given` tells whether
  // the fourth argument named it.
  static std::string OverrideFilePath(const std::string& datasetPath, const std::vector<std::string>& args,
                                      bool* given);

  CConfig* GetConfig() { return config_.get(); }
  const CConfig* GetConfig() const { return config_.get(); }
  AUTO_RUN_SETTINGS& GetSettings() { return settings_; }
  const SETTINGS_OVERRIDE_OBJ_MATCH& GetObjMatchOverride() const { return objMatch_; }
  bool IsCmdLineRun() const { return cmdLineRun_; }
  // The dataset navigator's observatory: the identity of the chosen dataset, or -1. From then on
  // the settings' observatory override is in force outside an auto-run too.
  void SetObservatoryOverride(int id);
  bool IsObservatoryOverrideSet() const { return observatoryOverrideSet_; }
  // The observatory number the active profile follows: the settings' override during an auto-run
  // or once the navigator handed one, else -1.
  int ObservatoryOverrideInForce() const;
  void SetCmdLineRun(bool run) { cmdLineRun_ = run; }
  // A command-line review of a track file (modes 5 and 6): the save step's lists take "-cm" before
  // their extension and an empty "done-cm.txt" replaces "done.txt", so the reviewed run's files stay.
  void SetReviewRun(bool review) { reviewRun_ = review; }
  bool IsReviewRun() const { return reviewRun_; }
  int GetCmdLineMode() const { return cmdLineMode_; }
  bool GetRunTracker() const { return settings_.runTracker; }

  // The command line (first on the command-line timer): false, doing nothing, when it holds no
  // auto-run mode or an empty folder; otherwise true after starting the run (or ending the
  // process with status 1 when it cannot start).
  bool HandleCmdLine(const std::vector<std::string>& args);
  // The run's start: override file or saved settings, then loading. The clean-up of earlier outputs
  // follows the checks after loading, so that a run that cannot start deletes nothing.
  bool BeginProcessing(const std::string& path);
  // Lists the folder's image files and hands them to the image manager (follow-up code 5).
  bool AutoRun(const std::string& path);
  // The lock file of a dataset folder, beside it: "<parent>/.<name>.norvex-lock". A run holds it
  // for its whole length, so that a second run on the same folder ends at once.
  static std::string DatasetLockPath(const std::string& datasetPath);
  // The command-line argument with quotes and trailing separators removed.
  static std::string FilterPath(const std::string& path);
  // The checks after loading; false ends the run. Frames that cannot be read leave the image list
  // first, each named in the log and on the standard error.
  void RefuseUnreadableFrames();
  bool CheckFileCount();
  bool PerformImageSelection();
  // The entries that image selection `code` keeps from `count` entries; nullopt for an unknown code.
  static std::optional<std::vector<int>> SelectedEntries(int code, int count);

  // The steps, each the handling of MSG_STEP_DONE with the step number.
  void RunStep(int step, int64_t lParam);
  // outputDir := the first image's folder + "_o", created with the output-folder marker when
  // missing (an existing one is used as it stands, an older marker naming no dataset made this
  // dataset's); false, with the reason in the log, when it cannot be created or its marker names
  // another dataset. When the first image has moved to another folder (Express wrote new
  // images), an earlier output folder that the program made and that holds nothing is removed.
  bool CreateOutputDir();
  // Whether a file can be written into the output folder; false with the reason in the log.
  bool CheckOutputDirWritable();
  // Before the search: the output folder created, cleaned of earlier outputs and writable.
  bool PrepareOutputDir();
  // False, with the reason in the log, when the tracker's crop takes every pixel of the smallest
  // loaded frame away.
  bool CheckCropFitsFrames();
  // Removes what earlier runs wrote into the output folder (RemoveRunOutputs) when it holds the
  // output-folder marker. A folder without it that holds a file the run writes is refused (the
  // reason, naming the folder and the way out, in the log); one that holds none gets the marker,
  // its files staying. False when it is not a folder, is refused or cannot be marked.
  bool CleanOutputDirectory();
  void CreateTracksDir(bool cm);
  void GradeTracks();
  // When the tracker was configured: the speeds the search covered and the setting that bounds
  // them, in the log (after the step's name) and on the standard error.
  void ReportSearchedMotion(const char* step);
  // Turns the kept tracks into observations: per track the jobs "A", "B" and "C" of one, two and
  // three parts go to the ADES list, which writes the track's "observations.obs", then the report
  // files. On a worker it runs the tracks on one further worker and waits; on the main thread it
  // runs them in place. Ends after the current track when the generic progress is aborted.
  // False when no observation could be made (no image, no list) or an output was not written.
  bool CreateObservations();
  // The tracks observations can be made of: the first image's tracks, or the Z.A.Z.O. list.
  int GetNumTracksAvailable() const;
  bool SaveTracks();
  // Each false, with the reason in the log, when its file was not written.
  bool SaveStackZeroMotion();
  bool SaveDoneFile();
  // Copies the observation file at path to "saved-obs-file.txt" in the output folder; nothing for
  // an empty path or a file that cannot be opened. False when the copy was not written.
  bool CopyObsFileToOutputDirectory(const std::string& path);
  // "auto-run-obs-file.txt" beside the dataset.
  std::string TargetObsFilePath() const;
  // A plug-in ran the tracker: the done file reports its track time.
  void SetTrackerStarted() { trackerStarted_ = true; }
  // The empty completion file of a command-line review.
  void SaveReviewDoneFile();
  // Ends the process with status: logs the exit line "Exit: status N" (always the log's last
  // line) and, for a failure, writes one line to the standard error that names the reason (the
  // last line the run logged) and the log file. Every end of an unattended run goes through here.
  void Exit(int status);
  // From now on every failed file write is recorded (with the system's reason) while this object
  // lives; an unattended run starts it. Outputs that could not be written make the run
  // incomplete: its done file says so and it ends with status 1, naming each on the standard error.
  void WatchOutputWrites();
  // Records an output of the run that could not be written; a path is recorded once.
  void RecordUnwrittenOutput(const std::string& path, const std::string& error);
  struct UnwrittenOutput {
    std::string path, error;
  };
  // The recorded failures that are outputs of the run: files below the output folder or below a
  // folder that holds the output-folder marker.
  std::vector<UnwrittenOutput> UnwrittenOutputs() const;
  // The log file the user is pointed to: the copy beside the dataset folder when it was written,
  // else the one in the application-data folder when that was; empty when neither could be.
  std::string GetLogPath() const;
  // "log: <path>", or "no log could be written", for the lines on the standard error.
  std::string LogReference() const;
  // How the process ends (the host's end of a command-line run by default; tests record it).
  void SetExitHandler(std::function<void(int)> handler) { exit_ = std::move(handler); }
  const std::string& GetOutputDir() const { return outputDir_; }
  void SetOutputDir(const std::string& dir) { outputDir_ = dir; }
  const std::string& GetDatasetPath() const { return datasetPath_; }
  bool IsTrackerStarted() const { return trackerStarted_; }
  // The target-observation state (kObsFile...); the orbit-fit result window and the image list
  // move it on through the controller.
  int GetObsFileState() const { return obsFileState_; }
  void SetObsFileState(int state) { obsFileState_ = state; }
  // The target observations at path: 0 no file (go on), 2 an orbit fit was started (step 1 comes
  // again once its ephemeris is made), 1 the file cannot be used (the run ends).
  int LoadObsFile(const std::string& path);
  // The orbit jobs of the stage waiting in `state` have ended; when the state has not moved on, the
  // orbit or its ephemeris never came and the run ends with status 1 (main thread).
  void OnTargetOrbitStageEnded(int state);

  // The folder that holds the dataset folder, as given on the command line; the second copy of
  // the log goes there (none while empty).
  void SetParentDir(const std::string& parentDir) { parentDir_ = parentDir; }
  // One line of the auto-run log, into both copies; callable from any thread.
  void WriteLog(const std::string& text) const;
  // Starts `step` on the step clock and logs the line of the step that ends (none when `step`
  // goes on or starts the run); an empty step ends the run: the last step's line and the whole
  // run's. These lines are never the reason a failed run gives.
  void LogStepTime(const std::string& step);
  // The speeds the search covers; a run that finds no track names them in the log and on the
  // standard error.
  void SetSearchedMotion(const MotionCoverage& coverage) { searchedMotion_ = coverage; }

 private:
  void AfterLoading();
  void HandleTracker();
  void HandleVerify();
  void HandleCatalogLoaded(int64_t result);
  void HandleOptimizeTracks(int64_t stage);
  void HandleConfidenceTracks(int64_t stage);
  void HandleStepKnownObjects();
  void HandleCreateObs(int64_t stage);
  void HandleSaveTracks();
  void HandleStepZeroMotion(int64_t stage);
  void HandleAutoRunFinished();
  // While a plug-in step waits, the kind of its tracker run and its number of tracks to verify
  // replace the settings'.
  bool IsSyntheticTracker() const;
  int TracksToVerify() const;
  // The observation step's parts (auto_run_observations.cpp).
  void CreateObservationsOnWorker(CImgData* reference, int count);
  bool CreateObservationsForTrack(int index, CImgData* reference, const IMG_TRACK& track);
  bool CreateObservationsForTrack(int index, CImgData* reference, const FAST_TRACK& track);
  // The ADES list and the verify-track logic the observations go through, each opened when
  // missing; false, logged, when one is still missing.
  bool ObservationWindows(CObsListADESDlg** list, CVerifyTrackDlg** verify);
  bool AddFastTrackEntries(int index, CImgData* reference, const FAST_TRACK& track, CObsListADESDlg* list,
                           CVerifyTrackDlg* verify);
  bool AddTrackEntries(int index, CImgData* reference, const IMG_TRACK& track, CObsListADESDlg* list,
                       CVerifyTrackDlg* verify);
  bool IsProgressAborted() const;
  // The ADES list and verify-track logic: the controller's when its window exists, else the
  // run's own (main thread).
  CObsListADESDlg* ObservationList();
  CVerifyTrackDlg* VerifyTrackLogic();
  // The track navigator logic: the controller's when its window exists, else one of the run's own,
  // kept for the whole run since the tracks refer to the known objects it holds (main thread).
  CTrackNavigatorDlg* TrackNavigator();
  void ApplyRequiredKeys();
  void ApplyTrackerType();
  void LoadObjMatchOverride();
  void LoadObservatoryOverride();

  AutoRunHost* host_ = nullptr;
  bool cmdLineRun_ = false;
  bool observatoryOverrideSet_ = false;
  bool reviewRun_ = false;
  int cmdLineMode_ = 1;
  SETTINGS_OVERRIDE_OBJ_MATCH objMatch_;
  AUTO_RUN_SETTINGS settings_;
  AutoRunView* view_ = nullptr;  // not owned: the settings window while it is open
  std::unique_ptr<CConfig> config_;
  std::string parentDir_;
  std::string datasetPath_;
  std::string outputDir_;
  std::string madeOutputDir_;  // the output folder this run created, empty when it was there already
  std::string claimedOutputDir_;  // a folder that was there without the marker and that this run marked
  bool trackerStarted_ = false;
  int obsFileState_ = kObsFileNotTried;
  std::optional<MotionCoverage> searchedMotion_;  // set when the tracker is configured
  std::atomic<int> leftOutObservations_{0};       // observations off their track's line, not reported
  int unreadableFrames_ = 0;                       // frames refused as unreadable after loading
  bool waitingForCatalog_ = false;
  bool medianCombineStarted_ = false;
  bool exited_ = false;
  std::string overrideProblem_;        // see OverrideProblem
  bool overrideValueRefused_ = false;  // see IsOverrideValueRefused
  bool overrideSourceInstalled_ = false;  // the override getters read this run's configuration
  std::unique_ptr<CObsListADESDlg> ownObsList_;
  std::unique_ptr<CVerifyTrackDlg> ownVerifyTrack_;
  std::unique_ptr<CTrackNavigatorDlg> ownNavigator_;
  std::mutex obsMutex_;                     // one track's entries go to the list and are saved under it
  std::atomic<bool> obsOutputFailed_{false};  // the list could not write a track's observations
  std::function<void(int)> exit_;
  std::unique_ptr<platform::FileLock> datasetLock_;  // the dataset's lock, held for the whole run
  bool watchingWrites_ = false;                 // this run observes failed writes
  mutable std::mutex unwrittenMutex_;           // guards unwritten_
  std::vector<UnwrittenOutput> unwritten_;      // failed writes, in the order they happened
  std::atomic<bool> logClosed_{false};  // the exit line is written; nothing follows it
  // Until the dataset is locked the lines wait here: a run refused because another run holds the
  // dataset writes nothing into that run's log.
  std::atomic<bool> logHeld_{false};
  mutable std::vector<std::string> heldLog_;  // guarded by lastLogMutex_
  // Writes the held lines and logs straight on from here.
  void ReleaseLog();
  AutoRunStepClock stepClock_;           // the time of each step, for the log (main thread)
  mutable std::mutex lastLogMutex_;  // guards lastLog_
  mutable std::string lastLog_;      // the last line logged, debug lines aside
};
