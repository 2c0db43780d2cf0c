// The status log window.
#include "core/windows/wnd_status.h"

#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"

// Creates the text view of the status log on loading and passes new lines and clearing on to it.
// Both go through txtOutput(), which calls window() before it reads the view pointer, so that the
// window can load first.
WndStatus::WndStatus(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

void WndStatus::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 4, 4, 4);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput);
  w->resize(720, 300);
  w->setFrameAutosaveName("autosave_wnd_status3");
}

void WndStatus::addStatus(const std::string& text, bool wantTimestamp) {
  txtOutput()->addLine(text, wantTimestamp, true);
}

void WndStatus::clearStatus() { txtOutput()->setString(""); }
