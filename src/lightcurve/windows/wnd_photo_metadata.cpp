// The metadata editor window.
#include "lightcurve/windows/wnd_photo_metadata.h"

#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Builds a text editor with two buttons and lets CPhotoMetadataDlg fill and read it through
// SetMetadataText and MetadataText. Loading is the last step of windowDidLoad, and doClose drops
// the logic before the base class closes. Cancel closes without asking the logic, while Save
// Changes closes only on success.
WndPhotoMetadata::WndPhotoMetadata(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPhotoMetadata::~WndPhotoMetadata() = default;

void WndPhotoMetadata::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_photo_metadata");
  auto* layout = new QVBoxLayout(w);
  m_txtMetadata = new MyTextView(w);
  m_txtMetadata->setReadOnly(false);
  layout->addWidget(m_txtMetadata, 1);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "Save Changes");
  m_btnCancel = buttons.secondary;
  m_btnSaveChanges = buttons.primary;
  connect(m_btnSaveChanges, &QPushButton::clicked, this, [this] {
    // A false result from SaveChanges leaves the window open.
    if (m_pDlg && m_pDlg->SaveChanges()) requestClose();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  m_pDlg = std::make_unique<CPhotoMetadataDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  // This must follow the creation of the text view, because SetMetadataText uses m_txtMetadata
  // without a null test.
  m_pDlg->LoadFirstSelectedSet();
}

void WndPhotoMetadata::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Invalid UTF-8 in the file shows as replacement characters.
void WndPhotoMetadata::SetMetadataText(const std::string& utf8) {
  // Passing the length means a zero byte inside the text does not cut it short.
  m_txtMetadata->setPlainText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string WndPhotoMetadata::MetadataText() { return m_txtMetadata->toPlainText().toStdString(); }
