// The X/Y graph window: its controls and their hand-over to the logic.
#include "ui/windows/wnd_plot_graph.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/window_catalog.h"

namespace {

// Converts a logic value to the int a QSlider holds. Casting NaN or an out-of-range double to int
// is undefined, so non-finite values, infinities included, become 0 and the rest is clamped: 3e9
// gives 2147483647. Fractions are cut toward zero, so -2.9 gives -2.
int SliderInt(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

// Neither controls nor logic exist yet. The logic object lives from windowDidLoad to doClose, so
// the handlers check for it on each call.
WndPlotGraph::WndPlotGraph(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

// The view's logic source is a lambda that captures this; clearing it keeps a view that is still
// alive from calling into a destroyed controller.
WndPlotGraph::~WndPlotGraph() {
  if (viewPlotGraph) viewPlotGraph->setLogicSource(nullptr);
}

void WndPlotGraph::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  // After the initial size, so that a saved frame wins.
  window()->setFrameAutosaveName("autosave_wnd_plot_graph");
  // Created after the controls, because SetWnd hands it this window, through which it reads and
  // sets them. Signals that arrive earlier find no logic and are dropped.
  m_pDlgPlotGraph = std::make_unique<CPlotGraphDlg>();
  m_pDlgPlotGraph->SetWnd(this, this);
}

// Drops the logic before the base class closes the window; from then on the view's source yields
// null and the handlers do nothing.
void WndPlotGraph::doClose() {
  m_pDlgPlotGraph.reset();
  MyWindowController::doClose();
}

void WndPlotGraph::buildControls() {
  MyWindow* w = window();
  w->resize(1180, 700);
  viewPlotGraph = new ViewPlotGraph(w);
  viewPlotGraph->setMinimumSize(400, 300);
  // Passes a function rather than a pointer, as the logic is still null here and goes away again
  // in doClose.
  viewPlotGraph->setLogicSource([this] { return m_pDlgPlotGraph.get(); });

  auto* panel = new QVBoxLayout;
  auto* ranges = new QFormLayout;
  // Holds the addresses of the members so that the loop can fill them; sliderLabels must keep the
  // same order.
  const std::pair<QPointer<QSlider>*, PlotSlider> sliders[] = {{&sliderMinX, PlotSlider::kMinX},
                                                               {&sliderMaxX, PlotSlider::kMaxX},
                                                               {&sliderMinY, PlotSlider::kMinY},
                                                               {&sliderMaxY, PlotSlider::kMaxY}};
  const char* sliderLabels[] = {"Min X", "Max X", "Min Y", "Max Y"};
  for (size_t i = 0; i < 4; ++i) {
    auto* s = new QSlider(Qt::Horizontal, w);
    s->installEventFilter(this);
    // Copied into the lambda by value, because the connection outlives this loop.
    const PlotSlider which = sliders[i].second;
    connect(s, &QSlider::valueChanged, this, [this, which] { onHScroll(which); });
    *sliders[i].first = s;
    ranges->addRow(sliderLabels[i], s);
  }
  panel->addLayout(ranges);

  auto* threshold = new QGroupBox("Threshold", w);
  auto* form = new QFormLayout(threshold);
  txtThreshold = new QLineEdit(threshold);
  txtMinSamples = new QLineEdit(threshold);
  txtMinPctSatisfyThreshold = new QLineEdit(threshold);
  form->addRow("Threshold", txtThreshold);
  form->addRow("Min samples", txtMinSamples);
  form->addRow("Min % satisfying", txtMinPctSatisfyThreshold);
  const std::pair<QPointer<QCheckBox>*, const char*> boxes[] = {
      {&chkAbove, "Above"},           {&chkBelow, "Below"},          {&chkUpToDown, "Up to down"},
      {&chkRightToLeft, "Right to left"}, {&chkDownToUp, "Down to up"}, {&chkLeftToRight, "Left to right"}};
  for (const auto& [box, caption] : boxes) {
    *box = new QCheckBox(caption, threshold);
    form->addRow(*box);
  }
  btnUpdate = new QPushButton("Update", threshold);
  form->addRow(btnUpdate);
  panel->addWidget(threshold);
  panel->addStretch(1);

  // Fetches the logic anew at each click, so no connection holds a pointer that doClose has made
  // stale.
  auto dlg = [this] { return m_pDlgPlotGraph.get(); };
  // clicked, unlike toggled, is not emitted by setChecked, so SetCheckState called by the logic
  // does not come back as a user's click.
  connect(chkAbove, &QCheckBox::clicked, this, [dlg] { if (auto* d = dlg()) d->OnChkAbove(); });
  connect(chkBelow, &QCheckBox::clicked, this, [dlg] { if (auto* d = dlg()) d->OnChkBelow(); });
  connect(chkUpToDown, &QCheckBox::clicked, this, [dlg] { if (auto* d = dlg()) d->OnChkUpToDown(); });
  connect(chkRightToLeft, &QCheckBox::clicked, this, [dlg] { if (auto* d = dlg()) d->OnChkRightToLeft(); });
  connect(chkDownToUp, &QCheckBox::clicked, this, [dlg] { if (auto* d = dlg()) d->OnChkDownToUp(); });
  connect(chkLeftToRight, &QCheckBox::clicked, this, [dlg] { if (auto* d = dlg()) d->OnChkLeftToRight(); });
  connect(btnUpdate, &QPushButton::clicked, this, [dlg] { if (auto* d = dlg()) d->OnUpdate(); });

  auto* layout = new QHBoxLayout(w);
  // With stretch 1 the graph takes the extra width when the window grows.
  layout->addWidget(viewPlotGraph, 1);
  layout->addLayout(panel);
}

// Runs on each valueChanged, so also while a handle is being dragged. The setters below block that
// signal, which leaves the changes made with the slider itself.
void WndPlotGraph::onHScroll(PlotSlider which) {
  CPlotGraphDlg* dlg = m_pDlgPlotGraph.get();
  if (!dlg) return;
  switch (which) {
    case PlotSlider::kMinX:
      dlg->OnSliderMinX();
      break;
    case PlotSlider::kMaxX:
      dlg->OnSliderMaxX();
      break;
    case PlotSlider::kMinY:
      dlg->OnSliderMinY();
      break;
    case PlotSlider::kMaxY:
      dlg->OnSliderMaxY();
      break;
  }
}

// Returning true swallows the double click before the slider sees it. Other events, and double
// clicks on other watched objects, go to the base class.
bool WndPlotGraph::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QSlider*>(watched)) return true;
  return MyWindowController::eventFilter(watched, event);
}

