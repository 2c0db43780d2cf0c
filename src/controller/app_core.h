// CAppCore, the one central controller: it owns the loaded images, the processing engines and the
// shared settings records, holds the run state, and installs the hooks through which the core
// helpers ask about the program's state. It stands on top of the subsystems: a lower subsystem
// reaches it only through a host interface of its own, which the controller implements.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/cmd_line_modes.h"
#include "core/files_added_follow_up.h"
#include "core/fits_reader_conf.h"
#include "core/interactive_mode.h"
#include "core/mid_exposure.h"
#include "core/observatory_info.h"
#include "core/window_controller_link.h"
#include "core/window_host.h"
#include "controller/img_known_obj_job.h"
#include "reports/obs_linker_job.h"
#include "image/aperture_settings.h"
#include "image/image_context.h"
#include "image/settings_sky_bkgnd.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"
#include "tracking/fast_track.h"
#include "tracking/settings_tracker.h"
#include "tracking/tracker_config.h"
#include "tracking/tracker_metadata.h"
#include "tracking/tracker_result.h"
#include "tracking/tracker_run_options.h"

// Types the controller names without needing their definitions.
class Align2; struct ALIGN_OPTIONS; struct AlignWcsEnv; struct CalibrateOptions; class CalibrationEngine;
class CAutoRunDlg; class CBlinkStacksDlg; class CChannelSelectDlg; class CColorCalibrationDlg;
class CCometPhotometryDlg; class CCompStarsActiveDlg; class CConnectionLogDlg; class CDisplayStretchDlg;
class CExistingObservations; class CExistingObservationsDlg; class CExpressModeDlg; class CImageManagerDlg;
class CImgData; class CImgViewerDlg; class CLightcurveDlg; class CLocationFavoritesDlg; class CLogFileDlg;
class CmdLineReviewState; class CmdLineSourceExtraction; class CObsLinkerDlg; class CObsListADESDlg;
class ComputeHost; class CPeriodSearchDlg; class CPhotometryDlg; class CPluginManager;
class CProgressComputeConfidenceDlg; class CProgressGenericDlg; class CProgressMainDlg; class CProgressVizierDlg;
class CReportDlg; class CStatusDownloadObsDlg; class CTrackNavigatorDlg; class CVerifyTrackDlg; class DebayerEngine;
class Drizzle; class EvalImagesEngine; class EvalThresholds; struct FastTrackFileSave; class FilterTranslator;
class GpuContext; struct IMG_MGR_ENTRY; struct MERGE_PLUGIN_OPTIONS; class MergeImagesEngine; class MPCORB;
struct OBS_PERSONS_INVOLVED; struct ORBIT_FIT_JOB; class PlateSolver; struct REPORT_CATALOG_SETTINGS;
class ResizeEngine; class ResizeHost; struct ResizeOptions; struct SETTINGS_GPU; struct SHUFFLE_RUN_OPTIONS;
class StarCatalog; struct TEST_TARGET_OPTIONS; class TrackerRun; class WorkerNodeClient; class WorkerNodeServer;
// The controller's own hosts.
class AppCoreAutoRunHost; class AppCoreCalibrationHost; class AppCoreCmdLineReviewHost; class AppCoreComputeHost;
class AppCoreConnectionLogHost; class AppCoreDebayerHost; class AppCoreDrizzleHost; class AppCoreEvalImagesHost;
class AppCoreEvalSweepHost; class AppCoreExistingObservationsHost; class AppCoreExpressHost;
class AppCoreImageListHost; class AppCoreMergeHost; class AppCorePluginManagerHost; class AppCoreResizeHost;
class AppCoreSearchHost; class AppCoreWorkerNodeClientHost; class AppCoreWorkerNodeHost;

// Bytes of the compute block of MSG_CLUSTER_JOB that the controller reads.
constexpr size_t kClusterComputeBlockSize = 388;

class CAppCore : public ImageContext {
 public:
  // Built on the main thread from the platform's arguments; destroying it removes its hooks.
  CAppCore();
  ~CAppCore();
  CAppCore(const CAppCore&) = delete;
  CAppCore& operator=(const CAppCore&) = delete;

  // Start-up on the main thread: application load, then the first start-up timer's step.
  void OnAppLoaded();
  void OnStartTimer();
  // Creates the main progress window when missing; front false orders it out.
  void ShowProgressMain(bool front);
  CProgressMainDlg* GetProgressMainDlg() const;  // null before the first start-up timer

  // The command line. A parser returns whether it took the command line, a handler whether its
  // job started (it reports its own errors); a missing one declines.
  using CmdLineHook = std::function<bool()>;
  void SetCmdLineParser(CmdLineParser parser, CmdLineHook parse);
  void SetCmdLineHandler(int mode, CmdLineHook handler);
  // The command-line timer's step: the parsers, then DispatchCmdLine; failure ends the program.
  void OnCmdLineTimer();
  enum class CmdLineOutcome { kNoMode, kStarted, kFailed };
  // The dispatcher over g_cmdArgc/g_cmdArgv: kNoMode waits for the user; kFailed after an alert.
  CmdLineOutcome DispatchCmdLine();
  // The active observatory profile and report parameters re-read; the post is for any thread.
  void ReloadObservatory();
  void PostObservatoryChanged();
  OBS_PERSONS_INVOLVED* GetReportParameters() { return m_pReportParameters.get(); }  // main thread
  void CopyReportParameters(OBS_PERSONS_INVOLVED& out) const;
  void ReloadReportParameters();

  // Messages to the controller: PostMessage runs at once on the main thread, else queues there;
  // SendMessage waits. HandleMessage, on the main thread, ignores codes of other receivers.
  void PostMessage(int code, int64_t wParam, int64_t lParam);
  void SendMessage(int code, int64_t wParam, int64_t lParam);
  void HandleMessage(int code, int64_t wParam, int64_t lParam);
  // The handlers of MSG_FILES_ADDED, MSG_CLUSTER_RESET, MSG_CLUSTER_JOB, MSG_CATALOG_LOADED, MSG_RESET.
  void RunFollowUp(FilesAddedFollowUp code);
  void OnClusterReset(int kind);
  void OnClusterJob(const uint8_t* block, const std::vector<std::string>* fileNames);
  void OnCatalogLoaded(bool ok);
  void ResetAndCloseExpress(int64_t closeExpress);
  // Worker nodes this program started on this machine; they end when the program ends.
  void AddLaunchedLocalNodes(const std::vector<int>& pids);
  void EndLaunchedLocalNodes();

