// The steps the images table of plug-ins runs through the controller on its worker threads:
// calibration and resize, merging and adding an output folder.
#include <memory>
#include <set>
#include <string>

#include "automation/express_mode_dlg.h"
#include "controller/app_core.h"
#include "controller/app_core/own_hosts.h"
#include "controller/app_core/run_engines.h"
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

// The images table of plug-ins: steps over the loaded images on an API worker thread, without
// saving. The calibration or, with resize options, the resize (which writes its images itself;
// folders receives its output folders).
bool CAppCore::CalibrateForPlugin(const CalibrateOptions* calibrate, const ResizeOptions* resize,
                                  std::set<std::string>* folders) {
  SetCalibrationStep(resize != nullptr ? CALIBRATION_STEP_RESIZE : CALIBRATION_STEP_CALIBRATE);
  bool resizeTookOver = false;
  RESIZE_BATCH_RESULT result;
  const bool ok = CalibrateImages(*m_pEngines->calibrationHost, &resizeTookOver, calibrate, resize, folders, false, &result);
  if (resizeTookOver && result.aborted) return false;
  return ok;
}

// Merging by time over the loaded images for the plug-ins' images table.
bool CAppCore::MergeForPlugin(const MERGE_PLUGIN_OPTIONS& options) {
  platform::RunOnMainSync([this] {
    if (!m_pEngines->mergeHost) m_pEngines->mergeHost = std::make_unique<AppCoreMergeHost>(*this);
  });
  return m_pEngines->mergeImagesEngine->MergeImagesByTime(*m_pEngines->mergeHost, false, &options);
}

// The folder's image files replace the image list through Express's loading (follow-up 19,
// nobody notified), waiting for the adding; false when the folder holds no files. The folder is
// a copy: the adding resets the controller, which frees the images it may come from.
bool CAppCore::AddFolderForPlugin(std::string folder) {
  CExpressModeDlg* express = nullptr;
  platform::RunOnMainSync([&] {
    if (!m_pOwnHosts->express) m_pOwnHosts->express = std::make_unique<AppCoreExpressHost>();
    express = GetDlgExpressMode();
  });
  return ExpressMode(nullptr, kPluginAddOutputFollowUp, folder, *m_pOwnHosts->express, express, false, true);
}
