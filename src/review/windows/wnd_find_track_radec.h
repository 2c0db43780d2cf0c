// WndFindTrackRADEC, the modal find-by-sky-position dialog: image number, the position either
// sexagesimal (hours / degrees, minutes, seconds) or decimal, an OK button for each form and
// Cancel. OK saves the input (return code 1); Cancel leaves the file alone (code 0).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/find_track_radec_dlg.h"
#include "review/windows/sky_position_fields.h"

class WndFindTrackRADEC : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndFindTrackRADEC(std::string windowNibName);
  ~WndFindTrackRADEC() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CFindTrackRADECDlg* getDlgFindTrackRADEC() const { return m_pDlg.get(); }

  void onOK_Sexagesimal();
  void onOK_Decimal();
  void onCancel();

  QLineEdit* txtImage() const { return m_txtImage; }
  QLineEdit* txtRA_Hrs() const { return m_fields.raHrs; }
  QLineEdit* txtRA_Min() const { return m_fields.raMin; }
  QLineEdit* txtRA_Sec() const { return m_fields.raSec; }
  QLineEdit* txtDec_Deg() const { return m_fields.decDeg; }
  QLineEdit* txtDec_Min() const { return m_fields.decMin; }
  QLineEdit* txtDec_Sec() const { return m_fields.decSec; }
  QLineEdit* txtRA_Decimal() const { return m_fields.raDecimal; }
  QLineEdit* txtDec_Decimal() const { return m_fields.decDecimal; }
  QPushButton* btnOK_Sexagesimal() const { return m_fields.okSexagesimal; }
  QPushButton* btnOK_Decimal() const { return m_fields.okDecimal; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  FIND_TRACK_RADEC_TEXTS texts() const;

  std::unique_ptr<CFindTrackRADECDlg> m_pDlg;
  QPointer<QLineEdit> m_txtImage;
  SkyPositionFields m_fields;
  QPointer<QPushButton> m_btnCancel;
};
