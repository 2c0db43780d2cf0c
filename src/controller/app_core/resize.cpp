// The controller's calibration and resize run (run type 11): the calibration step over the loaded
// images with the one resize engine for its resize step, then the save.
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "controller/processing/calibration_host.h"
#include "controller/processing/resize_host.h"
#include "core/run_types.h"
#include "processing/calibrate_images.h"
#include "processing/calibrate_options.h"
#include "processing/calibration_engine.h"
#include "processing/resize_engine.h"
#include "processing/resize_images_dlg.h"

// The controller's one resize engine, made on first use, and the host its batches run with.
ResizeEngine& CAppCore::CreateResizeEngine() {
  if (!m_pEngines->resizeEngine) m_pEngines->resizeEngine = std::make_unique<ResizeEngine>();
  if (!m_pEngines->resizeHost) m_pEngines->resizeHost = std::make_unique<AppCoreResizeHost>(*this);
  return *m_pEngines->resizeEngine;
}

ResizeHost& CAppCore::GetResizeHost() {
  CreateResizeEngine();
  return *m_pEngines->resizeHost;
}

// Whether the resize settings (with an unattended run's overrides) cut the images into subsets;
// a resize run's completion then has no single output folder to go on with.
bool CAppCore::ResizeSplitsImages() const {
  SETTINGS_RESIZE settings{};
  const AppCoreResizeOverrides overrides;
  CResizeImagesDlg::LoadSettings(&overrides, &settings);
  return ResizeSettingsSplitImages(settings);
}

// Run type 11: the calibration and resize steps the calibration step selector asks for over the
// loaded images, then the save; a resize batch writes the images itself and ends the run.
void CAppCore::RunCalibrationStep() {
  SetProgressText((m_iCalibrationStep & CALIBRATION_STEP_CALIBRATE) != 0 ? "Calibrating images..."
                                                                          : "Resizing images...");
  m_resizeOutputFolders.clear();
  bool resizeTookOver = false;
  RESIZE_BATCH_RESULT resize;
  const bool ok = CalibrateImages(*m_pEngines->calibrationHost, &resizeTookOver, nullptr, nullptr, &m_resizeOutputFolders,
                                  true, &resize);
  // A resize batch that ran to its end has ended the run itself.
  if (ok && resizeTookOver && !resize.aborted) return;
  if (IsAbortRequested() || (resizeTookOver && resize.aborted)) {
    m_bProcessingImages = false;
    FinishRun(RunOutcome::kAborted);
    return;
  }
  if (!ok) {
    SetCmdLineFailureReason(m_pEngines->calibrationEngine->GetLastFailure());
    ResetAll();
    FailRun(RunOutcome::kFailed);
    return;
  }
  SaveImages(false, false);
}
