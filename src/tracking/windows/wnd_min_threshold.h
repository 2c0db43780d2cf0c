// WndMinThreshold, the modal minimum-threshold window shown before an interactive tracker run:
// a sensitivity slider (showing 100 - sensitivity, a double click restores 50), its label, three
// preset boxes and the threshold curve of the loaded set. OK saves the settings and ends the modal
// run with 1; any other close ends it with 0.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/min_threshold_dlg.h"
#include "tracking/min_threshold_host.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class ViewMinThreshold;

class WndMinThreshold : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndMinThreshold(std::string windowNibName, MinThresholdHost* host = nullptr);
  ~WndMinThreshold() override;

  CMinThresholdDlg* getDlgMinThreshold() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The actions of the controls.
  void onSliderMinThreshold();
  void onSliderReset();
  void onPreset(int box);
  void onOK();

  QSlider* sliderMinThreshold() const { return m_sliderMinThreshold; }
  QLabel* txtMinThreshold() const { return m_txtMinThreshold; }
  QCheckBox* chkPreset(int box) const;
  ViewMinThreshold* viewThreshold() const { return m_viewThreshold; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;
  // A double click on the slider restores sensitivity 50.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void UpdateControls();

  MinThresholdHost* m_pHost;  // not owned; may be null
  std::unique_ptr<CMinThresholdDlg> m_pDlg;
  bool m_bUpdating = false;  // the controls are being set from the logic

  QSlider* m_sliderMinThreshold = nullptr;
  QLabel* m_txtMinThreshold = nullptr;
  QCheckBox* m_chkPreset[3] = {nullptr, nullptr, nullptr};
  ViewMinThreshold* m_viewThreshold = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
