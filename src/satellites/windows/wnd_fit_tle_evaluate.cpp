// The TLE fit evaluation window.
#include "satellites/windows/wnd_fit_tle_evaluate.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>


WndFitTLEEvaluate::WndFitTLEEvaluate(std::string windowNibName, std::unique_ptr<FitTLEHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFitTLEEvaluate::~WndFitTLEEvaluate() = default;

void WndFitTLEEvaluate::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Evaluate Observations");
  auto* layout = new QVBoxLayout(w);
  m_txtInput = new MyTextView(w);
  m_txtInput->setReadOnly(false);
  m_txtInput->setMaximumHeight(80);
  layout->addWidget(m_txtInput);
  auto* buttons = new QHBoxLayout;
  m_btnStart = new QPushButton("Start", w);
  m_btnFindTimeOffset = new QPushButton("Find Time Offset", w);
  m_btnReset = new QPushButton("Reset", w);
  m_btnCancel = new QPushButton("Cancel", w);
  for (QPushButton* b : {m_btnStart.data(), m_btnFindTimeOffset.data(), m_btnReset.data(), m_btnCancel.data()})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput, 1);
  connect(m_btnStart, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->Evaluate(false);
  });
  connect(m_btnFindTimeOffset, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->Evaluate(true);
  });
  connect(m_btnReset, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnReset();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  w->resize(860, 560);
  w->setFrameAutosaveName("autosave_wnd_fit_tle_evaluate");
  m_pDlg = std::make_unique<CFitTLEEvaluateDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnWindowLoaded();
}

void WndFitTLEEvaluate::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndFitTLEEvaluate::GetInputTLE() const { return m_txtInput->toPlainText().toStdString(); }

void WndFitTLEEvaluate::SetInputTLE(const std::string& text) { m_txtInput->setPlainText(QString::fromStdString(text)); }

void WndFitTLEEvaluate::AddLogLine(const std::string& text, bool stamp) { m_txtOutput->addLine(text, stamp, true); }

void WndFitTLEEvaluate::ClearLog() { m_txtOutput->setString(""); }
