// The coefficients window.
#include "transforms/windows/wnd_std_coefficients.h"

#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "transforms/windows/save_text_window_layout.h"

// Shows the coefficients text and saves it through a dialog object when the File menu's action
// arrives. The dialog writes text through SetOutputText and AddOutputLine, reads it back with
// GetOutputText and asks for a path with ChooseSavePath.
WndStdCoefficients::WndStdCoefficients(std::string windowNibName, std::unique_ptr<StdCoefficientsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndStdCoefficients::~WndStdCoefficients() = default;

void WndStdCoefficients::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_std_coefficients");
  // Also sets m_viewMenuBar through the pointer passed in.
  m_txtOutput = LayOutSaveTextWindow(w, this, &m_viewMenuBar);
  w->resize(560, 420);

  m_pDlg = std::make_unique<CStdCoefficientsDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
}

void WndStdCoefficients::performMenuAction(const std::string& action) {
  if (m_pDlg && action == "onMenuFileSave") m_pDlg->SaveAsText();
}

void WndStdCoefficients::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndStdCoefficients::SetOutputText(const std::string& text) {
  // The copy is updated even when there is no text view, and GetOutputText reads only this copy.
  m_shownText = text;
  if (m_txtOutput) m_txtOutput->setString(text);
}

void WndStdCoefficients::AddOutputLine(const std::string& line) {
  // The newline is added to the copy here, while the view gets the bare line: after "a" and "b"
  // the copy holds "a", newline, "b", newline.
  m_shownText += line + "\n";
  if (m_txtOutput) m_txtOutput->addLine(line, false, false);
}

std::string WndStdCoefficients::GetOutputText() const { return m_shownText; }

std::optional<std::string> WndStdCoefficients::ChooseSavePath() {
  return FileChooser::saveFileType("txt", "Text Files");
}
