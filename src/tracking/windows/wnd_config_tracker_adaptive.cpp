// The adaptive tracker configuration window.
#include "tracking/windows/wnd_config_tracker_adaptive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <cstdio>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"
#include "image/fits_file_info.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/img_mgr_entry.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

// Runs the window as a shell around a shared logic object: control handlers push a setting into
// the logic, refresh the enabled states and, where the vector list depends on it, schedule a
// preview. The preview timer reads the edit boxes, copies the grid parameters and computes the
// vectors on a worker, which posts its rows back to the main thread. Only one preview runs at a
// time. OK and the user's close cancel it and poll with single-shot timers until it has stopped,
// while doClose cancels it without waiting.
constexpr int kRetryMs = 100;
// Longer than the closing retries: a replaced preview gets a full second to notice its cancel
// flag.
constexpr int kBusyRetryMs = 1000;

// The format must take exactly one double. Zero-padded formats give fixed widths: "%06.2f" turns
// 0.3 into 000.30. Output beyond 63 characters is cut off.
QString Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return QString::fromLatin1(text);
}

// Kept apart from Printf because passing an int to a double format, or the reverse, is undefined
// behaviour. "%i%%" turns 80 into 80%.
QString PrintfInt(const char* format, int value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return QString::fromLatin1(text);
}

double ReadDouble(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

}  // namespace

// Sets up only the timers; the logic object and the controls stay null until windowDidLoad.
WndConfigTrackerAdaptive::WndConfigTrackerAdaptive(std::string windowNibName, TrackerConfigHost* host)
    : MyWindowController(std::move(windowNibName)), m_pHost(host), m_pAlive(std::make_shared<bool>(true)) {
  // Single shot, so a handler that finds the preview still running has to start its timer again.
  for (QTimer* timer : {&m_timerOK, &m_timerQuit, &m_timerRefresh}) timer->setSingleShot(true);
  connect(&m_timerOK, &QTimer::timeout, this, [this] { FinishOK(); });
  connect(&m_timerQuit, &QTimer::timeout, this, [this] { FinishClose(); });
  connect(&m_timerRefresh, &QTimer::timeout, this, [this] { StartRefresh(); });
}

// A preview may outlive the window. Its main-thread block tests this flag before touching any
// control.
WndConfigTrackerAdaptive::~WndConfigTrackerAdaptive() { *m_pAlive = false; }

// The order matters: the logic exists before the controls, and OnLoad and the plate scale come
// before UpdateControls, which reads both.
void WndConfigTrackerAdaptive::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  m_pDlg = std::make_shared<CConfigTrackerAdaptiveDlg>();
  m_pDlg->SetWnd(this);
  setModal(true);
  // The result unless FinishOK ends the modal run with 1.
  setReturnCode(0);
  BuildControls();
  w->installEventFilter(this);
  // The loaded set: its first image and the files of the image list.
  double exposure = 0;
  if (m_pHost) {
    exposure = m_pHost->GetMedianExposure();
    m_pReference = m_pHost->GetReferenceImage();
    m_pDlg->SetReferenceTimeMode(m_pHost->GetComputePassOption());
    if (const CImageManagerDlg* manager = m_pHost->GetImageManager()) {
      m_nFiles = manager->GetCount();
      if (const IMG_MGR_ENTRY* first = manager->GetFirstEntry()) {
        int bitpix = 0;
        // The dimensions serve only the memory estimate and stay 0 when there is no first entry.
        ReadFITSDimensions(first->path, &bitpix, &m_nWidth, &m_nHeight);
      }
    }
  }
  // 0 stands for no reference image; ReadEditBoxes then skips the conversion from speed to rate.
  m_dPlateScale = m_pReference ? m_pReference->GetPixelScale() : 0;
  m_pDlg->OnLoad(exposure);
  // Emits valueChanged when the value differs, and onSliderGranularity writes it back to the
  // logic, so this has to follow OnLoad.
  m_sliderGranularity->setValue(m_pDlg->GetGranularity());
  UpdateControls();
  UpdateMemoryEstimate();
  ScheduleRefresh(0.1);
}

