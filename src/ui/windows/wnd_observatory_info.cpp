// The site sheet of an observatory profile.
#include "ui/windows/wnd_observatory_info.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/observatory_site_check.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

namespace {

std::string SiteFieldText(const QLineEdit* field) { return field->text().toStdString(); }

void SetSiteFieldText(QLineEdit* field, const std::string& text) { field->setText(QString::fromStdString(text)); }

}  // namespace

// Takes over the host, which may be null: the lookup in onApplyFromMPCCode checks for that. The
// control pointers stay null until windowDidLoad has run BuildControls.
WndObservatoryInfo::WndObservatoryInfo(std::string windowNibName, std::unique_ptr<ObservatorySettingsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {
  // Prepares the record before anything reads it, since windowDidLoad shows m_info even when
  // applyObsInfo was never called.
  InitObservatoryInfo(m_info);
}

WndObservatoryInfo::~WndObservatoryInfo() = default;

// The controls must exist before updateControls, which uses their pointers unchecked.
void WndObservatoryInfo::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  setModal(true);
  // Starts with the result that onCancel gives; onNext is the one place here that ends the sheet
  // with 1.
  setReturnCode(0);
  updateControls();
}

void WndObservatoryInfo::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  int row = 0;

  m_chkCodeAlreadyHave = new QRadioButton("I have an MPC code", w);
  m_chkCodeApplying = new QRadioButton("I am applying for a code", w);
  m_chkCodeTemporary = new QRadioButton("Temporary or roving observer", w);
  // Each set of radio buttons needs its own group. Qt makes radio buttons under one parent exclude
  // each other, so without groups a click on WEST would clear the code status or the latitude
  // choice.
  auto* statusGroup = new QButtonGroup(w);
  for (QRadioButton* b : {m_chkCodeAlreadyHave, m_chkCodeApplying, m_chkCodeTemporary}) {
    statusGroup->addButton(b);
    grid->addWidget(b, row++, 0, 1, 3);
    // clicked fires for a press but not for setChecked, so updateControls can set the buttons
    // without running the handlers.
    connect(b, &QRadioButton::clicked, this, [this] { onObsCode(); });
  }

  m_lblObsCode = new QLabel("MPC (Observatory) Code", w);
  m_txtObsCode = new QLineEdit(w);
  m_btnObsCode = new QPushButton("Apply from code", w);
  grid->addWidget(m_lblObsCode, row, 0);
  grid->addWidget(m_txtObsCode, row, 1);
  grid->addWidget(m_btnObsCode, row++, 2);
  connect(m_btnObsCode, &QPushButton::clicked, this, [this] { onApplyFromMPCCode(); });

  // Adds one caption and field row and moves the shared row counter on by one. A null label means
  // that the caption needs no member, because no other method touches it.
  const auto addField = [&](const char* caption, QLabel** label, QLineEdit** field) {
    auto* l = new QLabel(caption, w);
    *field = new QLineEdit(w);
    if (label) *label = l;
    grid->addWidget(l, row, 0);
    grid->addWidget(*field, row++, 1, 1, 2);
  };
  addField("Observatory Name", &m_lblObsName, &m_txtObsName);
  addField("Longitude", &m_lblLon, &m_txtLon);
  m_chkEast = new QRadioButton("EAST", w);
  m_chkWest = new QRadioButton("WEST", w);
  auto* lonGroup = new QButtonGroup(w);
  lonGroup->addButton(m_chkEast);
  lonGroup->addButton(m_chkWest);
  auto* lonRow = new QHBoxLayout;
  lonRow->addWidget(m_chkEast);
  lonRow->addWidget(m_chkWest);
  grid->addLayout(lonRow, row++, 1, 1, 2);
  addField("Latitude", &m_lblLat, &m_txtLat);
  m_chkNorth = new QRadioButton("NORTH", w);
  m_chkSouth = new QRadioButton("SOUTH", w);
  auto* latGroup = new QButtonGroup(w);
  latGroup->addButton(m_chkNorth);
  latGroup->addButton(m_chkSouth);
  auto* latRow = new QHBoxLayout;
  latRow->addWidget(m_chkNorth);
  latRow->addWidget(m_chkSouth);
  grid->addLayout(latRow, row++, 1, 1, 2);
  for (QRadioButton* b : {m_chkEast, m_chkWest}) connect(b, &QRadioButton::clicked, this, [this] { onLongitude(); });
  for (QRadioButton* b : {m_chkNorth, m_chkSouth}) connect(b, &QRadioButton::clicked, this, [this] { onLatitude(); });
  addField("Height (m)", &m_lblHeight, &m_txtHeight);
  addField("Design", nullptr, &m_txtDesign);
  addField("Aperture (m)", nullptr, &m_txtAperture);
  addField("Focal Ratio", nullptr, &m_txtFocalRatio);
  addField("Label", nullptr, &m_txtObsLabel);

  const DialogButtonRow buttons = MakeDialogButtonRow(w, "Cancel", "Next");
  m_btnCancel = buttons.secondary;
  m_btnNext = buttons.primary;
  grid->addLayout(buttons.layout, row, 0, 1, 3);
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  connect(m_btnNext, &QPushButton::clicked, this, [this] { onNext(); });
}

