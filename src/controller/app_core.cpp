// Construction, start-up steps and accessors of the central controller.
#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/app_core/cluster_state.h"
#include "controller/app_core/run_engines.h"
#include "controller/orbits/findorb_client_host.h"
#include "controller/orbits/existing_observations_host.h"
#include "controller/automation/express_mode_host.h"
#include "controller/plugin/plugin_manager_host.h"
#include "plugin/plugin_api_workers.h"
#include "plugin/plugin_manager.h"
#include "automation/express_mode_dlg.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_work_folder.h"
#include "orbits/obj_known_job.h"
#include "controller/tracking/eval_sweep_host.h"
#include "tracking/eval_thresholds.h"
#include "transforms/filter_translator.h"
#include "image/filter_band_source.h"

#include <chrono>
#include <filesystem>

#include "astrometry/plate_solver.h"
#include "astrometry/star_catalog.h"
#include "automation/cmd_line_source_extraction.h"
#include "compute/gpu_context.h"
#include "compute/settings_gpu.h"
#include "controller/compute/compute_host.h"
#include "core/status_log.h"
#include "controller/automation/auto_run_host.h"
#include "controller/processing/calibration_host.h"
#include "controller/processing/debayer_host.h"
#include "controller/processing/drizzle_host.h"
#include "controller/image/image_list_host.h"
#include "controller/processing/merge_images_host.h"
#include "controller/processing/eval_images_host.h"
#include "controller/processing/resize_host.h"
#include "controller/tracking/tracker_search_host.h"
#include "controller/cluster/worker_node_host.h"
#include "core/app_data_paths.h"
#include "core/command_line_args.h"
#include "core/interactive_mode.h"
#include "core/message_box.h"
#include "core/observatory_profiles.h"
#include "core/tagged_text.h"
#include "core/user_notices.h"
#include "image/image_manager_dlg.h"
#include "orbits/mpcorb.h"
#include "photometry/aperture_settings_file.h"
#include "processing/align2.h"
#include "processing/eval_images_engine.h"
#include "processing/merge_images_engine.h"
#include "processing/resize_engine.h"
#include "processing/calibration_engine.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"
#include "platform/machine.h"
#include "platform/main_thread.h"
#include "reports/config_report_dlg.h"
#include "reports/obs_persons_involved.h"
#include "reports/report_sources.h"
#include "automation/auto_run_dlg.h"
#include "automation/dataset_navigator_dlg.h"
#include "automation/done_file.h"
#include "automation/cmd_line_review_state.h"
#include "controller/automation/cmd_line_review_host.h"
#include "cluster/connection_log.h"
#include "cluster/connection_log_dlg.h"
#include "cluster/worker_node_client.h"
#include "cluster/worker_node_server.h"
#include "image/img_data.h"
#include "image/fits_header.h"
#include "tracking/tracker_run.h"
#include "viewer/img_viewer_dlg.h"

CAppCore* g_pAppCore = nullptr;

namespace {

void ShowTaggedTextNotice(const char* caption, const char* text, MessageBoxStyle style) {
  MessageBox(caption, text, style);
}

// The hooks through which the core helpers ask about the program's state.
void InstallHooks(CAppCore& core) {
  CAppCore* self = &core;
  SetInteractiveMode(true);
  SetUnattendedCheck([self] { return self->IsUnattended(); });
  SetSettingsObservatoryIdSource(&GetActiveObservatoryId);
  SetTaggedTextNotice(&ShowTaggedTextNotice);
  SetReportCatalogSource([self](REPORT_CATALOG_SETTINGS& settings) { return self->FillReportCatalogSettings(settings); });
  SetReportWindowOpener(
      [self](int format, const std::string& path) { return self->OpenReportWindowWithFile(format, path); });
  // The report header's observer names: the done file of the dataset chosen in the dataset
  // navigator, else the first loaded image's header.
  SetDatasetDoneValueReader([self](const std::string& key, std::string& value) {
    const auto* navigator = self->WindowLogic<CDatasetNavigatorDlg>("WndDatasetNavigator");
    const DATASET_NAV_ENTRY* dataset = navigator ? navigator->GetCurrentDataset() : nullptr;
    return dataset != nullptr && ReadDoneFileValue(dataset->path, key, &value);
  });
  SetFirstImageHeaderReader([self](const std::string& keyword, std::string& value) {
    const CImgData* first = self->GetImageCount() > 0 ? self->GetImage(0) : nullptr;
    const char* rest = first && first->GetHeader() ? first->GetHeader()->GetValueText(keyword) : nullptr;
    if (rest == nullptr) return false;
    value = ParseFITSValue(rest);
    return true;
  });
  SetObservatoryChangedHook([self] { self->PostObservatoryChanged(); });
}

}  // namespace

