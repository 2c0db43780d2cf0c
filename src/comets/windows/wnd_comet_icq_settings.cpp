// The ICQ report settings window.
#include "comets/windows/wnd_comet_icq_settings.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/my_window.h"

// Builds the ICQ settings form and connects it to a CCometICQSettingsDlg. Fields, list combos and
// check boxes are registered in maps under their enum ids while the form is built, and both the
// signal wiring and the view methods work from those maps. A user's choice reaches the logic with
// its id, and the logic answers through the setters at the end. The widgets must exist before the
// logic does, and doClose destroys the logic before the base class closes the window.
WndCometICQSettings::WndCometICQSettings(std::string windowNibName) : MyWindowController(std::move(windowNibName)) {}

WndCometICQSettings::~WndCometICQSettings() = default;

void WndCometICQSettings::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_comet_icq_settings");
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout();
  // Puts an edit in column 2 of the given row and registers it under its id. The length limit also
  // cuts text set by SetFieldText, so a 40-character string would keep its first 31 characters.
  auto addField = [&](ICQField id, int row) {
    auto* edit = new QLineEdit(w);
    edit->setMaxLength(31);
    edit->setMaximumWidth(90);
    grid->addWidget(edit, row, 2);
    m_fields[id] = edit;
  };
  grid->addWidget(new QLabel("Observer:", w), 0, 0);
  addField(ICQField::kObserver, 0);
  const struct {
    ICQListKind list;
    ICQField field;
    const char* label;
  } rows[] = {{ICQListKind::kMethod, ICQField::kMethod, "Method:"},
              {ICQListKind::kTelescope, ICQField::kTelescope, "Telescope:"},
              {ICQListKind::kCamera, ICQField::kCamera, "Camera:"},
              {ICQListKind::kChip, ICQField::kChip, "Chip:"}};
  // Row 0 holds the observer, so the lists start at 1. The telescope entry, second in the table,
  // gets row 2: label in column 0, combo in column 1, code field in column 2. The loop leaves row
  // at 5, which the calibration combo then takes.
  int row = 1;
  for (const auto& r : rows) {
    grid->addWidget(new QLabel(r.label, w), row, 0);
    auto* combo = new QComboBox(w);
    combo->setMinimumWidth(320);
    grid->addWidget(combo, row, 1);
    m_lists[r.list] = combo;
    addField(r.field, row);
    ++row;
  }
  grid->addWidget(new QLabel("Calibration:", w), row, 0);
  // Kept out of m_lists, so it has no code field beside it and needs its own handler and its own
  // setter.
  m_comboCalibration = new QComboBox(w);
  grid->addWidget(m_comboCalibration, row, 1);
  layout->addLayout(grid);

  const struct {
    ICQCheck id;
    const char* title;
  } boxes[] = {{ICQCheck::kIncludeLocation, "Include observing location"},
               {ICQCheck::kIncludeCometAlt, "Include comet altitude"},
               {ICQCheck::kAutoMethod, "Derive the method from the photometric reference"},
               {ICQCheck::kIncludeMagErr, "Include magnitude errors in the results table"},
               {ICQCheck::kIncludeFluxValue, "Include flux values in the results table"},
               {ICQCheck::kMakeUnique, "Keep these settings per observatory"}};
  for (const auto& b : boxes) {
    auto* box = new QCheckBox(b.title, w);
    layout->addWidget(box);
    m_checks[b.id] = box;
  }

  auto* download = new QHBoxLayout();
  m_btnCheckICQ = new QPushButton("Download Latest Lists", w);
  download->addWidget(m_btnCheckICQ);
  auto* progress = new QLineEdit(w);
  progress->setReadOnly(true);
  download->addWidget(progress, 1);
  // Registered like the code fields so that the logic can write progress through SetFieldText,
  // though the user cannot type in it.
  m_fields[ICQField::kDownloadProgress] = progress;
  layout->addLayout(download);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  w->resize(560, 420);

  m_pDlg = std::make_unique<CCometICQSettingsDlg>(this);
  m_pDlg->SetWnd(this);
  for (const auto& [list, combo] : m_lists) {
    // The key is copied into the lambda because the loop's binding is gone by the time the user
    // picks an entry. Qt emits activated for a user's choice only, so filling a combo from code
    // does not reach OnComboList.
    connect(combo, &QComboBox::activated, this, [this, list = list](int index) {
      if (m_pDlg) m_pDlg->OnComboList(list, index);
    });
  }
  connect(m_comboCalibration, &QComboBox::activated, this, [this](int index) {
    if (m_pDlg) m_pDlg->OnComboCalibration(index);
  });
  for (const auto& [id, box] : m_checks) {
    connect(box, &QCheckBox::clicked, this, [this, id = id] {
      if (m_pDlg) m_pDlg->OnCheck(id);
    });
  }
  connect(m_btnCheckICQ, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnCheckICQ(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { if (m_pDlg) m_pDlg->OnCancel(); });
  // Comes last so that the logic finds each widget registered and connected when it fills the
  // form.
  m_pDlg->OnInitDialog();
}

void WndCometICQSettings::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndCometICQSettings::GetFieldText(ICQField field) const {
  // The map's at throws std::out_of_range for an id without a widget, so a new ICQField value
  // needs its edit built in windowDidLoad before it is used here.
  return m_fields.at(field)->text().toStdString();
}

void WndCometICQSettings::SetFieldText(ICQField field, const std::string& text) {
  m_fields.at(field)->setText(QString::fromStdString(text));
}

namespace {

void FillICQCombo(QComboBox* combo, const std::vector<std::string>& titles, int selected) {
  // Clearing and refilling change the current index several times; blocking the signals keeps
  // those passing states from any listener.
  const QSignalBlocker block(combo);
  combo->clear();
  for (const std::string& title : titles) combo->addItem(QString::fromStdString(title));
  // Adding the first item makes it current, so the wanted index is set after the fill. With three
  // titles and selected 1 the second one shows; -1 leaves nothing selected.
  combo->setCurrentIndex(selected);
}

}  // namespace

void WndCometICQSettings::SetListItems(ICQListKind list, const std::vector<std::string>& titles, int selected) {
  FillICQCombo(m_lists.at(list), titles, selected);
}

void WndCometICQSettings::SetCalibrationItems(const std::vector<std::string>& titles, int selected) {
  FillICQCombo(m_comboCalibration, titles, selected);
}

void WndCometICQSettings::SetCheck(ICQCheck check, bool on) { m_checks.at(check)->setChecked(on); }
