// The drizzle settings window's host over the controller.
#include "controller/processing/drizzle_dlg_host.h"

#include "controller/app_core.h"

int AppCoreDrizzleDlgHost::GetImageListCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCoreDrizzleDlgHost::StartDrizzle() {
  if (g_pAppCore) g_pAppCore->RunDrizzle();
}