// Uninstalls the controller's hooks when the controller goes, also when its constructor throws.
struct CAppCore::InstalledHooks {
  explicit InstalledHooks(CAppCore* owner) : owner(owner) {}
  ~InstalledHooks() { Remove(); }
  void Remove();
  CAppCore* owner;
};

// The live settings records that any thread reads, each under its lock, and the controller's
// copy of the active observatory profile.
struct CAppCore::SettingsRecords {
  mutable std::mutex apertureMutex;  // guards aperture and apertureRadiusOverride
  APERTURE_SETTINGS aperture{};
  double apertureRadiusOverride = -1;
  mutable std::mutex skyBkgndMutex;  // guards skyBkgnd
  SETTINGS_SKY_BKGND skyBkgnd{};
  mutable std::mutex observatoryMutex;  // guards the profile copy and observatoryDefined
  std::unique_ptr<OBSERVATORY_INFO> observatory;
  bool observatoryDefined = false;
};

// Builds the controller on the main thread from the platform's argument list
// (SetProcessArguments); settings files that are missing or unreadable leave their defaults.
CAppCore::CAppCore()
    : m_pHooks(std::make_unique<InstalledHooks>(this)),
      m_pOwnHosts(std::make_unique<OwnHosts>()),
      m_pSettingsRecords(std::make_unique<SettingsRecords>()),
      m_pCluster(std::make_unique<ClusterState>()),
      m_pEngines(std::make_unique<RunEngines>()) {
  // What is built here may already reach the controller through g_pAppCore.
  g_pAppCore = this;
  SetInteractiveMode(true);
  InstallHooks(*this);
  const std::vector<std::string> args = GetProcessArguments();
  CopyArguments(args);
  m_szTrackFilePath.clear();
  SetInteractiveMode(DecideInteractive(args));
  m_pOwnHosts->imageList = std::make_unique<AppCoreImageListHost>(*this);
  m_pImageManagerDlg = std::make_unique<CImageManagerDlg>();
  m_pImageManagerDlg->SetHost(m_pOwnHosts->imageList.get());
  // Image loading reads filters through the translator from the first image on, also on the
  // worker node and in unattended runs.
  m_pFilterTranslator = std::make_unique<FilterTranslator>();
  SetFilterBandSource(m_pFilterTranslator.get());
  InstallAutoRun();
  InstallWorkerNode();
  InstallCmdLineReview();
  m_iComputePassOption = 1;
  m_bTrackingUnderway = false;
  m_iNodeState = 1;
  m_iClusterJobIndex = -1;
  m_iClusterJobCount = 1;
  m_pSettingsGpu = std::make_unique<SETTINGS_GPU>();
  ReadGpuSettings(*m_pSettingsGpu);
  // The GPU settings' processor thread count is always this machine's processor count.
  m_pSettingsGpu->cpuThreads = GetProcessorCount();
  m_pOwnHosts->compute = std::make_unique<AppCoreComputeHost>(*this, *m_pSettingsGpu);
  m_pPreviousComputeHost = SetComputeHost(m_pOwnHosts->compute.get());
  // Another controller's host may go before this one: it is never put back.
  if (dynamic_cast<AppCoreComputeHost*>(m_pPreviousComputeHost)) m_pPreviousComputeHost = nullptr;
  m_pOwnHosts->existingObservations = std::make_unique<AppCoreExistingObservationsHost>();
  // The one downloader of published observations (also the local residual run).
  m_pExistingObservations = std::make_unique<CExistingObservations>(*m_pOwnHosts->existingObservations);
  m_pFitsReaderConf = std::make_unique<FITS_READER_CONF>();
  ReadFitsReaderConf(*m_pFitsReaderConf);
  m_pMPCORB = std::make_unique<MPCORB>();
  m_pMPCORB->SetPrecisePositionSource([](OBJ_KNOWN_JOB& job) { return AppFindOrbClient().ComputePrecisePositions(job); });
  m_iCentroidRadius = 2;
  // The active profile itself is read at application load.
  InitApertureSettings(&m_pSettingsRecords->aperture);
  ReadApertureSettingsFile(ApertureSettingsFilePath(), &m_pSettingsRecords->aperture);
  LoadSkyBkgndSettings(&m_pSettingsRecords->skyBkgnd);
  m_pSettingsRecords->observatory = std::make_unique<OBSERVATORY_INFO>();
  InitObservatoryInfo(*m_pSettingsRecords->observatory);
  m_pSettingsRecords->observatoryDefined = false;
  m_pReportParameters = std::make_unique<OBS_PERSONS_INVOLVED>();
  InitReportParameters(*m_pReportParameters);
  m_ppSelf = std::make_unique<CAppCore*>(this);
  m_iNextPluginMenuTag = 8500;
  m_pOwnHosts->pluginManager = std::make_unique<AppCorePluginManagerHost>(*this);
  // The process's plug-in registry, filled at start-up (LoadPluginsAtStartup).
  m_pPluginManager = std::make_unique<CPluginManager>(m_pOwnHosts->pluginManager.get());
  SetCmdLineHandler(17, [this] { return HandleCmdLine_Lua_Script(); });
  m_pEngines->align2 = std::make_unique<Align2>();
  CreateStarCatalog();
  SetCmdLineHandler(9, [this] { return HandleCmdLine_Align(); });
  m_pEngines->mergeImagesEngine = std::make_unique<MergeImagesEngine>();
  SetCmdLineHandler(10, [this] { return HandleCmdLine_MergeImages(); });
  m_pEngines->cmdLineSourceExtraction = std::make_unique<CmdLineSourceExtraction>();
  SetCmdLineHandler(15, [this] { return HandleCmdLine_SourceExtraction(); });
  m_pEngines->evalImagesHost = std::make_unique<AppCoreEvalImagesHost>(*this);
  m_pEngines->evalImagesEngine = std::make_unique<EvalImagesEngine>(m_pEngines->evalImagesHost.get());
  m_pEngines->calibrationHost = std::make_unique<AppCoreCalibrationHost>(*this);
  m_pEngines->calibrationEngine = std::make_unique<CalibrationEngine>(*m_pEngines->calibrationHost);
  SetCmdLineHandler(7, [this] { return m_pEngines->calibrationEngine->HandleCmdLine_Calibrate(); });
  SetCmdLineHandler(8, [this] { return m_pEngines->calibrationEngine->HandleCmdLine_Resize(); });
  m_pEngines->debayerHost = std::make_unique<AppCoreDebayerHost>(*this);
  m_pEngines->debayerEngine = std::make_unique<DebayerEngine>(*m_pEngines->debayerHost);
  SetCmdLineHandler(12, [this] { return m_pEngines->debayerEngine->HandleCmdLineDebayer(); });
  m_pEngines->drizzleHost = std::make_unique<AppCoreDrizzleHost>(*this);
  m_pEngines->drizzleEngine = std::make_unique<Drizzle>(*m_pEngines->drizzleHost);
  SetCmdLineHandler(16, [this] { return m_pEngines->drizzleEngine->HandleCmdLine(); });
  SetCmdLineHandler(18, [this] { return HandleCmdLine_ImgKnownObj(); });
  SetCmdLineHandler(14, [this] { return HandleCmdLine_ObsLinker(); });
  SetCmdLineHandler(3, [this] { return HandleCmdLine_ImgPreview(); });
  InstallElementsAutoUpdate();
  ResetSettingsTracker(m_settingsTracker);
  LoadSettingsTracker(m_settingsTracker);
  InitTrackerRunOptions(m_trackerRunOptions);
  m_pEngines->evalSweepHost = std::make_unique<AppCoreEvalSweepHost>(*this);
  m_pEngines->evalThresholds = std::make_unique<EvalThresholds>([this] { RequestAbort(); });
  m_pEngines->evalThresholds->SetSweepHost(m_pEngines->evalSweepHost.get());
}

