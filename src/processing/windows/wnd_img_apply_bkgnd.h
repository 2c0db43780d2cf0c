// WndImgApplyBkgnd, the apply-background tool: the noise slider with its percentage, the three
// image choices, Apply, Revert and Redo. A child of the image viewer's window.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/img_apply_bkgnd_dlg.h"
#include "processing/windows/region_tool_form.h"

class WndImgApplyBkgnd : public MyWindowController {
  Q_OBJECT

 public:
  WndImgApplyBkgnd(std::string windowNibName, std::unique_ptr<ImgRegionToolHost> host);
  ~WndImgApplyBkgnd() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CImgApplyBkgndDlg* getDlgImgApplyBkgnd() const { return m_pDlg.get(); }

  QSlider* sliderNoise() const { return m_sliderNoise; }
  QLabel* txtNoise() const { return m_txtNoise; }
  QCheckBox* chkImgCur() const { return m_form.current; }
  QCheckBox* chkImgSel() const { return m_form.selected; }
  QCheckBox* chkImgAll() const { return m_form.all; }
  QPushButton* btnApplyBkgnd() const { return m_form.action; }
  QPushButton* btnRevert() const { return m_form.revert; }
  QPushButton* btnRedo() const { return m_form.redo; }

 protected:
  void windowDidLoad() override;
  void doClose() override;
  // A double click on the slider returns the fraction to 0.5.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls from the logic: noise, image choice, and the Revert and Redo buttons.
  void updateControls();

  std::unique_ptr<ImgRegionToolHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CImgApplyBkgndDlg> m_pDlg;
  QPointer<QSlider> m_sliderNoise;
  QPointer<QLabel> m_txtNoise;
  RegionToolForm m_form;
};
