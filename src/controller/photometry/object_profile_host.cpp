// The object profile window's host over the controller.
#include "controller/photometry/object_profile_host.h"

#include "controller/app_core.h"
#include "image/img_data.h"
#include "viewer/img_viewer_dlg.h"

// Gives the object profile window the first image's scale, the camera gain and the aperture
// record, and asks the viewer for a measurement.
bool AppCoreObjectProfileHost::HasReferenceImage() { return g_pAppCore != nullptr && g_pAppCore->GetImage(0) != nullptr; }

bool AppCoreObjectProfileHost::GetReferencePixelScale(double* arcsecPerPixel) {
  const CImgData* image = g_pAppCore != nullptr ? g_pAppCore->GetImage(0) : nullptr;
  // A scale is given only for an image with a plate solution; otherwise the output is left
  // untouched.
  if (image == nullptr || !image->HasWCS()) return false;
  *arcsecPerPixel = image->GetPixelScale();
  return true;
}

double AppCoreObjectProfileHost::GetCameraGain() {
  bool defined = false;
  // The call requires the flag, but the gain is returned whatever it says.
  return g_pAppCore != nullptr ? g_pAppCore->GetObservatoryCopy(&defined).camera_gain : 0;
}

APERTURE_SETTINGS AppCoreObjectProfileHost::GetApertureSettings() {
  // Zeroed first, so the caller gets a definite record even without a controller.
  APERTURE_SETTINGS settings{};
  if (g_pAppCore) settings = g_pAppCore->GetApertureSettings();
  return settings;
}

void AppCoreObjectProfileHost::RequestMeasurement() {
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->ShowObjectProfile(false);
}
