// The marker window.
#include "viewer/windows/wnd_marker.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Builds a window of read-only measurement texts, a prediction slider with typed fields and a set
// of buttons, and leaves the work behind them to a CMarkerDlg. Input flows one way: the handlers
// forward signals to m_pDlg, checking it first because it is null until the window has loaded and
// again after doClose. Display flows the other way: MarkerTextsChanged pulls the texts and the
// slider value out of m_pDlg into the controls. During that pull m_bFilling is set, so a slider
// moved by code is not taken for user input.
QString ShownText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  // QPlainTextEdit returns its lines joined by a bare newline, so without this the comparison in
  // MarkerTextsChanged would fail for a text with CR LF line ends and reset the view each time.
  shown.replace("\r\n", "\n");
  return shown;
}

}  // namespace

// m_pHost is declared before m_pDlg and so destroyed after it, which keeps the raw host pointer
// given to the logic valid.
WndMarker::WndMarker(std::string windowNibName, std::unique_ptr<MarkerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndMarker::~WndMarker() = default;

void WndMarker::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // The controls come before the logic, so that a MarkerTextsChanged call from Refresh has
  // something to fill; m_pDlg must be assigned by then too, since that method returns early
  // without it.
  buildControls();
  m_pDlg = std::make_unique<CMarkerDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
  m_pDlg->Refresh();
  window()->setFrameAutosaveName("autosave_wnd_marker");
  m_btnOK->setDefault(true);
  m_btnOK->setFocus();
}

void WndMarker::buildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  // Captions are matched to MarkerText by index, so their order must follow the enum and there
  // must be at least kCount of them.
  const char* captions[] = {"Marker 1", "Marker 2", "Midpoint", "Distance", "Elapsed Time", "Motion", "Prediction"};
  for (int i = 0; i < static_cast<int>(MarkerText::kCount); ++i) {
    m_texts[i] = new QPlainTextEdit(w);
    m_texts[i]->setReadOnly(true);
    m_texts[i]->setMinimumHeight(90);
    // Three texts to a row, each with its caption in the grid row above: index 4 puts the caption
    // in row 2, column 1 and the text in row 3. Index 6 ends in row 5, which is why the buttons
    // start at row 6.
    grid->addWidget(new QLabel(captions[i], w), (i / 3) * 2, i % 3);
    grid->addWidget(m_texts[i], (i / 3) * 2 + 1, i % 3);
  }
  m_btnGotoMarker1 = new QPushButton("Goto", w);
  m_btnGotoMarker2 = new QPushButton("Goto", w);
  m_btnGotoMidpoint = new QPushButton("Goto", w);
  m_btnEditMarker1 = new QPushButton("Edit", w);
  m_btnEditMarker2 = new QPushButton("Edit", w);
  m_btnResetMarker1 = new QPushButton("Reset", w);
  m_btnResetMarker2 = new QPushButton("Reset", w);
  // The second and third buttons may be null and are then left out, as for the midpoint, which can
  // only be gone to.
  auto row = [&](QPushButton* a, QPushButton* b, QPushButton* c) {
    auto* box = new QHBoxLayout;
    box->addWidget(a);
    if (b) box->addWidget(b);
    if (c) box->addWidget(c);
    return box;
  };
  grid->addLayout(row(m_btnGotoMarker1, m_btnEditMarker1, m_btnResetMarker1), 6, 0);
  grid->addLayout(row(m_btnGotoMarker2, m_btnEditMarker2, m_btnResetMarker2), 6, 1);
  grid->addLayout(row(m_btnGotoMidpoint, nullptr, nullptr), 6, 2);

  m_sliderPrediction = new QSlider(Qt::Horizontal, w);
  m_sliderPrediction->setRange(0, kMarkerSliderMax);
  m_sliderPrediction->setValue(0);
  m_sliderPrediction->installEventFilter(this);
  m_txtHours = new QLineEdit(w);
  m_txtYear = new QLineEdit(w);
  m_txtMonth = new QLineEdit(w);
  m_txtDay = new QLineEdit(w);
  auto* prediction = new QHBoxLayout;
  prediction->addWidget(new QLabel("Hours", w));
  prediction->addWidget(m_txtHours);
  prediction->addWidget(new QLabel("Year", w));
  prediction->addWidget(m_txtYear);
  prediction->addWidget(new QLabel("Month", w));
  prediction->addWidget(m_txtMonth);
  prediction->addWidget(new QLabel("Day", w));
  prediction->addWidget(m_txtDay);
  grid->addWidget(m_sliderPrediction, 7, 0, 1, 3);
  grid->addLayout(prediction, 8, 0, 1, 3);

  m_btnSettings = new QPushButton("Settings", w);
  m_btnCreate3Obs = new QPushButton("Create 3 Observations", w);
  m_btnOK = new QPushButton("OK", w);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnSettings);
  buttons->addWidget(m_btnCreate3Obs);
  buttons->addStretch(1);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, 9, 0, 1, 3);
  w->resize(640, 520);

  // Wraps an action in a slot that looks up m_pDlg at the time of the click, so a click after
  // doClose does nothing.
  auto act = [this](auto action) {
    return [this, action] {
      if (m_pDlg) action(*m_pDlg);
    };
  };
  connect(m_sliderPrediction, &QSlider::valueChanged, this, [this](int value) {
    if (!m_bFilling && m_pDlg) m_pDlg->OnSlider(value);
  });
  // textEdited fires for typing but not for setText, so the fields need no m_bFilling check when
  // MarkerTextsChanged writes them.
  connect(m_txtHours, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (m_pDlg) m_pDlg->OnHoursTyped(text.toStdString());
  });
  // Any edit of one date field sends all three, half-typed values included: with "202" typed so
  // far as the year, the logic gets "202" with the month and day as they stand.
  auto dateTyped = [this] {
    if (m_pDlg) m_pDlg->OnDateTyped(m_txtYear->text().toStdString(), m_txtMonth->text().toStdString(),
                                    m_txtDay->text().toStdString());
  };
  connect(m_txtYear, &QLineEdit::textEdited, this, dateTyped);
  connect(m_txtMonth, &QLineEdit::textEdited, this, dateTyped);
  connect(m_txtDay, &QLineEdit::textEdited, this, dateTyped);
  connect(m_btnGotoMarker1, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.GotoMarker(1); }));
  connect(m_btnGotoMarker2, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.GotoMarker(2); }));
  connect(m_btnGotoMidpoint, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.GotoMidpoint(); }));
  connect(m_btnEditMarker1, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.EditMarker(1); }));
  connect(m_btnEditMarker2, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.EditMarker(2); }));
  connect(m_btnResetMarker1, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.ResetMarker(1); }));
  connect(m_btnResetMarker2, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.ResetMarker(2); }));
  connect(m_btnSettings, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.ShowSettings(); }));
  connect(m_btnCreate3Obs, &QPushButton::clicked, this, act([](CMarkerDlg& d) { d.CreateThreeObservations(); }));
  connect(m_btnOK, &QPushButton::clicked, this, [this] { window()->orderOut(); });
}

