// The line fixer settings window.
#include "processing/windows/wnd_line_fixer.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "core/window_catalog.h"

// Builds the line fixer's controls and acts as the view for CLineFixerDlg, which makes the
// decisions. Clicks go straight to the dialog, and the dialog reads and writes the widgets through
// the field, check and enable methods here. The controls must be built before the dialog loads,
// because those methods use the widget pointers without testing them. Closing releases the dialog
// before the base class continues.
WndLineFixer::WndLineFixer(std::string windowNibName, std::unique_ptr<LineFixerHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndLineFixer::~WndLineFixer() = default;

void WndLineFixer::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  // Must precede OnLoad, which may fill the widgets. The click handlers set up inside can refer to
  // m_pDlg although it is still null, because they read it when a click arrives, not when they are
  // connected.
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // The dialog receives this window as its view and the host as a raw pointer, and owns neither.
  m_pDlg = std::make_unique<CLineFixerDlg>(this, m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnLoad();
}

void WndLineFixer::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_chkHorz = new QCheckBox("Fix rows (horizontal)", w);
  m_chkVert = new QCheckBox("Fix columns (vertical)", w);
  m_chkCompareMax = new QCheckBox("Brighter than both sides", w);
  m_chkCompareMin = new QCheckBox("Darker than both sides", w);
  m_chkFirstOrder = new QCheckBox("First order (compare with the extremes)", w);
  m_chkMakeUnique = new QCheckBox("Unique to this observatory", w);
  m_txtNumPasses = new QLineEdit(w);
  m_txtWindowSize = new QLineEdit(w);
  m_txtADUOffset = new QLineEdit(w);
  m_btnRefresh = new QPushButton("Refresh", w);
  m_btnRevert = new QPushButton("Revert", w);
  m_btnSave = new QPushButton("Save", w);
  m_btnLoad = new QPushButton("Load defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_btnOK = new QPushButton("OK", w);

  // Counts the grid rows as they are used. The five boxes take rows 0 to 4, the three text fields
  // 5 to 7, the observatory box 8, and the two button rows 9 and 10.
  int row = 0;
  for (QCheckBox* check : {m_chkHorz, m_chkVert, m_chkCompareMax, m_chkCompareMin, m_chkFirstOrder}) {
    // The last two arguments span one row and two columns, so a box runs across both the label and
    // the field column.
    grid->addWidget(check, row++, 0, 1, 2);
  }
  // The label leaves row unchanged and the field after it moves it on, which puts the pair side by
  // side. Incrementing in both calls would place them on different rows.
  grid->addWidget(new QLabel("Passes", w), row, 0);
  grid->addWidget(m_txtNumPasses, row++, 1);
  grid->addWidget(new QLabel("Window size (pixels)", w), row, 0);
  grid->addWidget(m_txtWindowSize, row++, 1);
  grid->addWidget(new QLabel("ADU offset", w), row, 0);
  grid->addWidget(m_txtADUOffset, row++, 1);
  grid->addWidget(m_chkMakeUnique, row++, 0, 1, 2);
  auto* preview = new QHBoxLayout;
  preview->addWidget(m_btnRefresh);
  preview->addWidget(m_btnRevert);
  grid->addLayout(preview, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {m_btnLoad, m_btnSave, m_btnCancel, m_btnOK}) buttons->addWidget(button);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(360, 320);

  // Uses clicked rather than toggled because clicked is not emitted by setChecked. ShowChecks can
  // therefore set the boxes without calling these handlers again.
  connect(m_chkHorz, &QCheckBox::clicked, this, [this] { m_pDlg->OnHorizontal(); });
  connect(m_chkVert, &QCheckBox::clicked, this, [this] { m_pDlg->OnVertical(); });
  connect(m_chkCompareMax, &QCheckBox::clicked, this, [this] { m_pDlg->OnCompareMax(); });
  connect(m_chkCompareMin, &QCheckBox::clicked, this, [this] { m_pDlg->OnCompareMin(); });
  connect(m_chkFirstOrder, &QCheckBox::clicked, this, [this] { m_pDlg->OnFirstOrder(); });
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] { m_pDlg->OnMakeUnique(); });
  connect(m_btnRefresh, &QPushButton::clicked, this, [this] { m_pDlg->OnRefresh(); });
  connect(m_btnRevert, &QPushButton::clicked, this, [this] { m_pDlg->OnRevert(); });
  connect(m_btnSave, &QPushButton::clicked, this, [this] { m_pDlg->OnSave(); });
  connect(m_btnLoad, &QPushButton::clicked, this, [this] { m_pDlg->OnLoadDefaults(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
}

void WndLineFixer::doClose() {
  // The click handlers do not test m_pDlg, so they count on no click arriving after this point.
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Maps a field name to its widget, so that reading and writing texts share one lookup.
QLineEdit* WndLineFixer::Field(LineFixerField field) const {
  switch (field) {
    case LineFixerField::kNumPasses:
      return m_txtNumPasses;
    case LineFixerField::kWindowSize:
      return m_txtWindowSize;
    case LineFixerField::kADUOffset:
      return m_txtADUOffset;
  }
  // Reached only if the value is none of the three enumerators. It falls back to the passes field,
  // so callers get a real widget once the controls are built.
  return m_txtNumPasses;
}

// Sets all six boxes from one record, so the window shows a complete state even when one click has
// changed several options.
void WndLineFixer::ShowChecks(const LINE_FIXER_CHECKS& checks) {
  m_chkHorz->setChecked(checks.horizontal);
  m_chkVert->setChecked(checks.vertical);
  m_chkCompareMax->setChecked(checks.compareMax);
  m_chkCompareMin->setChecked(checks.compareMin);
  m_chkFirstOrder->setChecked(checks.firstOrder);
  m_chkMakeUnique->setChecked(checks.makeUnique);
}

// Returns the text exactly as typed, with no trimming or number check, so an empty field gives an
// empty string.
std::string WndLineFixer::GetFieldText(LineFixerField field) const { return Field(field)->text().toStdString(); }

void WndLineFixer::SetFieldText(LineFixerField field, const std::string& text) {
  Field(field)->setText(QString::fromStdString(text));
}

// Switches both buttons together, so one is not offered without the other.
void WndLineFixer::SetRefreshRevertEnabled(bool enabled) {
  m_btnRefresh->setEnabled(enabled);
  m_btnRevert->setEnabled(enabled);
}
