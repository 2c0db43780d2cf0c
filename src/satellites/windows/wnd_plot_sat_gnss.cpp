// The GNSS check report window.
#include "satellites/windows/wnd_plot_sat_gnss.h"

#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"

#include "core/windows/my_text_view.h"

// Builds a window with one unwrapped text view and gives CPlotSatGNSSDlg this window as its view
// before asking it to load the report. Text comes back through SetOutputText.
WndPlotSatGNSS::WndPlotSatGNSS(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndPlotSatGNSS::~WndPlotSatGNSS() = default;

void WndPlotSatGNSS::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(8, 8, 8, 8);
  m_txtOutput = new MyTextView(w);
  m_txtOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtOutput, 1);
  w->resize(720, 420);
  w->setFrameAutosaveName("autosave_wnd_plot_sat_gnss");
  m_pDlgPlotSatGNSS = std::make_unique<CPlotSatGNSSDlg>();
  // The view and window are set first, so LoadReport can already reach the finished text view.
  m_pDlgPlotSatGNSS->SetView(this);
  m_pDlgPlotSatGNSS->SetWnd(this);
  m_pDlgPlotSatGNSS->LoadReport();
}

void WndPlotSatGNSS::doClose() {
  // Closing destroys the logic, so getDlgPlotSatGNSS returns null afterwards.
  m_pDlgPlotSatGNSS.reset();
  MyWindowController::doClose();
}

void WndPlotSatGNSS::SetOutputText(const std::string& text) { txtOutput()->setString(text); }
