// The report windows' shared layout and operations.
#include "reports/windows/wnd_report_text.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "core/windows/my_window.h"
#include "reports/report_parameters_prompt.h"

// Lays out an editable report text with its buttons and connects them to a CReportTextDlg supplied
// by the derived class. Button clicks go to the logic, which reaches the text, clipboard, file
// chooser and submission window back through the ReportTextView methods implemented here. The
// logic holds a plain pointer to this view, so both ways of ending the window clear that pointer
// before the logic is destroyed.
WndReportText::WndReportText(std::string windowNibName, std::unique_ptr<ReportWindowHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndReportText::~WndReportText() {
  // Covers a window destroyed without doClose; after doClose the pointer is already null and
  // nothing is done.
  if (m_pDlg) m_pDlg->SetView(nullptr);
}

void WndReportText::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  w->resize(760, 480);
  auto* layout = new QVBoxLayout(w);
  m_text = new MyTextView(w);
  m_text->setReadOnly(false);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_text, 1);
  auto* buttons = new QHBoxLayout();
  m_btnCopy = new QPushButton("Copy to Clipboard", w);
  m_btnSave = new QPushButton("Save to File", w);
  m_btnSend = new QPushButton("Send to MPC", w);
  m_btnDismiss = new QPushButton("Dismiss", w);
  buttons->addWidget(m_btnCopy);
  buttons->addWidget(m_btnSave);
  buttons->addWidget(m_btnSend);
  buttons->addStretch(1);
  buttons->addWidget(m_btnDismiss);
  layout->addLayout(buttons);

  // The logic is made here and not in the constructor because makeLogic is pure virtual there: the
  // derived override can be reached only once the whole object exists.
  m_pDlg = makeLogic();
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  connect(m_btnCopy, &QPushButton::clicked, this, [this] { m_pDlg->CopyToClipboard(); });
  // With no host the question is skipped and the report is saved directly; a false answer ends the
  // click before SaveToFile.
  connect(m_btnSave, &QPushButton::clicked, this, [this] {
    // A report saved for sending first offers to replace the placeholder people.
    if (m_pHost && !ConfirmReportTextPeople(*m_pHost, m_pDlg->GetReportText())) return;
    m_pDlg->SaveToFile();
  });
  connect(m_btnSend, &QPushButton::clicked, this, [this] { m_pDlg->SendToMPC(); });
  connect(m_btnDismiss, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndReportText::doClose() {
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndReportText::GetReportViewText() const {
  return m_text ? m_text->toPlainText().toUtf8().toStdString() : std::string();
}

void WndReportText::SetReportViewText(const std::string& text) {
  // The length is passed explicitly, so the conversion does not stop at a zero byte inside the
  // text.
  if (m_text) m_text->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void WndReportText::PutTextOnClipboard(const std::string& text) {
  QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<std::string> WndReportText::ChooseReportSavePath() { return FileChooser::saveFileType("txt", "Text Files"); }

void WndReportText::OpenReportSubmission(int format) {
  if (m_pHost) m_pHost->OpenReportSubmission(format);
}
