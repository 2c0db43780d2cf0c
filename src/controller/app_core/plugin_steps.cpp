// The steps the images table of plug-ins runs through the controller on its worker threads:
// calibration and resize, merging and adding an output folder.
#include <memory>
#include <set>
#include <string>

#include "automation/express_mode_dlg.h"
#include "controller/app_core.h"
#include "controller/processing/calibration_host.h"
#include "controller/automation/express_mode_host.h"
#include "controller/processing/merge_images_host.h"
#include "core/run_types.h"
#include "platform/main_thread.h"
#include "processing/calibrate_images.h"
#include "processing/calibrate_options.h"
#include "processing/merge_images_engine.h"
#include "processing/resize_engine.h"

namespace {

// The follow-up code of the files add_output adds: no run follows them.
constexpr int kPluginAddOutputFollowUp = 19;

}  // namespace

bool CAppCore::CalibrateForPlugin(const CalibrateOptions* calibrate, const ResizeOptions* resize,
                                  std::set<std::string>* folders) {
  SetCalibrationStep(resize != nullptr ? CALIBRATION_STEP_RESIZE : CALIBRATION_STEP_CALIBRATE);
  bool resizeTookOver = false;
  RESIZE_BATCH_RESULT result;
  const bool ok = CalibrateImages(*m_pCalibrationHost, &resizeTookOver, calibrate, resize, folders, false, &result);
  if (resizeTookOver && result.aborted) return false;
  return ok;
}

bool CAppCore::MergeForPlugin(const MERGE_PLUGIN_OPTIONS& options) {
  platform::RunOnMainSync([this] {
    if (!m_pMergeHost) m_pMergeHost = std::make_unique<AppCoreMergeHost>(*this);
  });
  return m_pMergeImagesEngine->MergeImagesByTime(*m_pMergeHost, false, &options);
}

bool CAppCore::AddFolderForPlugin(std::string folder) {
  CExpressModeDlg* express = nullptr;
  platform::RunOnMainSync([&] {
    if (!m_pExpressHost) m_pExpressHost = std::make_unique<AppCoreExpressHost>();
    express = GetDlgExpressMode();
  });
  return ExpressMode(nullptr, kPluginAddOutputFollowUp, folder, *m_pExpressHost, express, false, true);
}
