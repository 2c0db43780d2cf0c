// The residual graph window: its controls and their hand-over to the logic.
#include "ui/windows/wnd_graph_residual.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/window_catalog.h"

namespace {

// How often the window looks for new rows of the report.
constexpr double kPollSeconds = 0.5;

}  // namespace

// The logic gets a plain pointer to the host. m_pHost is declared before m_pDlgGraphResidual and
// is therefore destroyed after it.
WndGraphResidual::WndGraphResidual(std::string windowNibName, std::unique_ptr<GraphResidualHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// The view's source lambda refers to this object, and the view may outlast it; an empty source
// makes the view's events do nothing.
WndGraphResidual::~WndGraphResidual() {
  m_pollTimer.Stop();
  if (viewGraphResidual) viewGraphResidual->setLogicSource(nullptr);
}

void WndGraphResidual::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  window()->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The controls must exist by now, since InitControls works on them through SetWnd. Until this
  // point the view's source gives null and nothing is drawn.
  m_pDlgGraphResidual = std::make_unique<CGraphResidualDlg>(m_pHost.get());
  m_pDlgGraphResidual->SetWnd(this, this);
  m_pDlgGraphResidual->InitControls();
  m_pollTimer.Start(kPollSeconds, true, [this] {
    if (m_pDlgGraphResidual) m_pDlgGraphResidual->Poll();
  });
}

// The timer stops before the logic goes, and the logic goes before the base class closes the
// window. Later draws find null logic.
void WndGraphResidual::doClose() {
  m_pollTimer.Stop();
  m_pDlgGraphResidual.reset();
  MyWindowController::doClose();
}

void WndGraphResidual::buildControls() {
  MyWindow* w = window();
  w->resize(540, 600);
  viewGraphResidual = new ViewGraphResidual(w);
  viewGraphResidual->setMinimumSize(128, 128);
  viewGraphResidual->resize(512, 512);
  viewGraphResidual->setLogicSource([this] { return m_pDlgGraphResidual.get(); });
  comboDivisions = new QComboBox(w);
  txtNumSamples = new QLineEdit(w);
  txtMedianResidual = new QLineEdit(w);
  txtNumSamples->setReadOnly(true);
  txtMedianResidual->setReadOnly(true);
  // Qt emits activated only for a choice by the user, even of the same item, so filling the list
  // in SetDivisionItems does not trigger it.
  connect(comboDivisions, &QComboBox::activated, this, [this] {
    if (m_pDlgGraphResidual) m_pDlgGraphResidual->OnPopUpDivisions();
  });

  auto* fields = new QFormLayout;
  fields->addRow("Divisions", comboDivisions);
  fields->addRow("Stars", txtNumSamples);
  fields->addRow("Median residual", txtMedianResidual);
  auto* layout = new QVBoxLayout(w);
  layout->addLayout(fields);
  layout->addWidget(viewGraphResidual, 1);
}

// Needs the combo from buildControls. Signals stay blocked until the selection is set, so no
// listener sees a half-filled list.
void WndGraphResidual::SetDivisionItems(const std::vector<std::string>& items, int selected) {
  const QSignalBlocker block(comboDivisions);
  comboDivisions->clear();
  for (const std::string& item : items) comboDivisions->addItem(QString::fromStdString(item));
  comboDivisions->setCurrentIndex(selected);
}

// Gives 0 before the combo exists, but -1 while the combo is empty.
int WndGraphResidual::SelectedDivisionIndex() const { return comboDivisions ? comboDivisions->currentIndex() : 0; }

void WndGraphResidual::SetNumSamplesText(const std::string& text) {
  if (txtNumSamples) txtNumSamples->setText(QString::fromStdString(text));
}

void WndGraphResidual::SetMedianResidualText(const std::string& text) {
  if (txtMedianResidual) txtMedianResidual->setText(QString::fromStdString(text));
}

void WndGraphResidual::SetNeedsDisplay() {
  if (viewGraphResidual) viewGraphResidual->update();
}

// Without a view it returns false and leaves x and y untouched; otherwise it gives the position of
// the view's last mouse event.
bool WndGraphResidual::MousePosition(double* x, double* y) const {
  if (!viewGraphResidual) return false;
  const QPointF p = viewGraphResidual->lastMousePos();
  *x = p.x();
  *y = p.y();
  return true;
}
