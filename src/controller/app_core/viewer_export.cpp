// The image viewer's host: the time reference of its range times, the frame-values, marker,
// star-information and variable-star windows and the modal FITS save options of its exports.
#include "controller/app_core.h"
#include "controller/viewer/viewer_host.h"
#include "core/location_favorites_dlg.h"
#include "image/save_fits_options_dlg.h"
#include "photometry/aperture_settings_dlg.h"
#include "photometry/variable_stars_dlg.h"
#include "viewer/frame_values_dlg.h"
#include "viewer/marker_dlg.h"
#include "viewer/star_info_dlg.h"

namespace {

// The variable-stars window's logic, or null while the window is not open.
CVariableStarsDlg* VariableStarsWindow() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CVariableStarsDlg>("WndVariableStars") : nullptr;
}

}  // namespace

int AppCoreViewerHost::GetTimeReference() { return g_pAppCore ? g_pAppCore->GetTimeReference() : 0; }

CFrameValuesDlg* AppCoreViewerHost::GetDlgFrameValues() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CFrameValuesDlg>("WndFrameValues") : nullptr;
}

CMarkerDlg* AppCoreViewerHost::GetDlgMarker() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CMarkerDlg>("WndMarker") : nullptr;
}

// The variable stars' pixels are the plate solution's, counted from 1 at the first pixel's centre;
// the viewer's count from 0.
const VARIABLE_STAR* AppCoreViewerHost::FindNearestVariableStar(int x, int y, double* distance) {
  *distance = 1e9;
  CVariableStarsDlg* dlg = VariableStarsWindow();
  if (dlg == nullptr) return nullptr;
  const std::optional<VARIABLE_STAR_NEAR> near = dlg->FindStarNear(x + 1, y + 1);
  if (!near) return nullptr;
  m_nearestVariableStar = near->star;
  *distance = near->distance;
  return &m_nearestVariableStar;
}

bool AppCoreViewerHost::GetVariableStarPositions(std::vector<std::array<double, 2>>* positions) {
  CVariableStarsDlg* dlg = VariableStarsWindow();
  if (dlg == nullptr || !dlg->IsShownInViewer()) return false;
  positions->clear();
  dlg->Index().Read([positions](const std::vector<VARIABLE_STAR>& stars) {
    for (const VARIABLE_STAR& star : stars) positions->push_back({star.x - 1, star.y - 1});
  });
  return true;
}

void AppCoreViewerHost::SelectVariableStarNear(int x, int y) {
  if (CVariableStarsDlg* dlg = VariableStarsWindow()) dlg->SelectStarNear(x + 1, y + 1);
}

void AppCoreViewerHost::ShowCompStarsActive(bool show) {
  if (g_pAppCore) g_pAppCore->ShowCompStarsActive(show);
}

CCompStarsActiveDlg* AppCoreViewerHost::GetDlgCompStarsActive() {
  return g_pAppCore ? g_pAppCore->GetDlgCompStarsActive() : nullptr;
}

CStarInfoDlg* AppCoreViewerHost::GetDlgStarInfo() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CStarInfoDlg>("WndStarInfo") : nullptr;
}

CLocationFavoritesDlg* AppCoreViewerHost::GetDlgLocationFavorites() {
  return g_pAppCore ? g_pAppCore->GetDlgLocationFavorites() : nullptr;
}

CApertureSettingsDlg* AppCoreViewerHost::GetDlgApertureSettings() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CApertureSettingsDlg>("WndApertureSettings") : nullptr;
}

bool AppCoreViewerHost::RunSaveFITSOptions(SETTINGS_SAVE_FITS_OPTIONS* options) {
  if (g_pAppCore == nullptr) return false;
  return g_pAppCore->RunModalWindow("WndSaveFITSOptions", nullptr, [options](WindowControllerLink& wnd) {
    if (auto* dlg = wnd.Logic().As<CSaveFITSOptionsDlg>()) *options = dlg->GetSettings();
  });
}