  // The main progress window's status, count, bar and pause, from any thread; nothing before it exists.
  void SetProgressText(const std::string& text);
  void SetProgressStatus(int index, int count, const std::string& text);
  void SetProgress(int value, int maximum);
  int GetProgressValue();
  int GetProgressPercent();
  void SetPaused(bool paused);
  bool IsPaused() const { return m_bPaused; }
  double GetPausedSeconds() const;
  void ClearPauseAndAbort();

  // The image list, the auto-run and the command-line track review (modes 4 to 6), for the whole run.
  CImageManagerDlg* GetImageManagerDlg() const { return m_pImageManagerDlg.get(); }
  CAutoRunDlg* GetAutoRunDlg() const { return m_pAutoRunDlg.get(); }
  CmdLineReviewState* GetCmdLineReview() const { return m_pCmdLineReview.get(); }
  bool IsCmdLineReviewActive() const;
  int GetImageManagerCount() const;
  IMG_MGR_ENTRY* GetImageManagerEntry(int index) const;  // null outside the list
  bool GetImageFilename(int index, std::string& out) const;
  void ClearImageList();
  // A job's input folder into the list with its run's follow-up; false when the folder is missing.
  bool AddCmdLineFolder(const std::string& folder, int followUp, const char* caption);

  // The loaded images; GetImage is null outside them. SetImages frees none of the old ones.
  CImgData* GetImage(int index) const override;
  int GetImageCount() const override;
  std::vector<CImgData*>& GetImages() { return m_vecImages; }
  void SetImages(const std::vector<CImgData*>& images);

