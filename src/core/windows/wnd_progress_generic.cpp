// The generic progress window.
#include "core/windows/wnd_progress_generic.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/progress_form.h"

// Builds the generic progress window when it loads and passes bar, count and title updates from
// its logic object to the widgets. Clicks on the button travel the other way, as an abort flag on
// that object. The logic object lives from the end of windowDidLoad to doClose, and the setters
// need the widgets that windowDidLoad creates.
WndProgressGeneric::WndProgressGeneric(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndProgressGeneric::~WndProgressGeneric() = default;

void WndProgressGeneric::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  const ProgressForm form = AddProgressForm(layout, w, "Abort");
  m_ctlProgress = form.bar;
  m_txtProgress = form.text;
  m_btnAbort = form.button;
  connect(m_btnAbort, &QPushButton::clicked, this, [this] { onAbort(); });
  w->resize(360, 110);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  anchorWindowPosToScreenCenter();
  // The logic comes after the widgets and gets its view and controller before Init, so Init can
  // already use both.
  m_pDlg = std::make_unique<CProgressGenericDlg>();
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
  m_pDlg->Init();
}

void WndProgressGeneric::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndProgressGeneric::onAbort() {
  // A click without a logic object does nothing.
  if (m_pDlg) m_pDlg->SetAbort(true);
}

void WndProgressGeneric::SetBarRange(int minimum, int maximum) { m_ctlProgress->setRange(minimum, maximum); }

void WndProgressGeneric::SetBarValue(int value) { m_ctlProgress->setValue(value); }

void WndProgressGeneric::SetProgressText(const std::string& text) { m_txtProgress->setText(QString::fromStdString(text)); }

void WndProgressGeneric::SetTitle(const std::string& title) { window()->setWindowTitle(QString::fromStdString(title)); }