// Creates the controls first, lays them out and connects them last, so that setting them up
// triggers no handler.
void WndConfigTrackerAdaptive::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  const auto edit = [w] { return new QLineEdit(w); };
  m_txtStart = edit();
  m_txtStep = edit();
  m_txtSpeedStart = edit();
  m_txtSpeedStop = edit();
  m_txtPAStart = edit();
  m_txtPAStop = edit();
  m_txtCropAmount = edit();
  m_txtGranularity = new QLabel(w);
  m_txtNumVectors = new QLabel(w);
  m_txtMemUsage = new QLabel(w);
  m_chkLimitSpeed = new QCheckBox("Limit speed (arcsec/min)", w);
  m_chkLimitPA = new QCheckBox("Limit PA (deg)", w);
  m_chkForceGranularity = new QCheckBox("Force granularity", w);
  m_chkAdjustImgShift = new QCheckBox("Adjust image shift", w);
  m_chkCropAmount = new QCheckBox("Crop search region (pixels)", w);
  m_chkEnableMultithreading = new QCheckBox("Enable multithreading", w);
  m_comboMultithreading = new QComboBox(w);
  // Index 0 means 2 threads and index 4 means 6. UpdateControls relies on this offset of 2, so a
  // different first entry must change it there too.
  for (int threads = 2; threads <= 6; ++threads) m_comboMultithreading->addItem(PrintfInt("%i threads", threads));
  m_sliderGranularity = new QSlider(Qt::Horizontal, w);
  m_sliderGranularity->setRange(0, 100);
  // The five columns must match the cells array and the column loop in ShowRows.
  m_tableVectors = new QTableWidget(0, 5, w);
  m_tableVectors->setHorizontalHeaderLabels({"Idx", "Speed1", "Speed2", "DeltaPixels", "DistancePixels"});
  m_tableVectors->verticalHeader()->setVisible(false);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnKnownObject = new QPushButton("Use dataset ephemeris", w);

  int row = 0;
  grid->addWidget(new QLabel("Maximum speed (arcsec/min)", w), row, 0);
  grid->addWidget(m_txtStart, row++, 1);
  grid->addWidget(m_chkAdjustImgShift, row, 0);
  grid->addWidget(m_txtStep, row++, 1);
  grid->addWidget(m_chkLimitSpeed, row, 0);
  grid->addWidget(m_txtSpeedStart, row, 1);
  grid->addWidget(m_txtSpeedStop, row++, 2);
  grid->addWidget(m_chkLimitPA, row, 0);
  grid->addWidget(m_txtPAStart, row, 1);
  grid->addWidget(m_txtPAStop, row++, 2);
  grid->addWidget(m_btnKnownObject, row++, 1);
  grid->addWidget(m_chkForceGranularity, row, 0);
  grid->addWidget(m_sliderGranularity, row, 1);
  grid->addWidget(m_txtGranularity, row++, 2);
  grid->addWidget(m_chkCropAmount, row, 0);
  grid->addWidget(m_txtCropAmount, row++, 1);
  grid->addWidget(m_chkEnableMultithreading, row, 0);
  grid->addWidget(m_comboMultithreading, row++, 1);
  grid->addWidget(m_tableVectors, row++, 0, 1, 3);
  grid->addWidget(m_txtNumVectors, row++, 0, 1, 3);
  grid->addWidget(m_txtMemUsage, row++, 0, 1, 3);
  grid->addWidget(m_btnRefresh, row, 1);
  grid->addWidget(m_btnOK, row, 2);
  w->resize(620, 560);

  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { onRefresh(); });
  connect(m_btnKnownObject, &QPushButton::clicked, this, [this] { onUseDatasetEphemeris(); });
  // clicked, unlike toggled, is not emitted by setChecked, so UpdateControls and the refusals
  // below can set a box without running its handler again.
  connect(m_chkLimitSpeed, &QCheckBox::clicked, this, [this] { onLimitSpeed(); });
  connect(m_chkLimitPA, &QCheckBox::clicked, this, [this] { onLimitPA(); });
  connect(m_chkForceGranularity, &QCheckBox::clicked, this, [this] { onAdjustGranularity(); });
  connect(m_chkAdjustImgShift, &QCheckBox::clicked, this, [this] { onAdjustImgShift(); });
  connect(m_chkCropAmount, &QCheckBox::clicked, this, [this] { onCrop(); });
  connect(m_chkEnableMultithreading, &QCheckBox::clicked, this, [this] { onMultithreading(); });
  connect(m_comboMultithreading, &QComboBox::activated, this, [this] { onComboMultithreading(); });
  // Unlike clicked and textEdited, valueChanged also fires when code moves the slider.
  connect(m_sliderGranularity, &QSlider::valueChanged, this, [this] { onSliderGranularity(); });
  for (QLineEdit* text :
       {m_txtStart, m_txtStep, m_txtSpeedStart, m_txtSpeedStop, m_txtPAStart, m_txtPAStop, m_txtCropAmount}) {
    // textEdited reports user typing only, so the setText calls schedule no preview.
    connect(text, &QLineEdit::textEdited, this, [this] { ScheduleRefresh(0.1); });
  }
}

