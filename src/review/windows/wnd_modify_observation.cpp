// The observation position editor window.
#include "review/windows/wnd_modify_observation.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/window_catalog.h"

// Puts a check box and a row of buttons over a CModifyObservationDlg, which does the editing
// through the host. Loading creates the logic first, because the check box takes its starting
// state from it. OK, Approximate and Cancel each call their own logic method and then ask the
// window to close.
WndModifyObservation::WndModifyObservation(std::string windowNibName, std::unique_ptr<ModifyObservationHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndModifyObservation::~WndModifyObservation() = default;

void WndModifyObservation::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_modify_observation");
  m_pDlg = std::make_unique<CModifyObservationDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnLoad();

  auto* layout = new QVBoxLayout(w);
  m_chkMoveCentroid = new QCheckBox("Move centroid with the arrow keys", w);
  // Set before toggled is connected, so showing the initial state does not call OnChkMoveCentroid.
  m_chkMoveCentroid->setChecked(m_pDlg->IsMoveCentroid());
  layout->addWidget(m_chkMoveCentroid);
  auto* buttons = new QHBoxLayout;
  m_btnCrosshairs = new QPushButton("Crosshairs", w);
  m_btnApprox = new QPushButton("Approximate", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);
  buttons->addWidget(m_btnCrosshairs);
  buttons->addStretch(1);
  buttons->addWidget(m_btnApprox);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  layout->addLayout(buttons);
  // The signal's new state is not passed on; the logic just learns that the box changed.
  connect(m_chkMoveCentroid, &QCheckBox::toggled, this, [this] {
    if (m_pDlg) m_pDlg->OnChkMoveCentroid();
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnOK();
    // Asked for after the logic call, because doClose destroys m_pDlg. The request is made even
    // when the logic is already gone.
    requestClose();
  });
  connect(m_btnApprox, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnApprox();
    requestClose();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnCancel();
    requestClose();
  });
}

void WndModifyObservation::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}
