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
#include "orbits/object_name_prompt.h"
#include "orbits/status_download_obs_dlg.h"
#include "reports/existing_observations_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "platform/main_thread.h"

// show true opens the catalogue window (or re-creates it at its place, or only shows it again, as
// its catalogue row says); show false closes and releases it. The program's main object installs
// itself as the window host; without a host no window exists: shows do nothing and gets return null.
void CAppCore::ShowCatalogWindow(const char* name, bool show) {
  if (m_pWindowHost) m_pWindowHost->ShowCatalogWindow(name, show);
}

// Opens the catalogue window when it is not open and has a window of its own; a window still
// without one never opens by itself as a placeholder.
void CAppCore::ShowBuiltWindowWhenMissing(const char* name) {
  if (m_pWindowHost && !FindWindow(name) && m_pWindowHost->HasWindowClass(name)) {
    m_pWindowHost->ShowCatalogWindow(name, true);
  }
}

// The registered controller of the window, or null.
WindowControllerLink* CAppCore::FindWindow(const char* name) const {
  return m_pWindowHost ? m_pWindowHost->FindWindow(name) : nullptr;
}

// The logic object of the open window as its base, or null.
CWnd* CAppCore::WindowLogicWnd(const char* name) const {
  WindowControllerLink* wnd = FindWindow(name);
  return wnd ? wnd->Logic().wnd : nullptr;
}

// From any thread (a worker waits until the window has closed): creates the window outside the
// registry, lets prepare set it up, runs it modally, lets collect read its values back (also
// after Cancel) and releases it. True when the response was 1. Without a host: false, and
// neither function is called.
bool CAppCore::RunModalWindow(const char* name, const std::function<void(WindowControllerLink&)>& prepare,
                              const std::function<void(WindowControllerLink&)>& collect) {
  int64_t response = 0;
  platform::RunOnMainSync([&] {
    if (m_pWindowHost) response = m_pWindowHost->RunModalWindow(name, prepare, collect);
  });
  return response == 1;
}

// Typed shows of the windows whose callers still name them; every other window is shown through
// ShowCatalogWindow. true opens the window (re-creating an open one as its catalogue row says),
// false closes and releases it; the ones without an argument always open.
void CAppCore::ShowWndDisplayStretch(bool show) { ShowCatalogWindow("WndDisplayStretch", show); }
void CAppCore::ShowWndLocationFavorites(bool show) { ShowCatalogWindow("WndLocationFavorites", show); }
void CAppCore::ShowWndProgressComputeConfidence(bool show) { ShowCatalogWindow("WndProgressComputeConfidence", show); }
void CAppCore::ShowDlgImgViewer() { ShowCatalogWindow("WndImgViewer", true); }
void CAppCore::ShowWndBlinkStacks() { ShowCatalogWindow("WndBlinkStacks", true); }
void CAppCore::ShowWndLineFixer(bool show) { ShowCatalogWindow("WndLineFixer", show); }

// Typed gets of the windows whose callers still name them (else WindowLogic<T>): the logic
// object, or null while the window is not open.
CBlinkStacksDlg* CAppCore::GetDlgBlinkStacks() { return WindowLogic<CBlinkStacksDlg>("WndBlinkStacks"); }

CChannelSelectDlg* CAppCore::GetDlgChannelSelect() { return WindowLogic<CChannelSelectDlg>("WndChannelSelect"); }

CColorCalibrationDlg* CAppCore::GetDlgColorCalibration() {
  return WindowLogic<CColorCalibrationDlg>("WndColorCalibration");
}

CDisplayStretchDlg* CAppCore::GetDlgDisplayStretch() { return WindowLogic<CDisplayStretchDlg>("WndDisplayStretch"); }
// The image viewer's logic while its window is open, else null.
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

// Brings the ADES observation list to the front, creating it when missing.
void CAppCore::ShowObsListADES() {
  if (CWnd* logic = WindowLogicWnd("WndObsListADES")) {
    logic->ShowWindow(true);
  } else {
    ShowCatalogWindow("WndObsListADES", true);
  }
}

// Re-creates the observations window, at the front or hidden.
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

// false closes the active comparison-star window; true brings an open one to the front, else
// creates it.
void CAppCore::ShowCompStarsActive(bool show) {
  WindowControllerLink* wnd = FindWindow("WndCompStarsActive");
  if (show && wnd) {
    wnd->OrderFront();
  } else {
    ShowCatalogWindow("WndCompStarsActive", show);
  }
}

