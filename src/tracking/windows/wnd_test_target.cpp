// The test-target window.
#include "tracking/windows/wnd_test_target.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Lets the user enter the values for test targets and passes each click to a CTestTargetDlg. The
// text fields sit in one array indexed by TestTargetField, so the dialog reads and writes them by
// field rather than by widget. On loading, the widgets are built first, then the dialog is created
// with this window as its view and initialised. ShowChecks goes the other way and also decides
// which motion fields can be edited.
WndTestTarget::WndTestTarget(std::string windowNibName, std::unique_ptr<TestTargetHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndTestTarget::~WndTestTarget() = default;

void WndTestTarget::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // The dialog's view methods use these widgets without a null test, so they must exist before
  // OnInitDialog runs.
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgTestTarget = std::make_unique<CTestTargetDlg>(this, m_pHost.get());
  m_pDlgTestTarget->SetWnd(this);
  m_pDlgTestTarget->OnInitDialog();
}

void WndTestTarget::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  // The loop variable is a reference to a pointer, so the new widgets are stored in the array
  // itself and not in a copy.
  for (QLineEdit*& field : m_txt) field = new QLineEdit(w);
  m_chkSpeed = new QCheckBox("Speed and position angle", w);
  m_chkPixel = new QCheckBox("Pixel movement", w);
  m_chkFWHMArcsec = new QCheckBox("arcsec", w);
  m_chkFWHMPixels = new QCheckBox("pixels", w);
  m_chkStreak = new QCheckBox("Simulate streak", w);
  m_btnLoadDefaults = new QPushButton("Load defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  int row = 0;
  // Puts a caption in `column` and its field in the next one. It does not advance `row`, so two
  // calls with columns 0 and 2 share a line and the caller moves on with `++row`.
  auto labelled = [&](const char* label, TestTargetField field, int column) {
    grid->addWidget(new QLabel(label, w), row, column);
    grid->addWidget(txt(field), row, column + 1);
  };
  grid->addWidget(m_chkSpeed, row, 0, 1, 2);
  grid->addWidget(m_chkPixel, row++, 2, 1, 2);
  labelled("Speed (\"/min)", TestTargetField::kSpeed, 0);
  labelled("Pixels X", TestTargetField::kPixelsX, 2);
  ++row;
  labelled("PA (deg)", TestTargetField::kPA, 0);
  labelled("Pixels Y", TestTargetField::kPixelsY, 2);
  ++row;
  labelled("SNR", TestTargetField::kSNR, 0);
  labelled("FWHM", TestTargetField::kFWHM, 2);
  ++row;
  // These two boxes choose the unit of the FWHM field, so they stand right under it in columns 2
  // and 3.
  grid->addWidget(m_chkFWHMArcsec, row, 2);
  grid->addWidget(m_chkFWHMPixels, row++, 3);
  labelled("Targets X", TestTargetField::kNumX, 0);
  labelled("Targets Y", TestTargetField::kNumY, 2);
  ++row;
  labelled("Spacing X", TestTargetField::kSpacingX, 0);
  labelled("Spacing Y", TestTargetField::kSpacingY, 2);
  ++row;
  labelled("Offset X (%)", TestTargetField::kOffsetX, 0);
  labelled("Offset Y (%)", TestTargetField::kOffsetY, 2);
  ++row;
  grid->addWidget(m_chkStreak, row++, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_btnLoadDefaults, m_btnCancel, m_btnOK}) buttons->addWidget(button);
  // By now `row` is 9: the mode boxes took row 0, the field pairs rows 1 to 3 and 5 to 7, the unit
  // boxes row 4 and the streak box row 8.
  grid->addLayout(buttons, row++, 0, 1, 4);
  w->resize(520, 300);

  // Uses clicked, which setChecked does not emit, so ShowChecks can set the boxes without starting
  // these handlers again.
  connect(m_chkSpeed, &QCheckBox::clicked, this, [this] { m_pDlgTestTarget->OnUseSpeed(); });
  connect(m_chkPixel, &QCheckBox::clicked, this, [this] { m_pDlgTestTarget->OnUsePixelMovement(); });
  connect(m_chkFWHMArcsec, &QCheckBox::clicked, this, [this] { m_pDlgTestTarget->OnFWHMArcsec(); });
  connect(m_chkFWHMPixels, &QCheckBox::clicked, this, [this] { m_pDlgTestTarget->OnFWHMPixels(); });
  connect(m_chkStreak, &QCheckBox::clicked, this, [this] { m_pDlgTestTarget->OnSimulateStreak(); });
  connect(m_btnLoadDefaults, &QPushButton::clicked, this, [this] { m_pDlgTestTarget->OnLoadDefaults(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlgTestTarget->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlgTestTarget->CloseWnd(); });
}

void WndTestTarget::doClose() {
  // Destroyed while the view and the host it points to are still there.
  m_pDlgTestTarget.reset();
  MyWindowController::doClose();
}

std::string WndTestTarget::GetFieldText(TestTargetField field) const { return txt(field)->text().toStdString(); }

void WndTestTarget::SetFieldText(TestTargetField field, const std::string& text) {
  txt(field)->setText(QString::fromStdString(text));
}

// Sets the boxes from the dialog's state and unlocks the matching motion fields. With speed true
// and pixel false, Speed and PA can be edited while Pixels X and Y are greyed out but keep their
// text.
void WndTestTarget::ShowChecks(const TEST_TARGET_CHECKS& checks) {
  m_chkSpeed->setChecked(checks.speed);
  m_chkPixel->setChecked(checks.pixel);
  m_chkFWHMArcsec->setChecked(checks.fwhmArcsec);
  m_chkFWHMPixels->setChecked(checks.fwhmPixels);
  m_chkStreak->setChecked(checks.streak);
  txt(TestTargetField::kSpeed)->setEnabled(checks.speed);
  txt(TestTargetField::kPA)->setEnabled(checks.speed);
  txt(TestTargetField::kPixelsX)->setEnabled(checks.pixel);
  txt(TestTargetField::kPixelsY)->setEnabled(checks.pixel);
}
