// WndApertureSettings, the aperture settings window: which aperture is edited, its shape, radii,
// rotation, dead zone and sky annulus (each a text field and a slider in tenths), and the flags
// for one shared aperture and for large apertures. Its logic is CApertureSettingsDlg.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "photometry/aperture_settings_dlg.h"
#include "photometry/aperture_settings_host.h"

class WndApertureSettings : public MyWindowController {
  Q_OBJECT

 public:
  WndApertureSettings(std::string windowNibName, std::unique_ptr<ApertureSettingsHost> host);
  ~WndApertureSettings() override;

  CApertureSettingsDlg* getDlgApertureSettings() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QCheckBox* chkTypeTarget() const { return m_chkTypeTarget; }
  QCheckBox* chkTypeCompStars() const { return m_chkTypeCompStars; }
  QCheckBox* chkSameAperture() const { return m_chkSameAperture; }
  QCheckBox* chkCircle() const { return m_chkCircle; }
  QCheckBox* chkEllipse() const { return m_chkEllipse; }
  QCheckBox* chkRectangle() const { return m_chkRectangle; }
  QCheckBox* chkLargeAperture() const { return m_chkLargeAperture; }
  QLineEdit* text(ApertureField field) const { return m_texts[static_cast<int>(field)]; }
  QSlider* slider(ApertureField field) const { return m_sliders[static_cast<int>(field)]; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnCopyTargetToComp() const { return m_btnCopyTargetToComp; }
  QPushButton* btnCopyCompToTarget() const { return m_btnCopyCompToTarget; }
  QPushButton* btnClose() const { return m_btnClose; }

 protected:
  void windowDidLoad() override;
  // A double click on a slider resets its value to the default.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // Every control from the working copy, then the sliders and the title.
  void fillControls();
  void setSliders();
  void setTitle();
  void onText(ApertureField field);
  void onSlider(ApertureField field, bool doubleClick);

  std::unique_ptr<ApertureSettingsHost> m_pHost;
  std::unique_ptr<CApertureSettingsDlg> m_pDlg;
  QPointer<QCheckBox> m_chkTypeTarget, m_chkTypeCompStars, m_chkSameAperture, m_chkCircle, m_chkEllipse,
      m_chkRectangle, m_chkLargeAperture;
  std::array<QPointer<QLineEdit>, 5> m_texts;
  std::array<QPointer<QSlider>, 5> m_sliders;
  QPointer<QPushButton> m_btnDefaults, m_btnCopyTargetToComp, m_btnCopyCompToTarget, m_btnClose;
  bool m_bFilling = false;  // controls are being set from the record: their signals are no actions
};
