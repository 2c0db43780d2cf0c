// WndMarker, the marker window of the image viewer: the measurement texts of the two markers, the
// prediction slider with its hours and date fields, and the Goto, Edit, Reset, Settings, three
// observations and OK buttons; its logic is CMarkerDlg.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "viewer/marker_dlg.h"

class WndMarker : public MyWindowController, public MarkerWindow {
  Q_OBJECT

 public:
  WndMarker(std::string windowNibName, std::unique_ptr<MarkerHost> host);
  ~WndMarker() override;

  CMarkerDlg* getDlgMarker() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // MarkerWindow.
  void MarkerTextsChanged() override;

  // The text view of one of the logic's texts.
  QPlainTextEdit* textView(MarkerText which) const { return m_texts[static_cast<int>(which)]; }
  QSlider* sliderPrediction() const { return m_sliderPrediction; }
  QLineEdit* txtHours() const { return m_txtHours; }
  QLineEdit* txtYear() const { return m_txtYear; }
  QLineEdit* txtMonth() const { return m_txtMonth; }
  QLineEdit* txtDay() const { return m_txtDay; }
  QPushButton* btnGotoMarker(int which) const { return which == 2 ? m_btnGotoMarker2 : m_btnGotoMarker1; }
  QPushButton* btnGotoMidpoint() const { return m_btnGotoMidpoint; }
  QPushButton* btnEditMarker(int which) const { return which == 2 ? m_btnEditMarker2 : m_btnEditMarker1; }
  QPushButton* btnResetMarker(int which) const { return which == 2 ? m_btnResetMarker2 : m_btnResetMarker1; }
  QPushButton* btnSettings() const { return m_btnSettings; }
  QPushButton* btnCreate3Obs() const { return m_btnCreate3Obs; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();

  std::unique_ptr<MarkerHost> m_pHost;
  std::unique_ptr<CMarkerDlg> m_pDlg;
  QPointer<QPlainTextEdit> m_texts[static_cast<int>(MarkerText::kCount)];
  QPointer<QSlider> m_sliderPrediction;
  QPointer<QLineEdit> m_txtHours, m_txtYear, m_txtMonth, m_txtDay;
  QPointer<QPushButton> m_btnGotoMarker1, m_btnGotoMarker2, m_btnGotoMidpoint, m_btnEditMarker1, m_btnEditMarker2,
      m_btnResetMarker1, m_btnResetMarker2, m_btnSettings, m_btnCreate3Obs, m_btnOK;
  bool m_bFilling = false;  // the controls are being set: their signals are not actions
};
