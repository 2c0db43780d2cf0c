// The modal sky-position entry.
#include "review/windows/wnd_custom_object.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/window_catalog.h"

namespace {

std::string EntryFieldText(const QPointer<QLineEdit>& field) { return field ? field->text().toStdString() : std::string(); }

}  // namespace

WndCustomObject::WndCustomObject(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndCustomObject::~WndCustomObject() = default;

void WndCustomObject::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_custom_object");
  setModal(true);
  setReturnCode(0);
  m_pDlg = std::make_unique<CCustomObjectDlg>();
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  auto field = [w](QPointer<QLineEdit>& out) {
    out = new QLineEdit(w);
    return out.data();
  };
  grid->addWidget(new QLabel("RA (h m s)", w), 0, 0);
  grid->addWidget(field(m_txtRA_Hrs), 0, 1);
  grid->addWidget(field(m_txtRA_Min), 0, 2);
  grid->addWidget(field(m_txtRA_Sec), 0, 3);
  grid->addWidget(new QLabel("Dec (d m s)", w), 1, 0);
  grid->addWidget(field(m_txtDec_Deg), 1, 1);
  grid->addWidget(field(m_txtDec_Min), 1, 2);
  grid->addWidget(field(m_txtDec_Sec), 1, 3);
  m_btnOK = new QPushButton("OK", w);
  grid->addWidget(m_btnOK, 1, 4);
  grid->addWidget(new QLabel("RA / Dec (degrees)", w), 2, 0);
  grid->addWidget(field(m_txtRA_Decimal), 2, 1);
  grid->addWidget(field(m_txtDec_Decimal), 2, 2);
  m_btnOK_Decimal = new QPushButton("OK", w);
  grid->addWidget(m_btnOK_Decimal, 2, 4);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnOK_Decimal, &QPushButton::clicked, this, [this] { onOK_Decimal(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  m_pDlg->OnLoad();
  const SKY_POSITION_TEXTS t = m_pDlg->ControlTexts();
  const std::pair<QLineEdit*, const std::string*> shown[] = {
      {m_txtRA_Hrs, &t.raHours},       {m_txtRA_Min, &t.raMinutes},  {m_txtRA_Sec, &t.raSeconds},
      {m_txtDec_Deg, &t.decDegrees},   {m_txtDec_Min, &t.decMinutes}, {m_txtDec_Sec, &t.decSeconds},
      {m_txtRA_Decimal, &t.raDecimal}, {m_txtDec_Decimal, &t.decDecimal}};
  for (const auto& [edit, text] : shown) edit->setText(QString::fromStdString(*text));
}

void WndCustomObject::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

SKY_POSITION_TEXTS WndCustomObject::texts() const {
  SKY_POSITION_TEXTS t;
  t.raHours = EntryFieldText(m_txtRA_Hrs);
  t.raMinutes = EntryFieldText(m_txtRA_Min);
  t.raSeconds = EntryFieldText(m_txtRA_Sec);
  t.decDegrees = EntryFieldText(m_txtDec_Deg);
  t.decMinutes = EntryFieldText(m_txtDec_Min);
  t.decSeconds = EntryFieldText(m_txtDec_Sec);
  t.raDecimal = EntryFieldText(m_txtRA_Decimal);
  t.decDecimal = EntryFieldText(m_txtDec_Decimal);
  return t;
}

void WndCustomObject::onOK() {
  if (!m_pDlg) return;
  m_pDlg->OnOKSexagesimal(texts());
  endModal(1);
}

void WndCustomObject::onOK_Decimal() {
  if (!m_pDlg) return;
  m_pDlg->OnOKDecimal(texts());
  endModal(1);
}

void WndCustomObject::onCancel() { endModal(0); }
