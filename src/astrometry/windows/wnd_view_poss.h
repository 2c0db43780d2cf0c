// WndViewPOSS, the sky-survey overlay window: a status view, sliders and fields for the overlay's
// shift, rotation, scale and transparency, and the overlay mode, over CViewPOSSDlg.
#pragma once

#include <QPointer>
#include <array>
#include <memory>
#include <string>

#include "astrometry/view_poss_dlg.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "ui/windows/my_slider.h"

class QComboBox;
class QLineEdit;

class WndViewPOSS : public MyWindowController, public ViewPOSSView {
  Q_OBJECT

 public:
  WndViewPOSS(std::string windowNibName, std::unique_ptr<ViewPOSSHost> host);
  ~WndViewPOSS() override;

  CViewPOSSDlg* getDlgViewPOSS() const { return m_pDlgViewPOSS.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgViewPOSS.get()); }
  void doClose() override;

  // ViewPOSSView.
  void SetSliderPosition(SurveyControl control, double position) override;
  void SetFieldText(SurveyControl control, const std::string& text) override;
  void SetModeIndex(int index) override;
  void AddStatusText(const std::string& text) override;

  // A slider moved; on a double click its value returns to the registered one.
  void onHScroll(MySlider* slider, bool doubleClick);

  MyTextView* txtStatus() const { return m_txtStatus; }
  MySlider* slider(SurveyControl control) const { return m_sliders[static_cast<size_t>(control)]; }
  QLineEdit* field(SurveyControl control) const { return m_fields[static_cast<size_t>(control)]; }
  QComboBox* comboMode() const { return m_comboMode; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void initControls();

  std::unique_ptr<ViewPOSSHost> m_pHost;
  std::unique_ptr<CViewPOSSDlg> m_pDlgViewPOSS;
  QPointer<MyTextView> m_txtStatus;
  std::array<QPointer<MySlider>, kSurveyControlCount> m_sliders;
  std::array<QPointer<QLineEdit>, kSurveyControlCount> m_fields;
  QPointer<QComboBox> m_comboMode;
  bool m_bFilling = false;  // the logic is setting a control: its signal is not the user's
};
