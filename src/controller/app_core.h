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

struct ORBIT_FIT_JOB;
struct FastTrackFileSave;
class AppCoreAutoRunHost;
class AppCoreComputeHost;
class ComputeHost;
class PlateSolver;
class AppCoreDebayerHost;
class AppCoreDrizzleHost;
class Drizzle;
class AppCoreCalibrationHost;
class CalibrationEngine;
class CmdLineSourceExtraction;
class CExpressModeDlg;
class AppCoreExpressHost;
class ResizeHost;
class DebayerEngine;
class AppCoreImageListHost;
class AppCoreSearchHost;
class AppCoreEvalSweepHost;
class EvalThresholds;
class AppCoreConnectionLogHost;
class AppCoreWorkerNodeHost;
class AppCoreWorkerNodeClientHost;
class CConnectionLogDlg;
class WorkerNodeServer;
class FilterTranslator;
class WorkerNodeClient;
struct TEST_TARGET_OPTIONS;
struct SHUFFLE_RUN_OPTIONS;
struct CalibrateOptions;
struct ResizeOptions;
struct ALIGN_OPTIONS;
struct MERGE_PLUGIN_OPTIONS;

class CImageManagerDlg;
class CAutoRunDlg;
class AppCoreCmdLineReviewHost;
class CmdLineReviewState;
class CObsLinkerDlg;
class CPluginManager;
class AppCorePluginManagerHost;
class TrackerRun;
class Align2;
class AppCoreMergeHost;
class AppCoreEvalImagesHost;
class EvalImagesEngine;
struct EVAL_IMAGE_RESULT;
class AppCoreResizeHost;
class MergeImagesEngine;
class ResizeEngine;
struct AlignWcsEnv;
class StarCatalog;
struct REPORT_CATALOG_SETTINGS;
class CImgData;
class GpuContext;
class MPCORB;
struct IMG_MGR_ENTRY;
struct SETTINGS_GPU;
class CLiveWindowList;
struct OBS_PERSONS_INVOLVED;
// Logic classes of the windows that the typed gets return.
class CBlinkStacksDlg;
class CColorCalibrationDlg;
class CCompStarsActiveDlg;
class CVariableStarsDlg;
class CCometPhotometryDlg;
class CLightcurveDlg;
class CPeriodSearchDlg;
class CPhotometryDlg;
class CObjectProfileDlg;
class CChannelSelectDlg;
class CDisplayStretchDlg;
class CImgViewerDlg;
class CLocationFavoritesDlg;
class CLogFileDlg;
class CObsListADESDlg;
class CExistingObservations;
class CExistingObservationsDlg;
class CStatusDownloadObsDlg;
class AppCoreExistingObservationsHost;
class CReportADESDlg;
class CReportDlg;
class CProgressComputeConfidenceDlg;
class CProgressVizierDlg;
class CProgressGenericDlg;
class CProgressMainDlg;
class CTrackNavigatorDlg;
class CVerifyTrackDlg;

// Bytes of the compute block of MSG_CLUSTER_JOB that the controller reads.
constexpr size_t kClusterComputeBlockSize = 388;

class CAppCore : public ImageContext {
 public:
  // Builds the controller on the main thread from the platform's argument list
  // (SetProcessArguments); settings files that are missing or unreadable leave their defaults.
  CAppCore();
  // The program keeps its controller until the process ends. Destroying it (as tests do) removes
  // the hooks it installed and clears g_pAppCore; loaded images are not freed here.
  ~CAppCore();
  CAppCore(const CAppCore&) = delete;
  CAppCore& operator=(const CAppCore&) = delete;

  // The controller's part of application load, on the main thread: reads the active profile, sets
  // the cluster check mark and the start-up menu items, then lets the main object arm its first
  // start-up timer.
  void OnAppLoaded();
  // The first start-up timer's step: shows the main progress window with the status "Ready" and
  // arms the 0.1 s command-line timer.
  void OnStartTimer();
  // Creates the main progress window when it does not exist; front true brings it to the front,
  // false orders it out.
  void ShowProgressMain(bool front);
  // The main progress window's logic; null before the first start-up timer.
  CProgressMainDlg* GetProgressMainDlg() const;

