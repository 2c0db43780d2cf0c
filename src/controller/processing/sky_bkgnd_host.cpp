// The controller's side of the sky-background options window.
#include "controller/processing/sky_bkgnd_host.h"

#include "controller/app_core.h"

void AppCoreSkyBkgndHost::SetSkyBkgndSettings(const SETTINGS_SKY_BKGND& settings) {
  if (g_pAppCore) g_pAppCore->SetSkyBkgndSettings(settings);
}
