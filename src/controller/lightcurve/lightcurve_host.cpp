// The light-curve window's host over the controller.
#include "controller/lightcurve/lightcurve_host.h"

#include "controller/app_core.h"
#include "core/window_controller_link.h"
#include "lightcurve/lc_graph_settings_dlg.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/photo_measurements_dlg.h"
#include "orbits/session_planner_dlg.h"
#include "viewer/observation_in_viewer.h"

CPhotometryDlg* AppCoreLightcurveHost::GetDlgPhotometry() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgPhotometry() : nullptr;
}

// Whatever logic the period search window holds, as the light-curve window reads it.
LightcurvePeriodSearch* AppCoreLightcurveHost::GetPeriodSearch() {
  return g_pAppCore != nullptr ? dynamic_cast<LightcurvePeriodSearch*>(g_pAppCore->WindowLogicWnd("WndPeriodSearch"))
                               : nullptr;
}

CLCGraphSettingsDlg* AppCoreLightcurveHost::GetDlgLCGraphSettings() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CLCGraphSettingsDlg>("WndLCGraphSettings") : nullptr;
}

CPeriodogramDlg* AppCoreLightcurveHost::GetDlgPeriodogram() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPeriodogramDlg>("WndPeriodogram") : nullptr;
}

CPhotoMeasurementsDlg* AppCoreLightcurveHost::GetDlgPhotoMeasurements() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CPhotoMeasurementsDlg>("WndPhotoMeasurements") : nullptr;
}

CSessionPlannerDlg* AppCoreLightcurveHost::GetDlgSessionPlanner() {
  return g_pAppCore != nullptr ? g_pAppCore->WindowLogic<CSessionPlannerDlg>("WndSessionPlanner") : nullptr;
}

void AppCoreLightcurveHost::ShowObservationInViewer(const OBSERVATION_ENTRY& observation,
                                                    const OBSERVATION_ENTRY* reference) {
  CImgViewerDlg* viewer = g_pAppCore != nullptr ? g_pAppCore->GetImgViewerDlg() : nullptr;
  if (viewer != nullptr) ::ShowObservationInViewer(*viewer, observation, reference);
}

// The period and circumstances windows are created when missing; an open one only comes to the
// front, so a running search and the period manager's slots survive the menu item chosen again.
void AppCoreLightcurveHost::ShowWindowByName(const char* name) {
  if (g_pAppCore == nullptr) return;
  if (WindowControllerLink* open = g_pAppCore->FindWindow(name)) {
    open->OrderFront();
  } else {
    g_pAppCore->ShowCatalogWindow(name, true);
  }
}

void AppCoreLightcurveHost::CloseLightcurve() {
  if (g_pAppCore != nullptr) g_pAppCore->ShowCatalogWindow("WndLightcurve", false);
}
