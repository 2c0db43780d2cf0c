// The controller's answers to the images table of the plug-in runtimes.
#include "controller/plugin/plugin_images_host.h"

#include <vector>

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/file_utils.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "orbits/findorb_client.h"
#include "orbits/orbit_fit_result.h"
#include "orbits/settings_find_orb.h"
#include "platform/main_thread.h"
#include "plugin/settings_plugin_wait.h"
#include "processing/larson_sekanina.h"
#include "processing/larson_sekanina_host.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"
#include "processing/eval_images_engine.h"
#include "processing/eval_result_grade.h"
#include "viewer/img_viewer_dlg.h"

namespace {

constexpr const char* kPluginLoadFailed = "Unable to load the images.";

// The plug-in request: false without an image viewer; else stores the output path, sets the job
// and has the viewer load the known objects.
bool SetImgKnownObjOutput(CAppCore& core, const char* path) {
  CImgViewerDlg* viewer = core.GetImgViewerDlg();
  if (viewer == nullptr) return false;
  IMG_KNOWN_OBJ_JOB& job = core.GetImgKnownObjJob();
  CopyTextBounded(job.outputPath, path, sizeof job.outputPath);
  job.active = true;
  viewer->AutoLoadKnownObjects();
  return true;
}

}  // namespace

int AppCorePluginImagesHost::GetFileCount() const {
  return m_core.GetImageManagerDlg() != nullptr ? m_core.GetImageManagerCount() : 0;
}

bool AppCorePluginImagesHost::GetFileName(int index, std::string& out) const {
  return m_core.GetImageManagerDlg() != nullptr && m_core.GetImageFilename(index, out);
}

std::string AppCorePluginImagesHost::LoadImages() {
  m_core.SetRunType(kRunTypeLoadOnly);
  const char* refusal = m_core.StartRun(true);
  if (refusal != nullptr) return refusal;
  // A run that started but loaded nothing (a file that cannot be read, sizes that differ) has
  // told why in the status log; the script is not told it succeeded.
  if (m_core.GetImageCount() == 0) return kPluginLoadFailed;
  return std::string();
}

int AppCorePluginImagesHost::SaveMarkedImages(bool removeWcs) {
  m_core.SetSaveOption(removeWcs);
  m_core.SetProcessingFlag(false);
  const bool strip = removeWcs && !m_core.KeepsPlateSolution();
  int written = 0;
  const bool saved = m_core.SaveAll(strip, &written);
  m_core.SetSaveOption(false);
  return saved ? written : -1;
}

void AppCorePluginImagesHost::Cleanup() { m_core.EndRunQuietly(true); }

void AppCorePluginImagesHost::ResetFileList(bool clearList) {
  // The Express check reads the window registry, which belongs to the main thread.
  platform::RunOnMainSync([this, clearList] { m_core.RequestResetAndClear(clearList); });
}

bool AppCorePluginImagesHost::AddOutput() {
  const CImgData* first = m_core.GetImage(0);
  if (first == nullptr) return false;
  return m_core.AddFolderForPlugin(first->GetOutputDir());
}

bool AppCorePluginImagesHost::Calibrate(const CalibrateOptions& options) {
  return m_core.CalibrateForPlugin(&options, nullptr, nullptr);
}

bool AppCorePluginImagesHost::Debayer(const DebayerOptions& options) {
  return m_core.GetDebayerEngine().DebayerImages(&options);
}

bool AppCorePluginImagesHost::Resize(const ResizeOptions& options, std::set<std::string>& folders) {
  return m_core.CalibrateForPlugin(nullptr, &options, &folders);
}

bool AppCorePluginImagesHost::PlateSolve(const PLATESOLVE_OPTIONS& options) {
  PlateSolver& solver = m_core.CreatePlateSolver();
  // The record already carries the override keys of an unattended run.
  if (!solver.PrepareForSolving(&options)) return false;
  return solver.Start(true);
}

bool AppCorePluginImagesHost::Align(const ALIGN_OPTIONS& options) {
  bool propagated = false;
  return m_core.AlignLoadedImages(&options, &propagated) == CAppCore::AlignOutcome::kAligned;
}

bool AppCorePluginImagesHost::Drizzle(const DrizzleOptions& options) {
  return m_core.GetDrizzleEngine().Start(&options);
}

bool AppCorePluginImagesHost::Evaluate(const EvalImagesRunOptions& options, PluginEvalResults& results) {
  m_core.SetProcessingFlag(false);
  if (!m_core.LoadStarCatalog(true)) return false;
  SETTINGS_EVAL_IMAGES settings;
  LoadEvalImagesSettings(&settings);
  ApplyEvalImagesOptions(options, &settings);
  EvalImagesEngine& engine = m_core.GetEvalImagesEngine();
  if (!engine.EvalImages(false, &settings)) return false;
  const EVAL_IMAGE_RESULT* summary = engine.GetSummary();
  if (summary == nullptr || engine.GetResults().empty()) return false;
  // The header values written into the first image go where the script asked.
  if (options.Override_Output_Dir && settings.Update_FITS_Header != 0) {
    if (CImgData* first = m_core.GetImage(0)) first->SetOutputDir(options.Path_Output_Dir);
  }
  const EVAL_IMAGE_RESULT& field = engine.GetCurrent();
  const EVAL_IMAGE_RESULT& firstImage = *engine.GetResults().front();
  results.centerRa = field.centerRa;
  results.centerDec = field.centerDec;
  results.widthArcmin = field.fieldWidth;
  results.heightArcmin = field.fieldHeight;
  results.diagArcmin = field.fieldDiagonal;
  results.limitingMag = summary->total.limitingMag;
  results.medianSnr = summary->total.medianSnr;
  results.medianFwhm = summary->total.medianFwhm;
  // The first image's shift is its residual against the catalogue.
  results.medianResidual = firstImage.total.medianShift;
  results.passedPlateResiduals = GradeEvalResult(firstImage, settings).plateSolutionOk;
  const EVAL_GRADE set = GradeEvalResult(*summary, settings);
  results.passedMatchStarPct = set.matchingStarsOk;
  results.passedImageShift = set.imageShiftOk;
  return true;
}

