// WndDrizzle, the drizzle settings window: the Reference, Method, Output and Scale pop-ups and OK
// and Cancel over CDrizzleDlg.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/drizzle_dlg.h"
#include "processing/drizzle_dlg_host.h"

class QComboBox;
class QPushButton;

class WndDrizzle : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndDrizzle(std::string windowNibName, std::unique_ptr<DrizzleDlgHost> host = nullptr);
  ~WndDrizzle() override;

  CDrizzleDlg* getDlgDrizzle() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The actions of the controls.
  void onOK();
  void onCancel();
  void onPopupReference();
  void onPopupMethod();
  void onPopupOutput();
  void onPopupScale();

  QComboBox* comboReference() const { return m_comboReference; }
  QComboBox* comboMethod() const { return m_comboMethod; }
  QComboBox* comboOutput() const { return m_comboOutput; }
  QComboBox* comboScale() const { return m_comboScale; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  // Shows the logic's record in the pop-ups.
  void FillControls();

  std::unique_ptr<DrizzleDlgHost> m_pHost;
  std::unique_ptr<CDrizzleDlg> m_pDlg;
  QComboBox* m_comboReference = nullptr;
  QComboBox* m_comboMethod = nullptr;
  QComboBox* m_comboOutput = nullptr;
  QComboBox* m_comboScale = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
