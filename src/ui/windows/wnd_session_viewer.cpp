// The session viewer window.
#include "ui/windows/wnd_session_viewer.h"

#include <QVBoxLayout>

#include "core/window_catalog.h"

// Builds a window filled by a single view, then creates the logic and attaches it; closing takes
// the logic down before the view and the base window.
WndSessionViewer::WndSessionViewer(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndSessionViewer::~WndSessionViewer() = default;

void WndSessionViewer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->resize(640, 480);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  m_viewSession = new ViewSessionViewer(w);
  layout->addWidget(m_viewSession, 1);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgSessionViewer = std::make_unique<CSessionViewerDlg>();
  // Attached last, so viewSession() already returns the view when the logic receives its window.
  m_pDlgSessionViewer->SetWnd(this);
}

void WndSessionViewer::doClose() {
  m_pDlgSessionViewer.reset();
  // The QPointer is null if the view was never made or is already deleted.
  if (m_viewSession) m_viewSession->willClose();
  MyWindowController::doClose();
}
