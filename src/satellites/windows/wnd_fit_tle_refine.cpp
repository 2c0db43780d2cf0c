// The automatic TLE refinement window.
#include "satellites/windows/wnd_fit_tle_refine.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>


WndFitTLERefine::WndFitTLERefine(std::string windowNibName, std::unique_ptr<FitTLEHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFitTLERefine::~WndFitTLERefine() = default;

void WndFitTLERefine::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Refine TLE - Automatic");
  auto* layout = new QVBoxLayout(w);
  m_txtInput = new MyTextView(w);
  m_txtInput->setReadOnly(false);
  m_txtInput->setMaximumHeight(80);
  layout->addWidget(m_txtInput);
  auto* buttons = new QHBoxLayout;
  m_btnStart = new QPushButton("Start", w);
  m_btnCopy = new QPushButton("Copy", w);
  m_btnReset = new QPushButton("Reset", w);
  m_btnCancel = new QPushButton("Cancel", w);
  for (QPushButton* b : {m_btnStart.data(), m_btnCopy.data(), m_btnReset.data(), m_btnCancel.data()})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput, 1);
  connect(m_btnStart, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnStart();
  });
  connect(m_btnCopy, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnCopy();
  });
  connect(m_btnReset, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnReset();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  w->resize(760, 520);
  w->setFrameAutosaveName("autosave_wnd_fit_tle_refine");
  m_pDlg = std::make_unique<CFitTLERefineDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnWindowLoaded();
}

void WndFitTLERefine::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndFitTLERefine::GetInputTLE() const { return m_txtInput->toPlainText().toStdString(); }

void WndFitTLERefine::SetInputTLE(const std::string& text) { m_txtInput->setPlainText(QString::fromStdString(text)); }

void WndFitTLERefine::AddLogLine(const std::string& text, bool stamp) { m_txtOutput->addLine(text, stamp, true); }

void WndFitTLERefine::ClearLog() { m_txtOutput->setString(""); }

void WndFitTLERefine::EnableCopy(bool enable) { m_btnCopy->setEnabled(enable); }
