// The rename window of a repository entry.
#include "lightcurve/windows/wnd_rename_photo_entry.h"

#include <QVBoxLayout>
#include <utility>

#include "core/message_box.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Asks for a name in a modal dialog whose widgets are made when the window loads. setName() puts
// the current name into the field, and a button then ends the dialog through onOK() or onCancel().
// Only onOK() with a non-empty text replaces the stored name, so after Cancel name() still gives
// what setName() stored.
WndRenamePhotoEntry::WndRenamePhotoEntry(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

void WndRenamePhotoEntry::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Set before a button can be pressed, so closing the window without one reports a cancel.
  setReturnCode(0);
  auto* layout = new QVBoxLayout(w);
  m_txtName = new QLineEdit(w);
  m_txtName->setObjectName("txtName");
  layout->addWidget(m_txtName);
  const DialogButtonRow row = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = row.secondary;
  m_btnOK = row.primary;
  w->resize(360, 90);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndRenamePhotoEntry::setName(const std::string& name) {
  m_name = name;
  // Goes through txtName(), which calls window() first, because m_txtName is null until
  // windowDidLoad() has run.
  txtName()->setText(QString::fromStdString(name));
}

void WndRenamePhotoEntry::onOK() {
  const std::string text = m_txtName->text().toStdString();
  if (text.empty()) {
    MessageBox("Error", "Please specify a name.", MessageBoxStyle::kCritical);
    return;
  }
  m_name = text;
  endModal(1);
}

void WndRenamePhotoEntry::onCancel() { endModal(0); }
