// The standard-pairs window's host over the controller.
#include "controller/transforms/std_mag_pairs_host.h"

#include "controller/app_core.h"
#include "image/img_data.h"
#include "transforms/generate_transforms_dlg.h"
#include "transforms/std_coefficients_dlg.h"

// Links the standard-pairs window to the measurements, the first image and the coefficients
// window. The measurements are not copied: the pointer leads to data reached through the
// generate-transforms window and must not be kept beyond it.
const std::vector<STD_MEASUREMENT> *
AppCoreStdMagPairsHost::GetStdMeasurements() {
  auto *dlg = g_pAppCore ? g_pAppCore->WindowLogic<CGenerateTransformsDlg>(
                               "WndGenerateTransforms")
                         : nullptr;
  return dlg ? &dlg->GetMeasurements() : nullptr;
}

double AppCoreStdMagPairsHost::GetFirstImagePixelScale() {
  CImgData *image = g_pAppCore ? g_pAppCore->GetImage(0) : nullptr;
  // 0.0 means there is no image, so test it before dividing by the scale.
  return image ? image->GetPixelScale() : 0.0;
}

CStdCoefficientsDlg *AppCoreStdMagPairsHost::ShowWndStdCoefficients() {
  if (!g_pAppCore)
    return nullptr;
  // Must precede the lookup, which could otherwise miss a window not yet open.
  g_pAppCore->ShowCatalogWindow("WndStdCoefficients", true);
  return g_pAppCore->WindowLogic<CStdCoefficientsDlg>("WndStdCoefficients");
}
