// The worker of a processing run: the checks of the image set, its compute context and the
// parallel loaders that read the files into it.
#include <cstdio>
#include <memory>

#include "compute/gpu_context.h"
#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "controller/app_core/run_file_set.h"
#include "processing/calibration_engine.h"
#include "core/message_box.h"
#include "controller/progress_main_dlg.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "image/fits_file_info.h"
#include "image/fits_frame.h"
#include "image/frame_series_read.h"
#include "image/img_data.h"
#include "processing/align2.h"
#include "processing/debayer_engine.h"
#include "processing/drizzle.h"

namespace {

constexpr size_t kMaxPathText = 4095;

std::string LoadErrorText(int code, const std::string& path) {
  if (code == IMG_LOAD_UNSUPPORTED_BITPIX) return "Unsupported bit per pixel\r\nImage must be 8, 16, 32, or 64 bit";
  std::string text = "Failed to read '" + path.substr(0, kMaxPathText) + "'";
  // Why, where the file itself tells (permission, truncation, header, ...).
  if (const std::string problem = FITSFrameReadProblem(path); !problem.empty()) text += ": the file " + problem;
  return text;
}

// The image count of a tracker run and the plate solution an asked-for configuration needs.
bool CheckRunPreconditions(CAppCore& core, const std::vector<std::string>& paths) {
  const int minimum = core.GetMinImageCount();
  if (static_cast<int>(paths.size()) < minimum && IsTrackerRunType(core.GetRunType())) {
    char text[64];
    std::snprintf(text, sizeof text, "Please provide at least %i images", minimum);
    MessageBox("Error", text, MessageBoxStyle::kCritical);
    return false;
  }
  // The speed and position-angle limits of an asked-for configuration need the plate solution.
  const int type = core.GetRunType();
  const bool asksConfig =
      (type == RUN_SYNTHETIC_TRACKER || type == RUN_EVAL_THRESHOLDS) && core.GetSkipTrackerConfig() == 0;
  if (type != RUN_FAST_TRACKER && !asksConfig) return true;
  CImgData first;
  first.SetContext(&core);
  if (first.LoadWCSFromFile(paths.front())) return true;
  MessageBox("Error",
             "First image lacks world coordinate system (WCS) information\r\nPlease plate solve the first image "
             "(Action -> Plate Solve)\r\nSee user guide for more details",
             MessageBoxStyle::kCritical);
  return false;
}

}  // namespace

// The run's worker: load, check, dispatch. Every early stop goes through FailRun.
void CAppCore::LoadImagesAndRun(const RunFileSet& files) {
  WithProgressMain([](CProgressMainDlg& progress) { progress.SetValue(0); });
  FreeImages();
  const int n = static_cast<int>(files.paths.size());
  if (n < 1) return FailRun(RunOutcome::kFailed);
  if (!files.dimensionsValid) {
    AddStatus(("One or more images have invalid dimensions: '" + files.invalidDimensionsPath + "'").c_str(), false);
    return FailRun(RunOutcome::kFailed);
  }
  const bool resize = m_iRunType == RUN_CALIBRATE_RESIZE && m_iCalibrationStep == CALIBRATION_STEP_RESIZE;
  if (!files.sameSize && !resize) {
    AddStatus(("Images must all have the same dimensions: " + files.otherSizeText).c_str(), false);
    return FailRun(RunOutcome::kFailed);
  }
  if (!CheckRunPreconditions(*this, files.paths)) return FailRun(RunOutcome::kFailed);
  if (!CreateGpuContextForSet(files)) {
    AddStatus("Unable to allocate memory for global image array", false);
    return FailRun(RunOutcome::kFailed);
  }
  SetProgressText("Loading images...");
  SetProgress(0, n);
  for (const std::string& path : files.paths) {
    auto image = std::make_unique<CImgData>();
    image->SetContext(this);
    image->AttachBuffer(m_pGpuContext.get());
    image->SetPath(path);
    image->SetPresetSize(files.maxWidth, files.maxHeight);
    m_vecImages.push_back(image.release());
  }
  {
    std::lock_guard<std::mutex> lock(m_loadMutex);
    m_szLoadError.clear();
  }
  // At most eight files at a time, each worker taking the next file of the list.
  ReadFrameSeries(files.paths.size(), LoaderCount(static_cast<int>(files.paths.size())),
                  [this, &files](size_t j) { return LoadRunImage(files, j); });
  if (!CheckLoadedImages()) return;
  SetProgressText("Processing images...");
  RunSelectedOperation();
}

