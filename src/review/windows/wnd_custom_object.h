// WndCustomObject, the modal sky-position entry: RA and Dec typed sexagesimally or in decimal
// degrees, each with its OK (return code 1, the entry saved), and Cancel (return code 0).
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/custom_object_dlg.h"
#include "review/windows/sky_position_fields.h"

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

  const SkyPositionFields& fields() const { return m_fields; }
  QPushButton* btnOK() const { return m_fields.okSexagesimal; }
  QPushButton* btnOK_Decimal() const { return m_fields.okDecimal; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<CCustomObjectDlg> m_pDlg;
  SkyPositionFields m_fields;
  QPointer<QPushButton> m_btnCancel;
};
