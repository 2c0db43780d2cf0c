// WndImgNavigator, the image viewer's companion window with its display controls: zoom, contrast
// and intensity sliders, the arrows that move the view, the cursor read-out and the stack controls.
// It has no logic of its own: it reads and writes the viewer's CImgViewerDlg, which saves the
// settings half a second after the last slider change.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "platform/main_thread.h"
#include "ui/windows/my_slider.h"
#include "viewer/viewer_stack_method.h"

class CImgViewerDlg;

class WndImgNavigator : public MyWindowController {
  Q_OBJECT

 public:
  WndImgNavigator();
  ~WndImgNavigator() override;

  // Where the viewer's logic is found (null while it has none).
  void setLogicSource(std::function<CImgViewerDlg*()> source) { m_logicSource = std::move(source); }

  // The viewer's values into the controls.
  void updateZoomFactor();
  void updateContrast();
  void updateIntensity();
  void setCrosshairInfo(const std::string& text);
  void updateStackControls(const NAVIGATOR_STACK_CONTROLS& controls);
  // Left edge at the viewer window's right edge, tops level.
  void anchorWindowPos();
  // One zoom step in or out (the scroll wheel), unless already at 32x or 0.03125x.
  void adjustZoom(bool in);
  // The viewer shows (true) or hides the navigator; it also stays hidden while the application
  // is inactive.
  void setShownWithViewer(bool shown);

  MySlider* sliderZoom() const { return m_sliderZoom; }
  MySlider* sliderContrast() const { return m_sliderContrast; }
  MySlider* sliderIntensity() const { return m_sliderIntensity; }
  QLabel* titleZoomFactor() const { return m_titleZoomFactor; }
  QLabel* titleContrast() const { return m_titleContrast; }
  QLabel* titleIntensity() const { return m_titleIntensity; }
  QLabel* txtCrosshair() const { return m_txtCrosshair; }
  QComboBox* comboStackMethod() const { return m_comboStackMethod; }
  QLineEdit* txtIterations() const { return m_txtIterations; }
  QLineEdit* txtKappa() const { return m_txtKappa; }
  QPushButton* btnZeroMotion() const { return m_btnZeroMotion; }
  QPushButton* btnTracked() const { return m_btnTracked; }
  // Up, right, down, left.
  QPushButton* arrow(int index) const { return m_arrows[index]; }
  bool isSavePending() const { return m_timerSave.IsActive(); }

 protected:
  void windowDidLoad() override;
  // A double click on a slider returns it to its neutral position.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CImgViewerDlg* viewer() const { return m_logicSource ? m_logicSource() : nullptr; }
  void buildControls();
  void onHScroll(MySlider* slider, bool doubleClick);
  void restartSaveTimer();
  void onTimerSave();
  void onKappaSigmaText();
  void followApplicationState();

  std::function<CImgViewerDlg*()> m_logicSource;
  MySlider* m_pSender = nullptr;  // the slider of the last action
  platform::Timer m_timerSave;
  bool m_bShownWithViewer = false;
  bool m_bFilling = false;
  QPointer<MySlider> m_sliderZoom, m_sliderContrast, m_sliderIntensity;
  QPointer<QLabel> m_titleZoomFactor, m_titleContrast, m_titleIntensity, m_txtCrosshair;
  QPointer<QComboBox> m_comboStackMethod;
  QPointer<QLineEdit> m_txtIterations, m_txtKappa;
  QPointer<QPushButton> m_btnZeroMotion, m_btnTracked;
  QPointer<QPushButton> m_arrows[4];
};
