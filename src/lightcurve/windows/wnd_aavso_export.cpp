// The AAVSO export window.
#include "lightcurve/windows/wnd_aavso_export.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/form_texts.h"

// Connects the AAVSO export form to its export logic. Loading the window builds the controls,
// creates the logic and fills the form from the logic's texts and settings. From then on a click
// on an option first pulls the typed texts into the logic, then changes one settings field and
// shows the settings again; the export buttons pull the texts and start an export. Closing drops
// the logic, so the click handlers and RefreshControls test for it before they use it.
WndAAVSOExport::WndAAVSOExport(std::string windowNibName, std::unique_ptr<LightcurveFormsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndAAVSOExport::~WndAAVSOExport() = default;

void WndAAVSOExport::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  window()->setFrameAutosaveName("autosave_wnd_aavso_export");
  buildControls();
  // The logic is handed the host and this window, so both must stay alive as long as it does.
  m_pDlg = std::make_unique<CAAVSOExportDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  // Must run before the texts are read below, which are taken over as they stand after it.
  m_pDlg->InitFromFirstSet();
  const AAVSO_EXPORT_TEXTS& t = m_pDlg->Texts();
  // These five texts are written to the controls only here. RefreshControls leaves them alone, so
  // an option click does not disturb them or move their text cursor.
  m_txtObsCode->setText(QString::fromStdString(t.obsCode));
  m_txtStarIdent->setText(QString::fromStdString(t.starIdent));
  m_txtChartIdent->setText(QString::fromStdString(t.chartIdent));
  m_txtFilter->setText(QString::fromStdString(t.filter));
  m_txtNotes->setPlainText(QString::fromStdString(t.notes));
  RefreshControls();
}

