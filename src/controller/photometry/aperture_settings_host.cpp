// The aperture settings window's host over the controller.
#include "controller/photometry/aperture_settings_host.h"

#include "controller/app_core.h"
#include "viewer/img_viewer_dlg.h"

// Copies the controller's aperture record out and back, and redraws the viewer on request. Without
// a controller the output is left untouched, so the caller initialises it; storing settings does
// not itself request the redraw here.
void AppCoreApertureSettingsHost::CopyApertureSettings(APERTURE_SETTINGS* out) {
  if (g_pAppCore) *out = g_pAppCore->GetApertureSettings();
}

void AppCoreApertureSettingsHost::SetApertureSettings(const APERTURE_SETTINGS& settings) {
  if (g_pAppCore) g_pAppCore->SetApertureSettings(settings);
}

void AppCoreApertureSettingsHost::RefreshImgViewer() {
  CImgViewerDlg* viewer = g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer) viewer->Refresh();
}
