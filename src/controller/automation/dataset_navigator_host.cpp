// The dataset navigator's host over the controller.
#include "controller/automation/dataset_navigator_host.h"

#include "automation/auto_run_dlg.h"
#include "automation/dataset_navigator_dlg.h"
#include "controller/app_core.h"
#include "review/track_viewer_dlg.h"
#include "ui/sky_coverage_dlg.h"

CTrackViewerDlg* AppCoreDatasetNavigatorHost::GetTrackViewer() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CTrackViewerDlg>("WndTrackViewer") : nullptr;
}

CTrackViewerDlg* AppCoreDatasetNavigatorHost::ShowTrackViewer() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowCatalogWindow("WndTrackViewer", true);
  return GetTrackViewer();
}

void AppCoreDatasetNavigatorHost::BringTrackViewerToFront() {
  if (CTrackViewerDlg* viewer = GetTrackViewer()) viewer->ShowWindow(true);
}

CSkyCoverageDlg* AppCoreDatasetNavigatorHost::GetSkyCoverage() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CSkyCoverageDlg>("WndSkyCoverage") : nullptr;
}

CSkyCoverageDlg* AppCoreDatasetNavigatorHost::ShowSkyCoverage() {
  if (g_pAppCore == nullptr) return nullptr;
  g_pAppCore->ShowCatalogWindow("WndSkyCoverage", true);
  return GetSkyCoverage();
}

void AppCoreDatasetNavigatorHost::SetObservatoryOverride(int id) {
  if (g_pAppCore && g_pAppCore->GetAutoRunDlg()) g_pAppCore->GetAutoRunDlg()->SetObservatoryOverride(id);
}

void AppCoreDatasetNavigatorHost::ShowSettingsWindow() {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow("WndSettingsDatasetNavigator", true);
}

CDatasetNavigatorDlg* AppCoreDatasetNavigatorHost::GetDatasetNavigator() {
  return g_pAppCore ? g_pAppCore->WindowLogic<CDatasetNavigatorDlg>("WndDatasetNavigator") : nullptr;
}
