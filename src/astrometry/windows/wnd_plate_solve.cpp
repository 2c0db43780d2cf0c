// The plate-solve window.
#include "astrometry/windows/wnd_plate_solve.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

namespace {

constexpr const char* kPlateSolveStart = "Start";
constexpr const char* kPlateSolveAbort = "Abort";

}  // namespace

WndPlateSolve::WndPlateSolve(std::string windowNibName, std::unique_ptr<PlateSolveHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPlateSolve::~WndPlateSolve() = default;

void WndPlateSolve::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgPlateSolve = std::make_unique<CPlateSolveDlg>(this, m_pHost.get());
  m_pDlgPlateSolve->SetWnd(this);
  m_pDlgPlateSolve->OnInitDialog();
}

void WndPlateSolve::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_txtScaleLower = new QLineEdit(w);
  m_txtScaleUpper = new QLineEdit(w);
  m_txtSearchRadius = new QLineEdit(w);
  m_txtInput = new QLineEdit(w);
  m_txtUsername = new QLineEdit(w);
  m_txtPassword = new QLineEdit(w);
  m_txtPassword->setEchoMode(QLineEdit::Password);
  m_comboDownsample = new QComboBox(w);
  m_comboDownsample->addItem("Auto");
  for (int i = 1; i <= 10; ++i) m_comboDownsample->addItem(QString::number(i));
  m_comboExtraction = new QComboBox(w);
  m_comboExtraction->addItems({"Auto", "Standard", "Extended"});
  m_comboRefImg = new QComboBox(w);
  m_comboRefImg->addItems({"Auto", "First", "Middle", "Last"});
  m_chkOnlyFirst = new QCheckBox("Solve only the reference image", w);
  m_chkNarrow = new QCheckBox("Narrow search around the expected position", w);
  m_chkFromHeader = new QCheckBox("Position from the FITS header", w);
  m_chkFromInput = new QCheckBox("Position (RA Dec):", w);
  m_chkMakeUnique = new QCheckBox("Keep these settings per observatory", w);
  m_btnStart = new QPushButton(kPlateSolveStart, w);
  m_btnSave = new QPushButton("Save", w);
  m_btnDefaults = new QPushButton("Defaults", w);
  m_btnClear = new QPushButton("Clear Log", w);
  m_btnRemove = new QPushButton("Remove Solution", w);

  int row = 0;
  grid->addWidget(new QLabel("Pixel scale lower bound (\"/pixel)", w), row, 0);
  grid->addWidget(m_txtScaleLower, row++, 1);
  grid->addWidget(new QLabel("Pixel scale upper bound (\"/pixel)", w), row, 0);
  grid->addWidget(m_txtScaleUpper, row++, 1);
  grid->addWidget(new QLabel("Downsample", w), row, 0);
  grid->addWidget(m_comboDownsample, row++, 1);
  grid->addWidget(new QLabel("Star extraction", w), row, 0);
  grid->addWidget(m_comboExtraction, row++, 1);
  grid->addWidget(new QLabel("Reference image", w), row, 0);
  grid->addWidget(m_comboRefImg, row++, 1);
  grid->addWidget(m_chkOnlyFirst, row++, 0, 1, 2);
  grid->addWidget(m_chkNarrow, row++, 0, 1, 2);
  grid->addWidget(new QLabel("Search radius (degrees)", w), row, 0);
  grid->addWidget(m_txtSearchRadius, row++, 1);
  grid->addWidget(m_chkFromHeader, row++, 0, 1, 2);
  grid->addWidget(m_chkFromInput, row, 0);
  grid->addWidget(m_txtInput, row++, 1);
  grid->addWidget(m_chkMakeUnique, row++, 0, 1, 2);
  grid->addWidget(new QLabel("Solve service user name", w), row, 0);
  grid->addWidget(m_txtUsername, row++, 1);
  grid->addWidget(new QLabel("Solve service password", w), row, 0);
  grid->addWidget(m_txtPassword, row++, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_btnRemove, m_btnClear, m_btnDefaults, m_btnSave, m_btnStart}) {
    buttons->addWidget(button);
  }
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(520, 460);

  connect(m_btnStart, &QPushButton::clicked, this, [this] { m_pDlgPlateSolve->OnStart(); });
  connect(m_btnSave, &QPushButton::clicked, this, [this] { m_pDlgPlateSolve->OnSave(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { m_pDlgPlateSolve->OnDefaults(); });
  connect(m_btnClear, &QPushButton::clicked, this, [this] { m_pDlgPlateSolve->OnClearLog(); });
  connect(m_btnRemove, &QPushButton::clicked, this, [this] { m_pDlgPlateSolve->OnRemoveSolution(); });
  connect(m_chkOnlyFirst, &QCheckBox::clicked, this, [this] { m_pDlgPlateSolve->OnChkOnlyFirst(); });
  connect(m_chkNarrow, &QCheckBox::clicked, this, [this] { m_pDlgPlateSolve->OnChkNarrow(); });
  connect(m_chkFromHeader, &QCheckBox::clicked, this, [this] { m_pDlgPlateSolve->OnChkHeader(); });
  connect(m_chkFromInput, &QCheckBox::clicked, this, [this] { m_pDlgPlateSolve->OnChkInput(); });
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] { m_pDlgPlateSolve->OnChkUnique(); });
}

