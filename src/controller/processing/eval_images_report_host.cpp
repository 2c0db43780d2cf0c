// The image-evaluation report's host over the controller.
#include "controller/processing/eval_images_report_host.h"

#include "controller/app_core.h"
#include "processing/eval_images_engine.h"

// Null while there is no controller, so the report has to test it; otherwise the settings come
// from the evaluation engine itself.
const SETTINGS_EVAL_IMAGES* AppCoreEvalImagesReportHost::GetEvalSettings() {
  return g_pAppCore ? g_pAppCore->GetEvalImagesEngine().GetSettings() : nullptr;
}

CImageManagerDlg* AppCoreEvalImagesReportHost::GetImageList() {
  return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
}