// The program keeps its controller until the process ends. Destroying it (as tests do) removes
// the hooks it installed and clears g_pAppCore; loaded images are not freed here.
// The hooks go first, so that no other thread reaches the controller while its members go.
CAppCore::~CAppCore() {
  EndLaunchedLocalNodes();
  // The steps plug-in scripts started work on the controller: they end first.
  WaitForPluginApiWorkers();
  // The server thread reaches the controller: it ends first.
  m_pWorkerNodeServer.reset();
  // So does the worker of an Express plate solve (its environment reads the image list); the
  // solver's destruction aborts the run and drops its end.
  m_pExpressPlateSolver.reset();
  // A run still going is asked to stop. Its worker may be waiting for the main thread (progress,
  // its end): the wait below runs those hops meanwhile.
  m_bAbortRequested = true;
  // The image evaluation's worker is not in the run group but reaches the controller up to its
  // save, which it adds to the group: it ends first.
  if (m_pEngines->evalImagesEngine) m_pEngines->evalImagesEngine->WaitForThread();
  // The images of the last run stay listed until the next run or a reset; once no worker can
  // reach them any more they go with the controller.
  m_runGroup.Wait();
  if (m_pEngines->trackerRun) m_pEngines->trackerRun->Wait();
  FreeImages();
  ClearFastTrackList();
  // No loader runs any more: image loading goes back to the built-in filter source.
  if (&GetFilterBandSource() == m_pFilterTranslator.get()) SetFilterBandSource(nullptr);
  m_pHooks->Remove();
  // The orbit computations' work folder goes with the program, unless a computation still uses it.
  if (!AppFindOrbClient().IsBusy()) RemoveWorkFolder();
}

