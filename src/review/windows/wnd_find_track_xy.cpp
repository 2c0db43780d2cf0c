// The find-by-pixel-position dialog.
#include "review/windows/wnd_find_track_xy.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

// Shows an image number and a pixel position as plain text fields and passes them between the user
// and a CFindTrackXYDlg. Loading builds the widgets, lets the logic load, then copies its texts
// into the fields. OK sends the three texts back unparsed and ends the modal run with 1, while
// Cancel ends it with 0 and leaves the logic uncalled.
WndFindTrackXY::WndFindTrackXY(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndFindTrackXY::~WndFindTrackXY() = default;

void WndFindTrackXY::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_find_track_xy");
  setModal(true);
  // Matches the code of Cancel, so only onOK turns the result into 1.
  setReturnCode(0);
  m_pDlg = std::make_unique<CFindTrackXYDlg>();
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  m_txtImage = new QLineEdit(w);
  m_txtX = new QLineEdit(w);
  m_txtY = new QLineEdit(w);
  form->addRow("Image", m_txtImage);
  form->addRow("X", m_txtX);
  form->addRow("Y", m_txtY);
  layout->addLayout(form);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK", RowDefault::kNone);
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  // OnLoad precedes ControlTexts so that the fields show what was loaded.
  m_pDlg->OnLoad();
  const FIND_TRACK_XY_TEXTS t = m_pDlg->ControlTexts();
  m_txtImage->setText(QString::fromStdString(t.image));
  m_txtX->setText(QString::fromStdString(t.x));
  m_txtY->setText(QString::fromStdString(t.y));
}

void WndFindTrackXY::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndFindTrackXY::onOK() {
  if (!m_pDlg) return;
  // The braces fill the argument in the order image, X, Y, so a swap would compile unnoticed.
  m_pDlg->OnOK({m_txtImage->text().toStdString(), m_txtX->text().toStdString(), m_txtY->text().toStdString()});
  endModal(1);
}

void WndFindTrackXY::onCancel() { endModal(0); }