bool WndConfigTrackerAdaptive::FirstImageHasWCS() const { return m_pReference && m_pReference->HasWCS(); }

// Copies the logic's settings into the controls, the opposite direction of ReadEditBoxes. Edits
// not yet read from the boxes are overwritten. The slider is not set here; callers that change
// granularity do that.
void WndConfigTrackerAdaptive::UpdateControls() {
  CConfigTrackerAdaptiveDlg& dlg = *m_pDlg;
  m_txtStart->setText(Printf("%f", CConfigTrackerAdaptiveDlg::SpeedFromRate(dlg.GetRateStart(), m_dPlateScale)));
  dlg.SetRates(dlg.GetRateStart(), 1e12, dlg.GetMinImageShift());
  m_txtStep->setText(Printf("%f", dlg.GetMinImageShift()));
  m_txtSpeedStart->setText(Printf("%06.2f", dlg.GetSpeedStart()));
  m_txtSpeedStop->setText(Printf("%06.2f", dlg.GetSpeedStop()));
  m_txtPAStart->setText(Printf("%05.1f", dlg.GetPAStart()));
  m_txtPAStop->setText(Printf("%05.1f", dlg.GetPAStop()));
  m_txtCropAmount->setText(PrintfInt("%i", dlg.GetCropAmount()));
  // Without WCS both limits are switched off in the logic, and this must precede the check boxes
  // and UpdateEnabledStates, which show the logic's state.
  if (!FirstImageHasWCS()) {
    dlg.OnLimitSpeed(false, false);
    dlg.OnLimitPA(false, false);
  }
  m_chkLimitSpeed->setChecked(dlg.IsSpeedLimited());
  m_chkLimitPA->setChecked(dlg.IsPALimited());
  m_chkForceGranularity->setChecked(dlg.IsGranularityForced());
  m_chkAdjustImgShift->setChecked(dlg.IsImageShiftAdjustable());
  m_chkCropAmount->setChecked(dlg.IsCropEnabled());
  m_chkEnableMultithreading->setChecked(dlg.IsMultithreading());
  // 4 threads select index 2; a count of 1 gives -1, which leaves the combo box without a
  // selection.
  m_comboMultithreading->setCurrentIndex(dlg.GetThreadCount() - 2);
  m_txtGranularity->setText(PrintfInt("%i%%", dlg.GetGranularity()));
  UpdateEnabledStates();
}

// Reads the logic rather than the check boxes, so a limit the logic refused keeps its fields
// disabled. Call it after a change to any of these flags.
void WndConfigTrackerAdaptive::UpdateEnabledStates() {
  const CConfigTrackerAdaptiveDlg& dlg = *m_pDlg;
  m_txtSpeedStart->setEnabled(dlg.IsSpeedLimited());
  m_txtSpeedStop->setEnabled(dlg.IsSpeedLimited());
  m_txtPAStart->setEnabled(dlg.IsPALimited());
  m_txtPAStop->setEnabled(dlg.IsPALimited());
  m_txtCropAmount->setEnabled(dlg.IsCropEnabled());
  m_comboMultithreading->setEnabled(dlg.IsMultithreading());
  m_sliderGranularity->setEnabled(dlg.IsGranularityForced());
  m_txtGranularity->setEnabled(dlg.IsGranularityForced());
  m_txtStep->setEnabled(dlg.IsImageShiftAdjustable());
}

