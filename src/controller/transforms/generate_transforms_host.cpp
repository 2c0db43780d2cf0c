// The generate-transforms window's host over the controller.
#include "controller/transforms/generate_transforms_host.h"

#include "controller/app_core.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/img_mgr_entry.h"
#include "transforms/standard_fields_dlg.h"
#include "viewer/img_viewer_dlg.h"

namespace {

// Serves the generate-transforms window from the global controller, the image list and the image
// viewer. The two helpers here fold a missing controller and a missing window into one null, so
// the methods below need a single test. Images and measuring settings come from the controller,
// filter texts and selection from the list, and sky position and pixels from the viewer. Nothing
// is cached, so each call sees the windows as they are then.
CImgViewerDlg* OpenViewer() { return g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr; }
CImageManagerDlg* OpenImageList() { return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr; }

}  // namespace

CStandardFieldsDlg* AppCoreGenerateTransformsHost::GetDlgStandardFields() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CStandardFieldsDlg>("WndStandardFields") : nullptr;
}

int AppCoreGenerateTransformsHost::GetImageCount() { return g_pAppCore ? g_pAppCore->GetImageCount() : 0; }

CImgData* AppCoreGenerateTransformsHost::GetImage(int index) {
  return g_pAppCore ? g_pAppCore->GetImage(index) : nullptr;
}

std::vector<std::string> AppCoreGenerateTransformsHost::GetImageFilterTexts() {
  std::vector<std::string> texts;
  if (CImageManagerDlg* list = OpenImageList()) {
    // One text is added per entry in list order, duplicates and empty texts included, so position
    // i in the result belongs to entry i.
    for (int i = 0; i < list->GetCount(); ++i) texts.push_back(list->GetEntry(i)->filter);
  }
  return texts;
}

void AppCoreGenerateTransformsHost::SelectImagesByFilterText(const std::string& text) {
  if (CImageManagerDlg* list = OpenImageList()) list->SelectByColumnText(text);
}

void AppCoreGenerateTransformsHost::SelectImage(int index) {
  // A range of length 1 starting at index, so exactly one entry is asked for.
  if (CImageManagerDlg* list = OpenImageList()) list->SelectRange(index, 1, true);
}

StdMeasureContext AppCoreGenerateTransformsHost::GetMeasureSettings() {
  StdMeasureContext context;
  // Without a controller the caller gets a default-constructed context, not an error.
  if (!g_pAppCore) return context;
  context.aperture = g_pAppCore->GetApertureSettings();
  context.sky = g_pAppCore->CopySkyBkgndSettings();
  bool defined = false;
  context.observatory = g_pAppCore->GetObservatoryCopy(&defined);
  context.catalog = g_pAppCore->GetStarCatalog();
  return context;
}

bool AppCoreGenerateTransformsHost::HasImageViewer() { return OpenViewer() != nullptr; }

bool AppCoreGenerateTransformsHost::GetViewerCenterRADec(double* ra, double* dec) {
  CImgViewerDlg* viewer = OpenViewer();
  // The test of the viewer comes first, so without one the call is skipped and ra and dec keep
  // their values.
  return viewer && viewer->GetCenterRADec(ra, dec);
}

const uint16_t* AppCoreGenerateTransformsHost::GetViewerPixels(double* date, int* frameIndex) {
  CImgViewerDlg* viewer = OpenViewer();
  // On this early return neither date nor frameIndex is written, so callers must check for null
  // before using them.
  if (!viewer) return nullptr;
  CImgData* image = nullptr;
  // The viewer also reports which image the pixels belong to; if it names none, the date becomes
  // 0.
  const uint16_t* pixels = viewer->GetDisplayedPixels(false, nullptr, &image);
  *date = image ? image->GetObsTime() : 0;
  // Needed only to complete the call; the caller receives the first of the two frame indexes.
  int end = 0;
  viewer->GetFrameIndexes(frameIndex, &end);
  return pixels;
}

void AppCoreGenerateTransformsHost::ViewerGotoRADec(double ra, double dec) {
  if (CImgViewerDlg* viewer = OpenViewer()) viewer->GotoRADec(ra, dec);
}

void AppCoreGenerateTransformsHost::ShowWndStdMagPairs() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndStdMagPairs", true);
}
