// Construction, start-up steps and accessors of the central controller.
#include "controller/app_core.h"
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

}  // namespace

// Builds the controller on the main thread from the platform's argument list
// (SetProcessArguments); settings files that are missing or unreadable leave their defaults.
CAppCore::CAppCore() {
  // What is built here may already reach the controller through g_pAppCore.
  g_pAppCore = this;
  SetInteractiveMode(true);
  InstallHooks();
  const std::vector<std::string> args = GetProcessArguments();
  CopyArguments(args);
  m_bTracksCombined = false;
  m_szTrackFilePath.clear();
  SetInteractiveMode(DecideInteractive(args));
  m_pImageListHost = std::make_unique<AppCoreImageListHost>(*this);
  m_pImageManagerDlg = std::make_unique<CImageManagerDlg>();
  m_pImageManagerDlg->SetHost(m_pImageListHost.get());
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
  m_pComputeHost = std::make_unique<AppCoreComputeHost>(*this, *m_pSettingsGpu);
  m_pPreviousComputeHost = SetComputeHost(m_pComputeHost.get());
  // Another controller's host may go before this one: it is never put back.
  if (dynamic_cast<AppCoreComputeHost*>(m_pPreviousComputeHost)) m_pPreviousComputeHost = nullptr;
  m_pExistingObservationsHost = std::make_unique<AppCoreExistingObservationsHost>();
  // The one downloader of published observations (also the local residual run).
  m_pExistingObservations = std::make_unique<CExistingObservations>(*m_pExistingObservationsHost);
  m_pFitsReaderConf = std::make_unique<FITS_READER_CONF>();
  ReadFitsReaderConf(*m_pFitsReaderConf);
  m_pMPCORB = std::make_unique<MPCORB>();
  m_pMPCORB->SetPrecisePositionSource([](OBJ_KNOWN_JOB& job) { return AppFindOrbClient().ComputePrecisePositions(job); });
  m_iCentroidRadius = 2;
  // The active profile itself is read at application load.
  InitApertureSettings(&m_apertureSettings);
  ReadApertureSettingsFile(ApertureSettingsFilePath(), &m_apertureSettings);
  LoadSkyBkgndSettings(&m_skyBkgndSettings);
  m_pObservatory = std::make_unique<OBSERVATORY_INFO>();
  InitObservatoryInfo(*m_pObservatory);
  m_bObservatoryDefined = false;
  m_pReportParameters = std::make_unique<OBS_PERSONS_INVOLVED>();
  InitReportParameters(*m_pReportParameters);
  m_ppSelf = std::make_unique<CAppCore*>(this);
  m_iNextPluginMenuTag = 8500;
  m_pPluginManagerHost = std::make_unique<AppCorePluginManagerHost>(*this);
  // The process's plug-in registry, filled at start-up (LoadPluginsAtStartup).
  m_pPluginManager = std::make_unique<CPluginManager>(m_pPluginManagerHost.get());
  SetCmdLineHandler(17, [this] { return HandleCmdLine_Lua_Script(); });
  m_pAlign2 = std::make_unique<Align2>();
  CreateStarCatalog();
  SetCmdLineHandler(9, [this] { return HandleCmdLine_Align(); });
  m_pMergeImagesEngine = std::make_unique<MergeImagesEngine>();
  SetCmdLineHandler(10, [this] { return HandleCmdLine_MergeImages(); });
  m_pCmdLineSourceExtraction = std::make_unique<CmdLineSourceExtraction>();
  SetCmdLineHandler(15, [this] { return HandleCmdLine_SourceExtraction(); });
  m_pEvalImagesHost = std::make_unique<AppCoreEvalImagesHost>(*this);
  m_pEvalImagesEngine = std::make_unique<EvalImagesEngine>(m_pEvalImagesHost.get());
  m_pCalibrationHost = std::make_unique<AppCoreCalibrationHost>(*this);
  m_pCalibrationEngine = std::make_unique<CalibrationEngine>(*m_pCalibrationHost);
  SetCmdLineHandler(7, [this] { return m_pCalibrationEngine->HandleCmdLine_Calibrate(); });
  SetCmdLineHandler(8, [this] { return m_pCalibrationEngine->HandleCmdLine_Resize(); });
  m_pDebayerHost = std::make_unique<AppCoreDebayerHost>(*this);
  m_pDebayerEngine = std::make_unique<DebayerEngine>(*m_pDebayerHost);
  SetCmdLineHandler(12, [this] { return m_pDebayerEngine->HandleCmdLineDebayer(); });
  m_pDrizzleHost = std::make_unique<AppCoreDrizzleHost>(*this);
  m_pDrizzleEngine = std::make_unique<Drizzle>(*m_pDrizzleHost);
  SetCmdLineHandler(16, [this] { return m_pDrizzleEngine->HandleCmdLine(); });
  SetCmdLineHandler(18, [this] { return HandleCmdLine_ImgKnownObj(); });
  SetCmdLineHandler(14, [this] { return HandleCmdLine_ObsLinker(); });
  SetCmdLineHandler(3, [this] { return HandleCmdLine_ImgPreview(); });
  InstallElementsAutoUpdate();
  ResetSettingsTracker(m_settingsTracker);
  LoadSettingsTracker(m_settingsTracker);
  InitTrackerRunOptions(m_trackerRunOptions);
  m_pEvalSweepHost = std::make_unique<AppCoreEvalSweepHost>(*this);
  m_pEvalThresholds = std::make_unique<EvalThresholds>([this] { RequestAbort(); });
  m_pEvalThresholds->SetSweepHost(m_pEvalSweepHost.get());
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
  if (m_pEvalImagesEngine) m_pEvalImagesEngine->WaitForThread();
  // The images of the last run stay listed until the next run or a reset; once no worker can
  // reach them any more they go with the controller.
  m_runGroup.Wait();
  if (m_pTrackerRun) m_pTrackerRun->Wait();
  FreeImages();
  ClearFastTrackList();
  // No loader runs any more: image loading goes back to the built-in filter source.
  if (&GetFilterBandSource() == m_pFilterTranslator.get()) SetFilterBandSource(nullptr);
  m_hooks.Remove();
  // The orbit computations' work folder goes with the program, unless a computation still uses it.
  if (!AppFindOrbClient().IsBusy()) RemoveWorkFolder();
}

