// The light-curve graph settings window.
#include "lightcurve/windows/wnd_lc_graph_settings.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "core/windows/dialog_button_row.h"

namespace {

// Builds the graph settings window in code and relays between its controls and a
// CLCGraphSettingsDlg. Widgets are kept in arrays indexed by the enum value that names them, and
// that same value travels with each change signal into the logic. windowDidLoad has a strict
// order: widgets first, then the logic, then the connections, and OnInitDialog last, so that the
// view methods have widgets to work on when the logic calls them. In the other direction the
// setters fill the controls without the fill coming back as a user's change.
struct GraphCheckCaption {
  LcGraphCheck check;
  const char* caption;
};

// The order here is the order on screen: entry n goes to row n / 2, column n % 2, so "Notes", with
// n = 4, lands in row 2, column 0. Moving an entry moves its box but not its slot in _checks,
// which follows the enum value.
constexpr GraphCheckCaption kGraphShownCaptions[] = {
    {LcGraphCheck::kTitle, "Title"},           {LcGraphCheck::kIncludePlotType, "Include plot type"},
    {LcGraphCheck::kAxisLabels, "Axis labels"}, {LcGraphCheck::kMarkLabels, "Tick mark labels"},
    {LcGraphCheck::kNotes, "Notes"},           {LcGraphCheck::kLegend, "Legend"},
};

struct GraphPopupCaption {
  LcGraphPopup popup;
  const char* caption;
};

// Each entry makes one form row, in this order. A popup without an entry would leave its _popups
// slot null, and the connect loop in windowDidLoad would then hand Qt a null sender.
constexpr GraphPopupCaption kGraphPopupCaptions[] = {
    {LcGraphPopup::kSizeTitle, "Title"},          {LcGraphPopup::kSizeAxisLabel, "Axis labels"},
    {LcGraphPopup::kSizeMarkLabel, "Mark labels"}, {LcGraphPopup::kSizeNotes, "Notes"},
    {LcGraphPopup::kSizeLegend, "Legend"},        {LcGraphPopup::kSizePlots, "Plot symbols"},
    {LcGraphPopup::kSizePeriod, "Periodogram symbols"}, {LcGraphPopup::kSizeCurve, "Curve width"},
    {LcGraphPopup::kColorCurve, "Curve color"},   {LcGraphPopup::kHorz, "Horizontal lines"},
};

}  // namespace

