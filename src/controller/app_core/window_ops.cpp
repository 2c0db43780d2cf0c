// The controller's window operations: show and get per window, the composite shows, the modal run
// and the controller's half of the menu commands that only open windows.
#include <cstdio>
#include <cstdlib>

#include "astrometry/progress_vizier_dlg.h"
#include "astrometry/star_catalog.h"
#include "comets/comet_photometry_dlg.h"
#include "controller/app_core.h"
#include "core/location_favorites_dlg.h"
#include "core/log_file_dlg.h"
#include "core/message_box.h"
#include "core/wnd.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/period_search_dlg.h"
#include "lightcurve/photometry_dlg.h"
#include "photometry/object_profile_dlg.h"
#include "photometry/variable_stars_dlg.h"
#include "orbits/object_name_prompt.h"
#include "orbits/status_download_obs_dlg.h"
#include "reports/existing_observations_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "platform/main_thread.h"
#include "review/custom_object_dlg.h"
#include "review/custom_object_pixel_dlg.h"

void CAppCore::ShowCatalogWindow(const char* name, bool show) {
  if (m_pWindowHost) m_pWindowHost->ShowCatalogWindow(name, show);
}

void CAppCore::ShowBuiltWindowWhenMissing(const char* name) {
  if (m_pWindowHost && !FindWindow(name) && m_pWindowHost->HasWindowClass(name)) {
    m_pWindowHost->ShowCatalogWindow(name, true);
  }
}

WindowControllerLink* CAppCore::FindWindow(const char* name) const {
  return m_pWindowHost ? m_pWindowHost->FindWindow(name) : nullptr;
}

CWnd* CAppCore::WindowLogicWnd(const char* name) const {
  WindowControllerLink* wnd = FindWindow(name);
  return wnd ? wnd->Logic().wnd : nullptr;
}

bool CAppCore::RunModalWindow(const char* name, const std::function<void(WindowControllerLink&)>& prepare,
                              const std::function<void(WindowControllerLink&)>& collect) {
  int64_t response = 0;
  platform::RunOnMainSync([&] {
    if (m_pWindowHost) response = m_pWindowHost->RunModalWindow(name, prepare, collect);
  });
  return response == 1;
}

bool CAppCore::RunModalCustomObject(double* ra, double* dec) {
  bool collected = false;
  const bool confirmed = RunModalWindow("WndCustomObject", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CCustomObjectDlg>();
    if (logic == nullptr) return;
    collected = true;
    *ra = logic->GetSettings().ra;
    *dec = logic->GetSettings().dec;
  });
  return confirmed && collected;
}

bool CAppCore::RunModalCustomObjectPixel(int* x, int* y) {
  bool collected = false;
  const bool confirmed = RunModalWindow("WndCustomObjectPixel", nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<CCustomObjectPixelDlg>();
    if (logic == nullptr) return;
    collected = true;
    *x = logic->GetX();
    *y = logic->GetY();
  });
  return confirmed && collected;
}

void CAppCore::ShowWndDisplayStretch(bool show) { ShowCatalogWindow("WndDisplayStretch", show); }
void CAppCore::ShowWndLocationFavorites(bool show) { ShowCatalogWindow("WndLocationFavorites", show); }
void CAppCore::ShowWndProgressComputeConfidence(bool show) { ShowCatalogWindow("WndProgressComputeConfidence", show); }
void CAppCore::ShowDlgImgViewer() { ShowCatalogWindow("WndImgViewer", true); }
void CAppCore::ShowWndBlinkStacks() { ShowCatalogWindow("WndBlinkStacks", true); }
void CAppCore::ShowWndLineFixer(bool show) { ShowCatalogWindow("WndLineFixer", show); }

CBlinkStacksDlg* CAppCore::GetDlgBlinkStacks() { return WindowLogic<CBlinkStacksDlg>("WndBlinkStacks"); }
void CAppCore::ShowWndChannelSelect(bool show) { ShowCatalogWindow("WndChannelSelect", show); }

CChannelSelectDlg* CAppCore::GetDlgChannelSelect() { return WindowLogic<CChannelSelectDlg>("WndChannelSelect"); }

