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

// Types the controller names without needing their definitions, by the folder that defines them.
class CLocationFavoritesDlg; class CLogFileDlg; class CProgressGenericDlg;  // core/
class ComputeHost; class GpuContext; struct SETTINGS_GPU;  // compute/
class CImageManagerDlg; class CImgData; struct IMG_MGR_ENTRY;  // image/
class CProgressVizierDlg; class PlateSolver; class StarCatalog;  // astrometry/
class Align2; struct ALIGN_OPTIONS; struct CalibrateOptions;  // processing/
class CalibrationEngine; class CColorCalibrationDlg; class DebayerEngine;
class Drizzle; class EvalImagesEngine; struct MERGE_PLUGIN_OPTIONS;
class ResizeEngine; class ResizeHost; struct ResizeOptions;
class CCompStarsActiveDlg;  // photometry/
class CExistingObservations; class CStatusDownloadObsDlg; class MPCORB;  // orbits/
class CExistingObservationsDlg; class CObsLinkerDlg; class CObsListADESDlg;  // reports/
class CReportDlg; struct OBS_PERSONS_INVOLVED; struct REPORT_CATALOG_SETTINGS;
class CChannelSelectDlg; class CDisplayStretchDlg; class CImgViewerDlg;  // viewer/
class CBlinkStacksDlg; class CProgressComputeConfidenceDlg; class CTrackNavigatorDlg;  // review/
class CVerifyTrackDlg; struct FastTrackFileSave;
class CLightcurveDlg; class CPeriodSearchDlg; class CPhotometryDlg;  // lightcurve/
class CCometPhotometryDlg;  // comets/
class CAutoRunDlg; class CExpressModeDlg; class CmdLineReviewState;  // automation/
class WorkerNodeClient; class WorkerNodeServer;  // cluster/
class CPluginManager;  // plugin/
class EvalThresholds; struct SHUFFLE_RUN_OPTIONS; struct TEST_TARGET_OPTIONS;  // tracking/
class FilterTranslator;  // transforms/
class CProgressMainDlg;  // controller/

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
  // Whether a mode's number argument is refused (the reason logged and kept for the standard
  // error); the timer's step checks this before any parser.
  bool RefuseCmdLineNumbers();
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
  // From any thread: null when the run started, else the kRunRefused* reason (after its alert);
  // wait makes a caller off the main thread wait for the run's worker.
  const char* StartRun(bool wait);
  // The run starters: the busy test, the run type, StartRun without waiting.
  const char* RunMedianCombine();
  const char* RunCalibrateResize(int step);
  const char* RunAlign();
  const char* RunAlignWithSettings();
  const char* RunInjectTargets();
  const char* RunShuffle();
  const char* RunEvalThresholds();
  const char* RunMerge();
  const char* RunDebayer();
  const char* RunEvalImages();
  const char* RunExtractSources();
  const char* RunDrizzle();
  const char* RunFastTracker();
  // Steps on the run's worker over the loaded images (prefixes "t_", "s_"); false without images.
  bool InjectTestTargets(const TEST_TARGET_OPTIONS* options);
  bool ShuffleTimestamps(const SHUFFLE_RUN_OPTIONS* options);
  // The star catalogue for the loaded images, loaded on a worker (wait: the caller waits for it);
  // false after a notice when it cannot start.
  bool LoadStarCatalog(bool wait);
  void FinishCatalogLoad(bool ok);
  StarCatalog* GetStarCatalog() const { return m_pStarCatalog.get(); }
  bool IsLoadingStarCatalog() const { return m_bLoadingCatalog; }
  bool FillReportCatalogSettings(REPORT_CATALOG_SETTINGS& out) const;
  // The image list's median exposure and offset from its first time (seconds); main thread.
  void GetMedianExposureAndOffset(double* exposure, double* offset);
  EvalThresholds* GetEvalThresholds() const;
  FilterTranslator* GetFilterTranslator() const { return m_pFilterTranslator.get(); }
  double GetDefaultInjectedSpeed();
  void ShowEvalThresholds();
  // The text of the most urgent busy condition (empty when idle); IsBusy shows it in an alert.
  std::string GetBusyText() const;
  bool IsBusy();
  int GetMinImageCount() const;
  // Closes the run's windows, frees the images and returns the controls to "Ready"; on the main
  // thread (a caller elsewhere waits).
  void ResetAll();
  // Run types 12, 11, 16, 20, 19, 17 and 21 over the loaded images.
  void RunStarAlignment();
  void RunCalibrationStep();
  void RunMergeImages();
  void RunSourceExtraction();
  void RunEvalImagesStep();
  void RunDebayerImages();
  void RunDrizzleImages();
  // Command-line modes 9, 10, 15, 18, 3 and 14; false when the job cannot start.
  bool HandleCmdLine_Align();
  bool HandleCmdLine_MergeImages();
  bool HandleCmdLine_SourceExtraction();
  bool HandleCmdLine_ImgKnownObj();
  bool HandleCmdLine_ImgPreview();
  bool HandleCmdLine_ObsLinker();
  // The plug-ins' images table, on an API worker thread without saving.
  bool CalibrateForPlugin(const CalibrateOptions* calibrate, const ResizeOptions* resize,
                          std::set<std::string>* folders);
  bool MergeForPlugin(const MERGE_PLUGIN_OPTIONS& options);
  bool AddFolderForPlugin(std::string folder);
  enum class AlignOutcome { kAligned, kFailed, kAborted };
  AlignOutcome AlignLoadedImages(const ALIGN_OPTIONS* options, bool* propagated);
  ResizeEngine& CreateResizeEngine();
  ResizeHost& GetResizeHost();
  bool ResizeSplitsImages() const;
  const std::set<std::string>& GetResizeOutputFolders() const { return m_resizeOutputFolders; }
  // The engines that hold the command-line values of their runs for the controller's whole life.
  CalibrationEngine& GetCalibrationEngine();
  EvalImagesEngine& GetEvalImagesEngine();
  Align2& GetAlign2();
  DebayerEngine& GetDebayerEngine();
  Drizzle& GetDrizzleEngine();
  // Known objects in images and the observation linker: the jobs and their windows.
  IMG_KNOWN_OBJ_JOB& GetImgKnownObjJob() { return m_imgKnownObjJob; }
  const ObsLinkerJob& GetObsLinkerJob() const { return m_obsLinkerJob; }
  void ShowObsLinker();
  CObsLinkerDlg* GetDlgObsLinker();
  void EndImgKnownObjListing(bool written);
  void FailImgKnownObjListing(const std::string& reason);
  void InstallElementsAutoUpdate();
  void FreeImages();
  GpuContext* GetGpuContext() const { return m_pGpuContext.get(); }
  // Writes the changed images on a worker and finishes the run; wait makes a caller off the main
  // thread wait for the save.
  void SaveImages(bool removePlateSolution, bool wait);
  // Writes every image due for saving; true when none was left unwritten (written: the count).
  bool SaveAll(bool strip, int* written = nullptr);
  // Ends the run after its work: the status text by outcome, the flags cleared, the completion
  // messages posted; EndRunQuietly posts nothing (plug-in image tables).
  enum class RunOutcome { kCompleted, kFailed, kAborted };
  void FinishRun(RunOutcome outcome = RunOutcome::kCompleted);
  void EndRunQuietly(bool resetControls);
  void OnProcessingComplete();
  void OnStackingComplete(bool fromJob, int stage);
  void OnViewTracks();
  RunOutcome GetLastRunOutcome() const { return m_lastRunOutcome; }
  bool IsTimeLimitReached() const;
  TRACKER_CONFIG& GetTrackerConfig() { return m_trackerConfig; }
  void SetSkipTrackerConfig(int skip) { m_bUseStoredTrackerConfig = skip != 0; }
  int GetSkipTrackerConfig() const { return m_bUseStoredTrackerConfig ? 1 : 0; }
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
  // CImgData::ComputePixelChecksum of the last loaded image; 0 when none is loaded.
  uint32_t GetLastImageChecksum() const;
  bool GetSaveOption() const { return m_bRemovePlateSolution; }
  void SetSaveOption(bool remove) { m_bRemovePlateSolution = remove; }
  bool KeepsPlateSolution() const;
  // A command-line job of an engine or an auto-run runs: the process ends when its run ends.
  void SetCmdLineJobActive(bool active) { m_bCmdLineJobActive = active; }
  void SetAutoRunActive(bool active) { m_bAutoRunActive = active; }
  bool IsAutoRunActive() const { return m_bAutoRunActive; }
  void EndCommandLineRun(int status);
  void QuitProcess(int status);
  void ReportCmdLineFailure();
  void SetCmdLineFailureReason(const std::string& reason);
  std::string GetCmdLineFailureReason() const;
  // While the plug-in run options' waiting flag is set, runs take the plug-in's options and show
  // no dialogs.
  void SetRunOptionsUnattended(bool unattended) { m_trackerRunOptions.pluginWaiting = unattended; }
  bool IsPluginWaiting() const { return m_trackerRunOptions.pluginWaiting; }
  bool IsClusterWorkerJob() const { return m_bClusterWorkerJob; }
  uint16_t GetClusterThreshold() const;
  uint16_t GetClusterMinThreshold() const;
  int GetClusterSensitivity() const;
  const std::array<uint8_t, 200>& GetClusterJobParams() const { return m_clusterJobParams; }

  // The options of plug-in and scripted tracker runs, with their defaults from construction.
  TrackerRunOptions& GetTrackerRunOptions() { return m_trackerRunOptions; }
  // The metadata, detections, tracks and Z.A.Z.O. tracks of the last tracker run or loaded track
  // file (the metadata null before either); cleared with the images.
  TRACKER_METADATA* GetTrackerMetadata() { return m_pTrackerMetadata.get(); }
  TrackerResult& GetTrackerResult() { return m_trackerResult; }
  FastTrackList& GetFastTracks() { return m_fastTracks; }
  // Replaces the metadata with a deep copy (null clears it), or builds it for the current run.
  void SetTrackerMetadata(const TRACKER_METADATA* metadata);
  void BuildTrackerMetadata();
  void ClearFastTrackList() { ::ClearFastTrackList(m_fastTracks); }
  // The first count (-1 all) Z.A.Z.O. tracks as track files: all, matched and unmatched (an empty
  // path is not written); false with error set.
  bool SaveFastTrackFiles(const std::string& all, const std::string& matched, const std::string& unmatched,
                          int count, std::string* error);
  void FillFastTrackFileFacts(FastTrackFileSave* save);

  // Track files, on the main thread. The file chooser asks for a path by extension and title; an
  // empty answer is a cancel. An empty path asks for one.
  using FileChooser = std::function<std::string(const std::string& extension, const std::string& title)>;
  void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
  void RunLoadTracks(const std::string& path = {});
  bool ChooseTrackFile(const std::string& path);
  bool LoadTrackFileAndImages(const std::string& path);
  void OpenTrackFileOnly(const std::string& path = {});
  const std::string& GetTrackFileToLoad() const { return m_szTrackFileToLoad; }

 private:
  std::string ChooseFilePath(const std::string& extension, const std::string& title);
  void LoadRememberedTrackFile();
  std::string AlignOutputFolder() const;
  std::string PlannedRunOutputFolder(const std::string& inputDir) const;
  struct RunFileSet;  // the image list as a run reads it (app_core/run_file_set.h)
  const char* BeginRun();
  bool ConfirmDropUnsavedResults();
  void LoadImagesAndRun(const RunFileSet& files);
  bool CreateGpuContextForSet(const RunFileSet& files);
  bool LoadRunImage(const RunFileSet& files, size_t j);
  bool CheckLoadedImages();
  void RunSelectedOperation();
  bool StackImages();
  bool PrepareTrackerRun(CImgData& reference);
  bool AskTrackerConfig(const CImgData& reference);
  bool PrepareFastTrackerRun();
  void ShowFastTrackResults();
  void BeginTracking();
  void FinishClusterShare();
  void ShowTrackResults();
  void PostToAutoRun(int code, int64_t wParam, int64_t lParam);
  void FailRun(RunOutcome outcome);
  void EndSelfWritingRun(bool written);
  bool IsCommandLineRun() const;
  void WithProgressMain(const std::function<void(CProgressMainDlg&)>& f);
  void ReportUnhandledMessage(int code);
  void HandleImgConvertFinished();
  void OnEvalImagesDone(int64_t kind, int64_t lParam);
  void ReloadCatalogForEvaluation();
  void OnFindOrbResult(int64_t jobParam);
  void ResetClusterState();
  void InstallAutoRun();
  void InstallCmdLineReview();
  void InstallWorkerNode();
  void OnConnectionLog(const char* text);
  void SetClusterWorkerJob(bool worker);
  void CreateStarCatalog();

  // The hooks go when the controller goes, also when its constructor throws (app_core.cpp).
  struct InstalledHooks;
  std::unique_ptr<InstalledHooks> m_pHooks;
  std::array<CmdLineHook, 3> m_cmdLineParsers;
  std::map<int, CmdLineHook> m_cmdLineHandlers;
  std::vector<CImgData*> m_vecImages;
  std::atomic<bool> m_bAnyImageIsStack{false}, m_bTrackingUnderway{false};
  std::atomic<bool> m_bAbortRequested{false}, m_bPaused{false};
  mutable std::mutex m_pauseMutex;  // guards the two pause times
  double m_dPauseStart = 0, m_dPausedSeconds = 0;
  std::atomic<int> m_iNodeState{1}, m_iClusterJobIndex{-1}, m_iClusterJobCount{1};
  int m_iComputePassOption = 1;
  int m_iCentroidRadius = 2;
  int m_iNextPluginMenuTag = 8500;
  std::unique_ptr<SETTINGS_GPU> m_pSettingsGpu;
  // The hosts of the logic objects below (app_core/own_hosts.h), held ahead of what they serve.
  struct OwnHosts;
  std::unique_ptr<OwnHosts> m_pOwnHosts;
  std::unique_ptr<CPluginManager> m_pPluginManager;
  bool m_bPluginsLoaded = false;
  std::unique_ptr<platform::Timer> m_pPluginScriptWatch;  // mode 17 without windows
  std::string m_szTrackFilePath;
  ComputeHost* m_pPreviousComputeHost = nullptr;       // put back when the controller leaves office
  std::unique_ptr<CExistingObservations> m_pExistingObservations;
  std::unique_ptr<FITS_READER_CONF> m_pFitsReaderConf;
  std::unique_ptr<MPCORB> m_pMPCORB;
  IMG_KNOWN_OBJ_JOB m_imgKnownObjJob{};
  ObsLinkerJob m_obsLinkerJob;
  struct SettingsRecords;  // the aperture, sky-background and profile records with their locks
  std::unique_ptr<SettingsRecords> m_pSettingsRecords;
  std::unique_ptr<OBS_PERSONS_INVOLVED> m_pReportParameters;
  std::unique_ptr<CAppCore*> m_ppSelf;
  std::unique_ptr<CImageManagerDlg> m_pImageManagerDlg;
  std::unique_ptr<CAutoRunDlg> m_pAutoRunDlg;
  std::unique_ptr<CmdLineReviewState> m_pCmdLineReview;
  WindowHost* m_pWindowHost = nullptr;  // not owned: the program's main object

  // Run state. Flags are written by one thread at a time and polled by others.
  std::atomic<int> m_iRunType{0}, m_iCalibrationStep{0};
  std::atomic<bool> m_bProcessingImages{false}, m_bSavingImages{false}, m_bLoadingCatalog{false};
  std::atomic<bool> m_bMergingDetections{false}, m_bCreatingTracks{false}, m_bLoadingTracks{false};
  std::atomic<bool> m_bRemovePlateSolution{false};
  std::atomic<bool> m_bCmdLineJobActive{false}, m_bAutoRunActive{false}, m_bClusterWorkerJob{false};
  std::atomic<bool> m_bUseStoredTrackerConfig{true};
  std::atomic<int> m_nMotionVectorCount{0};  // of the last adaptive configuration
  std::atomic<int64_t> m_tRunStart{0};  // the start of a timed run (whole seconds; 0: none)
  std::atomic<uint32_t> m_uExpectedChecksum{0};
  std::atomic<RunOutcome> m_lastRunOutcome{RunOutcome::kCompleted};
  std::array<uint8_t, 200> m_clusterJobParams{};  // a cluster job's parameters: the nodes' shares
  TRACKER_CONFIG m_trackerConfig{};
  TrackerRunOptions m_trackerRunOptions{};
  std::unique_ptr<TRACKER_METADATA> m_pTrackerMetadata;
  FastTrackList m_fastTracks;
  TrackerResult m_trackerResult;
  FileChooser m_fileChooser;
  std::string m_szTrackFileToLoad;  // the remembered track file of run type 10; empty when none
  SETTINGS_TRACKER m_settingsTracker{};
  std::unique_ptr<GpuContext> m_pGpuContext;
  std::set<std::string> m_resizeOutputFolders;  // the subset folders the last resize batch wrote to
  std::mutex m_loadMutex;  // guards m_szLoadError and the loaders' reads of m_vecImages
  std::string m_szLoadError;
  mutable std::mutex m_failureReasonMutex;  // guards m_szCmdLineFailureReason
  std::string m_szCmdLineFailureReason;
  std::unique_ptr<CExpressModeDlg> m_pOwnExpress;       // Express without its window
  std::unique_ptr<class PlateSolver> m_pExpressPlateSolver;
  std::string m_szExpressResizeFolder;
  std::unique_ptr<StarCatalog> m_pStarCatalog;
  // The cluster steps' own state (app_core/cluster_state.h); its hosts outlive server and client.
  struct ClusterState;
  std::unique_ptr<ClusterState> m_pCluster;
  std::unique_ptr<WorkerNodeServer> m_pWorkerNodeServer;
  std::unique_ptr<WorkerNodeClient> m_pWorkerNodeClient;
  friend class AppCoreEvalImagesHost;  // ends a failed evaluation run
  friend class AppCoreEvalSweepHost;  // starts each loop's search and prepares loops on m_runGroup
  std::unique_ptr<FilterTranslator> m_pFilterTranslator;
  // The engines and their hosts (app_core/run_engines.h), made before the constructor's body;
  // declared late, they go before the other members.
  struct RunEngines;
  std::unique_ptr<RunEngines> m_pEngines;
  // The run workers; declared last so that the controller waits for them before its members go.
  platform::DispatchGroup m_runGroup;
};

// The controller; set at the start of its construction, so that what it builds can use it.
extern CAppCore* g_pAppCore;

// The controller's image viewer, or null without a controller or viewer.
inline CImgViewerDlg* AppImgViewerDlg() { return g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr; }