// A double click on the slider centres it through setValue, so the change reaches OnSlider by the
// ordinary valueChanged path. The event is not consumed, and the slider still handles it
// afterwards.
bool WndMarker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sliderPrediction && event->type() == QEvent::MouseButtonDblClick && m_pDlg) {
    m_sliderPrediction->setValue(kMarkerSliderMax / 2);
  }
  return QObject::eventFilter(watched, event);
}

void WndMarker::MarkerTextsChanged() {
  if (!m_pDlg || !m_texts[0]) return;
  m_bFilling = true;
  for (int i = 0; i < static_cast<int>(MarkerText::kCount); ++i) {
    const QString text = ShownText(m_pDlg->GetText(static_cast<MarkerText>(i)));
    // Writing only on a difference keeps the scroll position and selection of a text that has not
    // changed.
    if (m_texts[i]->toPlainText() != text) m_texts[i]->setPlainText(text);
  }
  m_sliderPrediction->setValue(std::min(std::max(m_pDlg->GetSliderValue(), 0), kMarkerSliderMax));
  auto setField = [](QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    // setText moves the cursor to the end, so a field that already shows the text is left alone
    // while the user types in it.
    if (field->text() != shown) field->setText(shown);
  };
  setField(m_txtHours, m_pDlg->GetHoursText());
  setField(m_txtYear, m_pDlg->GetYearText());
  setField(m_txtMonth, m_pDlg->GetMonthText());
  setField(m_txtDay, m_pDlg->GetDayText());
  m_bFilling = false;
}

// The logic goes first, so signals arriving while the base class closes the window find m_pDlg
// null.
void WndMarker::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
