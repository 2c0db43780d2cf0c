// The report parameters window.
#include "reports/windows/wnd_report_parameters.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

#include "core/app_data_paths.h"
#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"

namespace {

// Shows the report parameters record in a form and hands the edited texts back to
// CConfigReportDlg. The check boxes for the omission and observer rules change the logic's record
// in memory at each click, while the line edits are read only when OK is pressed. The
// per-observatory choice takes neither path: it is kept in the window and written as a flag at the
// click itself. Loading builds the widgets first, then the logic, then reads the record, because
// UpdateControls copies from one to the other.
constexpr const char* kReportParametersFile = "settings_persons_involved.dat";

}  // namespace

WndReportParameters::WndReportParameters(std::string windowNibName, std::unique_ptr<ReportHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndReportParameters::~WndReportParameters() = default;

void WndReportParameters::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlgConfigReport = std::make_unique<CConfigReportDlg>();
  m_pDlgConfigReport->SetWnd(this);
  m_pDlgConfigReport->SetView(this);
  m_pDlgConfigReport->SetReportHost(m_pHost.get());
  m_pDlgConfigReport->ReadRecord();
  m_bUniqueToActive = ReadPerObservatoryFlag(kReportParametersFile) != 0;
  m_chkMakeUnique->setChecked(m_bUniqueToActive);
  UpdateControls();
}

