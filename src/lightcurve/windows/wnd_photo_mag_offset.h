// WndPhotoMagOffset, the magnitude offset window: a text field and a slider setting the offset of
// the selected photometry sets, and OK. A child of the photometry window; its logic is
// CPhotoMagOffsetDlg.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "lightcurve/photo_mag_offset_dlg.h"
#include "lightcurve/photo_mag_offset_host.h"

class WndPhotoMagOffset : public MyWindowController {
  Q_OBJECT

 public:
  WndPhotoMagOffset(std::string windowNibName, std::unique_ptr<PhotoMagOffsetHost> host);
  ~WndPhotoMagOffset() override;

  CPhotoMagOffsetDlg* getDlgPhotoMagOffset() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  QLineEdit* txtOffset() const { return m_txtOffset; }
  QSlider* sliderOffset() const { return m_sliderOffset; }
  QPushButton* btnOK() const { return m_btnOK; }

  void onOK();
  // A slider move; a double click puts it back to the middle.
  void onHScroll(bool doubleClick);

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Slider and, unless the user is typing there, text from the logic's offset.
  void showOffset(bool text);

  std::unique_ptr<PhotoMagOffsetHost> m_pHost;  // outlives m_pDlg
  std::unique_ptr<CPhotoMagOffsetDlg> m_pDlg;
  QPointer<QLineEdit> m_txtOffset;
  QPointer<QSlider> m_sliderOffset;
  QPointer<QPushButton> m_btnOK;
};