// Only the controller in office removes the hooks, and only once.
void CAppCore::InstalledHooks::Remove() {
  if (g_pAppCore != owner) return;
  SetUnattendedCheck(nullptr);
  SetSettingsObservatoryIdSource(nullptr);
  SetTaggedTextNotice(nullptr);
  SetReportCatalogSource(nullptr);
  SetReportWindowOpener(nullptr);
  SetDatasetDoneValueReader(nullptr);
  SetFirstImageHeaderReader(nullptr);
  SetObservatoryChangedHook(nullptr);
  SetInteractiveMode(true);
  // The auto-run routes the program's notices into its log only once its run has started.
  if (owner->m_pAutoRunDlg && owner->m_pAutoRunDlg->IsCmdLineRun()) SetAutoRunLogWriter(nullptr);
  SetDatasetRunSource(nullptr);
  SetObservatoryOverrideSource(nullptr);
  SetConnectionLogSink(nullptr);
  // A host installed after the controller's own stays until its owner removes it.
  if (owner->m_pOwnHosts && owner->m_pOwnHosts->compute && &GetComputeHost() == owner->m_pOwnHosts->compute.get()) {
    SetComputeHost(owner->m_pPreviousComputeHost);
  }
  g_pAppCore = nullptr;
}

// The controller's part of application load, on the main thread: reads the active profile, sets
// the cluster check mark and the start-up menu items, then lets the main object arm its first
// start-up timer.
void CAppCore::OnAppLoaded() {
  ReloadObservatory();
  ReloadReportParameters();
  m_pStarCatalog->ReloadSettings();
  UpdateClusterMenuItem();
  ShowMenuItems();
  if (m_pWindowHost) m_pWindowHost->ContinueProgram();
}

