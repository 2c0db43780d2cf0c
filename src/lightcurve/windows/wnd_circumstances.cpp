// The observing-circumstances window.
#include "lightcurve/windows/wnd_circumstances.h"

#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

// Shows the text table made by a CCircumstancesDlg. The logic gets this window as its view, and
// SetTableText puts the text on screen.
WndCircumstances::WndCircumstances(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCircumstances::~WndCircumstances() = default;

void WndCircumstances::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  _txtCircumstances = new MyTextView(w);
  layout->addWidget(_txtCircumstances);
  w->resize(720, 110);
  w->setFrameAutosaveName("autosave_wnd_circumstances");
  // The text view must exist before Refresh, because SetTableText silently drops text when there
  // is no view.
  m_pDlg = std::make_unique<CCircumstancesDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  m_pDlg->Refresh();
}

void WndCircumstances::doClose() {
  // The logic refers to this window as its view, so it goes before the window closes.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndCircumstances::SetTableText(const std::string& text) {
  if (_txtCircumstances) _txtCircumstances->setString(text);
}
