// WndCustomObject, the modal sky-position entry: RA and Dec typed sexagesimally or in decimal
// degrees, each with its OK (return code 1, the entry saved), and Cancel (return code 0).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/custom_object_dlg.h"

class WndCustomObject : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndCustomObject(std::string windowNibName);
  ~WndCustomObject() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CCustomObjectDlg* getDlgCustomObject() const { return m_pDlg.get(); }

  void onOK();
  void onOK_Decimal();
  void onCancel();

  QLineEdit* txtRA_Hrs() const { return m_txtRA_Hrs; }
  QLineEdit* txtRA_Min() const { return m_txtRA_Min; }
  QLineEdit* txtRA_Sec() const { return m_txtRA_Sec; }
  QLineEdit* txtDec_Deg() const { return m_txtDec_Deg; }
  QLineEdit* txtDec_Min() const { return m_txtDec_Min; }
  QLineEdit* txtDec_Sec() const { return m_txtDec_Sec; }
  QLineEdit* txtRA_Decimal() const { return m_txtRA_Decimal; }
  QLineEdit* txtDec_Decimal() const { return m_txtDec_Decimal; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnOK_Decimal() const { return m_btnOK_Decimal; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  SKY_POSITION_TEXTS texts() const;

  std::unique_ptr<CCustomObjectDlg> m_pDlg;
  QPointer<QLineEdit> m_txtRA_Hrs, m_txtRA_Min, m_txtRA_Sec;
  QPointer<QLineEdit> m_txtDec_Deg, m_txtDec_Min, m_txtDec_Sec;
  QPointer<QLineEdit> m_txtRA_Decimal, m_txtDec_Decimal;
  QPointer<QPushButton> m_btnOK, m_btnOK_Decimal, m_btnCancel;
};