void CAppCore::InstallHooks() {
  SetInteractiveMode(true);
  SetUnattendedCheck([this] { return IsUnattended(); });
  SetSettingsObservatoryIdSource(&GetActiveObservatoryId);
  SetTaggedTextNotice(&ShowTaggedTextNotice);
  SetReportCatalogSource([this](REPORT_CATALOG_SETTINGS& settings) { return FillReportCatalogSettings(settings); });
  SetReportWindowOpener([this](int format, const std::string& path) { return OpenReportWindowWithFile(format, path); });
  // The report header's observer names: the done file of the dataset chosen in the dataset
  // navigator, else the first loaded image's header.
  SetDatasetDoneValueReader([this](const std::string& key, std::string& value) {
    const auto* navigator = WindowLogic<CDatasetNavigatorDlg>("WndDatasetNavigator");
    const DATASET_NAV_ENTRY* dataset = navigator ? navigator->GetCurrentDataset() : nullptr;
    return dataset != nullptr && ReadDoneFileValue(dataset->path, key, &value);
  });
  SetFirstImageHeaderReader([this](const std::string& keyword, std::string& value) {
    const CImgData* first = GetImageCount() > 0 ? GetImage(0) : nullptr;
    const char* rest = first && first->GetHeader() ? first->GetHeader()->GetValueText(keyword) : nullptr;
    if (rest == nullptr) return false;
    value = ParseFITSValue(rest);
    return true;
  });
  SetObservatoryChangedHook([this] { PostObservatoryChanged(); });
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
  if (owner->m_pComputeHost && &GetComputeHost() == owner->m_pComputeHost.get()) {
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
  std::lock_guard<std::mutex> lock(m_observatoryMutex);
  *m_pObservatory = profile;
  m_bObservatoryDefined = found;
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
ComputeHost& CAppCore::GetRunComputeHost() const { return *m_pComputeHost; }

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
  std::lock_guard<std::mutex> lock(m_observatoryMutex);
  if (defined) *defined = m_bObservatoryDefined;
  return m_pObservatory.get();
}

// A copy of the active profile, taken under the profile's lock; for any thread.
OBSERVATORY_INFO CAppCore::GetObservatoryCopy(bool* defined) const {
  std::lock_guard<std::mutex> lock(m_observatoryMutex);
  if (defined) *defined = m_bObservatoryDefined;
  return *m_pObservatory;
}

// What image time stamps mark: 1 (middle) while the image list holds a stacked image, else the
// active profile's date_obs_reference (0 beginning, 1 middle, 2 end of exposure).
int CAppCore::GetTimeReference() const {
  if (m_bAnyImageIsStack) return 1;
  std::lock_guard<std::mutex> lock(m_observatoryMutex);
  return m_pObservatory->date_obs_reference;
}

void CAppCore::SetAnyImageIsStack(bool anyImageIsStack) { m_bAnyImageIsStack = anyImageIsStack; }

// The active profile's time-stamp settings with the time reference in effect.
MID_EXPOSURE_RULE CAppCore::GetMidExposureRule() const {
  const int timeReference = GetTimeReference();
  std::lock_guard<std::mutex> lock(m_observatoryMutex);
  return MidExposureRuleOf(*m_pObservatory, timeReference);
}

// Whether nobody may be asked: then notices go to the log instead of dialogs.
bool CAppCore::IsUnattended() const {
  // A run without windows, a command-line auto-run (also one in the foreground) and a plug-in or
  // scripted run have nobody to answer a dialog.
  return !IsInteractiveMode() || m_bAutoRunActive || IsPluginWaiting() || IsCmdLineReviewActive();
}

int CAppCore::GetProcessorCount() const { return platform::ProcessorCount(); }

double GetTimeMillis() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1000.0;
}

// The live aperture record that every photometric measurement reads; reset to the defaults and
// read from "aperture_settings_conf.dat" when the controller is built. Any thread.
APERTURE_SETTINGS CAppCore::GetApertureSettings() const {
  std::lock_guard<std::mutex> lock(m_apertureMutex);
  return m_apertureSettings;
}

void CAppCore::SetApertureSettings(const APERTURE_SETTINGS& settings) {
  std::lock_guard<std::mutex> lock(m_apertureMutex);
  m_apertureSettings = settings;
}

// Aperture radius (pixels) that sets the centroid box of measurements; -1 for none.
double CAppCore::GetApertureRadiusOverride() const {
  std::lock_guard<std::mutex> lock(m_apertureMutex);
  return m_apertureRadiusOverride;
}

void CAppCore::SetApertureRadiusOverride(double radius) {
  std::lock_guard<std::mutex> lock(m_apertureMutex);
  m_apertureRadiusOverride = radius;
}

// The live sky-background record that aperture measurements copy when they start; read from
// "settings_sky_bkgnd.dat" when the controller is built. Any thread.
SETTINGS_SKY_BKGND CAppCore::CopySkyBkgndSettings() const {
  std::lock_guard<std::mutex> lock(m_skyBkgndMutex);
  return m_skyBkgndSettings;
}

void CAppCore::SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings) {
  std::lock_guard<std::mutex> lock(m_skyBkgndMutex);
  m_skyBkgndSettings = settings;
}
