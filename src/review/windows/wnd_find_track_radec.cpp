// The find-by-sky-position dialog.
#include "review/windows/wnd_find_track_radec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/window_catalog.h"

namespace {

QString FindText(const std::string& text) { return QString::fromStdString(text); }

std::string FieldText(const QPointer<QLineEdit>& field) { return field ? field->text().toStdString() : std::string(); }

}  // namespace

WndFindTrackRADEC::WndFindTrackRADEC(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndFindTrackRADEC::~WndFindTrackRADEC() = default;

void WndFindTrackRADEC::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_find_track_radec");
  setModal(true);
  setReturnCode(0);
  m_pDlg = std::make_unique<CFindTrackRADECDlg>();
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  auto field = [w](QPointer<QLineEdit>& out) {
    out = new QLineEdit(w);
    return out.data();
  };
  grid->addWidget(new QLabel("Image", w), 0, 0);
  grid->addWidget(field(m_txtImage), 0, 1);
  grid->addWidget(new QLabel("RA (h m s)", w), 1, 0);
  grid->addWidget(field(m_txtRA_Hrs), 1, 1);
  grid->addWidget(field(m_txtRA_Min), 1, 2);
  grid->addWidget(field(m_txtRA_Sec), 1, 3);
  grid->addWidget(new QLabel("Dec (d m s)", w), 2, 0);
  grid->addWidget(field(m_txtDec_Deg), 2, 1);
  grid->addWidget(field(m_txtDec_Min), 2, 2);
  grid->addWidget(field(m_txtDec_Sec), 2, 3);
  m_btnOK_Sexagesimal = new QPushButton("OK", w);
  grid->addWidget(m_btnOK_Sexagesimal, 2, 4);
  grid->addWidget(new QLabel("RA / Dec (degrees)", w), 3, 0);
  grid->addWidget(field(m_txtRA_Decimal), 3, 1);
  grid->addWidget(field(m_txtDec_Decimal), 3, 2);
  m_btnOK_Decimal = new QPushButton("OK", w);
  grid->addWidget(m_btnOK_Decimal, 3, 4);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);
  connect(m_btnOK_Sexagesimal, &QPushButton::clicked, this, [this] { onOK_Sexagesimal(); });
  connect(m_btnOK_Decimal, &QPushButton::clicked, this, [this] { onOK_Decimal(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  m_pDlg->OnLoad();
  const FIND_TRACK_RADEC_TEXTS t = m_pDlg->ControlTexts();
  m_txtImage->setText(FindText(t.image));
  m_txtRA_Hrs->setText(FindText(t.raHours));
  m_txtRA_Min->setText(FindText(t.raMinutes));
  m_txtRA_Sec->setText(FindText(t.raSeconds));
  m_txtDec_Deg->setText(FindText(t.decDegrees));
  m_txtDec_Min->setText(FindText(t.decMinutes));
  m_txtDec_Sec->setText(FindText(t.decSeconds));
  m_txtRA_Decimal->setText(FindText(t.raDecimal));
  m_txtDec_Decimal->setText(FindText(t.decDecimal));
}

void WndFindTrackRADEC::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

FIND_TRACK_RADEC_TEXTS WndFindTrackRADEC::texts() const {
  FIND_TRACK_RADEC_TEXTS t;
  t.image = FieldText(m_txtImage);
  t.raHours = FieldText(m_txtRA_Hrs);
  t.raMinutes = FieldText(m_txtRA_Min);
  t.raSeconds = FieldText(m_txtRA_Sec);
  t.decDegrees = FieldText(m_txtDec_Deg);
  t.decMinutes = FieldText(m_txtDec_Min);
  t.decSeconds = FieldText(m_txtDec_Sec);
  t.raDecimal = FieldText(m_txtRA_Decimal);
  t.decDecimal = FieldText(m_txtDec_Decimal);
  return t;
}

void WndFindTrackRADEC::onOK_Sexagesimal() {
  if (!m_pDlg) return;
  m_pDlg->OnOKSexagesimal(texts());
  endModal(1);
}

void WndFindTrackRADEC::onOK_Decimal() {
  if (!m_pDlg) return;
  m_pDlg->OnOKDecimal(texts());
  endModal(1);
}

void WndFindTrackRADEC::onCancel() { endModal(0); }
