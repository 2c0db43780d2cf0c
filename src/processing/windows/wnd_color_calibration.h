// WndColorCalibration, the colour calibration window: ten sliders (top-end intensity and red,
// green and blue amounts, a multiplier and an addend per channel) with their values, the three
// switches, two save and two load slots and Reset All, over CColorCalibrationDlg.
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/color_calibration_dlg.h"
#include "ui/windows/my_slider.h"

class QCheckBox;
class QLabel;
class QPushButton;

class WndColorCalibration : public MyWindowController, public ColorCalibrationView {
  Q_OBJECT

 public:
  WndColorCalibration(std::string windowNibName, std::unique_ptr<ColorCalibrationHost> host);
  ~WndColorCalibration() override;

  CColorCalibrationDlg* getDlgColorCalibration() const { return m_pDlgColorCalibration.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgColorCalibration.get()); }
  void doClose() override;

  // ColorCalibrationView.
  void SetSliderPositions(const ColorSliderPositions& positions) override;
  ColorSliderPositions GetSliderPositions() const override;
  void SetValueTexts(const ColorSliderTexts& texts) override;
  void SetChecks(bool topEnd, bool multiply, bool add) override;

  // A slider moved; a double click first puts it at its neutral position (1000 for the
  // multipliers, else 0).
  void onHScroll(MySlider* slider, bool doubleClick);

  MySlider* slider(ColorSlider which) const { return m_sliders[which]; }
  QLabel* valueText(ColorSlider which) const { return m_texts[which]; }
  QCheckBox* chkTopEndBalance() const { return m_chkTopEndBalance; }
  QCheckBox* chkMultiply() const { return m_chkMultiply; }
  QCheckBox* chkAdd() const { return m_chkAdd; }
  QPushButton* btnSave1() const { return m_btnSave1; }
  QPushButton* btnSave2() const { return m_btnSave2; }
  QPushButton* btnLoad1() const { return m_btnLoad1; }
  QPushButton* btnLoad2() const { return m_btnLoad2; }
  QPushButton* btnResetAll() const { return m_btnResetAll; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initSliders();

  std::unique_ptr<ColorCalibrationHost> m_pHost;
  std::unique_ptr<CColorCalibrationDlg> m_pDlgColorCalibration;
  std::array<QPointer<MySlider>, kColorSliderCount> m_sliders;
  std::array<QPointer<QLabel>, kColorSliderCount> m_texts;
  QPointer<QCheckBox> m_chkTopEndBalance, m_chkMultiply, m_chkAdd;
  QPointer<QPushButton> m_btnSave1, m_btnSave2, m_btnLoad1, m_btnLoad2, m_btnResetAll;
  bool m_bFilling = false;  // the logic is setting the sliders: their signals are not moves
};
