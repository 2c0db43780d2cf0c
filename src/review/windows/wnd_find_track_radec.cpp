// The find-by-sky-position dialog.
#include "review/windows/wnd_find_track_radec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/window_catalog.h"

// Builds a modal form around a CFindTrackRADECDlg, which fills the fields on load and receives
// their texts back on OK. The two OK handlers differ just in the logic call they make, since both
// send the texts of both position forms. The logic object lives from windowDidLoad to doClose, and
// the OK handlers do nothing outside that span.
WndFindTrackRADEC::WndFindTrackRADEC(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndFindTrackRADEC::~WndFindTrackRADEC() = default;

void WndFindTrackRADEC::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_find_track_radec");
  setModal(true);
  // Starts at the code Cancel gives, so the result reads as cancelled until an OK handler passes
  // 1.
  setReturnCode(0);
  m_pDlg = std::make_unique<CFindTrackRADECDlg>();
  m_pDlg->SetWnd(this);

  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Image", w), 0, 0);
  m_txtImage = new QLineEdit(w);
  grid->addWidget(m_txtImage, 0, 1);
  // Starts at grid row 1, below the image row, and must come before the connects that use its two
  // OK buttons.
  m_fields.Build(w, grid, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_btnCancel = new QPushButton("Cancel", w);
  buttons->addWidget(m_btnCancel);
  layout->addLayout(buttons);
  connect(m_fields.okSexagesimal, &QPushButton::clicked, this, [this] { onOK_Sexagesimal(); });
  connect(m_fields.okDecimal, &QPushButton::clicked, this, [this] { onOK_Decimal(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });

  m_pDlg->OnLoad();
  const FIND_TRACK_RADEC_TEXTS t = m_pDlg->ControlTexts();
  m_txtImage->setText(QString::fromStdString(t.image));
  m_fields.Show(t);
}

void WndFindTrackRADEC::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// An image field that does not exist gives an empty string.
FIND_TRACK_RADEC_TEXTS WndFindTrackRADEC::texts() const {
  FIND_TRACK_RADEC_TEXTS t;
  t.image = m_txtImage ? m_txtImage->text().toStdString() : std::string();
  m_fields.Read(&t);
  return t;
}

void WndFindTrackRADEC::onOK_Sexagesimal() {
  if (!m_pDlg) return;
  // Hands the texts over before the modal run ends, because doClose destroys the logic.
  m_pDlg->OnOKSexagesimal(texts());
  endModal(1);
}

void WndFindTrackRADEC::onOK_Decimal() {
  if (!m_pDlg) return;
  m_pDlg->OnOKDecimal(texts());
  endModal(1);
}

void WndFindTrackRADEC::onCancel() { endModal(0); }
