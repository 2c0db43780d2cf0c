// WndConfigTrackerAdaptive, the modal adaptive tracker configuration window: maximum speed and
// step of the motion grid, speed and position-angle limits, granularity, crop and threads, the
// rate-list preview with the motion-vector count, computed in the background, and the memory
// estimate. OK saves the settings and ends the modal run with 1. The loaded set comes from the
// host (none without one).
#pragma once

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "tracking/config_tracker_adaptive_dlg.h"
#include "tracking/tracker_config_host.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;

class WndConfigTrackerAdaptive : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndConfigTrackerAdaptive(std::string windowNibName, TrackerConfigHost* host = nullptr);
  ~WndConfigTrackerAdaptive() override;

  CConfigTrackerAdaptiveDlg* getDlgConfigTrackerAdaptive() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // The actions of the controls.
  void onOK();
  void onRefresh();
  void onLimitSpeed();
  void onLimitPA();
  void onAdjustGranularity();
  void onAdjustImgShift();
  void onCrop();
  void onMultithreading();
  void onComboMultithreading();
  void onSliderGranularity();
  void onUseDatasetEphemeris();

  QLineEdit* txtStart() const { return m_txtStart; }
  QLineEdit* txtStep() const { return m_txtStep; }
  QLineEdit* txtSpeedStart() const { return m_txtSpeedStart; }
  QLineEdit* txtSpeedStop() const { return m_txtSpeedStop; }
  QLineEdit* txtPAStart() const { return m_txtPAStart; }
  QLineEdit* txtPAStop() const { return m_txtPAStop; }
  QLineEdit* txtCropAmount() const { return m_txtCropAmount; }
  QLabel* txtGranularity() const { return m_txtGranularity; }
  QLabel* txtNumVectors() const { return m_txtNumVectors; }
  QLabel* txtMemUsage() const { return m_txtMemUsage; }
  QCheckBox* chkLimitSpeed() const { return m_chkLimitSpeed; }
  QCheckBox* chkLimitPA() const { return m_chkLimitPA; }
  QCheckBox* chkForceGranularity() const { return m_chkForceGranularity; }
  QCheckBox* chkAdjustImgShift() const { return m_chkAdjustImgShift; }
  QCheckBox* chkCropAmount() const { return m_chkCropAmount; }
  QCheckBox* chkEnableMultithreading() const { return m_chkEnableMultithreading; }
  QComboBox* comboMultithreading() const { return m_comboMultithreading; }
  QSlider* sliderGranularity() const { return m_sliderGranularity; }
  QTableWidget* tableVectors() const { return m_tableVectors; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnRefresh() const { return m_btnRefresh; }
  // Whether a background preview is under way.
  bool IsRefreshRunning() const { return m_pDlg && m_pDlg->IsRefreshRunning(); }

 protected:
  void windowDidLoad() override;
  // The window does not close while a preview runs: the close waits until it has stopped.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void UpdateControls();
  void UpdateEnabledStates();
  void UpdateMemoryEstimate();
  void ReadEditBoxes();
  void ScheduleRefresh(double seconds);
  void StartRefresh();
  void ShowRows(const std::vector<MyMotionVector>& rows, const std::string& countText);
  void FinishOK();
  void FinishClose();
  bool FirstImageHasWCS() const;

  TrackerConfigHost* m_pHost;                         // not owned; may be null
  std::shared_ptr<CConfigTrackerAdaptiveDlg> m_pDlg;  // shared with a running preview
  std::shared_ptr<bool> m_pAlive;                     // false once the controls are gone
  const CImgData* m_pReference = nullptr;             // the loaded set's first image, when there is one
  double m_dPlateScale = 0;
  int m_nFiles = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  bool m_bClosing = false;
  QTimer m_timerOK;
  QTimer m_timerQuit;
  QTimer m_timerRefresh;

  QLineEdit* m_txtStart = nullptr;
  QLineEdit* m_txtStep = nullptr;
  QLineEdit* m_txtSpeedStart = nullptr;
  QLineEdit* m_txtSpeedStop = nullptr;
  QLineEdit* m_txtPAStart = nullptr;
  QLineEdit* m_txtPAStop = nullptr;
  QLineEdit* m_txtCropAmount = nullptr;
  QLabel* m_txtGranularity = nullptr;
  QLabel* m_txtNumVectors = nullptr;
  QLabel* m_txtMemUsage = nullptr;
  QCheckBox* m_chkLimitSpeed = nullptr;
  QCheckBox* m_chkLimitPA = nullptr;
  QCheckBox* m_chkForceGranularity = nullptr;
  QCheckBox* m_chkAdjustImgShift = nullptr;
  QCheckBox* m_chkCropAmount = nullptr;
  QCheckBox* m_chkEnableMultithreading = nullptr;
  QComboBox* m_comboMultithreading = nullptr;
  QSlider* m_sliderGranularity = nullptr;
  QTableWidget* m_tableVectors = nullptr;
  QPushButton* m_btnRefresh = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnKnownObject = nullptr;
};
