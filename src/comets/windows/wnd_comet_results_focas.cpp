// The comet results-file window.
#include "comets/windows/wnd_comet_results_focas.h"

#include <QDesktopServices>
#include <QUrl>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

// Puts a menu bar and a text view over a logic object, passes menu choices to that object as
// action strings, and serves as its view for reading and showing the report, choosing a path and
// opening a file. Loading builds the widgets first and the logic last; closing destroys the logic
// before the base class closes the window.
WndCometResultsFocas::WndCometResultsFocas(std::string windowNibName, std::unique_ptr<CometResultsFocasHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndCometResultsFocas::~WndCometResultsFocas() = default;

void WndCometResultsFocas::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comet_results_focas");
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  initMenuBar();
  m_txtOutput = new MyTextView(w);
  m_txtOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtOutput, 1);
  w->resize(760, 520);

  // The logic comes after the text view exists because SetOutputText drops its text without notice
  // while there is no view.
  m_pDlg = std::make_unique<CCometResultsFocasDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndCometResultsFocas::initMenuBar() {
  MySubmenu* file = m_viewMenuBar->addSubmenu("File");
  // The action string comes back through performMenuAction, so it must match a comparison there
  // letter for letter.
  file->addMenuItem("Save to file...", this, "onMenuFileSaveToFile", false, true);
  file->addMenuItem("Send to COBS...", this, "onMenuFileSendToCOBS", false, true);
  file->addMenuItem("COBS Options...", this, "onMenuFileCOBSOptions", false, true);
  file->addMenuItem("COBS Lookup...", this, "onMenuFileCOBSLookup", false, true);
  MySubmenu* help = m_viewMenuBar->addSubmenu("Help");
  help->addMenuItem("View Report Description...", this, "onMenuHelpViewReportDescription", false, true);
}

void WndCometResultsFocas::performMenuAction(const std::string& action) {
  // There is no logic object before the window loads or after doClose, and a menu action is then
  // ignored, as is an unknown action string.
  if (!m_pDlg) return;
  if (action == "onMenuFileSaveToFile") m_pDlg->OnFileSaveToFile();
  if (action == "onMenuFileSendToCOBS") m_pDlg->OnFileSendToCOBS();
  if (action == "onMenuFileCOBSOptions") m_pDlg->OnFileCOBSOptions();
  if (action == "onMenuFileCOBSLookup") m_pDlg->OnFileCOBSLookup();
  if (action == "onMenuHelpViewReportDescription") m_pDlg->OnHelpViewReportDescription();
}

void WndCometResultsFocas::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndCometResultsFocas::GetOutputText() const {
  if (!m_txtOutput) return {};
  // The text view keeps CR LF as one line break; unless edited it shows exactly the text it was given.
  return m_txtOutput->document()->isModified() ? m_txtOutput->text() : m_shownText;
}

void WndCometResultsFocas::SetOutputText(const std::string& text) {
  if (!m_txtOutput) return;
  // Keeps the exact bytes, because the view would not give them back: for "a\r\nb", GetOutputText
  // returns the CR LF unchanged until the user edits the text, and from then on it returns the
  // view's own version.
  m_shownText = text;
  // The length is passed along, so text after an embedded zero byte is not cut off.
  m_txtOutput->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<std::string> WndCometResultsFocas::ChooseSavePath() { return FileChooser::saveFileType("txt", "Text Files"); }

void WndCometResultsFocas::OpenDocument(const std::string& path) {
  // Converting from a local path keeps characters that have a meaning in URLs, such as the # in
  // "run#1.txt", as part of the file name.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
