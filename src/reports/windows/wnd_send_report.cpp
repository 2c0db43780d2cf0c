// The submission window's layout and view operations.
#include "reports/windows/wnd_send_report.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

namespace {

// Lays out the submission form and its log, and carries out the view operations that
// CSendReportDlg asks for. User choices and the Send click go to the logic, which reads the
// acknowledgement fields and fills the combo boxes, log and button state through the methods
// below. Text crosses between UTF-8 std::string and QString at this boundary. The setters skip a
// widget that no longer exists, and the getters then return an empty string.
QString SendReportQText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

WndSendReport::WndSendReport(std::string windowNibName, std::unique_ptr<SendReportHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSendReport::~WndSendReport() = default;

void WndSendReport::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(720, 520);
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout();
  m_txtAckEmail = new QLineEdit(w);
  m_txtAckMessage = new QLineEdit(w);
  m_comboTargetType = new QComboBox(w);
  m_comboMode = new QComboBox(w);
  form->addRow("Acknowledgement email:", m_txtAckEmail);
  form->addRow("Acknowledgement message:", m_txtAckMessage);
  form->addRow("Target type:", m_comboTargetType);
  form->addRow("Mode:", m_comboMode);
  layout->addLayout(form);
  m_txtLog = new MyTextView(w);
  m_txtLog->setReadOnly(true);
  m_txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtLog, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  m_btnSend = new QPushButton("Send", w);
  buttons->addWidget(m_btnSend);
  layout->addLayout(buttons);

  // Comes after the widgets are built, because a view call made earlier would be dropped without a
  // sign. The logic gets only a plain pointer to the host, which the window keeps owning.
  m_pDlg = std::make_unique<CSendReportDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
  connect(m_btnSend, &QPushButton::clicked, this, [this] { m_pDlg->OnSend(); });
  // The activated signal is sent for a user's choice, even of the row already current, and not for
  // setCurrentIndex, so filling the boxes never calls these handlers.
  connect(m_comboTargetType, &QComboBox::activated, this, [this](int row) { m_pDlg->OnSelChangeTargetType(row); });
  connect(m_comboMode, &QComboBox::activated, this, [this](int mode) { m_pDlg->OnSelChangeMode(mode); });
}

void WndSendReport::doClose() {
  // Destroys the logic while the window it holds as its view still exists.
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndSendReport::AppendLogText(const std::string& text) {
  if (!m_txtLog) return;
  // A separate cursor on the document leaves the user's own caret and selection alone, and works
  // although the log is read-only to the user.
  QTextCursor cursor(m_txtLog->document());
  cursor.movePosition(QTextCursor::End);
  // Adds no line break, unlike appendPlainText, so pieces such as "a" and "b" end up on one line
  // as "ab"; the caller supplies the breaks.
  cursor.insertText(SendReportQText(text));
}

void WndSendReport::ScrollLogToEnd() {
  // A step of its own, as appending through a separate cursor does not move the view to the new
  // text.
  if (m_txtLog) m_txtLog->verticalScrollBar()->setValue(m_txtLog->verticalScrollBar()->maximum());
}

std::string WndSendReport::GetAckEmail() const {
  return m_txtAckEmail ? m_txtAckEmail->text().toUtf8().toStdString() : std::string();
}

void WndSendReport::SetAckEmail(const std::string& text) {
  if (m_txtAckEmail) m_txtAckEmail->setText(SendReportQText(text));
}

std::string WndSendReport::GetAckMessage() const {
  return m_txtAckMessage ? m_txtAckMessage->text().toUtf8().toStdString() : std::string();
}

void WndSendReport::SetAckMessage(const std::string& text) {
  if (m_txtAckMessage) m_txtAckMessage->setText(SendReportQText(text));
}

void WndSendReport::FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected) {
  if (!combo) return;
  // Clearing and refilling change the current index several times; blocking the signals keeps
  // listeners from seeing those passing states.
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(SendReportQText(item));
  // An index outside the list means no selection: with three items, 2 selects the last and 3 gives
  // -1. The explicit -1 is needed because Qt selects the first item added to an empty combo box.
  combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

void WndSendReport::SetTargetItems(const std::vector<std::string>& items, int selected) {
  FillCombo(m_comboTargetType, items, selected);
}

void WndSendReport::SetModeItems(const std::vector<std::string>& items, int selected) {
  FillCombo(m_comboMode, items, selected);
}

void WndSendReport::EnableSend(bool enable) {
  if (m_btnSend) m_btnSend->setEnabled(enable);
}