// Depends on the loaded set and the thread settings only, which is why just windowDidLoad and the
// two multithreading handlers call it.
void WndConfigTrackerAdaptive::UpdateMemoryEstimate() {
  const double bytes = CConfigTrackerAdaptiveDlg::EstimateMemoryBytes(
      m_nWidth, m_nHeight, m_nFiles, m_pDlg->IsMultithreading(), m_pDlg->GetThreadCount());
  m_txtMemUsage->setText(QString::fromStdString(CConfigTrackerAdaptiveDlg::MemoryEstimateText(bytes)));
}

// Moves the typed values into the logic without reporting errors; StartRefresh then asks
// CheckRates, and onOK asks OnOK. The speed is converted to a rate only with a positive plate
// scale, otherwise the rate is 0.
void WndConfigTrackerAdaptive::ReadEditBoxes() {
  CConfigTrackerAdaptiveDlg& dlg = *m_pDlg;
  const double rateStart =
      m_dPlateScale > 0 ? CConfigTrackerAdaptiveDlg::RateFromSpeed(ReadDouble(m_txtStart), m_dPlateScale) : 0;
  dlg.SetRates(rateStart, 1e12, ReadDouble(m_txtStep));
  dlg.SetSpeedLimits(ReadDouble(m_txtSpeedStart), ReadDouble(m_txtSpeedStop));
  dlg.SetPALimits(ReadDouble(m_txtPAStart), ReadDouble(m_txtPAStop));
  dlg.SetCropAmount(m_txtCropAmount->text().trimmed().toInt());
}

// Starting a running QTimer restarts it, so with 0.1 seconds (100 ms) a burst of keystrokes ends
// in one preview after the last key.
void WndConfigTrackerAdaptive::ScheduleRefresh(double seconds) {
  m_timerRefresh.start(static_cast<int>(seconds * 1000));
}

// Starts a preview from the current edit boxes, or cancels the running one and tries again later.
void WndConfigTrackerAdaptive::StartRefresh() {
  m_timerOK.stop();
  m_timerQuit.stop();
  m_timerRefresh.stop();
  // The running flag and the cancel flag belong to the one shared logic object, so a second worker
  // must not start before the first has reported back.
  if (m_pDlg->IsRefreshRunning()) {
    m_pDlg->SetCancel(true);
    m_timerRefresh.start(kBusyRetryMs);
    return;
  }
  ReadEditBoxes();
  // Returns silently, because this also runs while the user is still typing; the previous rows
  // stay visible.
  if (m_pDlg->CheckRates() != nullptr || m_pReference == nullptr) return;
  // Both flags are set before the dispatch. Clearing the cancel flag inside the worker could erase
  // a cancel requested in between.
  m_pDlg->SetRefreshRunning(true);
  m_pDlg->SetCancel(false);
  m_txtNumVectors->setText("Updating...");
  // The worker takes a copy of the grid; the controls may change while it runs.
  const CConfigTrackerAdaptiveDlg::GridParams grid = m_pDlg->GetGridParams();
  // The worker co-owns the logic and the alive flag, so both survive the window. The reference
  // image is a plain pointer and must outlive the worker.
  std::shared_ptr<CConfigTrackerAdaptiveDlg> dlg = m_pDlg;
  std::shared_ptr<bool> alive = m_pAlive;
  const CImgData* reference = m_pReference;
  // The logic object is released on the main thread: the worker hands its reference on.
  platform::DispatchAsync([this, dlg, alive, reference, grid]() mutable {
    // Shared ownership carries the rows to the main thread without copying the vector.
    auto rows = std::make_shared<std::vector<MyMotionVector>>();
    int count = 0;
    const bool done =
        CConfigTrackerAdaptiveDlg::ComputeVectors(*reference, grid, dlg->GetCancelFlag(), rows.get(), &count);
    // Moving dlg leaves the worker without a reference of its own, which is why the outer lambda
    // is mutable.
    platform::RunOnMain([this, dlg = std::move(dlg), alive, rows, done, count, grid] {
      // Cleared even after a cancelled run; otherwise FinishOK, FinishClose and StartRefresh would
      // keep polling.
      dlg->SetRefreshRunning(false);
      if (!done) return;
      dlg->SetVectorCount(count);
      // The flag is written and read on the main thread, so the window cannot go between this test
      // and ShowRows.
      if (*alive) {
        // The limits come from the copied grid, so the text matches the computed rows even if the
        // check boxes have changed since.
        ShowRows(*rows,
                 CConfigTrackerAdaptiveDlg::VectorCountText(count, grid.limits.limitSpeed || grid.limits.limitPA));
      }
    });
  });
}

