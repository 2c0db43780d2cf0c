// The observatory-code look-up's host over the controller.
#include "controller/orbits/obs_codes_host.h"

#include "controller/app_core.h"

void AppCoreObsCodesHost::ShowWndObsCodes() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndObsCodes", true);
}
