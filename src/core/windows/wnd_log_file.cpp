// The log-file window.
#include "core/windows/wnd_log_file.h"

#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"

WndLogFile::WndLogFile(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndLogFile::~WndLogFile() = default;

void WndLogFile::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 4, 4, 4);
  m_txtLogFile = new MyTextView(w);
  layout->addWidget(m_txtLogFile);
  w->resize(720, 480);
  w->setFrameAutosaveName("autosave_wnd_log_file");
  m_pDlgLogFile = std::make_unique<CLogFileDlg>();
  m_pDlgLogFile->SetView(this);
  m_pDlgLogFile->SetWnd(this);
}

void WndLogFile::doClose() {
  m_pDlgLogFile.reset();
  MyWindowController::doClose();
}

void WndLogFile::ShowLogText(const std::string& text) { txtLogFile()->setString(text); }
