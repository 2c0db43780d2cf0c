// The debayer window's host over the controller.
#include "controller/processing/debayer_dlg_host.h"

#include "controller/app_core.h"

int AppCoreDebayerDlgHost::GetImageListCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCoreDebayerDlgHost::StartDebayerRun() {
  if (g_pAppCore) g_pAppCore->RunDebayer();
}
