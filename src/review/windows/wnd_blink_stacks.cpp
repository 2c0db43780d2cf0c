// The blink-stacks window.
#include "review/windows/wnd_blink_stacks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "review/verify_track_dlg.h"

namespace {

// Builds the blink-stacks window and joins its controls to CBlinkStacksDlg in both directions.
// Clicks and rate changes go to the logic, which acts on the window through the BlinkStacksView
// methods that fill the table, set the follow box and the pause title and run the timer. Each
// timer tick goes back to the logic's OnTimer. The logic lives only from windowDidLoad to doClose,
// so the handlers test m_pDlg first.
const char* const kBlinkStackColumns[] = {"Idx", "IdxImg", "NumImg", "TgtX", "TgtY"};

}  // namespace

WndBlinkStacks::WndBlinkStacks(std::string windowNibName, std::unique_ptr<BlinkStacksHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (m_pDlg) m_pDlg->OnTimer();
  });
}

WndBlinkStacks::~WndBlinkStacks() { m_timer.stop(); }

void WndBlinkStacks::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* controls = new QHBoxLayout;
  m_chkFollow = new QCheckBox("Follow", w);
  m_comboBlinkRate = new QComboBox(w);
  for (const std::string& item : CVerifyTrackDlg::RateItems()) m_comboBlinkRate->addItem(QString::fromStdString(item));
  m_btnReset = new QPushButton("Reset", w);
  m_btnPause = new QPushButton("Pause", w);
  controls->addWidget(m_chkFollow);
  controls->addWidget(m_comboBlinkRate);
  controls->addWidget(m_btnReset);
  controls->addWidget(m_btnPause);
  layout->addLayout(controls);
  m_tableStacks = new QTableWidget(0, 5, w);
  for (int c = 0; c < 5; ++c) {
    auto* header = new QTableWidgetItem(kBlinkStackColumns[c]);
    header->setData(Qt::UserRole, kBlinkStackColumns[c]);
    m_tableStacks->setHorizontalHeaderItem(c, header);
  }
  m_tableStacks->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tableStacks->verticalHeader()->hide();
  layout->addWidget(m_tableStacks, 1);
  w->resize(380, 260);
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));

  m_pDlg = std::make_unique<CBlinkStacksDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->SetView(this);
  {
    // With the signal blocked and SetRateIndex connected only further down, showing the logic's
    // rate does not set it a second time.
    const QSignalBlocker blocker(m_comboBlinkRate);
    m_comboBlinkRate->setCurrentIndex(m_pDlg->GetRateIndex());
  }
  m_chkFollow->setChecked(m_pDlg->IsFollow());
  // Listens to clicked, which setChecked does not emit; with toggled, SetFollowCheck would call
  // ToggleFollow again.
  connect(m_chkFollow, &QCheckBox::clicked, this, [this] {
    if (m_pDlg) m_pDlg->ToggleFollow();
  });
  connect(m_comboBlinkRate, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (m_pDlg) m_pDlg->SetRateIndex(index);
  });
  connect(m_btnReset, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->Reset();
  });
  connect(m_btnPause, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnPauseButton();
  });
  // Comes last, when the controls, the connections and the view link exist for any call back into
  // the window.
  m_pDlg->RestartBlink();
}

void WndBlinkStacks::doClose() {
  // The ticks end before the logic they call is destroyed.
  m_timer.stop();
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndBlinkStacks::ReloadTable() {
  if (!m_tableStacks || !m_pDlg) return;
  const int rows = m_pDlg->GetStackCount();
  m_tableStacks->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    // GetStack must give a valid pointer for each row below GetStackCount, since it is used at
    // once.
    const BLINK_STACK* s = m_pDlg->GetStack(r);
    const int values[] = {r, s->firstImage, s->imageCount, s->targetX, s->targetY};
    // The table takes ownership of each item and deletes the one it replaces.
    for (int c = 0; c < 5; ++c) m_tableStacks->setItem(r, c, new QTableWidgetItem(QString::number(values[c])));
  }
}

void WndBlinkStacks::SetFollowCheck(bool on) {
  if (m_chkFollow) m_chkFollow->setChecked(on);
}

void WndBlinkStacks::SetPauseTitle(const std::string& title) {
  if (m_btnPause) m_btnPause->setText(QString::fromStdString(title));
}

// Starting a running QTimer restarts it with the new interval; it then repeats until stopped.
void WndBlinkStacks::StartTimer(int milliseconds) { m_timer.start(milliseconds); }

void WndBlinkStacks::StopTimer() { m_timer.stop(); }