// Reads the active observatory profile (override applied) into the controller's copy.
void CAppCore::ReloadObservatory() {
  OBSERVATORY_INFO profile;
  const bool found = LoadActiveObservatory(profile, true);
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->observatoryMutex);
  *m_pSettingsRecords->observatory = profile;
  m_pSettingsRecords->observatoryDefined = found;
}

// From any thread: queues ReloadObservatory and ReloadReportParameters on the main thread and
// returns.
void CAppCore::PostObservatoryChanged() {
  // The controller is looked up when the task runs, not when it is queued.
  platform::RunOnMain([] {
    if (!g_pAppCore) return;
    g_pAppCore->ReloadObservatory();
    g_pAppCore->ReloadReportParameters();
    // An open report parameters window shows the new profile's record.
    if (auto* dlg = g_pAppCore->WindowLogic<CConfigReportDlg>("WndReportParameters")) dlg->RefreshContents();
  });
}

void CAppCore::CopyReportParameters(OBS_PERSONS_INVOLVED& out) const { out = *m_pReportParameters; }

// Re-reads the report parameters of the active profile; the defaults when there are none.
void CAppCore::ReloadReportParameters() {
  ReadReportParameters(*m_pReportParameters);
  // The open viewer's observer panel shows the new names at once.
  if (CImgViewerDlg* viewer = GetImgViewerDlg()) {
    viewer->UpdateObserverInfo();
    viewer->Refresh();
  }
}

// The compute host installed while this controller is in office: it answers from the GPU
// settings, the current run type and a worker node's assigned device.
ComputeHost& CAppCore::GetRunComputeHost() const { return *m_pOwnHosts->compute; }

// The engines made at start-up, present for the whole run.
CalibrationEngine& CAppCore::GetCalibrationEngine() { return *m_pEngines->calibrationEngine; }
EvalImagesEngine& CAppCore::GetEvalImagesEngine() { return *m_pEngines->evalImagesEngine; }
Align2& CAppCore::GetAlign2() { return *m_pEngines->align2; }
DebayerEngine& CAppCore::GetDebayerEngine() { return *m_pEngines->debayerEngine; }
Drizzle& CAppCore::GetDrizzleEngine() { return *m_pEngines->drizzleEngine; }
EvalThresholds* CAppCore::GetEvalThresholds() const { return m_pEngines->evalThresholds.get(); }

// The image at index of the loaded images; null for an index outside them.
CImgData* CAppCore::GetImage(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_vecImages.size()) return nullptr;
  return m_vecImages[static_cast<size_t>(index)];
}

int CAppCore::GetImageCount() const { return static_cast<int>(m_vecImages.size()); }

int CAppCore::GetImageManagerCount() const { return m_pImageManagerDlg->GetCount(); }

// Null outside the list.
IMG_MGR_ENTRY* CAppCore::GetImageManagerEntry(int index) const { return m_pImageManagerDlg->GetEntry(index); }

bool CAppCore::GetImageFilename(int index, std::string& out) const { return m_pImageManagerDlg->GetPath(index, out); }

// Removes every entry of the image list.
void CAppCore::ClearImageList() { m_pImageManagerDlg->ClearList(); }

// A command-line job's input folder: marks the job and adds the folder's image files to the list
// with the follow-up that starts its run. False, with a status line under `caption`, when the
// folder does not exist.
bool CAppCore::AddCmdLineFolder(const std::string& folder, int followUp, const char* caption) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    AddStatus((std::string(caption) + ": The input folder '" + folder + "' does not exist.").c_str(), true);
    return false;
  }
  SetCmdLineJobActive(true);
  m_pImageManagerDlg->AddDirectory(nullptr, followUp, folder);
  return true;
}

