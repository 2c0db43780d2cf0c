// WndDisplayStretch, the display-stretch window of the image viewer: the black-level, white-level
// and softening sliders with their values, the hyperbolic switch, and Load and Save of the
// settings file; its logic is CDisplayStretchDlg.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "ui/windows/my_slider.h"
#include "viewer/display_stretch_dlg.h"
#include "viewer/viewer_host.h"


class WndDisplayStretch : public MyWindowController, public DisplayStretchWindow {
  Q_OBJECT

 public:
  // The host redraws the image viewer after each change.
  WndDisplayStretch(std::string windowNibName, std::unique_ptr<ViewerHost> host);
  ~WndDisplayStretch() override;

  CDisplayStretchDlg* getDlgDisplayStretch() const { return m_pDlgDisplayStretch.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgDisplayStretch.get()); }
  void doClose() override;

  // DisplayStretchWindow.
  void SetSliderPositions(int min, int max, int add) override;
  void SetValueTexts(const std::string& min, const std::string& max, const std::string& add) override;
  void SetHyperbolicCheck(bool on) override;
  void RefreshImgViewer() override;

  MySlider* sliderMin() const { return m_sliderMin; }
  MySlider* sliderMax() const { return m_sliderMax; }
  MySlider* sliderAdd() const { return m_sliderAdd; }
  QLabel* txtMin() const { return m_txtMin; }
  QLabel* txtMax() const { return m_txtMax; }
  QLabel* txtAdd() const { return m_txtAdd; }
  QCheckBox* chkHyperbolic() const { return m_chkHyperbolic; }
  QPushButton* btnLoad() const { return m_btnLoad; }
  QPushButton* btnSave() const { return m_btnSave; }

 protected:
  void windowDidLoad() override;
  // A double click on a slider puts it back to its neutral position.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // Reads the three positions into the record and redraws; a double click first returns the
  // slider to 1000.
  void onHScroll(MySlider* slider, bool doubleClick);

  std::unique_ptr<ViewerHost> m_pHost;
  std::unique_ptr<CDisplayStretchDlg> m_pDlgDisplayStretch;
  QPointer<MySlider> m_sliderMin, m_sliderMax, m_sliderAdd;
  QPointer<QLabel> m_txtMin, m_txtMax, m_txtAdd;
  QPointer<QCheckBox> m_chkHyperbolic;
  QPointer<QPushButton> m_btnLoad, m_btnSave;
  bool m_bFilling = false;  // the logic is setting the controls: their signals are not actions
};
