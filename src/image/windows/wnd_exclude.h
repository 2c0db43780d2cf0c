// WndExclude, the modal frame-exclusion window: keep one image in every n, or one per interval.
// OK saves the rule (return code 1) for the image list to apply; Cancel leaves it (code 0).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "image/exclude_dlg.h"

class WndExclude : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndExclude(std::string windowNibName);
  ~WndExclude() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgExclude.get()); }
  CExcludeDlg* getDlgExclude() const { return m_pDlgExclude.get(); }

  void onChkStride();
  void onChkInterval();
  void onOK();
  void onCancel();

  QLineEdit* txtStride() const { return m_txtStride; }
  QLineEdit* txtInterval() const { return m_txtInterval; }
  QRadioButton* chkStride() const { return m_chkStride; }
  QRadioButton* chkInterval() const { return m_chkInterval; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();
  // The check states and the enabled field from the record's mode.
  void updateModeControls();

  std::unique_ptr<CExcludeDlg> m_pDlgExclude;
  QPointer<QLineEdit> m_txtStride, m_txtInterval;
  QPointer<QRadioButton> m_chkStride, m_chkInterval;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