  // The command line. A parser or handler returns whether it took up the command line (a parser)
  // or started its job (a handler); a handler reports its own errors. Subsystems install theirs
  // as they are built; a missing one declines.
  using CmdLineHook = std::function<bool()>;
  void SetCmdLineParser(CmdLineParser parser, CmdLineHook parse);
  void SetCmdLineHandler(int mode, CmdLineHook handler);
  // The command-line timer's step, once, on the main thread: the auto-run, worker-node and
  // track-file parsers in that order, then DispatchCmdLine; a job that could not start ends the
  // program with kCmdLineFailureStatus.
  void OnCmdLineTimer();
  enum class CmdLineOutcome { kNoMode, kStarted, kFailed };
  // The controller's dispatcher over g_cmdArgc/g_cmdArgv. No mode, an argument 1 that is not a
  // whole number, or an unused mode: kNoMode, and the program waits for the user. A mode of the
  // table with a wrong argument count, without a handler (or declined by its own parser), or whose
  // handler fails: an alert with the handler's name as caption (style 101) and kFailed.
  CmdLineOutcome DispatchCmdLine();
  // The refusal's text for a job's input folder that holds no image the program reads; empty for
  // a folder with one, and for a missing folder (the job's handler names that).
  static std::string EmptyInputFolderRefusal(const std::string& input);
  // Reads the active observatory profile (override applied) into the controller's copy.
  void ReloadObservatory();
  // From any thread: queues ReloadObservatory and ReloadReportParameters on the main thread and
  // returns.
  void PostObservatoryChanged();

  // The controller's report parameters (read them on the main thread).
  OBS_PERSONS_INVOLVED* GetReportParameters() { return m_pReportParameters.get(); }
  void CopyReportParameters(OBS_PERSONS_INVOLVED& out) const;
  // Re-reads the report parameters of the active profile; the defaults when there are none.
  void ReloadReportParameters();

  // Messages to the controller. PostMessage: on the main thread HandleMessage runs at once,
  // otherwise the message is queued there and the call returns; SendMessage waits for it. The
  // controller lives for the whole process, so its messages are never dropped.
  void PostMessage(int code, int64_t wParam, int64_t lParam);
  void PostMessageCode(int code) { PostMessage(code, 0, 0); }
  void SendMessage(int code, int64_t wParam, int64_t lParam);
  // The controller's handler, on the main thread: the codes of runs, downloads, cluster jobs and
  // follow-up actions; codes of other receivers are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam);
  // The follow-up action of MSG_FILES_ADDED: a run starter by code, or closing the align window;
  // unknown codes do nothing.
  void RunFollowUp(FilesAddedFollowUp code);
  // MSG_CLUSTER_RESET: kind 1 aborts the run; kind 0 resets the cluster state and the run's
  // controls; other kinds do nothing.
  void OnClusterReset(int kind);
  // Worker nodes this program started on this machine; they end when the program ends.
  void AddLaunchedLocalNodes(const std::vector<int>& pids);
  void EndLaunchedLocalNodes();
  // MSG_CLUSTER_JOB on a worker node: takes the run configuration, thresholds and job numbers
  // from the compute block (kClusterComputeBlockSize bytes) and adds the files with the follow-up
  // kClusterTracker.
  void OnClusterJob(const uint8_t* block, const std::vector<std::string>* fileNames);
  // MSG_CATALOG_LOADED: status "Ready", closes the catalogue progress windows, tells what waits
  // for it and gives the open viewer the catalogue's stars.
  void OnCatalogLoaded(bool ok);
  // MSG_RESET: on the main thread (a caller elsewhere waits): closes the Express window when
  // closeExpress is 1, then ResetAll.
  void ResetAndCloseExpress(int64_t closeExpress);

