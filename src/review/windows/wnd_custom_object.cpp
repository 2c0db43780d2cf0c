// The modal sky-position entry.
#include "review/windows/wnd_custom_object.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/window_catalog.h"

// Shows the modal sky-position entry and passes the typed texts to CCustomObjectDlg. Loading fills
// the fields from the logic; either OK reads them back, hands them to the logic method for its
// notation and ends the modal run with 1, while Cancel ends it with 0 and leaves the logic alone.
WndCustomObject::WndCustomObject(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndCustomObject::~WndCustomObject() = default;

void WndCustomObject::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_custom_object");
  setModal(true);
  // The code stays that of Cancel unless an OK passes 1 to endModal.
  setReturnCode(0);
  m_pDlg = std::make_unique<CCustomObjectDlg>();
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  m_fields.Build(w, grid, 0);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);
  connect(m_fields.okSexagesimal, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_fields.okDecimal, &QPushButton::clicked, this, [this] { onOK_Decimal(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  // OnLoad must run before ControlTexts is read for the fields.
  m_pDlg->OnLoad();
  m_fields.Show(m_pDlg->ControlTexts());
}

void WndCustomObject::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndCustomObject::onOK() {
  if (!m_pDlg) return;
  SKY_POSITION_TEXTS t;
  m_fields.Read(&t);
  m_pDlg->OnOKSexagesimal(t);
  // Comes after the logic has taken the texts, because closing destroys m_pDlg.
  endModal(1);
}

void WndCustomObject::onOK_Decimal() {
  if (!m_pDlg) return;
  SKY_POSITION_TEXTS t;
  m_fields.Read(&t);
  m_pDlg->OnOKDecimal(t);
  endModal(1);
}

void WndCustomObject::onCancel() { endModal(0); }
