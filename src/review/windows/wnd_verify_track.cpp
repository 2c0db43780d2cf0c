// The verify-track window.
#include "review/windows/wnd_verify_track.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "image/img_data.h"

namespace {

// Runs the window for checking one track, whose state lives in CVerifyTrackDlg. Each control's
// handler calls one dialog method and then UpdateControls, which reads texts, lists and check
// marks back from the dialog, so the widgets mirror its state. The dialog is also given the window
// as its VerifyTrackView and can request that refresh itself. While an observation job runs,
// UpdateControls locks the other controls and keeps a timer going that polls the job's progress
// every 100 ms.
constexpr int kProgressPollMs = 100;

QString VerifyText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The timer is only prepared here; UpdateControls starts it once the dialog reports a running job.
WndVerifyTrack::WndVerifyTrack(std::string windowNibName, std::unique_ptr<VerifyTrackHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {
  m_progressTimer.setInterval(kProgressPollMs);
  connect(&m_progressTimer, &QTimer::timeout, this, [this] { updateProgress(); });
}

// Detaching the view keeps the dialog from refreshing widgets during destruction. The dialog
// itself is freed with the members, ahead of the host it points to.
WndVerifyTrack::~WndVerifyTrack() {
  m_progressTimer.stop();
  if (m_pDlg) m_pDlg->SetView(nullptr);
}

void WndVerifyTrack::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  buildControls();
  m_pDlg = std::make_unique<CVerifyTrackDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->InitControls();
  const std::vector<CImgData*> images = m_pHost->GetImages();
  // Only the first image decides. An empty list or a null first entry counts as a normal set with
  // images.
  m_bTrackFileOnly = !images.empty() && images.front() != nullptr && images.front()->IsTrackFileOnly();
  fillCombo(m_comboPhotometry, CVerifyTrackDlg::PhotometryItems(), m_pDlg->GetSettings().photometryMethod);
  fillCombo(m_comboRate, CVerifyTrackDlg::RateItems(), m_pDlg->GetRateIndex());
  if (m_bTrackFileOnly) applyTrackFileRule();
  // The view is attached after the lists are filled and the track file rule is applied, so a
  // refresh requested by the dialog does not meet a half-prepared window. The UpdateControls call
  // below then shows the first full state.
  m_pDlg->SetView(this);
  connectControls();
  UpdateControls();
}

void WndVerifyTrack::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  const char* const captions[] = {"Track", "Label", "Speed", "PA"};
  // Pointers to the QPointer members let the loop store each new label in its member. The order
  // must match captions, or a value would appear beside the wrong caption.
  QPointer<QLabel>* texts[] = {&m_txtTrack, &m_txtLabel, &m_txtSpeed, &m_txtPA};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new QLabel(captions[i], w), i, 0);
    *texts[i] = new QLabel(w);
    grid->addWidget(*texts[i], i, 1);
  }
  layout->addLayout(grid);

  auto* blink = new QHBoxLayout;
  m_chkFollow = new QCheckBox("Follow", w);
  m_comboRate = new QComboBox(w);
  m_comboNumStacks = new QComboBox(w);
  blink->addWidget(m_chkFollow);
  blink->addWidget(m_comboRate);
  blink->addWidget(m_comboNumStacks);
  layout->addLayout(blink);

  auto* photometry = new QHBoxLayout;
  m_comboNumObs = new QComboBox(w);
  m_comboPhotometry = new QComboBox(w);
  m_chkPhotometryMode = new QCheckBox("One observation per image", w);
  photometry->addWidget(m_comboNumObs);
  photometry->addWidget(m_comboPhotometry);
  photometry->addWidget(m_chkPhotometryMode);
  layout->addLayout(photometry);

  auto* buttons = new QHBoxLayout;
  m_btnPrev = new QPushButton("Prev", w);
  m_btnNext = new QPushButton("Next", w);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnPause = new QPushButton("Pause", w);
  for (QPushButton* b : {m_btnPrev.data(), m_btnNext.data(), m_btnRefresh.data(), m_btnPause.data()}) {
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  auto* add = new QHBoxLayout;
  m_btnAddADES = new QPushButton("Add Observations", w);
  m_progressAddObs = new QProgressBar(w);
  // updateProgress writes the job's value unscaled, so it has to lie between 0 and 100;
  // QProgressBar ignores values outside its range.
  m_progressAddObs->setRange(0, 100);
  m_progressAddObs->setValue(0);
  add->addWidget(m_btnAddADES);
  add->addWidget(m_progressAddObs, 1);
  layout->addLayout(add);
  w->resize(440, 240);
}

