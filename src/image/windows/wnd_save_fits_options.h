// WndSaveFITSOptions, the modal FITS save options window: the exposure time of a FITS image saved
// from a stack. Save stores the choice (return code 1); Cancel leaves the file (code 0).
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "image/save_fits_options_dlg.h"

class WndSaveFITSOptions : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndSaveFITSOptions(std::string windowNibName);
  ~WndSaveFITSOptions() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSaveFITSOptions.get()); }
  CSaveFITSOptionsDlg* getDlgSaveFITSOptions() const { return m_pDlgSaveFITSOptions.get(); }

  void onChkSum() { setMode(kSaveFITSExposureSum); }
  void onChkSame() { setMode(kSaveFITSExposureSame); }
  void onChkCustom() { setMode(kSaveFITSExposureCustom); }
  void onSave();
  void onCancel();

  QCheckBox* chkSum() const { return m_chkSum; }
  QCheckBox* chkSame() const { return m_chkSame; }
  QCheckBox* chkCustom() const { return m_chkCustom; }
  QLineEdit* txtCustom() const { return m_txtCustom; }
  QPushButton* btnSave() const { return m_btnSave; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  void setMode(int32_t mode);
  // The check states and the enabled field from the record's mode.
  void updateModeControls();

  std::unique_ptr<CSaveFITSOptionsDlg> m_pDlgSaveFITSOptions;
  QPointer<QCheckBox> m_chkSum, m_chkSame, m_chkCustom;
  QPointer<QLineEdit> m_txtCustom;
  QPointer<QPushButton> m_btnSave, m_btnCancel;
};
