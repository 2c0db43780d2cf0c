// The modal image-position entry.
#include "review/windows/wnd_custom_object_pixel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Shows the modal entry for an image position and passes X and Y to CCustomObjectPixelDlg as plain
// text. Loading puts the logic's texts into the two fields; OK hands the edited texts back and
// ends the modal run with 1, while Cancel ends it with 0 without calling the logic.
WndCustomObjectPixel::WndCustomObjectPixel(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)) {}

WndCustomObjectPixel::~WndCustomObjectPixel() = default;

void WndCustomObjectPixel::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_custom_object_pixel");
  setModal(true);
  // The code stays that of Cancel unless onOK passes 1 to endModal.
  setReturnCode(0);
  m_pDlg = std::make_unique<CCustomObjectPixelDlg>();
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  m_txtX = new QLineEdit(w);
  m_txtY = new QLineEdit(w);
  form->addRow("X", m_txtX);
  form->addRow("Y", m_txtY);
  layout->addLayout(form);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK", RowDefault::kNone);
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  // The logic loads first, since XText and YText are read from it right after.
  m_pDlg->OnLoad();
  m_txtX->setText(QString::fromStdString(m_pDlg->XText()));
  m_txtY->setText(QString::fromStdString(m_pDlg->YText()));
}

void WndCustomObjectPixel::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndCustomObjectPixel::onOK() {
  if (!m_pDlg) return;
  // The texts go over unparsed and before endModal, because doClose destroys the logic.
  m_pDlg->OnOK(m_txtX->text().toStdString(), m_txtY->text().toStdString());
  endModal(1);
}

void WndCustomObjectPixel::onCancel() { endModal(0); }
