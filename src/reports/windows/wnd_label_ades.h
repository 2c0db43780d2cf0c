// WndLabelADES, the modal ADES label dialog: permanent designation, provisional designation and
// track id with the check box that disables the track id's auto increment. Its logic is
// CLabelADESDlg, created with the controller and destroyed when the window closes.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "reports/label_ades_dlg.h"

class WndLabelADES : public MyWindowController, public LabelADESView {
  Q_OBJECT

 public:
  explicit WndLabelADES(std::string windowNibName);
  ~WndLabelADES() override;

  CLabelADESDlg* getDlgLabelADES() const { return m_pDlgLabelADES.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgLabelADES.get()); }
  void doClose() override;
  void ShowLabelFields(const LABEL_ADES_FIELDS& fields) override;

  void onOK();
  void onCancel();

  QLineEdit* txtPerm() const { return m_txtPerm; }
  QLineEdit* txtProv() const { return m_txtProv; }
  QLineEdit* txtTrack() const { return m_txtTrack; }
  QCheckBox* chkDisableAutoIncrement() const { return m_chk; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CLabelADESDlg> m_pDlgLabelADES;
  QPointer<QLineEdit> m_txtPerm;
  QPointer<QLineEdit> m_txtProv;
  QPointer<QLineEdit> m_txtTrack;
  QPointer<QCheckBox> m_chk;
  QPointer<QPushButton> m_btnOK;
  QPointer<QPushButton> m_btnCancel;
};
