// The controller's resize step (run type 11, resize bit of the calibration step): the settings
// with their overrides into the one resize engine, and its batch over the loaded images.
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/app_core_resize_host.h"
#include "processing/resize_engine.h"
#include "processing/resize_images_dlg.h"

ResizeEngine& CAppCore::CreateResizeEngine() {
  if (!m_pResizeEngine) m_pResizeEngine = std::make_unique<ResizeEngine>();
  if (!m_pResizeHost) m_pResizeHost = std::make_unique<AppCoreResizeHost>(*this);
  return *m_pResizeEngine;
}

bool CAppCore::ResizeSplitsImages() const { return m_pResizeEngine && m_pResizeEngine->SplitsImages(); }

void CAppCore::RunResizeStep() {
  SETTINGS_RESIZE settings{};
  const AppCoreResizeOverrides overrides;
  CResizeImagesDlg::LoadSettings(&overrides, &settings);
  ResizeEngine& engine = CreateResizeEngine();
  engine.SetDesiredWidth(settings.desiredWidth);
  engine.SetDesiredHeight(settings.desiredHeight);
  engine.SetCropTop(settings.cropTop);
  engine.SetCropRight(settings.cropRight);
  engine.SetCropBottom(settings.cropBottom);
  engine.SetCropLeft(settings.cropLeft);
  engine.SetUnitPercent(settings.unitPercent ? 1 : 0);
  engine.SetBinFactor(settings.binning + 1);
  engine.SetHorzDivisions(settings.horzDivisions + 1);
  engine.SetVertDivisions(settings.vertDivisions + 1);
  // Decided by the batch's first write: "_c" beside the first image.
  engine.SetOutputFolder(std::string());
  m_resizeOutputFolders.clear();
  const RESIZE_BATCH_RESULT result = engine.RunBatch(*m_pResizeHost, &m_resizeOutputFolders, true);
  if (result.aborted) {
    m_bProcessingImages = false;
    FinishRun(RunOutcome::kAborted);
  }
}
