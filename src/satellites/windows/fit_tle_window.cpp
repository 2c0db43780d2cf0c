// The form of the TLE evaluation and refinement windows.
#include "satellites/windows/fit_tle_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

// Lays out an input box, a button row and a log, and gives derived windows text access to them.
// The constructor only takes ownership of the host; the widgets appear when a derived class calls
// buildForm. The text methods use the widgets without a null check, so buildForm has to run before
// them.
FitTLEWindow::FitTLEWindow(std::string windowNibName, std::unique_ptr<FitTLEHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

FitTLEWindow::~FitTLEWindow() = default;

QPushButton* FitTLEWindow::buildForm(const char* ownTitle, std::function<void()> start, std::function<void()> own,
                                     std::function<void()> reset) {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  m_txtInput = new MyTextView(w);
  m_txtInput->setReadOnly(false);
  m_txtInput->setMaximumHeight(80);
  layout->addWidget(m_txtInput);
  auto* buttons = new QHBoxLayout;
  m_btnStart = new QPushButton("Start", w);
  auto* btnOwn = new QPushButton(ownTitle, w);
  m_btnReset = new QPushButton("Reset", w);
  m_btnCancel = new QPushButton("Cancel", w);
  // A braced list needs one element type, so data() turns the QPointer members into the same raw
  // pointer type as btnOwn.
  for (QPushButton* b : {m_btnStart.data(), btnOwn, m_btnReset.data(), m_btnCancel.data()}) buttons->addWidget(b);
  layout->addLayout(buttons);
  m_txtOutput = new MyTextView(w);
  // The stretch of 1 gives the log the spare height, while the input box stays at most 80 pixels
  // high.
  layout->addWidget(m_txtOutput, 1);
  connect(m_btnStart, &QPushButton::clicked, this, std::move(start));
  connect(btnOwn, &QPushButton::clicked, this, std::move(own));
  connect(m_btnReset, &QPushButton::clicked, this, std::move(reset));
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  return btnOwn;
}

std::string FitTLEWindow::GetInputTLE() const { return m_txtInput->toPlainText().toStdString(); }

void FitTLEWindow::SetInputTLE(const std::string& text) { m_txtInput->setPlainText(QString::fromStdString(text)); }

void FitTLEWindow::AddLogLine(const std::string& text, bool stamp) { m_txtOutput->addLine(text, stamp, true); }

void FitTLEWindow::ClearLog() { m_txtOutput->setString(""); }