void WndAAVSOExport::doClose() {
  // The logic goes before the base class closes the window; from here on getDlgAAVSOExport returns
  // null.
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Creates the widgets as children of the window, which deletes them with itself, and then connects
// the clicks. The connections come last because they need the buttons to exist.
void WndAAVSOExport::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* form = new QFormLayout;
  auto line = [w] { return new QLineEdit(w); };
  auto radio = [w](const char* title) { return new QRadioButton(title, w); };
  // Each pair gets its own button group. The radio buttons all share one parent, and without the
  // groups Qt would treat them as a single exclusive set, so choosing "West" would clear "JD". The
  // edit may be null, as for the date row.
  auto pair = [w](QRadioButton* a, QRadioButton* b, QLineEdit* edit) {
    auto* group = new QButtonGroup(w);
    group->addButton(a);
    group->addButton(b);
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(b);
    if (edit != nullptr) row->addWidget(edit, 1);
    return row;
  };
  m_txtObsCode = line();
  m_txtStarIdent = line();
  m_chkChartAuto = radio("Auto");
  m_chkChartOverride = radio("Override");
  m_txtChartIdent = line();
  m_chkFilterAuto = radio("Auto");
  m_chkFilterOverride = radio("Override");
  m_txtFilter = line();
  m_chkAirmass = new QCheckBox("Compute airmass", w);
  m_txtLon = line();
  m_txtLat = line();
  m_chkEast = radio("East");
  m_chkWest = radio("West");
  m_chkNorth = radio("North");
  m_chkSouth = radio("South");
  m_txtRA = line();
  m_txtDec = line();
  m_chkJD = radio("JD");
  m_chkHJD = radio("HJD");
  form->addRow("Observer code", m_txtObsCode);
  form->addRow("Star identifier", m_txtStarIdent);
  form->addRow("Chart", pair(m_chkChartAuto, m_chkChartOverride, m_txtChartIdent));
  form->addRow("Filter", pair(m_chkFilterAuto, m_chkFilterOverride, m_txtFilter));
  form->addRow("", m_chkAirmass);
  form->addRow("Longitude", pair(m_chkEast, m_chkWest, m_txtLon));
  form->addRow("Latitude", pair(m_chkNorth, m_chkSouth, m_txtLat));
  form->addRow("RA", m_txtRA);
  form->addRow("Dec", m_txtDec);
  form->addRow("Date", pair(m_chkJD, m_chkHJD, nullptr));
  layout->addLayout(form);
  m_chkCustomNotes = new QCheckBox("Add custom notes", w);
  m_chkNonNotes = new QCheckBox("Notes for unnamed comparison/check stars", w);
  m_chkNonRegular = new QCheckBox("Name unnamed stars by position", w);
  // data() yields plain pointers, so that the list has one element type that converts to
  // QCheckBox*.
  for (QCheckBox* box : {m_chkCustomNotes.data(), m_chkNonNotes.data(), m_chkNonRegular.data()}) {
    layout->addWidget(box);
  }
  m_txtNotes = new MyTextView(w);
  m_txtNotes->setReadOnly(false);
  layout->addWidget(m_txtNotes, 1);
  auto* buttons = new QHBoxLayout;
  m_btnExport = new QPushButton("Export...", w);
  m_btnExportTransformations = new QPushButton("Export to Transforms", w);
  m_btnClose = new QPushButton("Close", w);
  buttons->addStretch(1);
  buttons->addWidget(m_btnExport);
  buttons->addWidget(m_btnExportTransformations);
  buttons->addWidget(m_btnClose);
  layout->addLayout(buttons);

  // Each action changes one settings field; the texts typed so far are kept.
  auto onClick = [this](QAbstractButton* button, std::function<void(SETTINGS_EXPORT_AAVSO&)> change) {
    connect(button, &QAbstractButton::clicked, this, [this, change] {
      if (!m_pDlg) return;
      // Must come before RefreshControls, which writes the longitude and latitude back from the
      // logic's texts and would otherwise replace what was just typed.
      pullTexts();
      change(m_pDlg->Settings());
      RefreshControls();
    });
  };
  auto invertChart = [](SETTINGS_EXPORT_AAVSO& s) { s.chartOverride = s.chartOverride ? 0 : 1; };
  onClick(m_chkChartAuto, invertChart);
  onClick(m_chkChartOverride, invertChart);
  onClick(m_chkFilterAuto, [](SETTINGS_EXPORT_AAVSO& s) { s.filterMode = 0; });
  onClick(m_chkFilterOverride, [](SETTINGS_EXPORT_AAVSO& s) { s.filterMode = 1; });
  // The check boxes flip the stored flag instead of reading the box; the refresh that follows sets
  // the box from the flag.
  onClick(m_chkAirmass, [](SETTINGS_EXPORT_AAVSO& s) { s.airmass = s.airmass ? 0 : 1; });
  onClick(m_chkEast, [](SETTINGS_EXPORT_AAVSO& s) { s.east = 1; });
  onClick(m_chkWest, [](SETTINGS_EXPORT_AAVSO& s) { s.east = 0; });
  onClick(m_chkNorth, [](SETTINGS_EXPORT_AAVSO& s) { s.north = 1; });
  onClick(m_chkSouth, [](SETTINGS_EXPORT_AAVSO& s) { s.north = 0; });
  onClick(m_chkJD, [](SETTINGS_EXPORT_AAVSO& s) { s.dateType = 0; });
  onClick(m_chkHJD, [](SETTINGS_EXPORT_AAVSO& s) { s.dateType = 1; });
  onClick(m_chkCustomNotes, [](SETTINGS_EXPORT_AAVSO& s) { s.customNotes = s.customNotes ? 0 : 1; });
  onClick(m_chkNonNotes, [](SETTINGS_EXPORT_AAVSO& s) { s.nonNotes = s.nonNotes ? 0 : 1; });
  onClick(m_chkNonRegular, [](SETTINGS_EXPORT_AAVSO& s) { s.nonRegular = s.nonRegular ? 0 : 1; });
  // Both export buttons run the same Export after pulling the texts; only the flag tells them
  // apart, true here and false for the transforms.
  connect(m_btnExport, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    pullTexts();
    m_pDlg->Export(true);
  });
  connect(m_btnExportTransformations, &QPushButton::clicked, this, [this] {
    if (!m_pDlg) return;
    pullTexts();
    m_pDlg->Export(false);
  });
  connect(m_btnClose, &QPushButton::clicked, this, [this] { requestClose(); });
}