void WndVerifyTrack::connectControls() {
  // Wraps a dialog method without arguments in a slot that refreshes the window afterwards. The
  // slot takes no parameter, so Qt drops the checked flag that clicked sends.
  auto act = [this](auto method) {
    return [this, method] {
      if (m_pDlg) (m_pDlg.get()->*method)();
      UpdateControls();
    };
  };
  connect(m_chkFollow, &QCheckBox::clicked, this, act(&CVerifyTrackDlg::OnChkFollow));
  connect(m_chkPhotometryMode, &QCheckBox::clicked, this, act(&CVerifyTrackDlg::OnChkPhotometryMode));
  connect(m_btnPrev, &QPushButton::clicked, this, act(&CVerifyTrackDlg::OnPrev));
  connect(m_btnNext, &QPushButton::clicked, this, act(&CVerifyTrackDlg::OnNext));
  connect(m_btnRefresh, &QPushButton::clicked, this, act(&CVerifyTrackDlg::OnRefresh));
  connect(m_btnPause, &QPushButton::clicked, this, act(&CVerifyTrackDlg::OnPause));
  connect(m_btnAddADES, &QPushButton::clicked, this, act(&CVerifyTrackDlg::OnAddObservations));
  // The same for the lists, passing on the chosen index. Both activated and clicked fire on user
  // action only, so the values UpdateControls sets do not trigger these slots again.
  auto choose = [this](void (CVerifyTrackDlg::*method)(int)) {
    return [this, method](int index) {
      if (m_pDlg) (m_pDlg.get()->*method)(index);
      UpdateControls();
    };
  };
  connect(m_comboRate, &QComboBox::activated, this, choose(&CVerifyTrackDlg::OnComboRate));
  connect(m_comboNumStacks, &QComboBox::activated, this, choose(&CVerifyTrackDlg::OnComboNumStacks));
  connect(m_comboNumObs, &QComboBox::activated, this, choose(&CVerifyTrackDlg::OnComboNumObs));
  connect(m_comboPhotometry, &QComboBox::activated, this, choose(&CVerifyTrackDlg::OnComboPhotometry));
}

// The items are rebuilt only when their number changes; a list of equal length is taken to hold
// the same texts, and only the selection moves. This lets UpdateControls call it on each refresh
// without emptying the lists.
void WndVerifyTrack::fillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected) {
  const QSignalBlocker blocker(combo);
  if (combo->count() != static_cast<int>(items.size())) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(VerifyText(item));
  }
  combo->setCurrentIndex(selected);
}

// Writes the fixed values into the dialog's own settings through the reference, then runs
// InitControls again so that it works from them.
void WndVerifyTrack::applyTrackFileRule() {
  SETTINGS_VERIFY_TRACK_OBS& settings = m_pDlg->GetSettings();
  settings.photometryMode = 0;
  settings.numStacks = 3;
  m_pDlg->InitControls();
  m_chkFollow->setChecked(true);
  m_chkFollow->setEnabled(false);
  m_comboNumStacks->setEnabled(false);
  // UpdateControls never changes whether this box is enabled, so disabling it once is enough. For
  // the follow box and the stack list it tests m_bTrackFileOnly instead.
  m_chkPhotometryMode->setEnabled(false);
}

void WndVerifyTrack::UpdateControls() {
  // The Add button stands for all controls here, as buildControls creates them together.
  if (!m_pDlg || !m_btnAddADES) return;
  CVerifyTrackDlg& dlg = *m_pDlg;
  m_txtTrack->setText(VerifyText(dlg.GetTrackText()));
  m_txtLabel->setText(VerifyText(dlg.GetLabelText()));
  m_txtSpeed->setText(VerifyText(dlg.GetSpeedText()));
  m_txtPA->setText(VerifyText(dlg.GetPAText()));
  fillCombo(m_comboNumStacks, dlg.GetStackItems(), dlg.GetSelectedStackItem());
  fillCombo(m_comboNumObs, dlg.GetObservationItems(), dlg.GetSelectedObservationItem());
  fillCombo(m_comboRate, CVerifyTrackDlg::RateItems(), dlg.GetRateIndex());
  fillCombo(m_comboPhotometry, CVerifyTrackDlg::PhotometryItems(), dlg.GetSettings().photometryMethod);
  m_chkPhotometryMode->setChecked(dlg.GetSettings().photometryMode != 0);
  if (!m_bTrackFileOnly) m_chkFollow->setChecked(dlg.IsFollow());
  m_btnPause->setText(VerifyText(dlg.GetPauseTitle()));
  const bool busy = dlg.IsBusyShown();
  m_btnAddADES->setText(dlg.GetAddObservationsTitle());
  // The Add button is not in this list: it stays usable during a job because it then serves to
  // cancel it.
  for (QWidget* control : std::initializer_list<QWidget*>{m_btnPrev, m_btnNext, m_btnPause, m_btnRefresh, m_comboNumObs,
                                                          m_comboRate, m_comboPhotometry}) {
    control->setEnabled(!busy);
  }
  if (!m_bTrackFileOnly) {
    m_comboNumStacks->setEnabled(!busy);
    m_chkFollow->setEnabled(!busy);
  }
  // Starting a running QTimer again would restart its interval, and refreshes arriving faster than
  // every 100 ms would keep it from ever firing.
  if (busy && !m_progressTimer.isActive()) m_progressTimer.start();
  if (!busy) {
    m_progressTimer.stop();
    m_progressAddObs->setValue(0);
  }
}

void WndVerifyTrack::updateProgress() {
  // The value is fetched by polling, so the bar can lag behind the job by up to one timer
  // interval.
  if (m_pDlg && m_progressAddObs) m_progressAddObs->setValue(m_pDlg->GetJobControl()->progress.load());
}

// The timer stops first so no tick arrives during closing, and the view is detached before the
// dialog is deleted so that ending a job cannot refresh the closing window.
void WndVerifyTrack::doClose() {
  m_progressTimer.stop();
  if (m_pDlg) m_pDlg->SetView(nullptr);
  m_pDlg.reset();
  MyWindowController::doClose();
}
