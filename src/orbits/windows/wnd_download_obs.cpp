// The download window.
#include "orbits/windows/wnd_download_obs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <utility>

#include "core/window_catalog.h"
#include "orbits/existing_observations.h"

// Builds the download window and passes the chosen name, the chosen source and the OK click to a
// CDownloadObsDlg. The dialog drives the display in return through the DownloadObsView overrides,
// which fill the name list, the radio buttons and the OK button. The controls are created first,
// then the dialog, and OnInitDialog runs last, when both sides can reach each other. Closing drops
// the dialog before the window.
WndDownloadObs::WndDownloadObs(std::string windowNibName, std::unique_ptr<DownloadObsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndDownloadObs::~WndDownloadObs() = default;

void WndDownloadObs::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName("autosave_wnd_download_obs");
  m_pDlg = std::make_unique<CDownloadObsDlg>(*m_pHost, *this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndDownloadObs::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_comboName = new QComboBox(w);
  m_comboName->setEditable(true);
  m_comboName->setMaxVisibleItems(15);
  // Pressing Enter does not add the typed text to the list, so the entries come from
  // SetRecentNames alone.
  m_comboName->setInsertPolicy(QComboBox::NoInsert);
  m_radioFromNEOCP = new QRadioButton("NEO Confirmation Page (NEOCP)", w);
  m_radioFromObsDatabase = new QRadioButton("Observation database (all other objects)", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_txtConfirmedObjects = new QLabel(w);
  m_txtConfirmedObjects->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // Qt opens the link itself, so no click handler is needed for it.
  m_txtConfirmedObjects->setOpenExternalLinks(true);
  const std::string page = "https://" + ExistingObservationsHostSettings().mpcWeb + "/iau/NEO/ToConfirm_PrevDes.html";
  // The address is escaped because it is placed inside a quoted HTML attribute, and its host part
  // comes from the settings.
  m_txtConfirmedObjects->setText(
      QString("<a href=\"%1\">Confirmed Objects Page</a>").arg(QString::fromStdString(page).toHtmlEscaped()));

  int row = 0;
  grid->addWidget(new QLabel("Object name or designation", w), row++, 0, 1, 2);
  grid->addWidget(m_comboName, row++, 0, 1, 2);
  grid->addWidget(m_radioFromNEOCP, row++, 0, 1, 2);
  grid->addWidget(m_radioFromObsDatabase, row++, 0, 1, 2);
  grid->addWidget(m_txtConfirmedObjects, row++, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, row++, 0, 1, 2);
  w->resize(420, 190);

  // activated reports a choice made by the user. Refilling the list or setting the edit text from
  // code does not emit it, so OnNameChosen is not called for those.
  connect(m_comboName, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (m_pDlg) m_pDlg->OnNameChosen(index);
  });
  connect(m_radioFromNEOCP, &QRadioButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnSourceChosen(kDownloadSourceNEOCP);
  });
  connect(m_radioFromObsDatabase, &QRadioButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnSourceChosen(kDownloadSourceObsDatabase);
  });
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->OnOK();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

// The handlers above test m_pDlg, so a click arriving after this reset does nothing.
void WndDownloadObs::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// Replaces the list but keeps what the user has typed. clear() empties the edit field, and the
// first item added to an empty box becomes current: with "Ceres" first in the list, a typed
// "Vesta" would turn into "Ceres" if the text were not saved and put back.
void WndDownloadObs::SetRecentNames(const std::vector<std::string>& names) {
  const QSignalBlocker block(m_comboName);
  const QString text = m_comboName->currentText();
  m_comboName->clear();
  for (const std::string& name : names) m_comboName->addItem(QString::fromStdString(name));
  m_comboName->setEditText(text);
}

void WndDownloadObs::SetNameText(const std::string& name) { m_comboName->setEditText(QString::fromStdString(name)); }

std::string WndDownloadObs::GetNameText() const { return m_comboName->currentText().toStdString(); }

// The two buttons share a parent and so exclude each other, and Qt ignores unchecking the one that
// is checked. Going from NEOCP to the database, the first line therefore has no effect and the
// second moves the mark. A source equal to neither constant leaves the earlier choice standing.
void WndDownloadObs::SetSourceRadios(int32_t source) {
  m_radioFromNEOCP->setChecked(source == kDownloadSourceNEOCP);
  m_radioFromObsDatabase->setChecked(source == kDownloadSourceObsDatabase);
}

void WndDownloadObs::SetOkButton(bool enabled, const std::string& title) {
  m_btnOK->setEnabled(enabled);
  m_btnOK->setText(QString::fromStdString(title));
}
