// WndZeroAperture, the zero-aperture run's window: the smallest and largest aperture radius, Create
// and Cancel. A child of the image viewer's window; its logic is CZeroApertureDlg.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "photometry/zero_aperture_dlg.h"
#include "photometry/zero_aperture_host.h"

class WndZeroAperture : public MyWindowController {
  Q_OBJECT

 public:
  WndZeroAperture(std::string windowNibName, std::unique_ptr<ZeroApertureHost> host);
  ~WndZeroAperture() override;

  CZeroApertureDlg* getDlgZeroAperture() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QLineEdit* txtMin() const { return m_txtMin; }
  QLineEdit* txtMax() const { return m_txtMax; }
  QPushButton* btnCreate() const { return m_btnCreate; }
  QPushButton* btnCancel() const { return m_btnCancel; }

  // Runs the range of the two fields; the window stays open.
  void onCreate();
  void onCancel();

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<ZeroApertureHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CZeroApertureDlg> m_pDlg;
  QPointer<QLineEdit> m_txtMin, m_txtMax;
  QPointer<QPushButton> m_btnCreate, m_btnCancel;
};
