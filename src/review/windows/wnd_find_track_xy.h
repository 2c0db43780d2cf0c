// WndFindTrackXY, the modal find-by-pixel-position dialog: image number, X and Y, OK and Cancel.
// OK saves the input (return code 1); Cancel leaves the file alone (code 0).
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "review/find_track_xy_dlg.h"

class WndFindTrackXY : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndFindTrackXY(std::string windowNibName);
  ~WndFindTrackXY() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CFindTrackXYDlg* getDlgFindTrackXY() const { return m_pDlg.get(); }

  void onOK();
  void onCancel();

  QLineEdit* txtImage() const { return m_txtImage; }
  QLineEdit* txtX() const { return m_txtX; }
  QLineEdit* txtY() const { return m_txtY; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  std::unique_ptr<CFindTrackXYDlg> m_pDlg;
  QPointer<QLineEdit> m_txtImage, m_txtX, m_txtY;
  QPointer<QPushButton> m_btnOK, m_btnCancel;
};
