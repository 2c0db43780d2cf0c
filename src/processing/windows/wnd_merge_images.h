// WndMergeImages, the merge window: the largest time gap within a group of merged images, and OK
// (save, then the merge run) and Cancel over CMergeImagesDlg.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/merge_images_dlg.h"
#include "processing/merge_images_dlg_host.h"

class QLineEdit;
class QPushButton;

class WndMergeImages : public MyWindowController {
  Q_OBJECT

 public:
  explicit WndMergeImages(std::string windowNibName, std::unique_ptr<MergeImagesDlgHost> host = nullptr);
  ~WndMergeImages() override;

  CMergeImagesDlg* getDlgMergeImages() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  void onOK();
  void onCancel();

  QLineEdit* txtMaxDeltaTime() const { return m_txtMaxDeltaTime; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  std::unique_ptr<MergeImagesDlgHost> m_pHost;
  std::unique_ptr<CMergeImagesDlg> m_pDlg;
  QLineEdit* m_txtMaxDeltaTime = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
