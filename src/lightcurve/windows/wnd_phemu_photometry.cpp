// The mutual-event photometry window.
#include "lightcurve/windows/wnd_phemu_photometry.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"

// Builds the mutual-event photometry form and forwards its clicks to CPhemuPhotometryDlg, which
// drives the widgets back through the view methods. The logic decides what is set and whether a
// run is active; this class turns that into captions and enabled states. The view methods use the
// widgets directly, so they may be called only after windowDidLoad has created them and while the
// window still holds them. Typed numbers are handed over as text, unparsed.
WndPhemuPhotometry::WndPhemuPhotometry(std::string windowNibName, std::unique_ptr<PhemuPhotometryHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndPhemuPhotometry::~WndPhemuPhotometry() = default;

void WndPhemuPhotometry::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_phemu_photometry");

  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  m_btnApplyTarget = new QPushButton("Apply Target", w);
  m_btnGotoTarget = new QPushButton("[ Not Set ]", w);
  m_btnApplyReference = new QPushButton("Apply Reference", w);
  m_btnGotoReference = new QPushButton("[ Not Set ]", w);
  m_btnUpdateSkyBkgnd = new QPushButton("Apply Sky Region", w);
  m_txtSkyBkgnd = new QLabel("", w);
  grid->addWidget(m_btnApplyTarget, 0, 0);
  grid->addWidget(m_btnGotoTarget, 0, 1);
  grid->addWidget(m_btnApplyReference, 1, 0);
  grid->addWidget(m_btnGotoReference, 1, 1);
  grid->addWidget(m_btnUpdateSkyBkgnd, 2, 0);
  grid->addWidget(m_txtSkyBkgnd, 2, 1);
  layout->addLayout(grid);
  auto* form = new QFormLayout;
  m_chkProcAll = new QCheckBox("Process all FITS files in the folder", w);
  m_txtMaxSize = new QLineEdit(w);
  m_txtSchRadius = new QLineEdit(w);
  form->addRow(m_chkProcAll);
  form->addRow("Max size (GB)", m_txtMaxSize);
  form->addRow("Search radius (pixels)", m_txtSchRadius);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  m_btnUpdateApertures = new QPushButton("Apertures...", w);
  m_btnExportCSV = new QPushButton("Export CSV...", w);
  buttons->addWidget(m_btnUpdateApertures);
  buttons->addWidget(m_btnExportCSV);
  layout->addLayout(buttons);
  m_btnGenMeasurements = new QPushButton("Generate Measurements", w);
  layout->addWidget(m_btnGenMeasurements);

  m_pDlg = std::make_unique<CPhemuPhotometryDlg>(m_pHost.get(), this);
  m_pDlg->SetWnd(this);
  // Runs once the fields exist, so settings can be shown in them, and before the click handlers
  // are connected.
  m_pDlg->LoadSettings();
  // Neither position is set at first; SetGotoTarget and SetGotoReference enable the buttons later.
  m_btnGotoTarget->setEnabled(false);
  m_btnGotoReference->setEnabled(false);

  // Binds a button to a parameterless method of the logic. The inner lambda copies the member
  // pointer and looks up m_pDlg at each click, so a click after doClose does nothing.
  const auto on = [this](QPushButton* button, void (CPhemuPhotometryDlg::*action)()) {
    connect(button, &QPushButton::clicked, this, [this, action] {
      if (m_pDlg) (m_pDlg.get()->*action)();
    });
  };
  on(m_btnApplyTarget, &CPhemuPhotometryDlg::OnApplyTarget);
  on(m_btnGotoTarget, &CPhemuPhotometryDlg::OnGotoTarget);
  on(m_btnApplyReference, &CPhemuPhotometryDlg::OnApplyReference);
  on(m_btnGotoReference, &CPhemuPhotometryDlg::OnGotoReference);
  on(m_btnUpdateSkyBkgnd, &CPhemuPhotometryDlg::OnUpdateDrawnRegion);
  on(m_btnUpdateApertures, &CPhemuPhotometryDlg::OnUpdateApertures);
  on(m_btnGenMeasurements, &CPhemuPhotometryDlg::OnGenerateMeasurements);
  on(m_btnExportCSV, &CPhemuPhotometryDlg::OnExportCSV);
  // Connected separately because this handler takes the checked state, which the helper above
  // cannot pass.
  connect(m_chkProcAll, &QCheckBox::clicked, this, [this](bool checked) {
    if (m_pDlg) m_pDlg->OnChkProcAll(checked);
  });
}