void WndPlateSolve::doClose() {
  m_pDlgPlateSolve.reset();
  MyWindowController::doClose();
}

PLATE_SOLVE_FIELDS WndPlateSolve::GetFields() const {
  PLATE_SOLVE_FIELDS fields;
  fields.scaleLower = m_txtScaleLower->text().toStdString();
  fields.scaleUpper = m_txtScaleUpper->text().toStdString();
  fields.searchRadius = m_txtSearchRadius->text().toStdString();
  fields.positionText = m_txtInput->text().toStdString();
  fields.downsample = m_comboDownsample->currentIndex();
  fields.mode = m_comboExtraction->currentIndex();
  fields.refImage = m_comboRefImg->currentIndex();
  return fields;
}

void WndPlateSolve::ShowFields(const PLATE_SOLVE_FIELDS& fields) {
  m_txtScaleLower->setText(QString::fromStdString(fields.scaleLower));
  m_txtScaleUpper->setText(QString::fromStdString(fields.scaleUpper));
  m_txtSearchRadius->setText(QString::fromStdString(fields.searchRadius));
  m_txtInput->setText(QString::fromStdString(fields.positionText));
  // A stored value outside the pop-up's items selects nothing.
  m_comboDownsample->setCurrentIndex(fields.downsample < m_comboDownsample->count() ? fields.downsample : -1);
  m_comboExtraction->setCurrentIndex(fields.mode < m_comboExtraction->count() ? fields.mode : -1);
  m_comboRefImg->setCurrentIndex(fields.refImage < m_comboRefImg->count() ? fields.refImage : -1);
}

void WndPlateSolve::ShowChecks(const PLATE_SOLVE_CHECKS& checks) {
  m_chkOnlyFirst->setChecked(checks.onlyFirst);
  m_chkNarrow->setChecked(checks.narrow);
  m_chkFromHeader->setChecked(checks.fromHeader);
  m_chkFromInput->setChecked(checks.fromInput);
  m_chkMakeUnique->setChecked(checks.makeUnique);
  m_txtSearchRadius->setEnabled(checks.radiusEnabled);
  m_chkFromHeader->setEnabled(checks.sourceEnabled);
  m_chkFromInput->setEnabled(checks.sourceEnabled);
  m_txtInput->setEnabled(checks.inputEnabled);
}

void WndPlateSolve::ShowRunning(bool running) {
  m_btnStart->setText(running ? kPlateSolveAbort : kPlateSolveStart);
  EnableControls(!running);
}

bool WndPlateSolve::StartReadsAbort() const { return m_btnStart->text() == kPlateSolveAbort; }

void WndPlateSolve::EnableRemove(bool enable) { m_btnRemove->setEnabled(enable); }

void WndPlateSolve::ShowSettingsOnly(bool settingsOnly) {
  m_btnStart->setVisible(!settingsOnly);
  m_btnRemove->setVisible(!settingsOnly);
}

void WndPlateSolve::ShowAccountUsername(const std::string& username) {
  m_txtUsername->setText(QString::fromStdString(username));
  m_txtPassword->setPlaceholderText("(stored; type to change)");
}

SERVICE_ACCOUNT WndPlateSolve::GetAccountFields() const {
  return {m_txtUsername->text().trimmed().toStdString(), m_txtPassword->text().toStdString()};
}

void WndPlateSolve::EnableControls(bool enable) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           m_txtScaleLower, m_txtScaleUpper, m_comboDownsample, m_comboExtraction, m_comboRefImg, m_chkOnlyFirst,
           m_chkNarrow, m_btnRemove, m_btnClear, m_btnDefaults, m_btnSave}) {
    control->setEnabled(enable);
  }
}