// The loaded images := images, in order; the objects held before are not freed here. A new
// reference image (image 0) clears the tracker result.
void CAppCore::SetImages(const std::vector<CImgData*>& images) {
  // The tracks belong to the reference image; a new one starts without any.
  const CImgData* reference = m_vecImages.empty() ? nullptr : m_vecImages.front();
  if (images.empty() || images.front() != reference) m_trackerResult.Clear();
  m_vecImages = images;
}

// The controller's copy of the active profile (read it on the main thread; other threads use
// GetTimeReference and GetMidExposureRule); *defined := whether a profile was found.
OBSERVATORY_INFO* CAppCore::GetObservatory(bool* defined) {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->observatoryMutex);
  if (defined) *defined = m_pSettingsRecords->observatoryDefined;
  return m_pSettingsRecords->observatory.get();
}

// A copy of the active profile, taken under the profile's lock; for any thread.
OBSERVATORY_INFO CAppCore::GetObservatoryCopy(bool* defined) const {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->observatoryMutex);
  if (defined) *defined = m_pSettingsRecords->observatoryDefined;
  return *m_pSettingsRecords->observatory;
}

// What image time stamps mark: 1 (middle) while the image list holds a stacked image, else the
// active profile's date_obs_reference (0 beginning, 1 middle, 2 end of exposure).
int CAppCore::GetTimeReference() const {
  if (m_bAnyImageIsStack) return 1;
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->observatoryMutex);
  return m_pSettingsRecords->observatory->date_obs_reference;
}

void CAppCore::SetAnyImageIsStack(bool anyImageIsStack) { m_bAnyImageIsStack = anyImageIsStack; }

// The active profile's time-stamp settings with the time reference in effect.
MID_EXPOSURE_RULE CAppCore::GetMidExposureRule() const {
  const int timeReference = GetTimeReference();
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->observatoryMutex);
  return MidExposureRuleOf(*m_pSettingsRecords->observatory, timeReference);
}

// Whether nobody may be asked: then notices go to the log instead of dialogs.
bool CAppCore::IsUnattended() const {
  // A run without windows, a command-line auto-run (also one in the foreground) and a plug-in or
  // scripted run have nobody to answer a dialog.
  return !IsInteractiveMode() || m_bAutoRunActive || IsPluginWaiting() || IsCmdLineReviewActive();
}

int CAppCore::GetProcessorCount() const { return platform::ProcessorCount(); }

// The live aperture record that every photometric measurement reads; reset to the defaults and
// read from "aperture_settings_conf.dat" when the controller is built. Any thread.
APERTURE_SETTINGS CAppCore::GetApertureSettings() const {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->apertureMutex);
  return m_pSettingsRecords->aperture;
}

void CAppCore::SetApertureSettings(const APERTURE_SETTINGS& settings) {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->apertureMutex);
  m_pSettingsRecords->aperture = settings;
}

// Aperture radius (pixels) that sets the centroid box of measurements; -1 for none.
double CAppCore::GetApertureRadiusOverride() const {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->apertureMutex);
  return m_pSettingsRecords->apertureRadiusOverride;
}

void CAppCore::SetApertureRadiusOverride(double radius) {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->apertureMutex);
  m_pSettingsRecords->apertureRadiusOverride = radius;
}

// The live sky-background record that aperture measurements copy when they start; read from
// "settings_sky_bkgnd.dat" when the controller is built. Any thread.
SETTINGS_SKY_BKGND CAppCore::CopySkyBkgndSettings() const {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->skyBkgndMutex);
  return m_pSettingsRecords->skyBkgnd;
}

void CAppCore::SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings) {
  std::lock_guard<std::mutex> lock(m_pSettingsRecords->skyBkgndMutex);
  m_pSettingsRecords->skyBkgnd = settings;
}