// Replaces the preview. The row count is set first because setItem needs an existing row; the
// table takes ownership of the items and deletes those it replaces.
void WndConfigTrackerAdaptive::ShowRows(const std::vector<MyMotionVector>& rows, const std::string& countText) {
  m_txtNumVectors->setText(QString::fromStdString(countText));
  m_tableVectors->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const MyMotionVector& v = rows[static_cast<size_t>(r)];
    // Idx is shown from 1, so 0 appears as 1. The pixel columns drop their fractions: 2.9 shows as
    // 2.
    const QString cells[] = {PrintfInt("%i", v.Idx + 1), Printf("%f", v.Speed1), Printf("%f", v.Speed2),
                             PrintfInt("%i", static_cast<int>(v.DeltaPixels)),
                             PrintfInt("%i", static_cast<int>(v.DistancePixels))};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c == 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      m_tableVectors->setItem(r, c, item);
    }
  }
}

// Reads the boxes itself, since an edit made less than 100 ms ago may not have reached the logic.
// An error from OnOK leaves the window open.
void WndConfigTrackerAdaptive::onOK() {
  ReadEditBoxes();
  if (const char* error = m_pDlg->OnOK()) {
    MessageBox("Error", error, MessageBoxStyle::kCritical);
    return;
  }
  m_timerOK.stop();
  m_timerQuit.stop();
  // The modal run ends from the timer, because a preview may still be running.
  m_timerOK.start(kRetryMs);
}

// Polls every 100 ms until the cancelled preview has cleared its running flag, then ends the modal
// run.
void WndConfigTrackerAdaptive::FinishOK() {
  if (m_pDlg->IsRefreshRunning()) {
    m_pDlg->SetCancel(true);
    m_timerOK.start(kRetryMs);
    return;
  }
  // Set first, so that a Close event during the shutdown passes the event filter.
  m_bClosing = true;
  endModal(1);
}

// Completes a close that eventFilter held back, polling in the same way as FinishOK.
void WndConfigTrackerAdaptive::FinishClose() {
  if (m_pDlg->IsRefreshRunning()) {
    m_pDlg->SetCancel(true);
    m_timerQuit.start(kRetryMs);
    return;
  }
  m_bClosing = true;
  // Sends a second Close event, which the filter lets through because m_bClosing is now set.
  window()->close();
}

// Swallows the user's Close event while a preview runs and leaves the closing to FinishClose. With
// no preview running, the event goes on to the base class at once.
bool WndConfigTrackerAdaptive::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && !m_bClosing && m_pDlg) {
    // The user's close: wait for a running preview to stop before the window goes.
    m_timerOK.stop();
    m_timerQuit.stop();
    m_pDlg->SetCancel(true);
    if (m_pDlg->IsRefreshRunning()) {
      // Qt closes the window unless the event is ignored; returning true alone would only keep it
      // from other handlers.
      event->ignore();
      m_timerQuit.start(kRetryMs);
      return true;
    }
  }
  return MyWindowController::eventFilter(watched, event);
}

// Does not wait for the worker: clearing the alive flag before the base class closes makes a late
// result skip the controls. The null and loaded checks allow a call before the window was loaded.
void WndConfigTrackerAdaptive::doClose() {
  m_timerOK.stop();
  m_timerQuit.stop();
  m_timerRefresh.stop();
  if (m_pDlg) m_pDlg->SetCancel(true);
  m_bClosing = true;
  if (isWindowLoaded()) window()->removeEventFilter(this);
  *m_pAlive = false;
  MyWindowController::doClose();
}

void WndConfigTrackerAdaptive::onRefresh() { ScheduleRefresh(0.1); }

// The logic decides whether the limit may be used; on an error the box is unchecked again so that
// it agrees with the logic.
void WndConfigTrackerAdaptive::onLimitSpeed() {
  if (const char* error = m_pDlg->OnLimitSpeed(m_chkLimitSpeed->isChecked(), FirstImageHasWCS())) {
    m_chkLimitSpeed->setChecked(false);
    MessageBox("Error", error, MessageBoxStyle::kCritical);
  }
  UpdateEnabledStates();
  ScheduleRefresh(0.1);
}