bool CAppCore::CreateGpuContextForSet(const RunFileSet& files) {
  if (files.paths.empty()) {
    AddStatus("Must have at least one image", false);
    return false;
  }
  int bitpix = 0, width = 0, height = 0;
  if (!ReadFITSDimensions(files.paths.front(), &bitpix, &width, &height)) {
    AddStatus("Unable to get dimensions of first image file", false);
    return false;
  }
  if (m_pGpuContext) m_pGpuContext->Release();
  m_pGpuContext = std::make_unique<GpuContext>();
  // A command-line alignment, debayer, drizzle, calibration or resize job may ask for
  // processor-only computing.
  const bool cpuOnly = (m_pEngines->align2->IsCmdLineMode() && m_pEngines->align2->forceProcessor) ||
                       (m_pEngines->debayerEngine->IsCmdLineOverride() && m_pEngines->debayerEngine->GetForceCpu()) ||
                       (m_pEngines->drizzleEngine->IsCmdLineRun() && m_pEngines->drizzleEngine->ForceCpu()) ||
                       (m_pEngines->calibrationEngine->IsAnyOverride() && m_pEngines->calibrationEngine->GetForceCpu());
  const auto n = static_cast<uint64_t>(files.paths.size());
  const auto w = static_cast<uint64_t>(files.maxWidth);
  const auto h = static_cast<uint64_t>(files.maxHeight);
  return m_pGpuContext->Init(n * w * h * 2, static_cast<int>(n), files.maxWidth, files.maxHeight, cpuOnly, false);
}

// Loads file j of the set into its image; false (the first failure's text kept) stops the load.
bool CAppCore::LoadRunImage(const RunFileSet& files, size_t j) {
  CImgData* image = nullptr;
  {
    std::lock_guard<std::mutex> lock(m_loadMutex);
    if (!m_szLoadError.empty()) return false;
    image = m_vecImages[j];
  }
  if (IsAbortRequested()) return false;
  const int code = image->Load(files.paths[j], static_cast<int>(j), false, false);
  std::lock_guard<std::mutex> lock(m_loadMutex);
  if (code != IMG_LOAD_OK) {
    // The first failure wins; the other workers stop before their next file.
    if (m_szLoadError.empty()) m_szLoadError = LoadErrorText(code, files.paths[j]);
    return false;
  }
  WithProgressMain([](CProgressMainDlg& progress) { progress.Step(); });
  return true;
}

bool CAppCore::CheckLoadedImages() {
  if (IsAbortRequested()) {
    ResetAll();
    FailRun(RunOutcome::kAborted);
    return false;
  }
  std::string loadError;
  {
    std::lock_guard<std::mutex> lock(m_loadMutex);
    loadError = m_szLoadError;
  }
  if (!loadError.empty()) {
    // A job has nobody to answer an alert: its reason goes to the status log and the standard error.
    if (IsCommandLineRun() || IsUnattended()) {
      AddStatus(loadError.c_str(), true);
      SetCmdLineFailureReason(loadError);
    } else {
      MessageBox("Error", loadError.c_str(), MessageBoxStyle::kCritical);
    }
    ResetAll();
    FailRun(RunOutcome::kFailed);
    return false;
  }
  if (m_iRunType == RUN_LOAD_TRACKS && m_uExpectedChecksum != 0 && GetLastImageChecksum() != m_uExpectedChecksum) {
    AddStatus("Image checksum mismatch", false);
    AddStatus("Make sure the track file is in the same directory as the images from which it was generated.", false);
    AddStatus("Alternatively, you may first load the images into the Image Manager.", false);
    ResetAll();
    FailRun(RunOutcome::kFailed);
    return false;
  }
  SetProgressText("Updating device buffer...");
  m_pGpuContext->RefreshGlobalBuffer();
  return true;
}

// CImgData::ComputePixelChecksum of the last loaded image; 0 when none is loaded.
uint32_t CAppCore::GetLastImageChecksum() const {
  return m_vecImages.empty() ? 0 : m_vecImages.back()->ComputePixelChecksum();
}
