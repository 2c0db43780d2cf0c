// What a measurement reads of the controller.
#include "controller/app_core/observation_context.h"

#include "controller/app_core.h"
#include "photometry/create_observation.h"
#include "viewer/img_viewer_dlg.h"

// Without a controller the context is left untouched. True means only that a controller existed: a
// null image 0 or an undefined observatory does not change the result, so callers check those
// fields themselves.
bool FillObservationContext(OBSERVATION_CONTEXT* context) {
  if (g_pAppCore == nullptr) return false;
  bool defined = false;
  context->reference = g_pAppCore->GetImage(0);
  context->catalog = g_pAppCore->GetStarCatalog();
  context->aperture = g_pAppCore->GetApertureSettings();
  context->apertureRadiusOverride = g_pAppCore->GetApertureRadiusOverride();
  context->observatory = g_pAppCore->GetObservatoryCopy(&defined);
  context->observatoryDefined = defined;
  InitSkyBkgndSettings(&context->sky);
  context->centroidRadius = g_pAppCore->GetCentroidRadius();
  // The viewer's Photometry > "Calibrated Magnitudes" unchecked: magnitudes stay instrumental.
  if (const CImgViewerDlg* viewer = g_pAppCore->GetImgViewerDlg()) {
    // Written only while a viewer is open; otherwise the value the caller put there stands.
    context->calibratedMagnitudes = !viewer->IsDifferentialPhotometry();
  }
  return true;
}
