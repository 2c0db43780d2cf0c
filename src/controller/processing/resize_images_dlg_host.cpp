// The resize settings window's host over the controller.
#include "controller/processing/resize_images_dlg_host.h"

#include "controller/app_core.h"
#include "core/run_types.h"

int AppCoreResizeImagesDlgHost::GetImageCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCoreResizeImagesDlgHost::RunResize() {
  if (g_pAppCore) g_pAppCore->RunCalibrateResize(CALIBRATION_STEP_RESIZE);
}
