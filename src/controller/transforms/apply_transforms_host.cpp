// The transform engine's host over the controller.
#include "controller/transforms/apply_transforms_host.h"

#include "controller/app_core.h"

void AppCoreApplyTransformsHost::ShowWndTransformResults(bool show) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndTransformResults", show);
}