void WndConfigTrackerAdaptive::onLimitPA() {
  if (const char* error = m_pDlg->OnLimitPA(m_chkLimitPA->isChecked(), FirstImageHasWCS())) {
    m_chkLimitPA->setChecked(false);
    MessageBox("Error", error, MessageBoxStyle::kCritical);
  }
  UpdateEnabledStates();
  ScheduleRefresh(0.1);
}

// The label is set explicitly, because setValue emits no signal when the slider already has that
// value.
void WndConfigTrackerAdaptive::onAdjustGranularity() {
  m_pDlg->OnForceGranularity(m_chkForceGranularity->isChecked());
  m_sliderGranularity->setValue(m_pDlg->GetGranularity());
  m_txtGranularity->setText(PrintfInt("%i%%", m_pDlg->GetGranularity()));
  UpdateEnabledStates();
  ScheduleRefresh(0.1);
}

void WndConfigTrackerAdaptive::onAdjustImgShift() {
  m_pDlg->OnAdjustImageShift(m_chkAdjustImgShift->isChecked());
  // The logic's shift must reach the box before the scheduled refresh, whose ReadEditBoxes would
  // otherwise put the old text back into the logic.
  m_txtStep->setText(Printf("%f", m_pDlg->GetMinImageShift()));
  UpdateEnabledStates();
  ScheduleRefresh(0.1);
}

void WndConfigTrackerAdaptive::onCrop() {
  m_pDlg->OnCrop(m_chkCropAmount->isChecked());
  UpdateEnabledStates();
  ScheduleRefresh(0.1);
}

// Updates the memory estimate and schedules no preview, unlike the limit, granularity and crop
// handlers.
void WndConfigTrackerAdaptive::onMultithreading() {
  m_pDlg->OnMultithreading(m_chkEnableMultithreading->isChecked());
  UpdateEnabledStates();
  UpdateMemoryEstimate();
}

void WndConfigTrackerAdaptive::onComboMultithreading() {
  m_pDlg->OnComboMultithreading(m_comboMultithreading->currentIndex());
  UpdateMemoryEstimate();
}

void WndConfigTrackerAdaptive::onSliderGranularity() {
  m_pDlg->OnSliderGranularity(m_sliderGranularity->value());
  m_txtGranularity->setText(PrintfInt("%i%%", m_pDlg->GetGranularity()));
  ScheduleRefresh(0.1);
}

// Takes speed and position angle from the ephemerides of the entries at 0 and -1 and lets the
// logic derive the limits from them.
void WndConfigTrackerAdaptive::onUseDatasetEphemeris() {
  const CImageManagerDlg* manager = m_pHost ? m_pHost->GetImageManager() : nullptr;
  if (manager == nullptr || manager->GetCount() == 0 || m_pReference == nullptr) return;
  if (!FirstImageHasWCS()) {
    MessageBox("Error",
               "WCS information is required in order to determine speed in arcsec/min\r\nPlease plate solve at least "
               "the first image to use this feature",
               MessageBoxStyle::kCritical);
  }
  // Each stays empty when its lookup fails, so ApplyDatasetEphemeris can tell a missing motion
  // from a zero one.
  std::optional<EntryMotion> first, last;
  EntryMotion motion{};
  if (manager->GetEntryEphemeris(0, &motion.speed, &motion.pa, nullptr, nullptr)) first = motion;
  if (manager->GetEntryEphemeris(-1, &motion.speed, &motion.pa, nullptr, nullptr)) last = motion;
  if (const char* error = m_pDlg->ApplyDatasetEphemeris(first, last)) {
    MessageBox("Error", error, MessageBoxStyle::kCritical);
    return;
  }
  // Has to run before the next line, since it writes the maximum speed box too.
  UpdateControls();
  // The maximum speed becomes half as much again as the upper limit: 0.8 gives 1.2 arcsec/min. It
  // reaches the logic when the scheduled refresh reads the boxes.
  m_txtStart->setText(Printf("%f", 1.5 * m_pDlg->GetSpeedStop()));
  ScheduleRefresh(0.1);
}