void WndPhemuPhotometry::SetGotoTarget(const char* title, bool enabled) {
  m_btnGotoTarget->setText(title);
  m_btnGotoTarget->setEnabled(enabled);
}

void WndPhemuPhotometry::SetGotoReference(const char* title, bool enabled) {
  m_btnGotoReference->setText(title);
  m_btnGotoReference->setEnabled(enabled);
}

void WndPhemuPhotometry::SetSkyText(const char* text) { m_txtSkyBkgnd->setText(text); }

void WndPhemuPhotometry::ShowSettings(const SETTINGS_PHEMU_PHOTOMETRY& settings) {
  char text[64];
  m_chkProcAll->setChecked(settings.processAll != 0);
  // Two decimals are shown, so 1.5 appears as "1.50" and 0.126 as "0.13"; reading the field back
  // yields the rounded figure.
  std::snprintf(text, sizeof text, "%.2f", settings.maxSizeGB);
  m_txtMaxSize->setText(text);
  // The size limit can be edited only while the whole folder is to be processed, the same rule
  // SetRunning applies after a run.
  m_txtMaxSize->setEnabled(settings.processAll != 0);
  std::snprintf(text, sizeof text, "%i", settings.searchRadius);
  m_txtSchRadius->setText(text);
}

void WndPhemuPhotometry::EnableMaxSize(bool enable) { m_txtMaxSize->setEnabled(enable); }

std::string WndPhemuPhotometry::GetMaxSizeText() { return m_txtMaxSize->text().toStdString(); }
std::string WndPhemuPhotometry::GetSearchRadiusText() { return m_txtSchRadius->text().toStdString(); }

void WndPhemuPhotometry::SetRunning(bool running, bool targetSet, bool referenceSet) {
  // The element type is spelled out because the list mixes QPointers to different widget classes,
  // which have to convert to a common QWidget pointer.
  for (QWidget* control : std::initializer_list<QWidget*>{m_btnApplyTarget, m_btnApplyReference, m_btnUpdateSkyBkgnd,
                                                         m_chkProcAll, m_txtSchRadius, m_btnUpdateApertures,
                                                         m_btnExportCSV}) {
    control->setEnabled(!running);
  }
  // A position must be set as well as the run being over: with running false, targetSet true and
  // referenceSet false, only the target button is enabled.
  m_btnGotoTarget->setEnabled(!running && targetSet);
  m_btnGotoReference->setEnabled(!running && referenceSet);
  m_txtMaxSize->setEnabled(!running && m_chkProcAll->isChecked());
  // This button is left out of the disabled list since it doubles as the abort control; both
  // captions lead to OnGenerateMeasurements, which has to tell the two cases apart.
  m_btnGenMeasurements->setText(running ? "Abort" : "Generate Measurements");
}

std::optional<std::string> WndPhemuPhotometry::ChooseCsvPath(const std::string& proposedName) {
  FileChooserPanel panel;
  panel.kind = FileChooserPanel::Kind::kSave;
  panel.canCreateDirectories = true;
  panel.allowedExtensions = {"csv"};
  panel.proposedName = proposedName;
  // The chooser's result is passed on unchanged; an empty optional means there is no path to write
  // to.
  return FileChooser::runSinglePanel(panel);
}

void WndPhemuPhotometry::OpenFileInTextEdit(const std::string& path) {
  // fromLocalFile turns the path into a file URL, escaping where needed. The desktop opens it with
  // the application registered for that file type, which need not be a text editor.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void WndPhemuPhotometry::doClose() {
  // m_pDlg becomes null before the logic is destroyed, so the click handlers already skip their
  // calls during its destructor.
  m_pDlg.reset();
  MyWindowController::doClose();
}