// The active comparison-star list of the open comparison-star window, or null.
CCompStarsActiveDlg* CAppCore::GetDlgCompStarsActive() {
  return WindowLogic<CCompStarsActiveDlg>("WndCompStarsActive");
}


// The comet photometry window's logic, or null while the window is not open.
CCometPhotometryDlg* CAppCore::GetDlgCometPhotometry() {
  return WindowLogic<CCometPhotometryDlg>("WndCometPhotometry");
}

// Shows or hides the existing-observations window, creating it (hidden when show is false).
void CAppCore::ShowExistingObservations(bool show) {
  if (CWnd* logic = WindowLogicWnd("WndExistingObservations")) {
    logic->ShowWindow(show);
    return;
  }
  ShowCatalogWindow("WndExistingObservations", true);
  if (WindowControllerLink* wnd = FindWindow("WndExistingObservations"); wnd && !show) wnd->OrderOut();
}

// The logic of the existing-observations window; null while it is not open.
CExistingObservationsDlg* CAppCore::GetDlgExistingObservations() {
  return WindowLogic<CExistingObservationsDlg>("WndExistingObservations");
}

// The download-status window's logic; null while it is not open.
CStatusDownloadObsDlg* CAppCore::GetDlgStatusDownloadObs() {
  return WindowLogic<CStatusDownloadObsDlg>("WndStatusDownloadObs");
}

// Runs the object-name prompt modally with *name proposed; true for OK, *name then the answer.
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

// true brings an open photometry window to the front instead of re-creating it.
void CAppCore::ShowWndPhotometry(bool show) {
  if (WindowControllerLink* wnd = FindWindow("WndPhotometry"); show && wnd) {
    wnd->OrderFront();
    return;
  }
  ShowCatalogWindow("WndPhotometry", show);
}

// The photometry sets of the open photometry window, or null while it is not open.
CPhotometryDlg* CAppCore::GetDlgPhotometry() { return WindowLogic<CPhotometryDlg>("WndPhotometry"); }

// The logic of the open light-curve window, or null while it is not open.
CLightcurveDlg* CAppCore::GetDlgLightcurve() { return WindowLogic<CLightcurveDlg>("WndLightcurve"); }

// The logic of the open period search window, or null while it is not open.
CPeriodSearchDlg* CAppCore::GetDlgPeriodSearch() { return WindowLogic<CPeriodSearchDlg>("WndPeriodSearch"); }

// Opens or brings forward the object-profile window; an error alert when it has no logic.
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

// Opens the image-statistics report; it stays hidden when visible is false.
void CAppCore::ShowImgStatsReport(bool show, bool visible) {
  ShowCatalogWindow("WndImgStatsReport", show);
  if (visible) return;
  if (WindowControllerLink* wnd = FindWindow("WndImgStatsReport")) wnd->OrderOut();
}

// From any thread (the caller waits): the catalogue-download progress window. Showing it
// connects its Cancel to the running download.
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

// From any thread (posted to the main thread): the download window's progress text.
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

// File > Exit: ends the program once the observation list's unsaved observations were saved or
// discarded; Cancel keeps it running.
void CAppCore::RequestExit() {
  CObsListADESDlg* list = GetDlgObsListADES();
  if (list && !list->OfferToSaveObservations("Exiting ends the program.")) return;
  ExitProgram();
}

// Ends the process at once with status 0, without the termination steps.
void CAppCore::ExitProgram() {
  // The exit skips the controller's destructor: the nodes it launched are ended here.
  if (g_pAppCore) g_pAppCore->EndLaunchedLocalNodes();
  std::fflush(nullptr);
  std::_Exit(0);
}

CLogFileDlg* CAppCore::GetDlgLogFile() { return WindowLogic<CLogFileDlg>("WndLogFile"); }

// Shows length bytes of log text (no terminating zero needed) in a fresh log-file window at the
// place of the previous one; the caller keeps and frees its buffer.
void CAppCore::ShowLogFileText(const char* bytes, size_t length) {
  ShowCatalogWindow("WndLogFile", true);
  if (CLogFileDlg* dlg = GetDlgLogFile()) {
    dlg->SetText(bytes, length);
    dlg->UpdateText();
  }
}
