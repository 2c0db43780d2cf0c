// WndCustomObjectPixel, the modal image-position entry: X and Y, OK (return code 1, the entry
// saved) and Cancel (return code 0).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/custom_object_pixel_dlg.h"

// Holds the two text fields and buttons of the image-position entry together with the logic behind
// them. The window owns the logic.
class WndCustomObjectPixel : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndCustomObjectPixel(std::string windowNibName);
  ~WndCustomObjectPixel() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  // Null until windowDidLoad has made the logic, and again after doClose.
  CCustomObjectPixelDlg* getDlgCustomObjectPixel() const { return m_pDlg.get(); }

  void onOK();
  void onCancel();

  QLineEdit* txtX() const { return m_txtX; }
  QLineEdit* txtY() const { return m_txtY; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<CCustomObjectPixelDlg> m_pDlg;
  // Qt parents own the widgets; a QPointer turns null when its widget is destroyed, so the
  // accessors then return null, not a dangling pointer.
  QPointer<QLineEdit> m_txtX, m_txtY;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
