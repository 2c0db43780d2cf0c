// WndApplyObjectData, the apply-object window (the viewer's overlay settings "Apply Object...",
// destination 102; the photometry window, destination 200): number and name fields with their
// searches, the table of found objects ("Number", "Name", "e", "i"; a double click applies), the
// choice between the selected object and an orbit from observations, OK and Cancel.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "orbits/apply_object_dlg.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class WndApplyObjectData : public MyWindowController, public ApplyObjectView {
  Q_OBJECT

 public:
  WndApplyObjectData(std::string windowNibName, std::unique_ptr<ApplyObjectHost> host);
  ~WndApplyObjectData() override;

  CApplyObjectDlg* getDlgApplyObject() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  // ApplyObjectView.
  std::string GetNumberText() const override;
  std::string GetNameText() const override;
  void SetNumberAndName(const std::string& number, const std::string& name) override;
  void EnableControls(bool enabled) override;
  void ReloadTable() override;
  int FirstSelectedRow() const override;
  void ShowApplyOption(int option) override;

  QLineEdit* txtObjectNumber() const { return m_txtObjectNumber; }
  QLineEdit* txtObjectName() const { return m_txtObjectName; }
  QPushButton* btnSearchNumber() const { return m_btnSearchNumber; }
  QPushButton* btnSearchName() const { return m_btnSearchName; }
  QTableWidget* tableFoundObjects() const { return m_tableFoundObjects; }
  QCheckBox* chkApplyFromSelected() const { return m_chkApplyFromSelected; }
  QCheckBox* chkApplyFromObservations() const { return m_chkApplyFromObservations; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<ApplyObjectHost> m_pHost;
  std::unique_ptr<CApplyObjectDlg> m_pDlg;
  QPointer<QLineEdit> m_txtObjectNumber;
  QPointer<QLineEdit> m_txtObjectName;
  QPointer<QPushButton> m_btnSearchNumber;
  QPointer<QPushButton> m_btnSearchName;
  QPointer<QTableWidget> m_tableFoundObjects;
  QPointer<QCheckBox> m_chkApplyFromSelected;
  QPointer<QCheckBox> m_chkApplyFromObservations;
  QPointer<QPushButton> m_btnOK;
  QPointer<QPushButton> m_btnCancel;
};