// Replaces the whole working copy, including edits already stored in it. Before the window is
// loaded the record is only kept, and windowDidLoad shows it later.
void WndObservatoryInfo::applyObsInfo(const OBSERVATORY_INFO& info) {
  m_info = info;
  if (isWindowLoaded()) updateControls();
}

// Refills every control from m_info, so text typed but not yet taken over by onNext is replaced.
void WndObservatoryInfo::updateControls() {
  // Status is 0, 1 or 3 here; onObsCode writes the same three numbers, so both must change
  // together.
  m_chkCodeAlreadyHave->setChecked(m_info.observatory_status == 0);
  m_chkCodeApplying->setChecked(m_info.observatory_status == 1);
  m_chkCodeTemporary->setChecked(m_info.observatory_status == 3);
  updateObsCode();
  SetSiteFieldText(m_txtObsName, m_info.name);
  SetSiteFieldText(m_txtLon, FormatText("%f", m_info.longitude));
  SetSiteFieldText(m_txtLat, FormatText("%f", m_info.latitude));
  SetSiteFieldText(m_txtHeight, FormatText("%f", m_info.height_in_meters));
  SetSiteFieldText(m_txtDesign, m_info.telescope_design);
  // The aperture gets two decimals where the position gets six: 0.356 shows as 0.36.
  SetSiteFieldText(m_txtAperture, FormatText("%.2f", m_info.telescope_aperture));
  SetSiteFieldText(m_txtFocalRatio, m_info.telescope_focal_ratio);
  SetSiteFieldText(m_txtObsLabel, m_info.label);
  updateHemispheres();
}

// Enables label, field and button together from the record's status, then refills the field from
// the record rather than from what was typed.
void WndObservatoryInfo::updateObsCode() {
  const bool enabled = ObservatoryCodeFieldEnabled(m_info);
  m_lblObsCode->setEnabled(enabled);
  m_txtObsCode->setEnabled(enabled);
  m_btnObsCode->setEnabled(enabled);
  SetSiteFieldText(m_txtObsCode, ObservatoryCodeFieldText(m_info));
}

// In both flags 0 is the positive side (east, north) and 1 the negative (west, south), whatever
// the names suggest. Qt ignores setChecked(false) on the checked button of an exclusive group; it
// is the setChecked(true) on its partner that clears it.
void WndObservatoryInfo::updateHemispheres() {
  m_chkWest->setChecked(m_info.state_lon_east == 1);
  m_chkEast->setChecked(m_info.state_lon_east == 0);
  m_chkNorth->setChecked(m_info.state_lat_north == 0);
  m_chkSouth->setChecked(m_info.state_lat_north == 1);
}

