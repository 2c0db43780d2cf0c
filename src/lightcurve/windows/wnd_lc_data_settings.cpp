// The light-curve data settings dialog.
#include "lightcurve/windows/wnd_lc_data_settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "core/windows/dialog_button_row.h"

// Lays out the outlier and sample-combining settings and forwards check box clicks, text changes,
// OK and Cancel to a CLCDataSettingsDlg. The logic reads and writes the fields through FieldText,
// SetFieldText and SetChecks. A flag separates text set by the program from text typed by the
// user.
WndLCDataSettings::WndLCDataSettings(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndLCDataSettings::~WndLCDataSettings() = default;

void WndLCDataSettings::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  _chkExcludeOutliers = new QCheckBox("Exclude outliers", w);
  _txtOutlier = new QLineEdit(w);
  _chkCombineSamples = new QCheckBox("Combine samples", w);
  _txtCombine = new QLineEdit(w);
  _txtMaxDiff = new QLineEdit(w);
  form->addRow(_chkExcludeOutliers);
  form->addRow("Outlier factor", _txtOutlier);
  form->addRow(_chkCombineSamples);
  form->addRow("Samples to combine", _txtCombine);
  form->addRow("Max delta time (min)", _txtMaxDiff);
  layout->addLayout(form);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK", RowDefault::kNone);
  _btnCancel = buttons.secondary;
  _btnOK = buttons.primary;
  w->resize(320, 200);
  w->setFrameAutosaveName("autosave_wnd_lc_data_settings");

  m_pDlg = std::make_unique<CLCDataSettingsDlg>(*m_pHost);
  m_pDlg->SetWnd(this);
  connect(_chkExcludeOutliers, &QCheckBox::clicked, this, [this] { m_pDlg->OnChkExcludeOutliers(); });
  connect(_chkCombineSamples, &QCheckBox::clicked, this, [this] { m_pDlg->OnChkCombineSamples(); });
  const std::pair<QLineEdit*, LcDataField> texts[] = {
      {_txtOutlier, LcDataField::kOutlier}, {_txtCombine, LcDataField::kCombine}, {_txtMaxDiff, LcDataField::kMaxDiff}};
  for (const auto& [edit, which] : texts) {
    // which is copied into the slot because the loop's array is gone once windowDidLoad returns.
    connect(edit, &QLineEdit::textChanged, this, [this, which = which] {
      // textChanged also fires for setText, so without m_bFilling a value written by the logic
      // would come back to it as a user edit.
      if (!m_bFilling && m_pDlg) m_pDlg->OnTextChanged(which);
    });
  }
  connect(_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
  connect(_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
  // Comes last, when the controls, the logic and the connections are ready for calls back into
  // this window.
  m_pDlg->Init(this);
}

void WndLCDataSettings::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

QLineEdit* WndLCDataSettings::field(LcDataField which) const {
  switch (which) {
    case LcDataField::kOutlier:
      return _txtOutlier;
    case LcDataField::kCombine:
      return _txtCombine;
    case LcDataField::kMaxDiff:
      return _txtMaxDiff;
  }
  // Reached just for a value outside the three enumerators; callers must handle null.
  return nullptr;
}

void WndLCDataSettings::SetFieldText(LcDataField which, const std::string& text) {
  // Qt runs the textChanged slot inside setText, so the flag needs to be up for this one call
  // alone.
  m_bFilling = true;
  if (QLineEdit* edit = field(which)) edit->setText(QString::fromStdString(text));
  m_bFilling = false;
}

std::string WndLCDataSettings::FieldText(LcDataField which) const {
  const QLineEdit* edit = field(which);
  // An unknown field reads as empty text.
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

// setChecked does not emit clicked, so the logic's check box handlers are not called from here.
void WndLCDataSettings::SetChecks(bool excludeOutliers, bool combineSamples) {
  _chkExcludeOutliers->setChecked(excludeOutliers);
  _chkCombineSamples->setChecked(combineSamples);
}
