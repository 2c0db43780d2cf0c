// The image-evaluation settings window.
#include "processing/windows/wnd_eval_images.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"

namespace {

// Edits the limits and switches for judging images, built from tables in which one index ties
// together object name, label, widget and the logic's enum value. The logic object knows nothing
// of the widgets, so the window copies its values out with FillFields and FillChecks after each
// step that may change them. Ticks reach the logic at once, whereas typed text stays in the fields
// until OK or Save collects it. Both of these close the window only when the logic returns kClose.
constexpr const char* kFieldNames[kEvalImagesFieldCount] = {"txtT1_PS", "txtT2_PS", "txtT1_SM",     "txtT2_SM",
                                                            "txtT1_IS", "txtT2_IS", "txtTarget_SNR"};
// Must keep the order of kFieldNames. The compiler rejects too many entries, but too few merely
// leave null pointers at the end, so a larger count needs new entries in both tables.
constexpr const char* kFieldLabels[kEvalImagesFieldCount] = {
    "Plate solution residual, good below (arcsec)", "Plate solution residual, pass up to (arcsec)",
    "Matching stars, good above (%)",               "Matching stars, pass from (%)",
    "Image shift, good below (pixels)",             "Image shift, pass up to (pixels)",
    "Limiting magnitude at SNR"};
constexpr const char* kCheckNames[kEvalImagesCheckCount] = {"chkUpdate_Header", "chkAbort", "chkAbort_PS",
                                                            "chkAbort_SM", "chkAbort_IS"};
// Parallel to kCheckNames: index 2 is chkAbort_PS there and the plate-solution stop here.
constexpr const char* kCheckLabels[kEvalImagesCheckCount] = {
    "Write the results into the first image's FITS header", "Allow an unattended run to stop when a check fails",
    "Stop on a failed plate-solution check", "Stop on a failed matching-star check",
    "Stop on a failed image-shift check"};

}  // namespace

WndEvalImages::WndEvalImages(std::string windowNibName, std::unique_ptr<EvalImagesDlgHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndEvalImages::~WndEvalImages() = default;

void WndEvalImages::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_eval_images");
  m_pDlg = std::make_unique<CEvalImagesDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
  // The fields and boxes are empty until now. They are filled only after OnInitDialog, because the
  // values are read from the logic.
  FillFields();
  FillChecks();
}

void WndEvalImages::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  int row = 0;
  for (int i = 0; i < kEvalImagesFieldCount; ++i) {
    auto* edit = new QLineEdit(w);
    // The object name lets a widget be found through Qt's findChild without an accessor.
    edit->setObjectName(kFieldNames[i]);
    m_fields[static_cast<size_t>(i)] = edit;
    grid->addWidget(new QLabel(kFieldLabels[i], w), row, 0);
    grid->addWidget(edit, row++, 1);
  }
  for (int i = 0; i < kEvalImagesCheckCount; ++i) {
    auto* box = new QCheckBox(kCheckLabels[i], w);
    box->setObjectName(kCheckNames[i]);
    m_checks[static_cast<size_t>(i)] = box;
    grid->addWidget(box, row++, 0, 1, 2);
    // Converted to a constant inside the loop so that each lambda captures its own check.
    // Capturing i by reference would leave it dangling once the loop ends.
    const auto check = static_cast<EvalImagesCheck>(i);
    connect(box, &QCheckBox::clicked, this, [this, check] { onToggle(check); });
  }
  m_btnOK = new QPushButton("OK", w);
  m_btnSave = new QPushButton("Save", w);
  m_btnDefaults = new QPushButton("Restore Defaults", w);
  m_btnCancel = new QPushButton("Cancel", w);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_btnDefaults);
  buttons->addStretch(1);
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnSave);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, row, 0, 1, 2);
  w->resize(520, 400);
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnSave, &QPushButton::clicked, this, [this] { onSaveSettings(); });
  connect(m_btnDefaults, &QPushButton::clicked, this, [this] { onRestoreDefaults(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

void WndEvalImages::FillFields() {
  if (!m_pDlg) return;
  // No signal blocker is needed, as nothing in this class listens to the edit fields.
  for (int i = 0; i < kEvalImagesFieldCount; ++i) {
    m_fields[static_cast<size_t>(i)]->setText(
        QString::fromStdString(m_pDlg->FieldText(static_cast<EvalImagesField>(i))));
  }
}

void WndEvalImages::FillChecks() {
  if (!m_pDlg) return;
  for (int i = 0; i < kEvalImagesCheckCount; ++i) {
    const auto c = static_cast<EvalImagesCheck>(i);
    QCheckBox* box = m_checks[static_cast<size_t>(i)];
    // Setting a box from the logic must not look like a change to listeners, so its signals are
    // held back until the end of this pass.
    const QSignalBlocker block(box);
    box->setChecked(m_pDlg->IsChecked(c));
    box->setEnabled(m_pDlg->IsCheckEnabled(c));
  }
}

CEvalImagesDlg::FieldTexts WndEvalImages::FieldTexts() const {
  CEvalImagesDlg::FieldTexts texts;
  // The texts go to the logic exactly as typed, so an empty field arrives as an empty string and
  // its position alone tells which field it was.
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = m_fields[i]->text().toStdString();
  return texts;
}

void WndEvalImages::onToggle(EvalImagesCheck check) {
  if (!m_pDlg) return;
  // Qt has already flipped the box when this runs. The logic is told only which one, and
  // FillChecks then sets all boxes from its state, so the logic has the last word and one tick can
  // enable or disable others.
  m_pDlg->OnToggle(check);
  FillChecks();
}

void WndEvalImages::onOK() {
  if (m_pDlg && m_pDlg->OnOK(FieldTexts()) == CEvalImagesDlg::Outcome::kClose) requestClose();
}

void WndEvalImages::onSaveSettings() {
  // Saving can close the window too, since the logic's outcome decides here just as it does for
  // OK.
  if (m_pDlg && m_pDlg->OnSaveSettings(FieldTexts()) == CEvalImagesDlg::Outcome::kClose) requestClose();
}

void WndEvalImages::onRestoreDefaults() {
  if (!m_pDlg) return;
  m_pDlg->OnRestoreDefaults();
  // Replaces any text typed but not yet collected. onToggle refreshes only the boxes, so there
  // such text survives.
  FillFields();
  FillChecks();
}

// Text typed since the last OK or Save never reaches the logic, but ticks have already been passed
// to it by onToggle.
void WndEvalImages::onCancel() { requestClose(); }
