// The custom TLE fit window.
#include "satellites/windows/wnd_fit_tle_custom.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <utility>


namespace {
// The index is the element number used for the widget arrays and in the calls to and from the
// logic, so the order here must match the logic's numbering. Too few names would leave null
// entries.
const char* const kFitCustomElementNames[kFitElementCount] = {"Incl", "RAAN", "Ecc", "ArgPeri", "MeanAnom", "RevsDay"};
}  // namespace

// Only stores the host; the widgets and the logic are made in windowDidLoad.
WndFitTLECustom::WndFitTLECustom(std::string windowNibName, std::unique_ptr<FitTLEHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Members are destroyed in reverse order of declaration, so any remaining logic goes before the
// host it points to.
WndFitTLECustom::~WndFitTLECustom() = default;

// Builds all widgets first and the logic last, because the logic works through the view methods
// below, which use the widgets without a null check. The button handlers test m_pDlg, which is
// null before this method ends and again after doClose.
void WndFitTLECustom::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle("Refine TLE - Custom");
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  const char* headers[] = {"Element", "Reference", "Range", "Steps", ""};
  // The headers take grid row 0, so element k sits in row k + 1: "Ecc", element 2, is in row 3.
  for (int c = 0; c < 5; ++c) grid->addWidget(new QLabel(headers[c], w), 0, c);
  for (int k = 0; k < kFitElementCount; ++k) {
    m_chk[k] = new QCheckBox(kFitCustomElementNames[k], w);
    m_txtRef[k] = new QLineEdit(w);
    m_txtRng[k] = new QLineEdit(w);
    m_txtSteps[k] = new QLineEdit(w);
    m_btnReset[k] = new QPushButton("Reset", w);
    grid->addWidget(m_chk[k], k + 1, 0);
    grid->addWidget(m_txtRef[k], k + 1, 1);
    grid->addWidget(m_txtRng[k], k + 1, 2);
    grid->addWidget(m_txtSteps[k], k + 1, 3);
    grid->addWidget(m_btnReset[k], k + 1, 4);
    // clicked reports user clicks but not setChecked, so SetElementChecked does not come back here
    // as another toggle.
    connect(m_chk[k], &QCheckBox::clicked, this, [this, k] {
      if (m_pDlg) m_pDlg->ToggleElement(k);
    });
    connect(m_btnReset[k], &QPushButton::clicked, this, [this, k] {
      if (m_pDlg) m_pDlg->ResetElement(k);
    });
    // One handler serves the three fields, so an edit of the reference or range also calls
    // OnStepsChanged. textEdited fires for typing and not for setText; m_bFilling also blocks
    // notices while the logic fills a row.
    for (QLineEdit* field : {m_txtRef[k].data(), m_txtRng[k].data(), m_txtSteps[k].data()})
      connect(field, &QLineEdit::textEdited, this, [this] {
        if (m_pDlg && !m_bFilling) m_pDlg->OnStepsChanged();
      });
  }
  layout->addLayout(grid);
  auto* status = new QHBoxLayout;
  status->addWidget(new QLabel("Candidates:", w));
  m_txtIterations = new QLineEdit(w);
  m_txtIterations->setReadOnly(true);
  status->addWidget(m_txtIterations);
  m_progress = new QProgressBar(w);
  status->addWidget(m_progress, 1);
  layout->addLayout(status);
  m_txtProgress = new QLineEdit(w);
  m_txtProgress->setReadOnly(true);
  layout->addWidget(m_txtProgress);
  m_txtInputTLE = new MyTextView(w);
  m_txtInputTLE->setReadOnly(false);
  m_txtInputTLE->setMaximumHeight(80);
  layout->addWidget(m_txtInputTLE);
  auto* buttons = new QHBoxLayout;
  m_btnSyncTLE = new QPushButton("Sync from TLE", w);
  m_btnSyncResult = new QPushButton("Sync current result", w);
  m_btnStart = new QPushButton("Start", w);
  m_btnCancel = new QPushButton("Cancel", w);
  for (QPushButton* b : {m_btnSyncTLE.data(), m_btnSyncResult.data(), m_btnStart.data(), m_btnCancel.data()})
    buttons->addWidget(b);
  layout->addLayout(buttons);
  m_txtOutput = new MyTextView(w);
  layout->addWidget(m_txtOutput, 1);
  connect(m_btnSyncTLE, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnSyncTLE();
  });
  connect(m_btnSyncResult, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnSyncCurrentResult();
  });
  connect(m_btnStart, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnStart();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  w->resize(720, 640);
  w->setFrameAutosaveName("autosave_wnd_fit_tle_custom");
  // The logic gets raw pointers to this window as its view and to the host, both of which must
  // outlive it. Initialize comes last, when the widgets and m_pDlg are in place.
  m_pDlg = std::make_unique<CFitTLECustomDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->Initialize();
}