// Can return null, before buildControls or once the widget is gone, so callers test the result.
// The same holds for field and checkBox.
QSlider* WndPlotGraph::slider(PlotSlider which) const {
  switch (which) {
    case PlotSlider::kMinY:
      return sliderMinY;
    case PlotSlider::kMaxY:
      return sliderMaxY;
    case PlotSlider::kMinX:
      return sliderMinX;
    case PlotSlider::kMaxX:
      return sliderMaxX;
  }
  return nullptr;
}

QLineEdit* WndPlotGraph::field(PlotField which) const {
  switch (which) {
    case PlotField::kThreshold:
      return txtThreshold;
    case PlotField::kMinSamples:
      return txtMinSamples;
    case PlotField::kMinPctSatisfyThreshold:
      return txtMinPctSatisfyThreshold;
  }
  return nullptr;
}

QCheckBox* WndPlotGraph::checkBox(PlotCheck which) const {
  switch (which) {
    case PlotCheck::kAbove:
      return chkAbove;
    case PlotCheck::kBelow:
      return chkBelow;
    case PlotCheck::kUpToDown:
      return chkUpToDown;
    case PlotCheck::kRightToLeft:
      return chkRightToLeft;
    case PlotCheck::kDownToUp:
      return chkDownToUp;
    case PlotCheck::kLeftToRight:
      return chkLeftToRight;
  }
  return nullptr;
}

void WndPlotGraph::SetWindowTitle(const std::string& title) { window()->setWindowTitle(QString::fromStdString(title)); }

// A missing slider reads as 0, the same as a real 0. Values come back whole: 2.7 put in by
// SetSliderValue returns as 2.
double WndPlotGraph::SliderValue(PlotSlider which) const {
  const QSlider* s = slider(which);
  return s ? s->value() : 0;
}

// Signals are blocked so that a value set by the logic does not return to it through onHScroll. Qt
// bounds the value to the current range, so set the limits first: 500 on a 0 to 100 slider stays
// at 100.
void WndPlotGraph::SetSliderValue(PlotSlider which, double value) {
  if (QSlider* s = slider(which)) {
    const QSignalBlocker block(s);
    s->setValue(SliderInt(value));
  }
}

void WndPlotGraph::SetSliderLimits(PlotSlider which, double minimum, double maximum) {
  if (QSlider* s = slider(which)) {
    // Narrowing the range can move the value too: a slider at 50 given 0 to 20 goes to 20. The
    // block hides that from the logic, which must read SliderValue to learn of it.
    const QSignalBlocker block(s);
    s->setRange(SliderInt(minimum), SliderInt(maximum));
  }
}

std::string WndPlotGraph::FieldText(PlotField which) const {
  const QLineEdit* f = field(which);
  return f ? f->text().toStdString() : std::string();
}

void WndPlotGraph::SetFieldText(PlotField which, const std::string& text) {
  if (QLineEdit* f = field(which)) f->setText(QString::fromStdString(text));
}

void WndPlotGraph::SetCheckState(PlotCheck which, bool on) {
  if (QCheckBox* c = checkBox(which)) c->setChecked(on);
}

// Gives 0 without a view, as ViewHeight does, so a caller that divides by the size must allow for
// it.
int WndPlotGraph::ViewWidth() const { return viewPlotGraph ? viewPlotGraph->width() : 0; }

int WndPlotGraph::ViewHeight() const { return viewPlotGraph ? viewPlotGraph->height() : 0; }

// update() only schedules a repaint; several calls before the event loop runs are merged into one.
void WndPlotGraph::SetNeedsDisplay() {
  if (viewPlotGraph) viewPlotGraph->update();
}

// Without a view it returns false and leaves both outputs untouched. Otherwise it writes both
// unconditionally, so neither pointer may be null.
bool WndPlotGraph::MousePosition(double* x, double* y) const {
  if (!viewPlotGraph) return false;
  const QPointF p = viewPlotGraph->lastMousePos();
  *x = p.x();
  *y = p.y();
  return true;
}