bool AppCorePluginImagesHost::InjectTargets(const TEST_TARGET_OPTIONS& options) {
  return m_core.InjectTestTargets(&options);
}

bool AppCorePluginImagesHost::Shuffle(const SHUFFLE_RUN_OPTIONS& options) { return m_core.ShuffleTimestamps(&options); }

bool AppCorePluginImagesHost::Merge(const MERGE_PLUGIN_OPTIONS& options) { return m_core.MergeForPlugin(options); }

bool AppCorePluginImagesHost::GetViewerCenter(int& x, int& y) {
  CImgViewerDlg* viewer = m_core.GetImgViewerDlg();
  if (viewer == nullptr) return false;
  viewer->GetCenter(&x, &y);
  return true;
}

void AppCorePluginImagesHost::ResetView() {
  if (CImgViewerDlg* viewer = m_core.GetImgViewerDlg()) viewer->SendMessage(MSG_IMG_CONVERT_FINISHED, 0, 1);
}

void AppCorePluginImagesHost::SetObservationsFile(const std::string& path) {
  m_core.GetTrackerRunOptions().pathObservationsFile = path;
}

bool AppCorePluginImagesHost::BeginPluginWait() {
  // The tracker table claims the same flag: one test-and-set for both.
  bool expected = false;
  return m_core.GetTrackerRunOptions().pluginWaiting.compare_exchange_strong(expected, true);
}

void AppCorePluginImagesHost::EndPluginWait() { m_core.GetTrackerRunOptions().pluginWaiting = false; }

double AppCorePluginImagesHost::PluginWaitLimitSeconds() const { return StoredPluginWaitLimitSeconds(); }

bool AppCorePluginImagesHost::IsViewerOpen() {
  bool open = false;
  platform::RunOnMainSync([&] { open = m_core.GetImgViewerDlg() != nullptr; });
  return open;
}

bool AppCorePluginImagesHost::OpenImgViewer(const PluginWait& wait) {
  if (!BeginPluginWait()) return false;
  // The median combine's end opens the viewer and wakes the waiting plug-ins, also when it failed.
  const bool ended = m_core.RunMedianCombine() == nullptr && wait();
  EndPluginWait();
  return ended && IsViewerOpen();
}

bool AppCorePluginImagesHost::LoadKnownObjects(const std::string& csvPath, const PluginWait& wait) {
  if (!IsViewerOpen() || !BeginPluginWait()) return false;
  bool started = false;
  platform::RunOnMainSync([&] {
    m_core.GetImgKnownObjJob().written = false;
    started = SetImgKnownObjOutput(m_core, csvPath.c_str());
  });
  // Every end of the listing, a refusal among them, wakes the waiting plug-ins.
  const bool ended = started && wait();
  EndPluginWait();
  return ended && m_core.GetImgKnownObjJob().written;
}

bool AppCorePluginImagesHost::AttachEphemeris(const PluginWait& /*wait*/) {
  const std::string path = m_core.GetTrackerRunOptions().pathObservationsFile;
  if (!FileExists(path)) {
    AddStatus("Specified observations file does not exist.", true);
    return false;
  }
  if (!IsFindOrbLocal()) {
    AddStatus("This feature requires local Find_Orb.", true);
    return false;
  }
  if (!BeginPluginWait()) return false;
  const bool attached = FitAndAttachEphemeris(path);
  EndPluginWait();
  return attached;
}

bool AppCorePluginImagesHost::FitAndAttachEphemeris(const std::string& observationsPath) {
  // The fit, then the ephemeris of the fitted orbit, each queued on the orbit client and waited
  // for here, on the step's worker: both answers come through the same result file.
  FindOrbClient& client = AppFindOrbClient();
  if (m_core.GetImageCount() < 1) {
    AddStatus("AttachEphemeris: no images are loaded.", true);
    return false;
  }
  auto fit = std::make_unique<ORBIT_FIT_JOB>();
  fit->observationsPath = observationsPath;
  fit->resultWindow = 0;  // read below, not in a result window
  if (!client.QueueOrbitFitJob(std::move(fit))) return false;
  client.WaitIdle();
  auto ephemeris = std::make_unique<EPHEMERIS_JOB>();
  FINDORB_ORBIT_STATS stats{};
  OrbitResiduals residuals;
  if (!LoadOrbitResult(&ephemeris->orbit, &stats, &residuals)) return false;
  ephemeris->kind = kEphemerisDataset;
  if (!client.QueueEphemerisJob(std::move(ephemeris))) return false;
  client.WaitIdle();
  // The image list reads the answer on the main thread, where the client posted it; this hop
  // runs after that.
  bool attached = false;
  platform::RunOnMainSync([&] {
    const CImageManagerDlg* list = m_core.GetImageManagerDlg();
    double rate = 0, angle = 0, x = 0, y = 0;
    attached = list != nullptr && list->GetEntryEphemeris(0, &rate, &angle, &x, &y);
  });
  return attached;
}

bool AppCorePluginImagesHost::LarsonSekanina(const LarsonSekaninaOptions& options) {
  std::unique_ptr<LarsonSekaninaHost> viewer = MakeLarsonSekaninaHost(m_core);
  return LarsonSekaninaFilter(*viewer, options.mode, options.autoCentre, options.centreX, options.centreY,
                              options.radialShift, options.rotationalShift);
}