// The logic goes before the base class closes the window, so it cannot call into a window that is
// already closed. Logic() then wraps a null pointer.
void WndFitTLECustom::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndFitTLECustom::SetElementChecked(int element, bool checked) { m_chk[element]->setChecked(checked); }

// The check box is left out on purpose of use: it must stay clickable so that the user can switch
// a disabled row back on.
void WndFitTLECustom::EnableElementFields(int element, bool enable) {
  m_txtRef[element]->setEnabled(enable);
  m_txtRng[element]->setEnabled(enable);
  m_txtSteps[element]->setEnabled(enable);
  m_btnReset[element]->setEnabled(enable);
}

// The flag spans all three setText calls, so the logic is not told of a change while the row is
// half filled.
void WndFitTLECustom::SetElementFields(int element, const std::string& reference, const std::string& range,
                                       const std::string& steps) {
  m_bFilling = true;
  m_txtRef[element]->setText(QString::fromStdString(reference));
  m_txtRng[element]->setText(QString::fromStdString(range));
  m_txtSteps[element]->setText(QString::fromStdString(steps));
  m_bFilling = false;
}

// Surrounding blanks are removed, so " 0.5 " is returned as "0.5"; an empty field gives an empty
// string. The text is not checked to be a number. All three pointers must be valid.
void WndFitTLECustom::GetElementFields(int element, std::string* reference, std::string* range,
                                       std::string* steps) const {
  *reference = m_txtRef[element]->text().trimmed().toStdString();
  *range = m_txtRng[element]->text().trimmed().toStdString();
  *steps = m_txtSteps[element]->text().trimmed().toStdString();
}

void WndFitTLECustom::SetIterationsText(const std::string& text) {
  m_txtIterations->setText(QString::fromStdString(text));
}

// Limits the value to 0..100 and rounds to the nearest whole percent: 49.6 shows 50, 120 shows 100
// and -3 shows 0. A NaN also shows 0, since fmax returns its other operand, so lround gets a
// finite number.
void WndFitTLECustom::SetProgress(double percent) {
  m_progress->setRange(0, 100);
  m_progress->setValue(static_cast<int>(std::lround(std::fmin(std::fmax(percent, 0.0), 100.0))));
}

void WndFitTLECustom::SetProgressText(const std::string& text) {
  m_txtProgress->setText(QString::fromStdString(text));
}

// Returned as it stands in the box, line breaks and blanks included, unlike the trimmed element
// fields.
std::string WndFitTLECustom::GetInputTLE() const { return m_txtInputTLE->toPlainText().toStdString(); }

void WndFitTLECustom::SetInputTLE(const std::string& text) {
  m_txtInputTLE->setPlainText(QString::fromStdString(text));
}

void WndFitTLECustom::SetStartTitle(const std::string& title) { m_btnStart->setText(QString::fromStdString(title)); }

void WndFitTLECustom::AddLogLine(const std::string& text, bool stamp) { m_txtOutput->addLine(text, stamp, true); }
