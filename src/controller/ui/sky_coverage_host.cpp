// The sky-coverage window's host over the controller.
#include "controller/ui/sky_coverage_host.h"

#include "controller/app_core.h"
#include "ui/sky_coverage_source.h"

SkyCoverageSource* AppCoreSkyCoverageHost::GetDatasetSource() {
  CWnd* navigator = g_pAppCore ? g_pAppCore->WindowLogicWnd("WndDatasetNavigator") : nullptr;
  return dynamic_cast<SkyCoverageSource*>(navigator);
}
