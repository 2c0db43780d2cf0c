// The transform-results window.
#include "transforms/windows/wnd_transform_results.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "transforms/windows/save_text_window_layout.h"

// Shows a text in a window and passes its Save command to a logic object, which reaches back
// through the view methods for the text, a path and the opening of a file. Loading builds the
// widgets before the logic, and closing drops the logic before the base class closes.
WndTransformResults::WndTransformResults(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndTransformResults::~WndTransformResults() = default;

void WndTransformResults::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_transform_results");
  // The text view must exist before LoadResults runs, because SetOutputText fills the view only
  // when this pointer is set.
  m_txtOutput = LayOutSaveTextWindow(w, this, &m_viewMenuBar);
  w->resize(760, 520);

  m_pDlg = std::make_unique<CTransformResultsDlg>(this);
  m_pDlg->SetWnd(this);
  m_pDlg->LoadResults();
}

void WndTransformResults::performMenuAction(const std::string& action) {
  // Save does nothing before loading and after closing, when there is no logic; other action names
  // are ignored.
  if (m_pDlg && action == "onMenuFileSave") m_pDlg->SaveAsText();
}

void WndTransformResults::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndTransformResults::GetOutputText() const { return m_shownText; }

void WndTransformResults::SetOutputText(const std::string& text) {
  // Kept even when there is no view yet, so GetOutputText still returns what was set.
  m_shownText = text;
  if (m_txtOutput) m_txtOutput->setString(text);
}

std::optional<std::string> WndTransformResults::ChooseSavePath() {
  return FileChooser::saveFileType("txt", "Text files");
}

void WndTransformResults::OpenFileInTextEdit(const std::string& path) {
  // fromLocalFile treats the string as a path, so a character such as # stays part of the file
  // name instead of starting a URL fragment.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
