// WndTransformDisplay, the display-transform window of the image viewer: flips, rotation (north up
// or a custom angle with step buttons), defaults, the per-observatory box and Close; its logic is
// CTransformDisplayDlg.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "viewer/transform_display_dlg.h"

class WndTransformDisplay : public MyWindowController {
  Q_OBJECT

 public:
  WndTransformDisplay(std::string windowNibName, std::unique_ptr<TransformDisplayHost> host);
  ~WndTransformDisplay() override;

  CTransformDisplayDlg* getDlgTransformDisplay() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QCheckBox* chkFlipHorizontal() const { return m_chkFlipHorizontal; }
  QCheckBox* chkFlipVertical() const { return m_chkFlipVertical; }
  QCheckBox* chkRotate() const { return m_chkRotate; }
  QCheckBox* chkUnique() const { return m_chkUnique; }
  QRadioButton* btnNorthUp() const { return m_btnNorthUp; }
  QRadioButton* btnCustomAmount() const { return m_btnCustomAmount; }
  QLineEdit* txtCustomAmount() const { return m_txtCustomAmount; }
  QLabel* lblDegrees() const { return m_lblDegrees; }
  // The step buttons in the order -15, -5, 0, +5, +15.
  QPushButton* stepButton(int index) const { return m_steps[index]; }
  QPushButton* btnLoadDefaults() const { return m_btnLoadDefaults; }
  QPushButton* btnClose() const { return m_btnClose; }

 protected:
  void windowDidLoad() override;

 private:
  void buildControls();
  // Check boxes, radio buttons and the enabling from the record.
  void updateCheckboxes();
  void updateAngleText();
  // Left edge at the viewer's horizontal centre, top a quarter of this window's height below the
  // viewer's top.
  void placeBesideParent();
  void onClose();

  std::unique_ptr<TransformDisplayHost> m_pHost;
  std::unique_ptr<CTransformDisplayDlg> m_pDlg;
  QPointer<QCheckBox> m_chkFlipHorizontal, m_chkFlipVertical, m_chkRotate, m_chkUnique;
  QPointer<QRadioButton> m_btnNorthUp, m_btnCustomAmount;
  QPointer<QLineEdit> m_txtCustomAmount;
  QPointer<QLabel> m_lblDegrees;
  QPointer<QPushButton> m_steps[5];
  QPointer<QPushButton> m_btnLoadDefaults, m_btnClose;
  bool m_bFilling = false;  // the controls are being set: their signals are not actions
};
