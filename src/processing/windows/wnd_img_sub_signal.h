// WndImgSubSignal, the subtract-signal tool: the noise and subtraction-coefficient sliders with
// their percentages, the three target images, Subtract, Revert and Redo. A child of the image
// viewer's window.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/img_sub_signal_dlg.h"
#include "processing/windows/region_tool_form.h"

class WndImgSubSignal : public MyWindowController {
  Q_OBJECT

 public:
  WndImgSubSignal(std::string windowNibName, std::unique_ptr<ImgRegionToolHost> host);
  ~WndImgSubSignal() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CImgSubSignalDlg* getDlgImgSubSignal() const { return m_pDlg.get(); }

  QSlider* sliderNoise() const { return m_sliderNoise; }
  QLabel* txtNoise() const { return m_txtNoise; }
  QSlider* sliderSubCoefficient() const { return m_sliderSubCoefficient; }
  QLabel* txtSubCoefficient() const { return m_txtSubCoefficient; }
  QCheckBox* chkCurImg() const { return m_form.current; }
  QCheckBox* chkSelImg() const { return m_form.selected; }
  QCheckBox* chkAllImg() const { return m_form.all; }
  QPushButton* btnSubtract() const { return m_form.action; }
  QPushButton* btnRevert() const { return m_form.revert; }
  QPushButton* btnRedo() const { return m_form.redo; }

 protected:
  void windowDidLoad() override;
  void doClose() override;
  // A double click on a slider resets its value.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls from the logic: sliders, texts, target and the Revert and Redo buttons.
  void updateControls();

  std::unique_ptr<ImgRegionToolHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CImgSubSignalDlg> m_pDlg;
  QPointer<QSlider> m_sliderNoise, m_sliderSubCoefficient;
  QPointer<QLabel> m_txtNoise, m_txtSubCoefficient;
  RegionToolForm m_form;
};