CColorCalibrationDlg* CAppCore::GetDlgColorCalibration() {
  return WindowLogic<CColorCalibrationDlg>("WndColorCalibration");
}

CDisplayStretchDlg* CAppCore::GetDlgDisplayStretch() { return WindowLogic<CDisplayStretchDlg>("WndDisplayStretch"); }
CImgViewerDlg* CAppCore::GetImgViewerDlg() { return WindowLogic<CImgViewerDlg>("WndImgViewer"); }
CLocationFavoritesDlg* CAppCore::GetDlgLocationFavorites() {
  return WindowLogic<CLocationFavoritesDlg>("WndLocationFavorites");
}
CObsListADESDlg* CAppCore::GetDlgObsListADES() { return WindowLogic<CObsListADESDlg>("WndObsListADES"); }
CProgressComputeConfidenceDlg* CAppCore::GetDlgProgressComputeConfidence() {
  return WindowLogic<CProgressComputeConfidenceDlg>("WndProgressComputeConfidence");
}
CProgressGenericDlg* CAppCore::GetDlgProgressGeneric() {
  return WindowLogic<CProgressGenericDlg>("WndProgressGeneric");
}
CTrackNavigatorDlg* CAppCore::GetDlgTrackNavigator() { return WindowLogic<CTrackNavigatorDlg>("WndTrackNavigator"); }
CVerifyTrackDlg* CAppCore::GetDlgVerifyTrack() { return WindowLogic<CVerifyTrackDlg>("WndVerifyTrack"); }

void CAppCore::ShowObsListADES() {
  if (CWnd* logic = WindowLogicWnd("WndObsListADES")) {
    logic->ShowWindow(true);
  } else {
    ShowCatalogWindow("WndObsListADES", true);
  }
}

void CAppCore::ShowObservations(bool front) {
  if (FindWindow("WndObservations")) ShowCatalogWindow("WndObservations", false);
  ShowCatalogWindow("WndObservations", true);
  WindowControllerLink* wnd = FindWindow("WndObservations");
  if (!wnd) return;
  if (front) {
    wnd->OrderFront();
  } else {
    wnd->OrderOut();
  }
}

void CAppCore::ShowCompStarsActive(bool show) {
  WindowControllerLink* wnd = FindWindow("WndCompStarsActive");
  if (show && wnd) {
    wnd->OrderFront();
  } else {
    ShowCatalogWindow("WndCompStarsActive", show);
  }
}

CCompStarsActiveDlg* CAppCore::GetDlgCompStarsActive() {
  return WindowLogic<CCompStarsActiveDlg>("WndCompStarsActive");
}

CVariableStarsDlg* CAppCore::GetDlgVariableStars() { return WindowLogic<CVariableStarsDlg>("WndVariableStars"); }

CCometPhotometryDlg* CAppCore::GetDlgCometPhotometry() {
  return WindowLogic<CCometPhotometryDlg>("WndCometPhotometry");
}

void CAppCore::ShowExistingObservations(bool show) {
  if (CWnd* logic = WindowLogicWnd("WndExistingObservations")) {
    logic->ShowWindow(show);
    return;
  }
  ShowCatalogWindow("WndExistingObservations", true);
  if (WindowControllerLink* wnd = FindWindow("WndExistingObservations"); wnd && !show) wnd->OrderOut();
}

CExistingObservationsDlg* CAppCore::GetDlgExistingObservations() {
  return WindowLogic<CExistingObservationsDlg>("WndExistingObservations");
}

CStatusDownloadObsDlg* CAppCore::GetDlgStatusDownloadObs() {
  return WindowLogic<CStatusDownloadObsDlg>("WndStatusDownloadObs");
}

bool CAppCore::RunObjectNamePrompt(std::string* name) {
  const std::string proposed = *name;
  return RunModalWindow(
      "WndObjectName",
      [&](WindowControllerLink& wnd) {
        if (auto* prompt = dynamic_cast<ObjectNamePrompt*>(&wnd)) prompt->setObjName(proposed);
      },
      [&](WindowControllerLink& wnd) {
        if (const auto* prompt = dynamic_cast<const ObjectNamePrompt*>(&wnd)) *name = prompt->getObjName();
      });
}