void WndReportParameters::buildControls() {
  MyWindow* w = window();
  auto* layout = new QVBoxLayout(w);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // Takes the member pointer by reference, so the call both creates the edit and stores it. Edits
  // span columns 1 and 2; in rows 6 and 7 the check box spans 0 and 1 instead, leaving column 2
  // for its threshold.
  auto field = [&](int row, const char* label, QPointer<QLineEdit>& edit) {
    edit = new QLineEdit(w);
    grid->addWidget(new QLabel(label, w), row, 0);
    grid->addWidget(edit, row, 1, 1, 2);
  };
  field(0, "Submitter", m_txtSubmitter);
  field(1, "Observer", m_txtObserver);
  m_chkOverrideObserver = new QCheckBox("Take observer names from the data (OBSERVER)", w);
  grid->addWidget(m_chkOverrideObserver, 2, 1, 1, 2);
  field(3, "Measurer", m_txtMeasurer);
  field(4, "Contact Email (ALCDEF)", m_txtEmailALCDEF);
  field(5, "AC2 Line", m_txtEmailAC2);
  m_chkOmitFlux = new QCheckBox("Omit magnitudes with flux below", w);
  m_txtOmitFlux = new QLineEdit(w);
  grid->addWidget(m_chkOmitFlux, 6, 0, 1, 2);
  grid->addWidget(m_txtOmitFlux, 6, 2);
  m_chkOmitMedianMag = new QCheckBox("Omit magnitudes farther from the track median than", w);
  m_txtOmitMedianMag = new QLineEdit(w);
  grid->addWidget(m_chkOmitMedianMag, 7, 0, 1, 2);
  grid->addWidget(m_txtOmitMedianMag, 7, 2);
  m_chkMakeUnique = new QCheckBox("Unique to the active observatory", w);
  grid->addWidget(m_chkMakeUnique, 8, 0, 1, 3);
  const DialogButtonRow buttons = AddDialogButtonRow(layout, w, "Cancel", "OK");
  m_btnCancel = buttons.secondary;
  m_btnOK = buttons.primary;
  w->resize(560, 330);

  // The record, not the widget, holds the state: a click toggles the byte and updateCheckboxes
  // then sets the box from it. A nonzero byte counts as on, so 1 becomes 0 and 0 becomes 1.
  auto flip = [this](uint8_t OBS_PERSONS_INVOLVED::*field) {
    if (!m_pDlgConfigReport) return;
    uint8_t& value = m_pDlgConfigReport->Record().*field;
    value = value ? 0 : 1;
    updateCheckboxes();
  };
  // The clicked signal comes from user action and not from setChecked, so updateCheckboxes can set
  // the boxes without running flip again.
  connect(m_chkOmitFlux, &QCheckBox::clicked, this, [flip] { flip(&OBS_PERSONS_INVOLVED::omit_flux); });
  connect(m_chkOmitMedianMag, &QCheckBox::clicked, this,
          [flip] { flip(&OBS_PERSONS_INVOLVED::omit_median_mag); });
  connect(m_chkOverrideObserver, &QCheckBox::clicked, this,
          [flip] { flip(&OBS_PERSONS_INVOLVED::override_observer); });
  connect(m_chkMakeUnique, &QCheckBox::clicked, this, [this] { onMakeUnique(); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndReportParameters::doClose() {
  // Once the logic is gone, the update methods, flip and onOK return early on the null pointer.
  m_pDlgConfigReport.reset();
  MyWindowController::doClose();
}

void WndReportParameters::UpdateControls() {
  updateTextControls();
  updateCheckboxes();
}

void WndReportParameters::updateTextControls() {
  if (!m_pDlgConfigReport) return;
  OBS_PERSONS_INVOLVED& r = m_pDlgConfigReport->Record();
  // Must come before the conversions below, which read each text up to its terminating zero.
  r.TerminateTexts();
  m_txtSubmitter->setText(QString::fromUtf8(r.submitter));
  m_txtObserver->setText(QString::fromUtf8(r.observers));
  m_txtMeasurer->setText(QString::fromUtf8(r.measurers));
  m_txtEmailALCDEF->setText(QString::fromUtf8(r.email_alcdef));
  m_txtEmailAC2->setText(QString::fromUtf8(r.email_ac2));
  char text[64];
  std::snprintf(text, sizeof text, "%i", r.omit_flux_threshold);
  m_txtOmitFlux->setText(text);
  // Two decimals are shown, and onOK passes on this same text, so a stored 0.256 is handed back as
  // "0.26" even if the field was not edited.
  std::snprintf(text, sizeof text, "%.2f", r.omit_median_mag_threshold);
  m_txtOmitMedianMag->setText(text);
}

void WndReportParameters::updateCheckboxes() {
  if (!m_pDlgConfigReport) return;
  const OBS_PERSONS_INVOLVED& r = m_pDlgConfigReport->Record();
  m_chkOmitFlux->setChecked(r.omit_flux != 0);
  m_chkOmitMedianMag->setChecked(r.omit_median_mag != 0);
  m_chkOverrideObserver->setChecked(r.override_observer != 0);
  // A threshold can be edited only while its rule is on. Disabling keeps the text, and onOK still
  // passes it to Apply.
  m_txtOmitFlux->setEnabled(r.omit_flux != 0);
  m_txtOmitMedianMag->setEnabled(r.omit_median_mag != 0);
}

void WndReportParameters::onMakeUnique() {
  // Toggles the window's own copy rather than reading the box, then stores it as 1 or 0 at once;
  // Cancel does not take this back.
  m_bUniqueToActive = !m_bUniqueToActive;
  WritePerObservatoryFlag(kReportParametersFile, m_bUniqueToActive ? 1 : 0);
  m_chkMakeUnique->setChecked(m_bUniqueToActive);
}

void WndReportParameters::onOK() {
  if (!m_pDlgConfigReport) return;
  REPORT_PARAMETER_TEXTS texts;
  texts.submitter = m_txtSubmitter->text().toStdString();
  texts.observers = m_txtObserver->text().toStdString();
  texts.measurers = m_txtMeasurer->text().toStdString();
  texts.emailALCDEF = m_txtEmailALCDEF->text().toStdString();
  texts.emailAC2 = m_txtEmailAC2->text().toStdString();
  texts.omitFluxThreshold = m_txtOmitFlux->text().toStdString();
  texts.omitMedianMagThreshold = m_txtOmitMedianMag->text().toStdString();
  // When Apply returns false the window stays open with the typed texts intact, so the user can
  // correct them.
  if (!m_pDlgConfigReport->Apply(texts)) return;
  requestClose();
}