// The status must be in the record before updateObsCode runs, since the state and text of the code
// field are worked out from it.
void WndObservatoryInfo::onObsCode() {
  if (m_chkCodeAlreadyHave->isChecked()) m_info.observatory_status = 0;
  if (m_chkCodeApplying->isChecked()) m_info.observatory_status = 1;
  if (m_chkCodeTemporary->isChecked()) m_info.observatory_status = 3;
  updateObsCode();
  // The list type is spelled out because the braces mix labels, line edits and radio buttons, from
  // which no common type can be deduced. The site fields are enabled for each of the three
  // statuses.
  for (QWidget* field : std::initializer_list<QWidget*>{m_txtObsName, m_lblObsName, m_txtLon, m_lblLon, m_txtLat,
                                                        m_lblLat, m_txtHeight, m_lblHeight, m_chkWest, m_chkEast,
                                                        m_chkNorth, m_chkSouth}) {
    field->setEnabled(true);
  }
}

// Writes straight to the record, so onNext needs no hemisphere text. 1 stands for west, as
// updateHemispheres reads it.
void WndObservatoryInfo::onLongitude() { m_info.state_lon_east = m_chkWest->isChecked() ? 1 : 0; }

void WndObservatoryInfo::onLatitude() { m_info.state_lat_north = m_chkSouth->isChecked() ? 1 : 0; }

// Fills the site fields from the typed code. Name, position and height go only into the text
// fields and reach the record through onNext, while the code and both hemisphere flags are stored
// at once.
void WndObservatoryInfo::onApplyFromMPCCode() {
  const std::string code = SiteFieldText(m_txtObsCode);
  if (code.empty()) {
    MessageBox("Error", "Please specify an MPC code.", MessageBoxStyle::kCritical);
    return;
  }
  // The lookup takes the code from the record, so it is copied there first, bounded by the array's
  // size. It stays there even if the lookup fails.
  CopyTextBounded(m_info.mpc_code, code.c_str(), sizeof m_info.mpc_code);
  ObservatoryCodeSite site;
  if (!m_pHost || !m_pHost->LookupObservatoryCode(m_info.mpc_code, site)) return;
  // Fields show magnitudes and the flags carry the sign: a longitude of -70.5 becomes "70.500000"
  // with state_lon_east 1, which checks WEST. Zero counts as east or north.
  SetSiteFieldText(m_txtObsName, site.name);
  SetSiteFieldText(m_txtLon, FormatText("%f", std::fabs(site.longitude)));
  SetSiteFieldText(m_txtLat, FormatText("%f", std::fabs(site.latitude)));
  SetSiteFieldText(m_txtHeight, FormatText("%f", site.height));
  m_info.state_lon_east = site.longitude < 0 ? 1 : 0;
  m_info.state_lat_north = site.latitude < 0 ? 1 : 0;
  updateHemispheres();
}

// Collects the raw texts and leaves parsing and checking to ValidateObservatorySite, which also
// receives the record. Status and hemispheres are not among the texts because their click handlers
// have already stored them. If the check fails the sheet stays open for correction.
void WndObservatoryInfo::onNext() {
  ObservatorySiteTexts texts;
  texts.code = SiteFieldText(m_txtObsCode);
  texts.name = SiteFieldText(m_txtObsName);
  texts.longitude = SiteFieldText(m_txtLon);
  texts.latitude = SiteFieldText(m_txtLat);
  texts.height = SiteFieldText(m_txtHeight);
  texts.design = SiteFieldText(m_txtDesign);
  texts.aperture = SiteFieldText(m_txtAperture);
  texts.focalRatio = SiteFieldText(m_txtFocalRatio);
  texts.label = SiteFieldText(m_txtObsLabel);
  if (!ValidateObservatorySite(texts, m_info)) return;
  endModal(1);
}

void WndObservatoryInfo::onCancel() { endModal(0); }
