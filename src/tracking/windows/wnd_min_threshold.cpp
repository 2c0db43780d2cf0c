// The minimum-threshold window.
#include "tracking/windows/wnd_min_threshold.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"
#include "tracking/windows/view_min_threshold.h"

// Lets the user set a detection sensitivity that CMinThresholdDlg holds and the slider, label,
// preset boxes and curve mirror. Each user action goes to the dialog object first, and
// UpdateControls then writes its state back to the widgets and requests a repaint of the curve.
// Writing the slider emits the same signal as a user's move, so m_bUpdating marks these writes and
// keeps them from being taken as input. The host is borrowed and is used only while the window
// loads.
WndMinThreshold::WndMinThreshold(std::string windowNibName, MinThresholdHost* host)
    : MyWindowController(std::move(windowNibName)), m_pHost(host) {}

WndMinThreshold::~WndMinThreshold() {
  // The view holds a plain pointer to the dialog object, which is destroyed with the members after
  // this body, so the pointer is cleared first. The view is null if the window was never loaded.
  if (m_viewThreshold) m_viewThreshold->setDlgMinThreshold(nullptr);
}

void WndMinThreshold::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_pDlg = std::make_unique<CMinThresholdDlg>();
  m_pDlg->SetWnd(this);
  setModal(true);
  setReturnCode(0);
  BuildControls();
  m_viewThreshold->setDlgMinThreshold(m_pDlg.get());
  // Without a host the dialog object gets a null image.
  m_pDlg->OnLoad(m_pHost ? m_pHost->GetFirstImage() : nullptr);
  UpdateControls();
}

void WndMinThreshold::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_sliderMinThreshold = new QSlider(Qt::Horizontal, w);
  m_sliderMinThreshold->setRange(0, 100);
  m_txtMinThreshold = new QLabel(w);
  static constexpr const char* kPresetNames[3] = {"High", "Medium", "Low"};
  for (int k = 0; k < 3; ++k) m_chkPreset[k] = new QCheckBox(kPresetNames[k], w);
  m_viewThreshold = new ViewMinThreshold(w);
  m_viewThreshold->setMinimumSize(400, 200);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);

  int row = 0;
  grid->addWidget(m_viewThreshold, row++, 0, 1, 4);
  grid->addWidget(m_sliderMinThreshold, row, 0, 1, 3);
  grid->addWidget(m_txtMinThreshold, row++, 3);
  for (int k = 0; k < 3; ++k) grid->addWidget(m_chkPreset[k], row, k);
  ++row;
  grid->addWidget(m_btnCancel, row, 2);
  grid->addWidget(m_btnOK, row, 3);
  w->resize(440, 320);

  // QSlider has no double-click signal, so the reset is caught in eventFilter.
  m_sliderMinThreshold->installEventFilter(this);
  connect(m_sliderMinThreshold, &QSlider::valueChanged, this, [this] {
    if (!m_bUpdating) onSliderMinThreshold();
  });
  for (int k = 0; k < 3; ++k) {
    // Boxes are numbered from 1 here and in chkPreset, while UpdateControls compares GetPreset
    // with the index from 0: Medium has k = 1 and sends 2.
    connect(m_chkPreset[k], &QCheckBox::clicked, this, [this, k] { onPreset(k + 1); });
  }
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  // Closes without setting a result, so the 0 from windowDidLoad stands.
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { window()->close(); });
}

// Numbers outside 1 to 3 give null, so 0 or 4 never reaches the array.
QCheckBox* WndMinThreshold::chkPreset(int box) const {
  return box >= 1 && box <= 3 ? m_chkPreset[box - 1] : nullptr;
}

void WndMinThreshold::UpdateControls() {
  // The flag must cover setValue, whose valueChanged is delivered at once and would otherwise call
  // onSliderMinThreshold and come back here.
  m_bUpdating = true;
  m_sliderMinThreshold->setValue(m_pDlg->GetSliderValue());
  m_txtMinThreshold->setText(QString::fromStdString(m_pDlg->GetSensitivityText()));
  for (int k = 0; k < 3; ++k) m_chkPreset[k]->setChecked(m_pDlg->GetPreset() == k);
  m_bUpdating = false;
  m_viewThreshold->update();
}

void WndMinThreshold::onSliderMinThreshold() {
  m_pDlg->OnSlider(m_sliderMinThreshold->value());
  UpdateControls();
}

void WndMinThreshold::onSliderReset() {
  m_pDlg->OnSliderReset();
  UpdateControls();
}

void WndMinThreshold::onPreset(int box) {
  m_pDlg->OnPreset(box);
  UpdateControls();
}

void WndMinThreshold::onOK() {
  // A settings file that cannot be written loses only the remembered choice, not the run.
  if (!m_pDlg->OnOK()) MessageBox("Warning", "The threshold settings could not be saved.", MessageBoxStyle::kWarning);
  endModal(1);
}

bool WndMinThreshold::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_sliderMinThreshold && event->type() == QEvent::MouseButtonDblClick) {
    onSliderReset();
    // True stops the event here, so the slider does not handle the double click as a press of its
    // own.
    return true;
  }
  return MyWindowController::eventFilter(watched, event);
}
