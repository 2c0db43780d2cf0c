// The image viewer's host: the time reference of its range times, the frame-values, marker and
// star-information windows and the modal FITS save options of its exports.
#include "controller/app_core.h"
#include "controller/app_core_viewer_host.h"
#include "image/save_fits_options_dlg.h"
#include "viewer/frame_values_dlg.h"
#include "viewer/marker_dlg.h"
#include "viewer/star_info_dlg.h"

int AppCoreViewerHost::GetTimeReference() { return g_pAppCore ? g_pAppCore->GetTimeReference() : 0; }

CFrameValuesDlg* AppCoreViewerHost::GetDlgFrameValues() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CFrameValuesDlg>("WndFrameValues") : nullptr;
}

CMarkerDlg* AppCoreViewerHost::GetDlgMarker() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CMarkerDlg>("WndMarker") : nullptr;
}

const VARIABLE_STAR* AppCoreViewerHost::FindNearestVariableStar(int /*x*/, int /*y*/, double* distance) {
  *distance = 1e9;
  return nullptr;
}

CStarInfoDlg* AppCoreViewerHost::GetDlgStarInfo() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CStarInfoDlg>("WndStarInfo") : nullptr;
}

bool AppCoreViewerHost::RunSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS* options) {
  if (g_pAppCore == nullptr) return false;
  return g_pAppCore->RunModalWindow("WndSaveFITSOptions", nullptr, [options](WindowControllerLink& wnd) {
    if (auto* dlg = wnd.Logic().As<CSaveFITSOptionsDlg>()) *options = dlg->GetSettings();
  });
}