// Copies the typed texts into the logic. It does not test m_pDlg itself, so the caller must have
// done so.
void WndAAVSOExport::pullTexts() {
  AAVSO_EXPORT_TEXTS& t = m_pDlg->Texts();
  t.obsCode = m_txtObsCode->text().toStdString();
  t.starIdent = m_txtStarIdent->text().toStdString();
  t.chartIdent = m_txtChartIdent->text().toStdString();
  t.filter = m_txtFilter->text().toStdString();
  t.lon = m_txtLon->text().toStdString();
  t.lat = m_txtLat->text().toStdString();
  t.notes = m_txtNotes->toPlainText().toStdString();
}

// Shows the logic's state in the form, after loading and after each option click. Data flows only
// from the logic to the controls here, so typed texts must be pulled first.
void WndAAVSOExport::RefreshControls() {
  if (!m_pDlg) return;
  const SETTINGS_EXPORT_AAVSO& s = m_pDlg->Settings();
  const AAVSO_EXPORT_TEXTS& t = m_pDlg->Texts();
  m_txtLon->setText(QString::fromStdString(t.lon));
  m_txtLat->setText(QString::fromStdString(t.lat));
  // The target is held as degrees in the settings and formatted anew at each refresh.
  m_txtRA->setText(QString::fromStdString(FormatDegreesText(s.ra)));
  m_txtDec->setText(QString::fromStdString(FormatDegreesText(s.dec)));
  // Both buttons of a pair are set from the same field. Qt does not let the checked button of an
  // exclusive group be cleared directly, so it is the call with true that switches the pair.
  m_chkEast->setChecked(s.east != 0);
  m_chkWest->setChecked(s.east == 0);
  m_chkNorth->setChecked(s.north != 0);
  m_chkSouth->setChecked(s.north == 0);
  // The date type and the filter mode are compared with exact values, unlike the flags: a value
  // such as 2 checks neither button, and the pair keeps its earlier state.
  m_chkJD->setChecked(s.dateType == 0);
  m_chkHJD->setChecked(s.dateType == 1);
  m_chkFilterAuto->setChecked(s.filterMode == 0);
  m_chkFilterOverride->setChecked(s.filterMode == 1);
  m_chkChartAuto->setChecked(s.chartOverride == 0);
  m_chkChartOverride->setChecked(s.chartOverride != 0);
  m_chkAirmass->setChecked(s.airmass != 0);
  m_chkCustomNotes->setChecked(s.customNotes != 0);
  m_chkNonNotes->setChecked(s.nonNotes != 0);
  m_chkNonRegular->setChecked(s.nonRegular != 0);
  // The site and the target can be edited only while the airmass is to be computed.
  const bool airmass = s.airmass != 0;
  for (QWidget* control : {static_cast<QWidget*>(m_txtLon), static_cast<QWidget*>(m_txtLat),
                           static_cast<QWidget*>(m_chkEast), static_cast<QWidget*>(m_chkWest),
                           static_cast<QWidget*>(m_chkNorth), static_cast<QWidget*>(m_chkSouth),
                           static_cast<QWidget*>(m_txtRA), static_cast<QWidget*>(m_txtDec)}) {
    control->setEnabled(airmass);
  }
  // The filter and chart texts can be edited only in their override modes; a disabled field keeps
  // its text, and pullTexts still reads it.
  m_txtFilter->setEnabled(s.filterMode == 1);
  m_txtChartIdent->setEnabled(s.chartOverride != 0);
}

std::optional<std::string> WndAAVSOExport::ChooseSaveTextFile() { return FileChooser::saveFileType("txt", "Text files"); }

void WndAAVSOExport::OpenInTextEditor(const std::string& path) {
  // fromLocalFile makes a proper file URL from a plain path, including one with spaces. The
  // desktop picks the program, and whether it opened is not reported.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