  // The main progress window's status line, count and bar; any thread (a worker waits for the
  // main thread). Nothing happens before the window exists.
  void SetProgressText(const std::string& text);
  void SetProgressStatus(int index, int count, const std::string& text);
  void SetProgress(int value, int maximum);
  int GetProgressValue();
  int GetProgressPercent();
  // The Pause button of the main progress window: the time spent paused is added up on resume.
  void SetPaused(bool paused);
  bool IsPaused() const { return m_bPaused; }
  double GetPausedSeconds() const;
  // The user's abort and pause requests both cleared.
  void ClearPauseAndAbort();

  // The image list, present for the whole run.
  CImageManagerDlg* GetImageManagerDlg() const { return m_pImageManagerDlg.get(); }
  // The auto-run logic, present for the whole run.
  CAutoRunDlg* GetAutoRunDlg() const { return m_pAutoRunDlg.get(); }
  // The command-line track review (modes 4 to 6), present for the whole run.
  CmdLineReviewState* GetCmdLineReview() const { return m_pCmdLineReview.get(); }
  bool IsCmdLineReviewActive() const;
  int GetImageManagerCount() const;
  // Null outside the list.
  IMG_MGR_ENTRY* GetImageManagerEntry(int index) const;
  bool GetImageFilename(int index, std::string& out) const;
  // Removes every entry of the image list.
  void ClearImageList();
  // A command-line job's input folder: marks the job and adds the folder's image files to the list
  // with the follow-up that starts its run. False, with a status line under `caption`, when the
  // folder does not exist.
  bool AddCmdLineFolder(const std::string& folder, int followUp, const char* caption);

  // The image at index of the loaded images; null for an index outside them.
  CImgData* GetImage(int index) const override;
  int GetImageCount() const override;
  std::vector<CImgData*>& GetImages() { return m_vecImages; }
  // The loaded images := images, in order; the objects held before are not freed here. A new
  // reference image (image 0) clears the tracker result.
  void SetImages(const std::vector<CImgData*>& images);

