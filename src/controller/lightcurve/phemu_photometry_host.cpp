// Mutual-event photometry's host over the controller.
#include "controller/lightcurve/phemu_photometry_host.h"

#include <cmath>

#include "controller/app_core.h"
#include "core/status_log.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

// Connects mutual-event photometry to the viewer, the image list and the settings held by the
// core. Viewer calls go through AppImgViewerDlg(), the others mostly through g_pAppCore, and both
// are looked up anew at each call. When either is missing, queries return zeros, defaults or false
// and actions do nothing. A batch is run by ResetAll, which empties the core and the image list,
// and then AddFiles.
bool AppCorePhemuPhotometryHost::HasImgViewer() { return AppImgViewerDlg() != nullptr; }

// Both outputs are zeroed first, so they are defined without a viewer too; 0, 0 alone therefore
// doesn't tell a missing viewer from a real position, which is what HasImgViewer is for.
void AppCorePhemuPhotometryHost::GetViewerCenter(int* x, int* y) {
  *x = *y = 0;
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GetCenter(x, y);
}

void AppCorePhemuPhotometryHost::GetViewerFrameIndexes(int* current, int* other) {
  *current = *other = 0;
  if (CImgViewerDlg* viewer = AppImgViewerDlg()) viewer->GetFrameIndexes(current, other);
}

// Turns the drawn corners into a left, top, width and height in whole pixels. Each edge is floored
// before subtracting, so x from 10.7 to 20.2 gives left 10 and width 10. Floor also moves negative
// edges outward, -0.5 to -1, where a plain cast would give 0. Without a viewer or its control the
// result is a default region.
PhemuRegion AppCorePhemuPhotometryHost::GetDrawnRegion() {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr || viewer->GetViewCtrl() == nullptr) return {};
  DRAWN_REGION drawn{};
  viewer->GetViewCtrl()->GetDrawnRegion(&drawn);
  // Corners: min x, max x, max x, min x and min y, min y, max y, max y.
  const int left = static_cast<int>(std::floor(drawn.cornerX[0]));
  const int top = static_cast<int>(std::floor(drawn.cornerY[0]));
  const int right = static_cast<int>(std::floor(drawn.cornerX[1]));
  const int bottom = static_cast<int>(std::floor(drawn.cornerY[2]));
  return {left, top, right - left, bottom - top};
}

// Selects the image in the manager, then shows it, then centres on x, y; centring comes last so
// that it applies to the frame just shown.
void AppCorePhemuPhotometryHost::GoToImageLocation(int image, int x, int y) {
  CImgViewerDlg* viewer = AppImgViewerDlg();
  if (viewer == nullptr || g_pAppCore == nullptr) return;
  g_pAppCore->GetImageManagerDlg()->SelectRange(image, 1, true);
  viewer->ShowFrame(image, image);
  viewer->CenterOn(false, nullptr, nullptr, x, y);
}

void AppCorePhemuPhotometryHost::ShowApertureSettings() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndApertureSettings", true);
}

int AppCorePhemuPhotometryHost::GetImageCount() { return g_pAppCore ? g_pAppCore->GetImageCount() : 0; }

// The returned function captures nothing and finds the core and image at each call, so it follows
// later changes to the image list. An index without an image or pixels gives a default PhemuImage,
// which the caller has to test for.
PhemuImageSource AppCorePhemuPhotometryHost::GetImageSource() {
  return [](int index) {
    const CImgData* image = g_pAppCore ? g_pAppCore->GetImage(index) : nullptr;
    if (image == nullptr || image->GetPixels() == nullptr) return PhemuImage{};
    return PhemuImage{image->GetPixels(), image->GetWidth(), image->GetHeight(), image->GetObsTime(),
                      image->GetExposure()};
  };
}

std::string AppCorePhemuPhotometryHost::GetImagePath(int index) {
  const CImgData* image = g_pAppCore ? g_pAppCore->GetImage(index) : nullptr;
  return image ? image->GetPath() : std::string();
}

// Image 0 stands for the whole set; 0 means that no scale is known, so test it before dividing.
double AppCorePhemuPhotometryHost::GetPixelScale() {
  const CImgData* image = g_pAppCore ? g_pAppCore->GetImage(0) : nullptr;
  return image ? image->GetPixelScale() : 0;
}

APERTURE_SETTINGS AppCorePhemuPhotometryHost::GetApertureSettings() {
  APERTURE_SETTINGS settings{};
  if (g_pAppCore) settings = g_pAppCore->GetApertureSettings();
  return settings;
}

// The copy is written even when the result is false, so the contents count only after true.
// Without a core the output is left untouched.
bool AppCorePhemuPhotometryHost::GetObservatory(OBSERVATORY_INFO* observatory) {
  if (g_pAppCore == nullptr) return false;
  bool defined = false;
  *observatory = g_pAppCore->GetObservatoryCopy(&defined);
  return defined;
}

SETTINGS_SKY_BKGND AppCorePhemuPhotometryHost::GetSkyBkgndSettings() {
  return g_pAppCore ? g_pAppCore->CopySkyBkgndSettings() : SETTINGS_SKY_BKGND{};
}

void AppCorePhemuPhotometryHost::ShowPhotometryWindow() {
  if (g_pAppCore) g_pAppCore->ShowWndPhotometry(true);
}

CPhotometryDlg* AppCorePhemuPhotometryHost::GetPhotometryDlg() {
  return g_pAppCore ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

void AppCorePhemuPhotometryHost::ResetAll() {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ResetAll();
  // The next batch takes the place of the freed images in the list.
  g_pAppCore->GetImageManagerDlg()->ClearList();
}

bool AppCorePhemuPhotometryHost::AddFiles(CWnd* notify, const std::vector<std::string>& paths) {
  return g_pAppCore && g_pAppCore->GetImageManagerDlg()->AddFiles(notify, 0, paths, false);
}

// The core's call signals success with a null pointer, hence the comparison; a missing core counts
// as failure.
bool AppCorePhemuPhotometryHost::RunMedianCombine() {
  return g_pAppCore && g_pAppCore->RunMedianCombine() == nullptr;
}

void AppCorePhemuPhotometryHost::AddStatusLine(const std::string& text) { AddStatus0(text, true); }