  // The active profile (main thread); *defined := whether one was found. The copy is for any thread.
  OBSERVATORY_INFO* GetObservatory(bool* defined);
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) const override;
  // What time stamps mark: 1 (middle) while a stacked image is listed, else the profile's setting.
  int GetTimeReference() const;
  void SetAnyImageIsStack(bool anyImageIsStack);
  MID_EXPOSURE_RULE GetMidExposureRule() const override;

  FITS_READER_CONF* GetFitsReaderConf() { return m_pFitsReaderConf.get(); }
  MPCORB* GetMPCORB() const { return m_pMPCORB.get(); }  // the orbital-element store
  bool IsInteractive() const { return IsInteractiveMode(); }  // visible windows; decided at construction
  bool IsUnattended() const;  // nobody may be asked: notices go to the log instead of dialogs
  int GetProcessorCount() const;

  // The live aperture and sky-background records every measurement reads; any thread.
  int GetCentroidRadius() const { return m_iCentroidRadius; }
  APERTURE_SETTINGS GetApertureSettings() const;
  void SetApertureSettings(const APERTURE_SETTINGS& settings);
  double GetApertureRadiusOverride() const;  // pixels; -1 for none
  void SetApertureRadiusOverride(double radius);
  SETTINGS_SKY_BKGND CopySkyBkgndSettings() const;
  void SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings);
  SETTINGS_GPU* GetGpuSettings() const { return m_pSettingsGpu.get(); }
  ComputeHost& GetRunComputeHost() const;  // installed while this controller is in office
  int GetComputePassOption() const override { return m_iComputePassOption; }

  // Plug-ins: the registry, its menu tags, the waiting runtimes and the steps run for them.
  CPluginManager* GetPluginManager() const { return m_pPluginManager.get(); }
  int GetNextPluginMenuTag() const { return m_iNextPluginMenuTag; }
  void AdvancePluginMenuTag() { ++m_iNextPluginMenuTag; }
  void LoadPluginsAtStartup();
  void ResumeWaitingPlugins();
  void FailWaitingPlugins();
  // Empty when the search started (its end wakes the plug-ins), else why it did not.
  std::string RunTrackerForPlugin(bool synthetic);
  bool HandleCmdLine_Lua_Script();
  void RunPluginCmdLineScript();
  const std::string& GetTrackFilePath() const { return m_szTrackFilePath; }
  CAppCore** GetSelfRef() { return m_ppSelf.get(); }  // the heap cell with the controller's address, for engines

  // Windows, on the main thread unless said otherwise; without the window host no window exists.
  void SetWindowHost(WindowHost* host) { m_pWindowHost = host; }  // the program's main object installs itself
  WindowHost* GetWindowHost() const { return m_pWindowHost; }
  void ShowCatalogWindow(const char* name, bool show);
  void ShowBuiltWindowWhenMissing(const char* name);
  WindowControllerLink* FindWindow(const char* name) const;
  // The open window's logic as a T, else null; use it at once (showing the window may re-create it).
  template <class T>
  T* WindowLogic(const char* name) const {
    WindowControllerLink* wnd = FindWindow(name);
    return wnd ? wnd->Logic().As<T>() : nullptr;
  }
  CWnd* WindowLogicWnd(const char* name) const;
  // Any thread: runs the window modally; true when the response was 1.
  bool RunModalWindow(const char* name, const std::function<void(WindowControllerLink&)>& prepare,
                      const std::function<void(WindowControllerLink&)>& collect);

  // Typed shows and gets of the windows whose callers still name them (else ShowCatalogWindow
  // and WindowLogic<T>); a get is null while its window is not open.
  void ShowWndDisplayStretch(bool show);
  void ShowWndProgressComputeConfidence(bool show);
  void ShowDlgImgViewer();
  void ShowWndBlinkStacks();
  void ShowWndLineFixer(bool show);
  void ShowWndLocationFavorites(bool show);
  CBlinkStacksDlg* GetDlgBlinkStacks();
  CDisplayStretchDlg* GetDlgDisplayStretch();
  CColorCalibrationDlg* GetDlgColorCalibration();
  CChannelSelectDlg* GetDlgChannelSelect();
  CImgViewerDlg* GetImgViewerDlg();
  CLocationFavoritesDlg* GetDlgLocationFavorites();
  CObsListADESDlg* GetDlgObsListADES();
  CProgressComputeConfidenceDlg* GetDlgProgressComputeConfidence();
  CProgressGenericDlg* GetDlgProgressGeneric();
  CTrackNavigatorDlg* GetDlgTrackNavigator();
  CVerifyTrackDlg* GetDlgVerifyTrack();
  CLogFileDlg* GetDlgLogFile();
  CReportDlg* GetDlgReport();
  CCompStarsActiveDlg* GetDlgCompStarsActive();
  CCometPhotometryDlg* GetDlgCometPhotometry();
  CExistingObservationsDlg* GetDlgExistingObservations();
  CStatusDownloadObsDlg* GetDlgStatusDownloadObs();
  CPhotometryDlg* GetDlgPhotometry();
  CLightcurveDlg* GetDlgLightcurve();
  CPeriodSearchDlg* GetDlgPeriodSearch();
  CProgressVizierDlg* GetDlgProgressVizier();

  // Express: its logic (the window's, else the controller's own), its run and the steps reporting to it.
  CExpressModeDlg* GetDlgExpressMode();
  bool IsExpressRunning();  // between its steps 1 and 12
  bool StartExpressForAutoRun();
  bool StartExpressPlateSolve();
  PlateSolver& CreatePlateSolver();  // made on first use
  void RequestResetAndClear(bool clearList);
  bool StartExpressIfAuto(int followUp, const std::string& folder);
  void ContinueAfterRun(bool passed);
  void ReportRunToExpress(bool completed);
  void SetExpressResizeFolder(const std::string& folder) { m_szExpressResizeFolder = folder; }

  // Windows shown with a check or a follow-up step; the dialogs run modally on the main thread.
  void ShowLogFileText(const char* bytes, size_t length);  // the caller keeps its buffer
  void ShowObsListADES();
  void LoadObservationsFile();
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement);
  void ShowToolsReport(bool ades);
  bool OpenReportWindowWithFile(int format, const std::string& path);
  void ShowObservations(bool front);
  void ShowCompStarsActive(bool show);
  void ShowExistingObservations(bool show);
  CExistingObservations* GetExistingObservations() const { return m_pExistingObservations.get(); }
  bool RunObjectNamePrompt(std::string* name);
  void ShowWndPhotometry(bool show);
  void ShowObjectProfile();
  void ShowImgStatsReport(bool show, bool visible);
  void ShowProgressVizier(bool show);
  void SetVizierProgressText(const std::string& text);

  // The controller's half of main-menu commands and the menu's state.
  void OnActionEvaluateImages();
  void OnActionBatchMode();
  void OnNetworkManageWorkerNodesForCluster();
  void OnNetworkManageWorkerNodesForThisMachine();
  [[noreturn]] static void ExitProgram();  // status 0, without the termination steps
  void RequestExit();
  void ShowMenuItems();
  void SetMenuItemVisible(bool visible, bool wholeMenu, const std::string& menuTitle, const std::string& itemTitle);
  void UpdateClusterMenuItem();
  void ToggleClusterOperation();
  // Whether the running run must stop (the user's request or its time limit); any thread.
  bool IsAbortRequested() const override;
  void RequestAbort();
  void CancelRunningRun();
  bool AreLowerOrderSolutionsAccepted() const override;

  // The cluster: this machine's job, the node server and client (for the whole run), a search's shares.
  int GetClusterJobIndex() const { return m_iClusterJobIndex; }
  void SetClusterJobIndex(int index) { m_iClusterJobIndex = index; }
  int GetClusterJobCount() const { return m_iClusterJobCount; }  // a search's node count; 1 without one
  void SetClusterJobCount(int count) { m_iClusterJobCount = count; }
  int GetNodeState() const { return m_iNodeState; }  // 1 in progress, 2 finished, 5 creating the response
  WorkerNodeServer* GetWorkerNodeServer() const { return m_pWorkerNodeServer.get(); }
  WorkerNodeClient* GetWorkerNodeClient() const { return m_pWorkerNodeClient.get(); }
  std::vector<uint16_t> GetClusterShares() const;  // 100 trial-rate shares in ten-thousandths
  void StartClusterLocalShare(int jobIndex, int nodeCount, const std::array<uint16_t, 100>& shares);
  void AbandonClusterRun();
  bool IsTrackingUnderway() const { return m_bTrackingUnderway; }
  void SetTrackingUnderway(bool underway) { m_bTrackingUnderway = underway; }

  // Processing runs. A run loads the image list into a fresh GpuContext, hands the set to the
  // engine of its run type (RunType), saves the changed images and posts MSG_PROCESSING_COMPLETE.
  void SetRunType(int type);
  int GetRunType() const { return m_iRunType; }
  void SetCalibrationStep(int step) { m_iCalibrationStep = step; }
  int GetCalibrationStep() const { return m_iCalibrationStep; }
  // Starts the current run type: null when started, else kRunRefusedInsufficient (after an
  // alert), kRunRefusedBusy (after the busy alert), kRunRefusedOutputIsInput (after an alert
  // naming both folders; nothing is read), kRunRefusedOutputNotEmptied (after an alert naming the
  // output folder it would empty, which holds files it did not write) or kRunRefusedByUser (the
  // user kept tracks or observations not yet saved, which the start would drop). From any thread: the start itself happens
  // on the main thread; wait makes a caller off the main thread wait until the run's worker
  // returns (the main thread never waits: the worker needs it).
  const char* StartRun(bool wait);
  // The run starters: the busy test, the run type, StartRun without waiting.
  const char* RunMedianCombine();
  const char* RunSyntheticTracker();
  // Steps the controller runs itself, on the run's worker (app_core/run_steps.cpp). Each marks
  // the images for saving with its prefix ("t_", "s_") and returns the engine's result; false
  // without loaded images.
  bool InjectTestTargets(const TEST_TARGET_OPTIONS* options);
  bool ShuffleTimestamps(const SHUFFLE_RUN_OPTIONS* options);
  // The star catalogue for the loaded images: refused with a notice when no image is loaded, the
  // first is missing or has no plate solution, the star-catalogue settings cannot be read or the
  // controller is busy. Otherwise the load runs on a worker (wait: the caller waits for it; on
  // the main thread it runs at once) and ends in FinishCatalogLoad.
  bool LoadStarCatalog(bool wait);
  // Loads and reduces the star catalogue of the saved settings for the field of a frame file, in
  // a catalogue of its own that is dropped after; false with the reason when it does not load
  // (no settings, a tile missing, too few stars).
  bool CheckStarCatalogForFrame(const std::string& framePath, std::string* reason);
  // The end of every catalogue load: the zero points when the global option is on, then clears the
  // loading, pause and abort flags and posts MSG_CATALOG_LOADED, and MSG_STEP_DONE step 3 to a command-line auto-run, with the result.
  void FinishCatalogLoad(bool ok);
  // The zero point and scatter of every loaded image from the catalogue's photometric stars, with
  // status lines before and after (catalogue task's thread).
  void ComputeZeroPoints();
  StarCatalog* GetStarCatalog() const { return m_pStarCatalog.get(); }
  // The star-catalogue settings are loaded and their global zero point option is on.
  bool HasGlobalZeroPointOption() const;
  // What reports use of the star-catalogue settings; false while they are not loaded.
  bool FillReportCatalogSettings(REPORT_CATALOG_SETTINGS& out) const;
  // Re-reads every image-list entry from its file and gives the median exposure and the median
  // offset from the first entry's time (seconds; the upper middle of an even count); both 0 for
  // an empty list. Main thread.
  void GetMedianExposureAndOffset(double* exposure, double* offset);
  bool IsLoadingStarCatalog() const { return m_bLoadingCatalog; }
  const char* RunCalibrateResize(int step);
  const char* RunAlign();
  const char* RunAlignWithSettings();
  const char* RunInjectTargets();
  const char* RunShuffle();
  const char* RunEvalThresholds();
  // The threshold-evaluation engine, present for the whole run.
  EvalThresholds* GetEvalThresholds() const { return m_pEvalThresholds.get(); }
  // The filter source of image loading, made at start-up.
  FilterTranslator* GetFilterTranslator() const { return m_pFilterTranslator.get(); }
  // The threshold-evaluation progress window opened (its bar at 0) or closed; main thread.
  void ShowWndProgressEvalThresholds(bool show);
  // Opens the progress window when it is not open, then sets its text (none: unchanged) and bar.
  void SetEvalProgress(const std::string* text, int percent);
  // Arcseconds per minute at which an object moves one pixel per median exposure of the image
  // list, on the plate scale of the first listed file; 0 without one or without its plate
  // solution. Main thread.
  double GetDefaultInjectedSpeed();
  // Action > Evaluate Thresholds: refused with an alert without images or without a plate
  // solution of the first; otherwise the settings window opens.
  void ShowEvalThresholds();
  const char* RunMerge();
  const char* RunDebayer();
  const char* RunEvalImages();
  const char* RunExtractSources();
  const char* RunDrizzle();
  const char* RunFastTracker();
  // For the auto-run: no busy test.
  const char* AutoRunTracker();
  const char* AutoRunFastTracker();
  const char* AutoRunMedianCombine();
  // The text of the most urgent busy condition; empty when idle.
  std::string GetBusyText() const;
  // True, after showing the busy text in an alert, when a run or long job is active.
  bool IsBusy();
  // The least number of images of a tracker run.
  int GetMinImageCount() const;
  // Closes the run's windows, frees the images and returns the controls to "Ready"; on the main
  // thread (a caller elsewhere waits).
  void ResetAll();
  // Run type 12: the alignment settings (created with their defaults when missing), the output
  // folder and "a_" naming of every image, the star-polygon alignment onto the reference of the
  // settings, the reference's plate solution for every image, then the save of the aligned
  // images (failed ones excluded).
  void RunStarAlignment();
  // Command-line mode 9: the alignment values into the long-lived engine, then the images of the
  // input folder into the image list, whose follow-up starts the run. False when it cannot start.
  bool HandleCmdLine_Align();
  // The images table of plug-ins (app_core/plugin_steps.cpp): steps over the loaded images on an
  // API worker thread, without saving. The calibration or, with resize options, the resize
  // (which writes its images itself; folders receives its output folders).
  bool CalibrateForPlugin(const CalibrateOptions* calibrate, const ResizeOptions* resize,
                          std::set<std::string>* folders);
  bool MergeForPlugin(const MERGE_PLUGIN_OPTIONS& options);
  // The folder's image files replace the image list through Express's loading (follow-up 19,
  // nobody notified), waiting for the adding; false when the folder holds no files. The folder is
  // a copy: the adding resets the controller, which frees the images it may come from.
  bool AddFolderForPlugin(std::string folder);
  // The alignment of the loaded images: the settings (made with their defaults when missing),
  // the command line's values and the options over them, the output naming, the alignment and
  // the reference's plate solution for every image (*propagated says whether it went through).
  enum class AlignOutcome { kAligned, kFailed, kAborted };
  AlignOutcome AlignLoadedImages(const ALIGN_OPTIONS* options, bool* propagated);
  // Run type 11: the calibration and resize steps the calibration step selector asks for over the
  // loaded images, then the save; a resize batch writes the images itself and ends the run.
  void RunCalibrationStep();
  // The controller's one resize engine, made on first use, and the host its batches run with.
  ResizeEngine& CreateResizeEngine();
  ResizeHost& GetResizeHost();
  // The engine that holds the command-line calibration and resize values for the controller's
  // whole life.
  CalibrationEngine& GetCalibrationEngine() { return *m_pCalibrationEngine; }
  // Whether the resize settings (with an unattended run's overrides) cut the images into subsets;
  // a resize run's completion then has no single output folder to go on with.
  bool ResizeSplitsImages() const;
  // The subset folders the last resize batch wrote to.
  const std::set<std::string>& GetResizeOutputFolders() const { return m_resizeOutputFolders; }
  // Run type 16: merging by time over the loaded images, then the save of the merged images.
  void RunMergeImages();
  // Command-line mode 10 (6 arguments: option, largest time difference in seconds, input folder,
  // output folder): the values into the merge engine, then the images of the input folder into
  // the image list, whose follow-up starts run type 16. False when it cannot start.
  bool HandleCmdLine_MergeImages();
  // Known objects in images. Command-line mode 18 (4 arguments: image folder, output CSV): the job
  // is set and the folder's images are added with the median combine as follow-up; the viewer then
  // loads the known objects, whose window writes the CSV. Never waits for a user: missing element
  // settings, an unsolved first image or an unwritable output end the process with status 1.
  bool HandleCmdLine_ImgKnownObj();
  // Command-line mode 3: the image file into the image list, whose median combine then shows it in
  // the viewer. False, with the reason, when the file does not exist.
  bool HandleCmdLine_ImgPreview();
  IMG_KNOWN_OBJ_JOB& GetImgKnownObjJob() { return m_imgKnownObjJob; }
  // Command-line mode 14 (7 arguments: link time-out, workers, list files of set A and set B,
  // output file): the job is taken, the linker window opened and its run started; the link
  // results window writes the output and ends the process. Never waits for a user: a refused
  // argument, list file or start ends the process with status 1, naming the reason.
  bool HandleCmdLine_ObsLinker();
  const ObsLinkerJob& GetObsLinkerJob() const { return m_obsLinkerJob; }
  // Tools > Identify Linkages: an open linker window comes to the front (its folders and a run
  // under way are kept); otherwise the window opens.
  void ShowObsLinker();
  // The linker window's logic while it is open, else null.
  CObsLinkerDlg* GetDlgObsLinker();
  // The plug-in request: false without an image viewer; else stores the output path, sets the job
  // and has the viewer load the known objects.
  bool SetImgKnownObjOutput(const char* path);
  // End of a listing: clears the job; a plug-in's listing lets the plug-in go on, a command-line
  // listing ends the process (status 0 when the file was written).
  void EndImgKnownObjListing(bool written);
  // A listing that cannot go on: the reason to the status log, then its end as failed.
  void FailImgKnownObjListing(const std::string& reason);
  // The element store's automatic update, its lines to the status log and an open settings window.
  void InstallElementsAutoUpdate();
  MergeImagesEngine& GetMergeImagesEngine() { return *m_pMergeImagesEngine; }
  // Command-line mode 15 (6 arguments: downsample, extraction mode, input folder, output folder):
  // the values into the source-extraction job, then the images of the input folder into the image
  // list, whose follow-up starts run type 20. False, with a status line, when it cannot start.
  bool HandleCmdLine_SourceExtraction();
  // Run type 20: the sources of every loaded image into one result file each.
  void RunSourceExtraction();
  CmdLineSourceExtraction& GetCmdLineSourceExtraction() { return *m_pCmdLineSourceExtraction; }
  // Run type 19: the image evaluation, which first reloads the star catalogue.
  void RunEvalImagesStep();
  EvalImagesEngine& GetEvalImagesEngine() { return *m_pEvalImagesEngine; }
  // The result records handed on by the last evaluation, in order of arrival (main thread).
  // The engine that holds the command-line alignment values for the controller's whole life.
  Align2& GetAlign2() { return *m_pAlign2; }
  // Run type 17: every loaded image debayered into its planes in the "_d" folder; the images
  // themselves are not saved again.
  void RunDebayerImages();
  // The engine that holds the command-line debayer values for the controller's whole life.
  DebayerEngine& GetDebayerEngine() { return *m_pDebayerEngine; }
  // Run type 21: the plate-solved images drizzled into "out_<filter>.fit" or "out_all.fit"; the
  // images themselves are not saved again.
  void RunDrizzleImages();
  // The drizzle engine, which holds the command-line drizzle values for the controller's whole life.
  Drizzle& GetDrizzleEngine() { return *m_pDrizzleEngine; }
  // Exchanges the pixel planes of two images of the same size; nothing (false) for equal
  // indices, an index outside the set or images of different sizes.
  bool SwapImagePixels(int a, int b);
  // Deletes every loaded image and the GpuContext.
  void FreeImages();
  GpuContext* GetGpuContext() const { return m_pGpuContext.get(); }
  // Writes the changed images on a worker and finishes the run. wait makes a caller off the main
  // thread wait for the save.
  void SaveImages(bool removePlateSolution, bool wait);
  // Writes every image whose saving is enabled, stopping at an abort or at the first image that
  // cannot be written (reported as a status line); true when nothing due was left unwritten.
  // written, when given, receives the number of images written.
  bool SaveAll(bool strip, int* written = nullptr);
  // Ends the run after its work: the status text by outcome, the flags cleared, the completion
  // messages posted.
  enum class RunOutcome { kCompleted, kFailed, kAborted };
  void FinishRun(RunOutcome outcome = RunOutcome::kCompleted);
  // FinishRun's status text and flags without posting anything (plug-in image tables).
  void EndRunQuietly(bool resetControls);
  // MSG_PROCESSING_COMPLETE: the run's completion on the main thread.
  void OnProcessingComplete();
  // MSG_STACKING_COMPLETE: the end of the stacking of a run without search.
  void OnStackingComplete(bool fromJob, int stage);
  // MSG_VIEW_TRACKS.
  void OnViewTracks();
  RunOutcome GetLastRunOutcome() const { return m_lastRunOutcome; }
  bool IsTimeLimitReached() const;
  // The start of a timed run (whole seconds; 0: none) and the run's configuration.
  void SetRunStart(int64_t seconds) { m_tRunStart = seconds; }
  TRACKER_CONFIG& GetTrackerConfig() { return m_trackerConfig; }
  void SetSkipTrackerConfig(int skip) { m_bUseStoredTrackerConfig = skip != 0; }
  int GetSkipTrackerConfig() const { return m_bUseStoredTrackerConfig ? 1 : 0; }
  // The motion-vector count of the last adaptive configuration.
  void SetMotionVectorCount(int count) { m_nMotionVectorCount = count; }
  int GetMotionVectorCount() const { return m_nMotionVectorCount; }
  SETTINGS_TRACKER& GetSettingsTracker() { return m_settingsTracker; }
  void ReloadSettingsTracker() { LoadSettingsTracker(m_settingsTracker); }
  void SetProcessingFlag(bool processing) { m_bProcessingImages = processing; }
  bool IsProcessingImages() const { return m_bProcessingImages; }
  bool IsSavingImages() const { return m_bSavingImages; }
  void SetLoadingCatalog(bool loading) { m_bLoadingCatalog = loading; }
  void SetMergingDetections(bool merging) { m_bMergingDetections = merging; }
  void SetCreatingTracks(bool creating) { m_bCreatingTracks = creating; }
  void SetLoadingTracks(bool loading) { m_bLoadingTracks = loading; }
  void SetExpectedChecksum(uint32_t checksum) { m_uExpectedChecksum = checksum; }
  // CImgData::ComputePixelChecksum of the last loaded image; 0 when none is loaded.
  uint32_t GetLastImageChecksum() const;
  bool GetSaveOption() const { return m_bRemovePlateSolution; }
  void SetSaveOption(bool remove) { m_bRemovePlateSolution = remove; }
  // Whether saving keeps the plate-solution keywords: the star-catalogue settings are loaded and
  // their option to invalidate the plate solution is off.
  bool KeepsPlateSolution() const;
  bool IsPlateSolutionKeptOnSave() const { return KeepsPlateSolution(); }
  // A command-line job of an engine runs: the process ends when its run ends (status 0 after a
  // completed run, kCmdLineFailureStatus after any failure). Engines set it for their job.
  void SetCmdLineJobActive(bool active) { m_bCmdLineJobActive = active; }
  bool IsCmdLineJobActive() const { return m_bCmdLineJobActive; }
  // A command-line auto-run is running (set by the auto-run).
  void SetAutoRunActive(bool active) { m_bAutoRunActive = active; }
  bool IsAutoRunActive() const { return m_bAutoRunActive; }
  // A command-line job or auto-run whose run ended: the process exits with that status. An
  // auto-run ends through its own exit, which logs the exit line and names a failure's reason.
  void EndCommandLineRun(int status);
  // Ends the process with status, without further steps.
  void QuitProcess(int status);
  // One line on the standard error for a command-line job that failed: the reason its run gave,
  // else the last status line.
  void ReportCmdLineFailure();
  // The reason a failed run gives a script (a status line already logged); empty for none.
  void SetCmdLineFailureReason(const std::string& reason);
  std::string GetCmdLineFailureReason() const;
  // The plug-in run options' waiting flag: while it is set, runs take the plug-in's options and
  // show no dialogs.
  void SetRunOptionsUnattended(bool unattended) { m_trackerRunOptions.pluginWaiting = unattended; }
  bool IsPluginWaiting() const { return m_trackerRunOptions.pluginWaiting; }
  bool IsClusterWorkerJob() const { return m_bClusterWorkerJob; }
  uint16_t GetClusterThreshold() const { return m_wClusterThreshold; }
  uint16_t GetClusterMinThreshold() const { return m_wClusterMinThreshold; }
  int GetClusterSensitivity() const { return m_iClusterSensitivity; }
  const std::array<uint8_t, 200>& GetClusterJobParams() const { return m_clusterJobParams; }

  // The options of plug-in and scripted tracker runs, with their defaults from construction.
  TrackerRunOptions& GetTrackerRunOptions() { return m_trackerRunOptions; }
  // The metadata of the last tracker run or loaded track file; null before either.
  TRACKER_METADATA* GetTrackerMetadata() { return m_pTrackerMetadata.get(); }
  // The detections and tracks of the last run or loaded track file; cleared with the images.
  TrackerResult& GetTrackerResult() { return m_trackerResult; }
  // Replaces the metadata with a deep copy; null clears it.
  void SetTrackerMetadata(const TRACKER_METADATA* metadata);
  // The metadata of the current run from the configuration and the reference image (vector
  // count, image count, size, thresholds, track count; elapsed 0, version 6015), stored with
  // SetTrackerMetadata. Nothing without a loaded image.
  void BuildTrackerMetadata();
  // The Z.A.Z.O. tracks of the last run or loaded track file.
  FastTrackList& GetFastTracks() { return m_fastTracks; }
  // Releases the tracks with the satellite texts and candidates they own.
  void ClearFastTrackList() { ::ClearFastTrackList(m_fastTracks); }

  // Track files (app_core/track_files.cpp), on the main thread. The file chooser asks for a
  // path by extension and title ("trk", "Track Files"); an empty answer is a cancel. Without a
  // chooser an empty path cannot be chosen.
  using FileChooser = std::function<std::string(const std::string& extension, const std::string& title)>;
  void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
  // File > Load Tracks: the track file for the listed images (run type 10), or with its images
  // when the list is empty or was not filled by the user. path empty: ask for it.
  void RunLoadTracks(const std::string& path = {});
  // Reads and checks the track file (any image count), remembers its path and checksum; an
  // "Error" alert with the reader's text when it cannot be read.
  bool ChooseTrackFile(const std::string& path);
  // Resets, then adds the images the track file names from its folder (a folder ending in "_o"
  // without those two characters); the follow-up starts run type 10. False, after an "Error"
  // alert, when the track file cannot be read or its images cannot be added.
  bool LoadTrackFileAndImages(const std::string& path);
  // Resets and loads the track file into a placeholder image, then shows the tracks.
  void OpenTrackFileOnly(const std::string& path = {});
  // The remembered track file of run type 10; empty when none.
  const std::string& GetTrackFileToLoad() const { return m_szTrackFileToLoad; }

 private:
  // A path from the file chooser; empty when cancelled or without a chooser.
  std::string ChooseFilePath(const std::string& extension, const std::string& title);
  // Run type 10's last step: the remembered track file into the reference image.
  void LoadRememberedTrackFile();
  // The star-polygon engine for the run, with the reference in slot 0 while it runs.
  bool RunAlign2(int reference, const ALIGN_OPTIONS* options);
  // The command-line folder while a mode-9 job is active, else the "_a" folder of the
  // output-folder policy for the folder of the first listed image.
  std::string AlignOutputFolder() const;
  // The folder the current run type writes its images or files into when its input lies in
  // inputDir: the command line's folder or the output-folder policy's; empty for run types that
  // write no image set. Plug-in options, known only at the run, are checked where the folder is
  // prepared.
  std::string PlannedRunOutputFolder(const std::string& inputDir) const;
  // The refusal's text when the planned output folder is one of the folders of the listed images
  // (*outputIsInput then true), or a folder the run would empty that holds files the program did
  // not write; empty when the run may write there.
  std::string OutputFolderRefusal(const std::vector<std::string>& paths, bool* outputIsInput) const;
  // Gives every other image the reference's plate solution (keywords and record); false when
  // the reference has none.
  bool PropagatePlateSolution(int reference);
  // What the alignment by plate solution needs of the controller.
  AlignWcsEnv MakeAlignWcsEnv();
  // The image list as a run reads it, taken on the main thread when the run starts.
  struct RunFileSet {
    std::vector<std::string> paths;
    bool dimensionsValid = true;
    std::string invalidDimensionsPath;  // the first file outside the valid dimensions
    bool sameSize = true;
    std::string otherSizeText;  // without sameSize: the first file of another size, its size and the one expected
    int maxWidth = -1;
    int maxHeight = -1;
  };
  // StartRun's steps on the main thread.
  const char* BeginRun();
  // Whether the run may start although the windows it closes hold tracks or observations not yet
  // saved: the user is asked (Continue / Cancel) in an interactive session; an unattended run,
  // a command-line job or a worker node never asks.
  bool ConfirmDropUnsavedResults();
  const char* StartRunOfType(int type);
  const char* StartRunIfIdle(int type);
  // The run's worker: load, check, dispatch. Every early stop goes through FailRun.
  void LoadImagesAndRun(const RunFileSet& files);
  bool CheckRunPreconditions(const RunFileSet& files);
  bool CreateGpuContextForSet(const RunFileSet& files);
  // Loads file j of the set into its image; false (the first failure's text kept) stops the load.
  bool LoadRunImage(const RunFileSet& files, size_t j);
  bool CheckLoadedImages();
  void RunSelectedOperation();
  // The stacking of a run: the frame table and median stack of the first image, its thresholds;
  // then the search of a tracker run (BeginTracking) or, for other runs, MSG_STACKING_COMPLETE
  // (0, 0). False when the run cannot go on.
  bool StackImages();
  // The tracker run's configuration and the start of its search jobs.
  // Brings the sky of every frame of a search to the first frame's before the stacks are made.
  void LevelSearchFrames(CImgData& reference);
  bool PrepareTrackerRun(CImgData& reference);
  // The adaptive configuration of a run whose skip-configuration flag is 0: filled silently from
  // the auto-run settings (auto-run active) or the plug-in run options (unattended flag), else
  // through its window run modally. Copies it into TRACKER_CONFIG and the motion-vector count;
  // false when the window was cancelled or cannot be shown.
  bool AskTrackerConfig(const CImgData& reference);
  // Run type 22 before its search: empties the Z.A.Z.O. track list and writes the Z.A.Z.O.
  // settings from the plug-in run options or the auto-run settings, or lets the user choose them
  // in their window. False when the user cancelled.
  bool PrepareFastTrackerRun();
  // WndConfigTrackerFast run modally; true on OK, and without a window system (the saved
  // settings then apply).
  bool AskFastTrackerConfig();
  // MSG_VIEW_TRACKS of run type 22: the Z.A.Z.O. results window or the no-tracks paths.
  void ShowFastTrackResults();
 public:
  // The first count (-1 all) Z.A.Z.O. tracks as track files (version 7015) with the loaded set's
  // names, thresholds, first image and plate solution: all of them, those matched with a known
  // object or satellite and the others; an empty path is not written. False with error set.
  bool SaveFastTrackFiles(const std::string& all, const std::string& matched, const std::string& unmatched,
                          int count, std::string* error);
  // The loaded set's part of such a file: image count, tracker metadata, names and checksum.
  void FillFastTrackFileFacts(FastTrackFileSave* save);

 private:
  void BeginTracking();
  // A synthetic-tracker run of this instance goes to the worker nodes: cluster operation is on
  // (menu, override key or plug-in value) and the node list is not empty.
  bool IsClusterRunWanted();
  // The end of this instance's share of a cluster search (a worker node's job or the local
  // share of a distributed run).
  void FinishClusterShare();
  // MSG_VIEW_TRACKS of a tracker run: the result windows or the no-tracks paths.
  void ShowTrackResults();
  // Marks every loaded image for saving into the step's output folder (the options' folder when
  // they carry one, else beside the first image's folder with the suffix) with the prefix.
  void PrepareStepOutput(const char* suffix, const char* prefix, bool overrideDir, const std::string& dir);
  // Posts to the auto-run window's logic when it is open.
  void PostToAutoRun(int code, int64_t wParam, int64_t lParam);
  // A run that stopped early: a command-line run ends the process with the failure status.
  void FailRun(RunOutcome outcome);
  bool IsCommandLineRun() const {
    return m_bCmdLineJobActive || m_bAutoRunActive || IsCmdLineReviewActive() ||
           (m_imgKnownObjJob.active && m_imgKnownObjJob.imageFolder[0] != '\0');
  }
  // Runs f on the main thread with the main progress window's logic, when it exists; a caller
  // off the main thread waits.
  void WithProgressMain(const std::function<void(CProgressMainDlg&)>& f);
  // A status line for a controller message that the run under way has no use for.
  void ReportUnhandledMessage(int code);
  // Kind 0: the evaluation starts (report windows); 1: a result record (lParam, taken over);
  // 2: start run type 19.
  void OnEvalImagesDone(int64_t kind, int64_t lParam);
  // MSG_RELOAD_CATALOG of an evaluation run: the catalogue load, or the end of the run when it
  // cannot start.
  void ReloadCatalogForEvaluation();
  // Keeps the evaluation's result record of the last run (lParam: an owned EVAL_IMAGE_RESULT).
  void TakeEvalImageResult(int64_t lParam);
  // MSG_FINDORB_RESULT: takes the finished orbit fit over and shows it in a new result window.
  void OnFindOrbResult(int64_t jobParam);
  // Opens a new orbit-fit result window on the job's answer.
  void ShowFindOrbResult(std::unique_ptr<ORBIT_FIT_JOB> job);
  void OnProgressGeneric(int64_t kind, int64_t lParam);
  void OnVerifyTrack(int64_t kind);
  void OnPlateSolveStatus(int64_t kind, int64_t lParam);
  // MSG_IMG_CONVERT_FINISHED: the list is reset and cleared, and the converted images' folder goes
  // to Express when its settings start it by themselves.
  void HandleImgConvertFinished();
  // Node state 1, no job (index -1 of 1), cluster thresholds and sensitivity 0.
  void ResetClusterState();

  // Uninstalls the controller's hooks when the controller goes, also when its constructor throws.
  struct InstalledHooks {
    explicit InstalledHooks(CAppCore* owner) : owner(owner) {}
    ~InstalledHooks() { Remove(); }
    void Remove();
    CAppCore* owner;
  };
  void InstallHooks();
  // Makes the auto-run logic and installs its command-line parser and its hooks.
  void InstallAutoRun();
  // Makes the command-line track review and installs its parser.
  void InstallCmdLineReview();
  // Makes the worker-node server, installs the mode-2 parser and routes the connection log here.
  void InstallWorkerNode();
  // MSG_CONNECTION_LOG: the line to the connection-log window (recorded also without one).
  void OnConnectionLog(const char* text);
  // Sets or clears the flag of a cluster share computed here; while it is set the compute device
  // is the one the worker node was started with.
  void SetClusterWorkerJob(bool worker);

  InstalledHooks m_hooks{this};
  std::array<CmdLineHook, 3> m_cmdLineParsers;
  std::map<int, CmdLineHook> m_cmdLineHandlers;
  std::vector<CImgData*> m_vecImages;
  std::atomic<bool> m_bAnyImageIsStack{false};
  std::atomic<bool> m_bTrackingUnderway{false};
  std::atomic<bool> m_bAbortRequested{false};
  std::atomic<bool> m_bPaused{false};
  mutable std::mutex m_pauseMutex;  // guards the two pause times
  double m_dPauseStart = 0;
  double m_dPausedSeconds = 0;
  std::atomic<int> m_iNodeState{1};
  std::atomic<int> m_iClusterJobIndex{-1};
  std::atomic<int> m_iClusterJobCount{1};
  int m_iComputePassOption = 1;
  int m_iCentroidRadius = 2;
  int m_iNextPluginMenuTag = 8500;
  std::unique_ptr<AppCorePluginManagerHost> m_pPluginManagerHost;
  std::unique_ptr<CPluginManager> m_pPluginManager;  // uses m_pPluginManagerHost
  bool m_bPluginsLoaded = false;
  std::unique_ptr<platform::Timer> m_pPluginScriptWatch;  // mode 17 without windows
  bool m_bTracksCombined = false;
  std::string m_szTrackFilePath;
  std::unique_ptr<SETTINGS_GPU> m_pSettingsGpu;
  std::unique_ptr<AppCoreComputeHost> m_pComputeHost;  // reads m_pSettingsGpu
  ComputeHost* m_pPreviousComputeHost = nullptr;       // put back when the controller leaves office
  std::unique_ptr<AppCoreExistingObservationsHost> m_pExistingObservationsHost;  // outlives the downloader
  std::unique_ptr<CExistingObservations> m_pExistingObservations;
  std::unique_ptr<FITS_READER_CONF> m_pFitsReaderConf;
  std::unique_ptr<MPCORB> m_pMPCORB;
  IMG_KNOWN_OBJ_JOB m_imgKnownObjJob{};
  ObsLinkerJob m_obsLinkerJob;
  mutable std::mutex m_apertureMutex;  // guards m_apertureSettings
  APERTURE_SETTINGS m_apertureSettings{};
  double m_apertureRadiusOverride = -1;  // guarded by m_apertureMutex
  mutable std::mutex m_skyBkgndMutex;  // guards m_skyBkgndSettings
  SETTINGS_SKY_BKGND m_skyBkgndSettings{};
  mutable std::mutex m_observatoryMutex;  // guards the profile copy and m_bObservatoryDefined
  std::unique_ptr<OBSERVATORY_INFO> m_pObservatory;
  bool m_bObservatoryDefined = false;
  std::unique_ptr<OBS_PERSONS_INVOLVED> m_pReportParameters;
  std::unique_ptr<CAppCore*> m_ppSelf;
  std::unique_ptr<AppCoreImageListHost> m_pImageListHost;  // declared first: the list holds it
  std::unique_ptr<CImageManagerDlg> m_pImageManagerDlg;
  std::unique_ptr<AppCoreAutoRunHost> m_pAutoRunHost;  // outlives the auto-run logic it serves
  std::unique_ptr<CAutoRunDlg> m_pAutoRunDlg;
  std::unique_ptr<AppCoreCmdLineReviewHost> m_pCmdLineReviewHost;  // outlives the review it serves
  std::unique_ptr<CmdLineReviewState> m_pCmdLineReview;
  WindowHost* m_pWindowHost = nullptr;  // not owned: the program's main object

  // Run state. Flags are written by one thread at a time and polled by others.
  std::atomic<int> m_iRunType{0};
  std::atomic<int> m_iCalibrationStep{0};
  std::atomic<bool> m_bProcessingImages{false};
  std::atomic<bool> m_bSavingImages{false};
  std::atomic<bool> m_bLoadingCatalog{false};
  std::atomic<bool> m_bMergingDetections{false};
  std::atomic<bool> m_bCreatingTracks{false};
  std::atomic<bool> m_bLoadingTracks{false};
  std::atomic<bool> m_bRemovePlateSolution{false};
  std::atomic<bool> m_bCmdLineJobActive{false};
  std::atomic<bool> m_bAutoRunActive{false};
  std::atomic<bool> m_bClusterWorkerJob{false};
  // The master cancelled the received job before its images were loaded: the search never starts.
  bool m_bClusterJobCancelled = false;
  std::vector<int> m_launchedLocalNodes;
  std::atomic<bool> m_bUseStoredTrackerConfig{true};
  std::atomic<int> m_nMotionVectorCount{0};
  std::atomic<int64_t> m_tRunStart{0};
  std::atomic<uint32_t> m_uExpectedChecksum{0};
  std::atomic<RunOutcome> m_lastRunOutcome{RunOutcome::kCompleted};
  uint16_t m_wClusterThreshold = 0;
  uint16_t m_wClusterMinThreshold = 0;
  int m_iClusterSensitivity = 0;
  std::array<uint8_t, 200> m_clusterJobParams{};
  TRACKER_CONFIG m_trackerConfig{};
  TrackerRunOptions m_trackerRunOptions{};
  std::unique_ptr<TRACKER_METADATA> m_pTrackerMetadata;
  FastTrackList m_fastTracks;
  TrackerResult m_trackerResult;
  FileChooser m_fileChooser;
  std::string m_szTrackFileToLoad;
  SETTINGS_TRACKER m_settingsTracker{};
  std::unique_ptr<GpuContext> m_pGpuContext;
  std::mutex m_loadMutex;  // guards m_szLoadError and the loaders' reads of m_vecImages
  std::string m_szLoadError;
  std::unique_ptr<AppCoreSearchHost> m_pSearchHost;
  std::unique_ptr<TrackerRun> m_pTrackerRun;
  std::unique_ptr<Align2> m_pAlign2;
  std::unique_ptr<ResizeEngine> m_pResizeEngine;
  std::unique_ptr<AppCoreResizeHost> m_pResizeHost;
  std::set<std::string> m_resizeOutputFolders;
  mutable std::mutex m_failureReasonMutex;  // guards m_szCmdLineFailureReason
  std::string m_szCmdLineFailureReason;
  std::unique_ptr<MergeImagesEngine> m_pMergeImagesEngine;
  std::unique_ptr<CmdLineSourceExtraction> m_pCmdLineSourceExtraction;
  std::unique_ptr<AppCoreExpressHost> m_pExpressHost;   // the host of the own Express logic
  std::unique_ptr<CExpressModeDlg> m_pOwnExpress;       // Express without its window
  std::unique_ptr<class PlateSolver> m_pExpressPlateSolver;
  std::string m_szExpressResizeFolder;
  std::unique_ptr<AppCoreMergeHost> m_pMergeHost;
  std::unique_ptr<AppCoreEvalImagesHost> m_pEvalImagesHost;  // declared first: the engine holds it
  std::unique_ptr<EvalImagesEngine> m_pEvalImagesEngine;
  std::unique_ptr<AppCoreCalibrationHost> m_pCalibrationHost;  // declared first: the engine holds it
  std::unique_ptr<CalibrationEngine> m_pCalibrationEngine;
  std::unique_ptr<AppCoreDebayerHost> m_pDebayerHost;  // declared first: the engine holds it
  std::unique_ptr<DebayerEngine> m_pDebayerEngine;
  std::unique_ptr<AppCoreDrizzleHost> m_pDrizzleHost;  // declared first: the engine holds it
  std::unique_ptr<Drizzle> m_pDrizzleEngine;
  std::unique_ptr<StarCatalog> m_pStarCatalog;
  std::unique_ptr<AppCoreWorkerNodeHost> m_pWorkerNodeHost;  // outlives the server and the log it serves
  std::unique_ptr<AppCoreConnectionLogHost> m_pConnectionLogHost;
  std::unique_ptr<CConnectionLogDlg> m_pConnectionLogNoWindow;  // records lines while no window exists
  std::unique_ptr<WorkerNodeServer> m_pWorkerNodeServer;
  std::unique_ptr<AppCoreWorkerNodeClientHost> m_pWorkerNodeClientHost;  // outlives the client
  std::unique_ptr<WorkerNodeClient> m_pWorkerNodeClient;
  void CreateStarCatalog();
  friend class AppCoreEvalImagesHost;  // ends a failed evaluation run
  friend class AppCoreEvalSweepHost;  // starts each loop's search and prepares loops on m_runGroup
  std::unique_ptr<AppCoreEvalSweepHost> m_pEvalSweepHost;
  std::unique_ptr<EvalThresholds> m_pEvalThresholds;
  std::unique_ptr<FilterTranslator> m_pFilterTranslator;
  // The run workers; declared last so that the controller waits for them before its members go.
  platform::DispatchGroup m_runGroup;
};

// Wall-clock time in milliseconds, for measuring elapsed time.
double GetTimeMillis();

// The controller; set at the start of its construction, so that what it builds can use it.
extern CAppCore* g_pAppCore;

// The controller's image viewer, or null without a controller or viewer.
inline CImgViewerDlg* AppImgViewerDlg() { return g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr; }
