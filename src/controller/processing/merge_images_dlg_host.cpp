// The merge window's host over the controller.
#include "controller/processing/merge_images_dlg_host.h"

#include "controller/app_core.h"

void AppCoreMergeImagesDlgHost::StartMerge() {
  if (g_pAppCore) g_pAppCore->RunMerge();
}