WndLCGraphSettings::WndLCGraphSettings(std::string windowNibName, std::unique_ptr<LightcurveDialogHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndLCGraphSettings::~WndLCGraphSettings() = default;

void WndLCGraphSettings::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  auto* layout = new QVBoxLayout(w);
  // Creates the box and files it under its enum value in one step, so the caller has just to place
  // it. The parent given here is provisional: adding the widget to a group's layout moves it under
  // that group box.
  auto makeCheck = [&](LcGraphCheck which, const char* caption) {
    auto* box = new QCheckBox(caption, w);
    _checks[static_cast<size_t>(which)] = box;
    return box;
  };
  auto makeField = [&](LcGraphText which) {
    auto* edit = new QLineEdit(w);
    _fields[static_cast<size_t>(which)] = edit;
    return edit;
  };

  auto* titleBox = new QGroupBox("Title", w);
  auto* titleLayout = new QVBoxLayout(titleBox);
  // Radio buttons with the same parent exclude each other in Qt, so both must stay children of
  // titleBox. They share _checks with the check boxes and report through the same OnCheck.
  auto* fromSet = new QRadioButton("Label from photometry set", titleBox);
  auto* custom = new QRadioButton("Custom", titleBox);
  _checks[static_cast<size_t>(LcGraphCheck::kLabelFromPhotoSet)] = fromSet;
  _checks[static_cast<size_t>(LcGraphCheck::kLabelCustom)] = custom;
  titleLayout->addWidget(fromSet);
  titleLayout->addWidget(custom);
  titleLayout->addWidget(makeField(LcGraphText::kTitle));
  layout->addWidget(titleBox);

  auto* shownBox = new QGroupBox("Display", w);
  auto* shown = new QGridLayout(shownBox);
  int n = 0;
  for (const GraphCheckCaption& c : kGraphShownCaptions) {
    shown->addWidget(makeCheck(c.check, c.caption), n / 2, n % 2);
    ++n;
  }
  layout->addWidget(shownBox);

  auto* sizesBox = new QGroupBox("Sizes", w);
  auto* sizes = new QFormLayout(sizesBox);
  for (const GraphPopupCaption& c : kGraphPopupCaptions) {
    auto* combo = new QComboBox(sizesBox);
    _popups[static_cast<size_t>(c.popup)] = combo;
    sizes->addRow(c.caption, combo);
  }
  layout->addWidget(sizesBox);

  auto* rangesBox = new QGroupBox("Ranges and intervals", w);
  auto* ranges = new QGridLayout(rangesBox);
  ranges->addWidget(makeCheck(LcGraphCheck::kFixed, "Fixed vertical range"), 0, 0);
  ranges->addWidget(makeField(LcGraphText::kRangeFixed), 0, 1);
  ranges->addWidget(makeCheck(LcGraphCheck::kInterval, "Fixed vertical interval"), 1, 0);
  ranges->addWidget(makeField(LcGraphText::kIntervalFixed), 1, 1);
  ranges->addWidget(makeCheck(LcGraphCheck::kHorzFixedInterval, "Fixed horizontal interval"), 2, 0);
  ranges->addWidget(makeField(LcGraphText::kHorzFixedInterval), 2, 1);
  _txtTimeUnits = new QLabel(rangesBox);
  ranges->addWidget(_txtTimeUnits, 2, 2);
  ranges->addWidget(makeCheck(LcGraphCheck::kHorzFixedIntervalPhase, "Fixed phase interval"), 3, 0);
  ranges->addWidget(makeField(LcGraphText::kHorzFixedIntervalPhase), 3, 1);
  layout->addWidget(rangesBox);

  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK", RowDefault::kNone);
  _btnCancel = buttons.secondary;
  _btnOK = buttons.primary;
  w->setFrameAutosaveName("autosave_wnd_lc_graph_settings");

  m_pDlg = std::make_unique<CLCGraphSettingsDlg>(*m_pHost);
  m_pDlg->SetWnd(this);
  // clicked is emitted for a user's click but not for setChecked, so SetChecked can fill the
  // buttons without reaching OnCheck.
  for (size_t k = 0; k < _checks.size(); ++k) {
    const auto which = static_cast<LcGraphCheck>(k);
    connect(_checks[k], &QAbstractButton::clicked, this, [this, which] {
      if (m_pDlg) m_pDlg->OnCheck(which);
    });
  }
  for (size_t k = 0; k < _popups.size(); ++k) {
    const auto which = static_cast<LcGraphPopup>(k);
    // currentIndexChanged also fires when code changes the list or the selection, which is why
    // SetPopup blocks the combo's signals while filling.
    connect(_popups[k], &QComboBox::currentIndexChanged, this, [this, which](int index) {
      if (m_pDlg) m_pDlg->OnPopup(which, index);
    });
  }
  for (size_t k = 0; k < _fields.size(); ++k) {
    const auto which = static_cast<LcGraphText>(k);
    connect(_fields[k], &QLineEdit::textChanged, this, [this, which] {
      if (m_pDlg) m_pDlg->OnTextChanged(which);
    });
  }
  // The buttons are connected after m_pDlg exists, as their handlers call it directly.
  connect(_btnOK, &QPushButton::clicked, this, [this] { m_pDlg->OnOK(); });
  connect(_btnCancel, &QPushButton::clicked, this, [this] { m_pDlg->OnCancel(); });
  m_pDlg->OnInitDialog(this);
}

// The logic goes before the base class closes the window. The check, popup and text handlers test
// m_pDlg, so a late signal from one of them ends there.
void WndLCGraphSettings::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

void WndLCGraphSettings::SetPopup(LcGraphPopup which, const std::vector<std::string>& items, int selected) {
  // Filling from the record is not a user's choice: no change is reported.
  QComboBox* combo = popup(which);
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  // An index outside the list clears the selection: with 3 items, 2 picks the last one, while 3 or
  // -1 gives -1. An empty list gives -1 for any index.
  combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : -1);
}

// Unchecking the checked one of the two radio buttons has no effect in Qt, because an exclusive
// pair keeps one checked; to switch, check the other.
void WndLCGraphSettings::SetChecked(LcGraphCheck which, bool checked) {
  if (QAbstractButton* button = check(which)) button->setChecked(checked);
}

void WndLCGraphSettings::SetFieldText(LcGraphText which, const std::string& text) {
  QLineEdit* edit = field(which);
  // setText emits textChanged, so without the blocker a text written by the logic would come
  // straight back through OnTextChanged.
  const QSignalBlocker quiet(edit);
  edit->setText(QString::fromStdString(text));
}

std::string WndLCGraphSettings::FieldText(LcGraphText which) const { return field(which)->text().toStdString(); }

void WndLCGraphSettings::SetFieldEnabled(LcGraphText which, bool enabled) {
  if (QLineEdit* edit = field(which)) edit->setEnabled(enabled);
}

void WndLCGraphSettings::SetTimeUnitName(const std::string& name) {
  _txtTimeUnits->setText(QString::fromStdString(name));
}
