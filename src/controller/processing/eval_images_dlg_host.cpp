// The image-evaluation settings window's host over the controller.
#include "controller/processing/eval_images_dlg_host.h"

#include "controller/app_core.h"

int AppCoreEvalImagesDlgHost::GetImageListCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCoreEvalImagesDlgHost::StartEvalImages() {
  if (g_pAppCore) g_pAppCore->RunEvalImages();
}
