// The frame-values window.
#include "viewer/windows/wnd_frame_values.h"

#include <QVBoxLayout>

#include "core/window_catalog.h"

// Hosts a ViewFrameValues that fills the window and gives CFrameValuesDlg access to its control
// and its repainting.
WndFrameValues::WndFrameValues(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndFrameValues::~WndFrameValues() = default;

void WndFrameValues::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->resize(320, 200);
  viewFrameValues = new ViewFrameValues(w);
  viewFrameValues->setMinimumSize(160, 100);
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewFrameValues, 1);
  w->setFrameAutosaveName("autosave_wnd_frame_values");
  // Created after the view, so GetFrameValuesCtrl can already reach the control.
  m_pDlgFrameValues = std::make_unique<CFrameValuesDlg>(this);
}

// The logic goes first, while the view it works on still exists.
void WndFrameValues::doClose() {
  m_pDlgFrameValues.reset();
  if (viewFrameValues) viewFrameValues->willClose();
  MyWindowController::doClose();
}

CMyFrameValuesCtrl* WndFrameValues::GetFrameValuesCtrl() {
  return viewFrameValues ? viewFrameValues->getMyFrameValuesCtrl() : nullptr;
}

// update() only queues a repaint, so several calls in a row may be painted as one.
void WndFrameValues::SetNeedsDisplay() {
  if (viewFrameValues) viewFrameValues->update();
}
