// WndPlotSatControl, the satellite plot control window, the viewer's child: the reference time
// (now or a start time, UTC or local at an offset, and its stepping buttons), the track length, the
// plot type, the animation speeds and follow-the-clock, the time slider with its offset label and
// the "Ephemeris" menu, over a CPlotSatControlDlg made when the window loads.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "satellites/plot_sat_control_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MySlider;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class WndPlotSatControl : public MyWindowController, public MyMenuReceiver, public PlotSatControlView {
  Q_OBJECT

 public:
  static constexpr int kOrbitLengths[] = {90, 720, 1440, 4320, 0};

  WndPlotSatControl(std::string windowNibName, std::unique_ptr<PlotSatViewerHost> host);
  ~WndPlotSatControl() override;

  CPlotSatControlDlg* getDlgPlotSatControl() const { return m_pDlgPlotSatControl.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgPlotSatControl.get()); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  // PlotSatControlView.
  void SetTimeFields(bool utc, const std::string& start, const std::string& offset) override;
  std::string GetStartField() const override;
  void SetStartField(const std::string& text) override;
  std::string GetOffsetField() const override;
  void ShowControlState(const PlotSatControlState& state) override;
  void SetPlotTypeItems(const std::vector<std::string>& titles, int selected) override;
  void SelectPlotTypeItem(int index) override;
  int GetSliderValue() const override;
  void SetSliderValue(int value) override;
  void SetTimeOffsetText(const std::string& text) override;

  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  QCheckBox* chkNow() const { return m_chkNow; }
  QCheckBox* chkManual() const { return m_chkManual; }
  QCheckBox* chkUTC() const { return m_chkUTC; }
  QLineEdit* txtStart() const { return m_txtStart; }
  QLineEdit* txtOffsetUTC() const { return m_txtOffsetUTC; }
  // Orbit lengths in the order of kOrbitLengths.
  QCheckBox* chkOrbitLength(int index) const { return m_chkOrbit[static_cast<size_t>(index)]; }
  // Animation modes 100 to 106.
  QCheckBox* chkAnimate(int mode) const { return m_chkAnimate[static_cast<size_t>(mode - 100)]; }
  QCheckBox* chkAnimateNow() const { return m_chkAnimateNow; }
  QComboBox* comboPlotType() const { return m_comboPlotType; }
  MySlider* sliderPosition() const { return m_sliderPosition; }
  QLineEdit* txtTimeOffset() const { return m_txtTimeOffset; }
  QPushButton* btnPlusDay() const { return m_btnPlusDay; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<PlotSatViewerHost> m_pHost;
  std::unique_ptr<CPlotSatControlDlg> m_pDlgPlotSatControl;
  MyMenuBarView* m_viewMenuBar = nullptr;
  QCheckBox* m_chkNow = nullptr;
  QCheckBox* m_chkManual = nullptr;
  QPushButton* m_btnNow = nullptr;
  QPushButton* m_btnMinusDay = nullptr;
  QPushButton* m_btnMinusHour = nullptr;
  QPushButton* m_btnPlusHour = nullptr;
  QPushButton* m_btnPlusDay = nullptr;
  QCheckBox* m_chkUTC = nullptr;
  QLineEdit* m_txtStart = nullptr;
  QLineEdit* m_txtOffsetUTC = nullptr;
  std::array<QCheckBox*, 5> m_chkOrbit{};
  QComboBox* m_comboPlotType = nullptr;
  std::array<QCheckBox*, 7> m_chkAnimate{};
  QCheckBox* m_chkAnimateNow = nullptr;
  MySlider* m_sliderPosition = nullptr;
  QLineEdit* m_txtTimeOffset = nullptr;
  bool m_bFilling = false;  // the controls are being set by the program
};
