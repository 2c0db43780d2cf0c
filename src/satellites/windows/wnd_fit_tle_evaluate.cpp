// The TLE fit evaluation window.
#include "satellites/windows/wnd_fit_tle_evaluate.h"

#include <utility>

// Builds the evaluation form and turns its clicks into calls on a dialog object that lives from
// windowDidLoad to doClose. Both run buttons reach the same Evaluate method and differ only in the
// flag.
WndFitTLEEvaluate::WndFitTLEEvaluate(std::string windowNibName, std::unique_ptr<FitTLEHost> host)
    : FitTLEWindow(std::move(windowNibName), std::move(host)) {}

WndFitTLEEvaluate::~WndFitTLEEvaluate() = default;

void WndFitTLEEvaluate::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Evaluate Observations");
  m_btnFindTimeOffset = buildForm(
      "Find Time Offset",
      [this] {
        if (m_pDlg) m_pDlg->Evaluate(false);
      },
      [this] {
        if (m_pDlg) m_pDlg->Evaluate(true);
      },
      [this] {
        if (m_pDlg) m_pDlg->OnReset();
      });
  w->resize(860, 560);
  w->setFrameAutosaveName("autosave_wnd_fit_tle_evaluate");
  m_pDlg = std::make_unique<CFitTLEEvaluateDlg>(this, host());
  m_pDlg->SetWnd(this);
  m_pDlg->OnWindowLoaded();
}

void WndFitTLEEvaluate::doClose() {
  // The dialog goes first, and a click delivered later finds m_pDlg null and does nothing.
  m_pDlg.reset();
  MyWindowController::doClose();
}
