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
  QLineEdit* txtRA_Hrs() const { return m_txtRA_Hrs; }
  QLineEdit* txtRA_Min() const { return m_txtRA_Min; }
  QLineEdit* txtRA_Sec() const { return m_txtRA_Sec; }
  QLineEdit* txtDec_Deg() const { return m_txtDec_Deg; }
  QLineEdit* txtDec_Min() const { return m_txtDec_Min; }
  QLineEdit* txtDec_Sec() const { return m_txtDec_Sec; }
  QLineEdit* txtRA_Decimal() const { return m_txtRA_Decimal; }
  QLineEdit* txtDec_Decimal() const { return m_txtDec_Decimal; }
  QPushButton* btnOK_Sexagesimal() const { return m_btnOK_Sexagesimal; }
  QPushButton* btnOK_Decimal() const { return m_btnOK_Decimal; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  FIND_TRACK_RADEC_TEXTS texts() const;

  std::unique_ptr<CFindTrackRADECDlg> m_pDlg;
  QPointer<QLineEdit> m_txtImage, m_txtRA_Hrs, m_txtRA_Min, m_txtRA_Sec, m_txtDec_Deg, m_txtDec_Min, m_txtDec_Sec,
      m_txtRA_Decimal, m_txtDec_Decimal;
  QPointer<QPushButton> m_btnOK_Sexagesimal, m_btnOK_Decimal, m_btnCancel;
};
