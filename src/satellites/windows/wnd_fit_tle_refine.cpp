// The automatic TLE refinement window.
#include "satellites/windows/wnd_fit_tle_refine.h"

#include <utility>

// Lays out the refinement form and forwards its three actions to a dialog object made last in
// windowDidLoad and dropped first in doClose.
WndFitTLERefine::WndFitTLERefine(std::string windowNibName, std::unique_ptr<FitTLEHost> host)
    : FitTLEWindow(std::move(windowNibName), std::move(host)) {}

WndFitTLERefine::~WndFitTLERefine() = default;

void WndFitTLERefine::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Refine TLE - Automatic");
  m_btnCopy = buildForm(
      "Copy",
      [this] {
        if (m_pDlg) m_pDlg->OnStart();
      },
      [this] {
        if (m_pDlg) m_pDlg->OnCopy();
      },
      [this] {
        if (m_pDlg) m_pDlg->OnReset();
      });
  w->resize(760, 520);
  w->setFrameAutosaveName("autosave_wnd_fit_tle_refine");
  m_pDlg = std::make_unique<CFitTLERefineDlg>(this, host());
  m_pDlg->SetWnd(this);
  m_pDlg->OnWindowLoaded();
}

void WndFitTLERefine::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Needs the form: m_btnCopy is null until buildForm has returned, so the dialog is made after it
// and can call this from OnWindowLoaded on.
void WndFitTLERefine::EnableCopy(bool enable) { m_btnCopy->setEnabled(enable); }