void CAppCore::ShowWndPhotometry(bool show) {
  if (WindowControllerLink* wnd = FindWindow("WndPhotometry"); show && wnd) {
    wnd->OrderFront();
    return;
  }
  ShowCatalogWindow("WndPhotometry", show);
}

CPhotometryDlg* CAppCore::GetDlgPhotometry() { return WindowLogic<CPhotometryDlg>("WndPhotometry"); }

CObjectProfileDlg* CAppCore::GetDlgObjectProfile() { return WindowLogic<CObjectProfileDlg>("WndObjectProfile"); }
CLightcurveDlg* CAppCore::GetDlgLightcurve() { return WindowLogic<CLightcurveDlg>("WndLightcurve"); }

CPeriodSearchDlg* CAppCore::GetDlgPeriodSearch() { return WindowLogic<CPeriodSearchDlg>("WndPeriodSearch"); }

void CAppCore::ShowObjectProfile() {
  CWnd* logic = WindowLogicWnd("WndObjectProfile");
  if (!logic) {
    ShowCatalogWindow("WndObjectProfile", true);
    logic = WindowLogicWnd("WndObjectProfile");
  }
  if (!logic) {
    MessageBox("Error", "Unable to instantiate Object Profile window", MessageBoxStyle::kCritical);
    return;
  }
  logic->ShowWindow(true);
}

void CAppCore::ShowImgStatsReport(bool show, bool visible) {
  ShowCatalogWindow("WndImgStatsReport", show);
  if (visible) return;
  if (WindowControllerLink* wnd = FindWindow("WndImgStatsReport")) wnd->OrderOut();
}

void CAppCore::ShowProgressVizier(bool show) {
  platform::RunOnMainSync([&] {
    ShowCatalogWindow("WndProgressVizier", show);
    if (!show) return;
    if (CProgressVizierDlg* dlg = GetDlgProgressVizier()) {
      dlg->ClearAbort();
      dlg->SetCancelHandler([this] {
        if (m_pStarCatalog) m_pStarCatalog->CancelVizierQuery();
      });
    }
  });
}

void CAppCore::SetVizierProgressText(const std::string& text) {
  platform::RunOnMain([this, text] {
    if (CProgressVizierDlg* dlg = GetDlgProgressVizier()) dlg->SetProgress(text);
  });
}

CProgressVizierDlg* CAppCore::GetDlgProgressVizier() { return WindowLogic<CProgressVizierDlg>("WndProgressVizier"); }

void CAppCore::OnActionEvaluateImages() { ShowCatalogWindow("WndEvalImages", true); }

void CAppCore::OnActionBatchMode() { ShowCatalogWindow("WndBatchMode", true); }

void CAppCore::OnNetworkManageWorkerNodesForCluster() { ShowCatalogWindow("WndManageWorkerNodes", true); }

void CAppCore::OnNetworkManageWorkerNodesForThisMachine() { ShowCatalogWindow("WndConfigLocal", true); }

void CAppCore::RequestExit() {
  CObsListADESDlg* list = GetDlgObsListADES();
  if (list && !list->OfferToSaveObservations("Exiting ends the program.")) return;
  ExitProgram();
}

void CAppCore::ExitProgram() {
  // The exit skips the controller's destructor: the nodes it launched are ended here.
  if (g_pAppCore) g_pAppCore->EndLaunchedLocalNodes();
  std::fflush(nullptr);
  std::_Exit(0);
}

CLogFileDlg* CAppCore::GetDlgLogFile() { return WindowLogic<CLogFileDlg>("WndLogFile"); }

void CAppCore::ShowLogFileText(const char* bytes, size_t length) {
  ShowCatalogWindow("WndLogFile", true);
  if (CLogFileDlg* dlg = GetDlgLogFile()) {
    dlg->SetText(bytes, length);
    dlg->UpdateText();
  }
}
