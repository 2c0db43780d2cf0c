// WndPhotoMetadata, the metadata editor window: the editable metadata text of the first selected
// photometry set, "Save Changes" and "Cancel".
#pragma once

#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "lightcurve/photo_metadata_dlg.h"

// Joins the window controller with the view interface that CPhotoMetadataDlg uses to reach the
// editor text. The logic is present only between windowDidLoad and doClose, while the host stays
// for the life of the controller.
class WndPhotoMetadata : public MyWindowController, public PhotoMetadataView {
  Q_OBJECT

 public:
  WndPhotoMetadata(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host);
  ~WndPhotoMetadata() override;

  CPhotoMetadataDlg* getDlgPhotoMetadata() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }

  // The widget pointers are null until windowDidLoad fills them, so window() is called before the
  // member is read.
  MyTextView* txtMetadata() { window(); return m_txtMetadata; }
  QPushButton* btnSaveChanges() { window(); return m_btnSaveChanges; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }

  void SetMetadataText(const std::string& utf8) override;
  std::string MetadataText() override;

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  // Declared before m_pDlg and therefore destroyed after it, since the logic is built on a
  // reference to this host.
  std::unique_ptr<LightcurveFormsHost> m_pHost;
  std::unique_ptr<CPhotoMetadataDlg> m_pDlg;
  QPointer<MyTextView> m_txtMetadata;
  QPointer<QPushButton> m_btnSaveChanges, m_btnCancel;
};
