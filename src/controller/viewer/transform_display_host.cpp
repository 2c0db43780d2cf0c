// The display-transform window's host over the controller.
#include "controller/viewer/transform_display_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Hands the given display transform to the image viewer; without a controller or a viewer the
// request is dropped.
void AppCoreTransformDisplayHost::SetViewerDisplayTransform(const SETTINGS_TRANSFORM_DISPLAY& transform) {
  if (CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr) viewer->SetDisplayTransform(transform);
}
