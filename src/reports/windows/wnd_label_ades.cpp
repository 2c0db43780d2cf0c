// The ADES label dialog's window.
#include "reports/windows/wnd_label_ades.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"

// Lets the user edit three identifiers and one check box in a modal dialog. The logic is made
// here, ahead of the window, so a caller can reach it through getDlgLabelADES before the dialog
// loads. It gets its view only at the end of windowDidLoad, when the fields exist, and fills them
// through ShowLabelFields. OK hands the three texts to Accept, while the check box reports each
// click at once; the modal result is 1 after an accepted OK and 0 after Cancel.
WndLabelADES::WndLabelADES(std::string windowNibName)
    : MyWindowController(std::move(windowNibName)), m_pDlgLabelADES(std::make_unique<CLabelADESDlg>()) {
  m_pDlgLabelADES->SetWnd(this);
}

// Detaches the view first, so the logic's own destruction cannot call back into a window that is
// being taken down. After doClose there is no logic left to detach.
WndLabelADES::~WndLabelADES() {
  if (m_pDlgLabelADES) m_pDlgLabelADES->SetView(nullptr);
}

void WndLabelADES::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  setModal(true);
  // Starts with the value Cancel gives; only an accepted OK makes it 1.
  setReturnCode(0);
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout();
  // Typing stops at 45 characters, the most the checks on OK take.
  auto field = [w](const char* name) {
    auto* edit = new QLineEdit(w);
    edit->setObjectName(name);
    edit->setMaxLength(static_cast<int>(kLabelTypedMax));
    return edit;
  };
  m_txtPerm = field("txtPerm");
  m_txtProv = field("txtProv");
  m_txtTrack = field("txtTrack");
  form->addRow("Permanent ID (permID):", m_txtPerm);
  form->addRow("Provisional ID (provID):", m_txtProv);
  form->addRow("Track ID (trkSub):", m_txtTrack);
  layout->addLayout(form);
  m_chk = new QCheckBox("Disable auto increment of the track ID", w);
  m_chk->setObjectName("chkDisableAutoIncrement");
  layout->addWidget(m_chk);
  auto* buttons = new QHBoxLayout();
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnOK->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  // Uses clicked, not toggled: ShowLabelFields sets the box from the logic's state, and with
  // toggled that would flip the state it had just shown.
  connect(m_chk, &QCheckBox::clicked, this, [this] {
    if (m_pDlgLabelADES) m_pDlgLabelADES->ToggleAutoIncrement();
  });
  // Comes last because Open may show the fields at once, and that needs the view attached and
  // every widget in place.
  m_pDlgLabelADES->SetView(this);
  m_pDlgLabelADES->Open();
}

void WndLabelADES::ShowLabelFields(const LABEL_ADES_FIELDS& fields) {
  // The widgets are made together in windowDidLoad, so one null field means that none can be
  // filled yet.
  if (!m_txtPerm) return;
  m_txtPerm->setText(QString::fromStdString(fields.permID));
  m_txtProv->setText(QString::fromStdString(fields.provID));
  m_txtTrack->setText(QString::fromStdString(fields.trackID));
  m_chk->setChecked(fields.autoIncrementDisabled);
}

// When Accept refuses the texts, the dialog stays open with the input untouched so that the user
// can correct it.
void WndLabelADES::onOK() {
  if (!m_pDlgLabelADES) return;
  if (!m_pDlgLabelADES->Accept(m_txtPerm->text().toStdString(), m_txtProv->text().toStdString(),
                               m_txtTrack->text().toStdString())) {
    return;
  }
  endModal(1);
}

void WndLabelADES::onCancel() { endModal(0); }

// Same order as in the destructor: detach the view, destroy the logic, then let the base class
// close.
void WndLabelADES::doClose() {
  if (m_pDlgLabelADES) m_pDlgLabelADES->SetView(nullptr);
  m_pDlgLabelADES.reset();
  MyWindowController::doClose();
}