  // The controller's copy of the active profile (read it on the main thread; other threads use
  // GetTimeReference and GetMidExposureRule); *defined := whether a profile was found.
  OBSERVATORY_INFO* GetObservatory(bool* defined);
  // A copy of the active profile, taken under the profile's lock; for any thread.
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) const override;
  // What image time stamps mark: 1 (middle) while the image list holds a stacked image, else the
  // active profile's date_obs_reference (0 beginning, 1 middle, 2 end of exposure).
  int GetTimeReference() const;
  void SetAnyImageIsStack(bool anyImageIsStack);
  // The active profile's time-stamp settings with the time reference in effect.
  MID_EXPOSURE_RULE GetMidExposureRule() const override;

  FITS_READER_CONF* GetFitsReaderConf() { return m_pFitsReaderConf.get(); }
  // The orbital-element store, present for the whole run.
  MPCORB* GetMPCORB() const { return m_pMPCORB.get(); }
  // The live window logic objects through which messages are guarded.
  CLiveWindowList& GetLiveWindows();

  // Whether the program runs with visible windows; decided at construction.
  bool IsInteractive() const { return IsInteractiveMode(); }
  // Whether nobody may be asked: then notices go to the log instead of dialogs.
  bool IsUnattended() const;
  int GetProcessId() const;
  int GetProcessorCount() const;
  // Seconds since 1970 with their fraction.
  static double GetUnixTime();
  // Whether the windows have a dark appearance (graphs then draw white on black).
  static bool IsDarkMode();

  int GetCentroidRadius() const { return m_iCentroidRadius; }
  // The live aperture record that every photometric measurement reads; reset to the defaults and
  // read from "aperture_settings_conf.dat" when the controller is built. Any thread.
  APERTURE_SETTINGS GetApertureSettings() const;
  void CopyApertureSettings(APERTURE_SETTINGS* out) const;
  void SetApertureSettings(const APERTURE_SETTINGS& settings);
  // Aperture radius (pixels) that sets the centroid box of measurements; -1 for none.
  double GetApertureRadiusOverride() const;
  void SetApertureRadiusOverride(double radius);
  // The live sky-background record that aperture measurements copy when they start; read from
  // "settings_sky_bkgnd.dat" when the controller is built. Any thread.
  SETTINGS_SKY_BKGND CopySkyBkgndSettings() const;
  void SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings);
  // The GPU settings; their processor thread count is always this machine's processor count.
  SETTINGS_GPU* GetGpuSettings() const { return m_pSettingsGpu.get(); }
  // The compute host installed while this controller is in office: it answers from the GPU
  // settings, the current run type and a worker node's assigned device.
  ComputeHost& GetRunComputeHost() const;
  int GetComputePassOption() const override { return m_iComputePassOption; }
  int GetNextPluginMenuTag() const { return m_iNextPluginMenuTag; }
  void AdvancePluginMenuTag() { ++m_iNextPluginMenuTag; }
  // The process's plug-in registry (made in the constructor, filled at start-up).
  CPluginManager* GetPluginManager() const { return m_pPluginManager.get(); }
  // Start-up, after "Ready" and before the command line: loads the enabled plug-ins and gives their
  // components their Plugins-menu items.
  void LoadPluginsAtStartup();
  // Any thread: wakes every plug-in runtime waiting for an operation to end.
  void ResumeWaitingPlugins();
  // Any thread: the operation a plug-in step waits for ended without its result; the step is told
  // so as it wakes.
  void FailWaitingPlugins();
  // A plug-in step's tracker run, on the step's worker thread: the stacking and search of the
  // loaded images (synthetic, run type 3, or Z.A.Z.O., run type 22) without the image-count and
  // busy checks of a run from the menus. Empty when the search started (its end wakes the waiting
  // plug-ins), else why it did not.
  std::string RunTrackerForPlugin(bool synthetic);
  // Command-line mode 17 (5 arguments: background flag, script, image folder): the folder's images
  // are added, then the script runs in a runtime of its own. A missing script or folder, or a
  // failing script, ends a run without windows with status 1.
  bool HandleCmdLine_Lua_Script();
  // The follow-up of mode 17's images. Without windows the program then ends with status 1 when
  // the script has nothing left to do without having ended it, or was stopped at its limit.
  void RunPluginCmdLineScript();
  const std::string& GetTrackFilePath() const { return m_szTrackFilePath; }
  bool GetTracksCombinedFlag() const { return m_bTracksCombined; }
  // The heap cell holding the controller's address, for engines that keep a reference to it.
  CAppCore** GetSelfRef() { return m_ppSelf.get(); }

  // Windows, on the main thread unless said otherwise. The program's main object installs itself as
  // the window host; without a host no window exists: shows do nothing and gets return null.
  void SetWindowHost(WindowHost* host) { m_pWindowHost = host; }
  WindowHost* GetWindowHost() const { return m_pWindowHost; }
  // show true opens the catalogue window (or re-creates it at its place, or only shows it again, as
  // its catalogue row says); show false closes and releases it.
  void ShowCatalogWindow(const char* name, bool show);
  // Opens the catalogue window when it is not open and has a window of its own; a window still
  // without one never opens by itself as a placeholder.
  void ShowBuiltWindowWhenMissing(const char* name);
  // The registered controller of the window, or null.
  WindowControllerLink* FindWindow(const char* name) const;
  // The logic object of the open window when it is a T, else null. The window owns it: use it at
  // once and keep no pointer, since showing the window again may re-create it.
  template <class T>
  T* WindowLogic(const char* name) const {
    WindowControllerLink* wnd = FindWindow(name);
    return wnd ? wnd->Logic().As<T>() : nullptr;
  }
  // The logic object of the open window as its base, or null.
  CWnd* WindowLogicWnd(const char* name) const;
  // From any thread (a worker waits until the window has closed): creates the window outside the
  // registry, lets prepare set it up, runs it modally, lets collect read its values back (also
  // after Cancel) and releases it. True when the response was 1. Without a host: false, and
  // neither function is called.
  bool RunModalWindow(const char* name, const std::function<void(WindowControllerLink&)>& prepare,
                      const std::function<void(WindowControllerLink&)>& collect);
  // The modal sky-position entry: true with RA and Dec (degrees) when the user confirmed it.
  bool RunModalCustomObject(double* ra, double* dec);
  // The modal image-position entry: true with the pixel when the user confirmed it.
  bool RunModalCustomObjectPixel(int* x, int* y);

  // Typed shows of the windows whose callers still name them; every other window is shown through
  // ShowCatalogWindow. true opens the window (re-creating an open one as its catalogue row says),
  // false closes and releases it; the ones without an argument always open.
  void ShowWndDisplayStretch(bool show);
  void ShowWndProgressComputeConfidence(bool show);
  void ShowDlgImgViewer();
  void ShowWndBlinkStacks();
  void ShowWndLineFixer(bool show);
  void ShowWndLocationFavorites(bool show);

  // Typed gets of the windows whose callers still name them (else WindowLogic<T>): the logic
  // object, or null while the window is not open.
  CBlinkStacksDlg* GetDlgBlinkStacks();
  CDisplayStretchDlg* GetDlgDisplayStretch();
  CColorCalibrationDlg* GetDlgColorCalibration();
  // The channel-selection window and its logic (null while it is closed).
  void ShowWndChannelSelect(bool show);
  CChannelSelectDlg* GetDlgChannelSelect();
  // The image viewer's logic while its window is open, else null.
  CImgViewerDlg* GetImgViewerDlg();
  CLocationFavoritesDlg* GetDlgLocationFavorites();
  CObsListADESDlg* GetDlgObsListADES();
  CProgressComputeConfidenceDlg* GetDlgProgressComputeConfidence();
  CProgressGenericDlg* GetDlgProgressGeneric();
  CTrackNavigatorDlg* GetDlgTrackNavigator();
  CVerifyTrackDlg* GetDlgVerifyTrack();
  // The Express logic: the Express window's while it is open, else the controller's own one that
  // a run without that window (no window host) uses; null when neither exists.
  CExpressModeDlg* GetDlgExpressMode();
  // An Express run is between its steps 1 and 12: the runs then report their end to it.
  bool IsExpressRunning();
  // The auto-run's Express start: the Express window opened hidden (or the controller's own logic
  // without a window host), then the chain from step 0. False when no logic could be made.
  bool StartExpressForAutoRun();
  // Express step 6: the plate solver prepared with its default options and started without
  // waiting; its end reports to Express. False when it cannot be prepared.
  bool StartExpressPlateSolve();
  // The controller's plate solver, made on first use; its end reports to a running Express.
  PlateSolver& CreatePlateSolver();
  // Outside an Express run: MSG_RESET and, with clearList, MSG_CLEAR_IMAGE_LIST, both sent.
  void RequestResetAndClear(bool clearList);
  // When the output-folder settings ask for it, the folder's images are loaded for Express with
  // this follow-up code; false otherwise or when the folder could not be loaded.
  bool StartExpressIfAuto(int followUp, const std::string& folder);
  // After a completed processing run outside Express: the controller is reset and the list
  // cleared, and with `passed` the run's output folder is loaded for Express when the settings ask
  // for it (not after a resize that split the images into subsets); otherwise the align window
  // is closed.
  void ContinueAfterRun(bool passed);
  // The end of a run that Express started: MSG_LOAD_OUTPUT_DIR with the folder of its new images
  // (kind 1) or without (kind 0).
  void ReportRunToExpress(bool completed);
  // The folder into which the resize batch of the current run wrote its images.
  void SetExpressResizeFolder(const std::string& folder) { m_szExpressResizeFolder = folder; }

  CLogFileDlg* GetDlgLogFile();
  // Shows length bytes of log text (no terminating zero needed) in a fresh log-file window at the
  // place of the previous one; the caller keeps and frees its buffer.
  void ShowLogFileText(const char* bytes, size_t length);

  // Showing combined with a check or a follow-up step.
  // Brings the ADES observation list to the front, creating it when missing.
  void ShowObsListADES();
  // File > "Load Observations...": the observation list's window, opened when needed and brought to
  // the front, loads the observation file the chooser picks.
  void LoadObservationsFile();
  // The ADES label dialog, modal, over the three texts (50 bytes each, edited in place); true when
  // the user confirmed with OK. Any thread: it runs on the main thread.
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement);
  // The report windows: shown (opened when needed); their logic, null while not open.
  void ShowWndReport();
  CReportDlg* GetDlgReport();
  void ShowWndReportADES();
  CReportADESDlg* GetDlgReportADES();
  // Tools > "Report (MPC 1992)" / "Report (ADES)": the observation list's report when the list
  // holds observations (a writer that cannot write it says why), else the empty window.
  void ShowToolsReport(bool ades);
  // Shows the report window of the format (REPORT_FORMAT_*) with the file loaded; false when the
  // window cannot be had.
  bool OpenReportWindowWithFile(int format, const std::string& path);
  // Re-creates the observations window, at the front or hidden.
  void ShowObservations(bool front);
  // false closes the active comparison-star window; true brings an open one to the front, else
  // creates it.
  void ShowCompStarsActive(bool show);
  // The active comparison-star list of the open comparison-star window, or null.
  CCompStarsActiveDlg* GetDlgCompStarsActive();
  // The variable-stars window's logic, or null while the window is not open.
  CVariableStarsDlg* GetDlgVariableStars();
  // The comet photometry window's logic, or null while the window is not open.
  CCometPhotometryDlg* GetDlgCometPhotometry();
  // Shows or hides the existing-observations window, creating it (hidden when show is false).
  void ShowExistingObservations(bool show);
  // The logic of the existing-observations window; null while it is not open.
  CExistingObservationsDlg* GetDlgExistingObservations();
  // The one downloader of published observations (also the local residual run).
  CExistingObservations* GetExistingObservations() const { return m_pExistingObservations.get(); }
  // The download-status window's logic; null while it is not open.
  CStatusDownloadObsDlg* GetDlgStatusDownloadObs();
  // Runs the object-name prompt modally with *name proposed; true for OK, *name then the answer.
  bool RunObjectNamePrompt(std::string* name);
  // true brings an open photometry window to the front instead of re-creating it.
  void ShowWndPhotometry(bool show);
  // The photometry sets of the open photometry window, or null while it is not open.
  CPhotometryDlg* GetDlgPhotometry();
  // The object-profile window's logic while it is open, else null.
  CObjectProfileDlg* GetDlgObjectProfile();
  // The logic of the open light-curve window, or null while it is not open.
  CLightcurveDlg* GetDlgLightcurve();
  // The logic of the open period search window, or null while it is not open.
  CPeriodSearchDlg* GetDlgPeriodSearch();
  // Opens or brings forward the object-profile window; an error alert when it has no logic.
  void ShowObjectProfile();
  // Opens the image-statistics report; it stays hidden when visible is false.
  void ShowImgStatsReport(bool show, bool visible);
  // From any thread (the caller waits): the catalogue-download progress window. Showing it
  // connects its Cancel to the running download.
  void ShowProgressVizier(bool show);
  // From any thread (posted to the main thread): the download window's progress text.
  void SetVizierProgressText(const std::string& text);
  CProgressVizierDlg* GetDlgProgressVizier();

  // The controller's half of main-menu commands.
  void OnActionEvaluateImages();
  void OnActionBatchMode();
  void OnNetworkManageWorkerNodesForCluster();
  void OnNetworkManageWorkerNodesForThisMachine();
  // Ends the process at once with status 0, without the termination steps.
  [[noreturn]] static void ExitProgram();
  // File > Exit: ends the program once the observation list's unsaved observations were saved or
  // discarded; Cancel keeps it running.
  void RequestExit();

  // Main-menu state.
  // The start-up step: makes File > Monitor Queue, Action > Zodo Rudeviz and Tools > View MPC
  // Reports visible and leaves the Satellites menu in place.
  void ShowMenuItems();
  // Finds the last top-level menu titled menuTitle (nothing when there is none). wholeMenu with
  // visible false removes that menu; otherwise the last item titled itemTitle in it is shown or
  // hidden.
  void SetMenuItemVisible(bool visible, bool wholeMenu, const std::string& menuTitle, const std::string& itemTitle);
  // The check mark of Network > Enable Cluster Operation := byte 0 of FITS_READER_CONF.
  void UpdateClusterMenuItem();
  // Flips cluster operation, saves fits_reader_conf.dat (a failed write is not reported) and
  // updates the check mark.
  void ToggleClusterOperation();
  // Whether the running run must stop: the user's request or the run's time limit; polled by
  // every long loop, from any thread.
  bool IsAbortRequested() const override;
  // The user's request to stop the running run; also enables the image list's Reset button.
  void RequestAbort();
  // The progress window's Cancel: a distributed run, started or waiting for Start, ends on its
  // worker nodes too, as the cluster status window's Cancel ends it; any other run is asked to
  // stop (RequestAbort).
  void CancelRunningRun();
  // Whether plate solutions of a lower order than 3 are taken from image headers: the
  // star-catalogue settings' flag, false while those settings are not loaded.
  bool AreLowerOrderSolutionsAccepted() const override;

  int GetClusterJobIndex() const { return m_iClusterJobIndex; }
  void SetClusterJobIndex(int index) { m_iClusterJobIndex = index; }
  int GetClusterJobCount() const { return m_iClusterJobCount; }
  void SetClusterJobCount(int count) { m_iClusterJobCount = count; }
  // This machine's share of a cluster job: 1 in progress, 2 finished, 5 creating the response.
  int GetNodeState() const { return m_iNodeState; }
  // The worker-node server, present for the whole run.
  WorkerNodeServer* GetWorkerNodeServer() const { return m_pWorkerNodeServer.get(); }
  // The worker-node client, present for the whole run.
  WorkerNodeClient* GetWorkerNodeClient() const { return m_pWorkerNodeClient.get(); }
  // The node count of a cluster search (1 without one) and the nodes' shares of the trial rates
  // (100 entries in ten-thousandths).
  void SetClusterNodeCount(int count) { m_iClusterJobCount = count; }
  void SetClusterShares(const std::array<uint16_t, 100>& shares);
  std::vector<uint16_t> GetClusterShares() const;
  // The detections of the last search go into the server's result buffer and are emptied.
  void FillNodeResults();
  // The controlling instance's own share of a cluster search: job index, node count and shares,
  // then the search of the loaded set.
  void StartClusterLocalShare(int jobIndex, int nodeCount, const std::array<uint16_t, 100>& shares);
  // The merge of a cluster search into the track list: the tracks of the local detections (the
  // list emptied first), the remote detections appended as tracks, then sorting and reduction.
  void MakeClusterLocalTracks();
  void AddClusterDetections(const std::vector<TRACK_DETECTION>& detections);
  void SortAndReduceClusterTracks();
  // The end of a cluster search: the cluster fields reset, the run's metadata with its elapsed
  // seconds and track count.
  void FinishClusterRunTiming(int32_t elapsedSeconds);
  // The cluster status window closed before its run ended: the run ends as aborted.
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
  struct SettingsRecords;  // the aperture, sky-background and profile records with their locks
  std::unique_ptr<SettingsRecords> m_pSettingsRecords;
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
  std::unique_ptr<AppCoreExpressHost> m_pExpressHost;   // the host of the own Express logic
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
