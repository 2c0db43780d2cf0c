// The known-objects settings window.
#include "orbits/windows/wnd_settings_known_objects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"

namespace {

// Runs the known-objects settings window: it builds the controls, fills them from the settings
// held by CSettingsKnownObjectsDlg and passes user actions to it. The check boxes and the update
// interval change those settings at once, while the text fields stay plain text until they are
// collected through ReadFields. Download and Verify are handed to the logic, which can report
// through the output, enable and last-download methods. windowDidLoad builds the controls before
// the logic, and doClose destroys the logic before the window closes.
QString SettingsNumberText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return QString::fromUtf8(text);
}

}  // namespace

WndSettingsKnownObjects::WndSettingsKnownObjects(std::string windowNibName, std::unique_ptr<KnownObjectsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsKnownObjects::~WndSettingsKnownObjects() = default;

void WndSettingsKnownObjects::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_pDlg = std::make_unique<CSettingsKnownObjectsDlg>(m_pHost->GetElementStore(), this);
  m_pDlg->SetWnd(this);
  // Init can already call the view methods, so the controls exist by now. FillControls follows it
  // and so shows the settings as Init leaves them.
  m_pDlg->Init();
  FillControls();
}

void WndSettingsKnownObjects::BuildControls() {
  MyWindow* w = window();
  auto* grid = new QGridLayout(w);
  m_txtAsteroidElements = new QLineEdit(w);
  m_txtCometElements = new QLineEdit(w);
  m_txtWindowMargin = new QLineEdit(w);
  m_chkLargerMargin = new QCheckBox("Larger margin for comets", w);
  m_chkComputePrecise = new QCheckBox("Compute precise positions", w);
  m_txtMatchDistance = new QLineEdit(w);
  m_txtMatchSpeed = new QLineEdit(w);
  m_txtMatchPA = new QLineEdit(w);
  m_comboAutoUpdate = new QComboBox(w);
  // The item's position is the value stored in autoUpdateIndex: index 3 is 12 hours. Inserting or
  // reordering items would change the meaning of stored values, and the 0 to 6 range test in
  // FillControls depends on there being seven items.
  for (const char* item : {"Never", "4 hours", "8 hours", "12 hours", "24 hours", "48 hours", "72 hours"}) {
    m_comboAutoUpdate->addItem(item);
  }
  m_lblAsteroids = new QLabel(w);
  m_lblComets = new QLabel(w);
  m_btnDownloadAsteroids = new QPushButton("Download", w);
  m_btnDownloadComets = new QPushButton("Download", w);
  m_btnVerify = new QPushButton("Verify", w);
  m_btnOK = new QPushButton("OK", w);
  m_btnCancel = new QPushButton("Cancel", w);
  m_txtOutput = new MyTextView(w);
  // The system's fixed-width font is the starting point and Menlo replaces its family; Qt
  // substitutes another font where Menlo is not installed.
  QFont menlo = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  menlo.setFamily("Menlo");
  menlo.setPointSize(12);
  m_txtOutput->setFont(menlo);

  int row = 0;
  grid->addWidget(new QLabel("Asteroid elements", w), row, 0);
  grid->addWidget(m_txtAsteroidElements, row, 1, 1, 3);
  grid->addWidget(m_btnDownloadAsteroids, row++, 4);
  grid->addWidget(new QLabel("Last downloaded", w), row, 0);
  grid->addWidget(m_lblAsteroids, row++, 1, 1, 3);
  grid->addWidget(new QLabel("Comet elements", w), row, 0);
  grid->addWidget(m_txtCometElements, row, 1, 1, 3);
  grid->addWidget(m_btnDownloadComets, row++, 4);
  grid->addWidget(new QLabel("Last downloaded", w), row, 0);
  grid->addWidget(m_lblComets, row++, 1, 1, 3);
  grid->addWidget(new QLabel("Window margin (degrees)", w), row, 0);
  grid->addWidget(m_txtWindowMargin, row, 1);
  grid->addWidget(m_chkLargerMargin, row++, 2, 1, 2);
  grid->addWidget(m_chkComputePrecise, row++, 0, 1, 2);
  grid->addWidget(new QLabel("Match distance (')", w), row, 0);
  grid->addWidget(m_txtMatchDistance, row++, 1);
  grid->addWidget(new QLabel("Match speed (\"/min)", w), row, 0);
  grid->addWidget(m_txtMatchSpeed, row++, 1);
  grid->addWidget(new QLabel("Match PA (degrees)", w), row, 0);
  grid->addWidget(m_txtMatchPA, row++, 1);
  grid->addWidget(new QLabel("Automatic update", w), row, 0);
  grid->addWidget(m_comboAutoUpdate, row, 1);
  grid->addWidget(m_btnVerify, row++, 4);
  grid->addWidget(m_txtOutput, row++, 0, 1, 5);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btnCancel);
  buttons->addWidget(m_btnOK);
  grid->addLayout(buttons, row++, 0, 1, 5);
  w->resize(720, 560);

  // The click flips the stored flag instead of copying the box, so the two agree only because
  // FillControls has set the box from the same flag. A stored 1 becomes 0, and the next click
  // makes it 1 again.
  connect(m_chkLargerMargin, &QCheckBox::clicked, this, [this] {
    m_pDlg->GetSettings().largerCometMargin = m_pDlg->GetSettings().largerCometMargin != 0 ? 0 : 1;
  });
  connect(m_chkComputePrecise, &QCheckBox::clicked, this, [this] {
    m_pDlg->GetSettings().computePrecise = m_pDlg->GetSettings().computePrecise != 0 ? 0 : 1;
  });
  // Qt emits activated only for a choice by the user, so setCurrentIndex in FillControls does not
  // write back to the settings.
  connect(m_comboAutoUpdate, &QComboBox::activated, this,
          [this](int index) { m_pDlg->GetSettings().autoUpdateIndex = index; });
  connect(m_btnDownloadAsteroids, &QPushButton::clicked, this,
          [this] { m_pDlg->OnDownload(ElementDownloadType::kAsteroids); });
  connect(m_btnDownloadComets, &QPushButton::clicked, this, [this] { m_pDlg->OnDownload(ElementDownloadType::kComets); });
  connect(m_btnVerify, &QPushButton::clicked, this, [this] { m_pDlg->OnVerify(); });
  // OnOK comes first, while the logic still exists and the fields can still be read; doClose
  // destroys the logic.
  connect(m_btnOK, &QPushButton::clicked, this, [this] {
    m_pDlg->OnOK();
    requestClose();
  });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
}

void WndSettingsKnownObjects::FillControls() {
  const SETTINGS_ORBITAL_ELEMENTS& s = m_pDlg->GetSettings();
  // An index outside 0 to 6, such as 9, shows as Never; the setting itself is not changed here.
  m_comboAutoUpdate->setCurrentIndex(s.autoUpdateIndex >= 0 && s.autoUpdateIndex <= 6 ? s.autoUpdateIndex : 0);
  m_txtAsteroidElements->setText(QString::fromUtf8(s.asteroidUrl));
  m_txtCometElements->setText(QString::fromUtf8(s.cometUrl));
  m_txtWindowMargin->setText(SettingsNumberText("%.1f", s.windowMargin));
  m_txtMatchDistance->setText(SettingsNumberText("%.3f", s.matchDistance));
  // The text is rounded, and ReadFields returns that rounded text: a match speed of 1.234 appears
  // and comes back as 1.23.
  m_txtMatchSpeed->setText(SettingsNumberText("%.2f", s.matchSpeed));
  m_txtMatchPA->setText(SettingsNumberText("%.1f", s.matchPA));
  m_chkLargerMargin->setChecked(s.largerCometMargin != 0);
  m_chkComputePrecise->setChecked(s.computePrecise != 0);
}

void WndSettingsKnownObjects::doClose() {
  m_pDlg.reset();
  MyWindowController::doClose();
}

// The texts go out as typed, neither trimmed nor checked, so turning them into numbers is left to
// the receiver.
KNOWN_OBJECTS_SETTINGS_FIELDS WndSettingsKnownObjects::ReadFields() {
  KNOWN_OBJECTS_SETTINGS_FIELDS f;
  f.asteroidUrl = m_txtAsteroidElements->text().toStdString();
  f.cometUrl = m_txtCometElements->text().toStdString();
  f.windowMargin = m_txtWindowMargin->text().toStdString();
  f.matchDistance = m_txtMatchDistance->text().toStdString();
  f.matchSpeed = m_txtMatchSpeed->text().toStdString();
  f.matchPA = m_txtMatchPA->text().toStdString();
  return f;
}

void WndSettingsKnownObjects::AppendOutputLine(const std::string& line) { m_txtOutput->addLine(line, false, true); }

void WndSettingsKnownObjects::EnableControls(bool enable) {
  // The list type is spelled out because the controls are of different classes and no common one
  // could be deduced. OK, Cancel and the other settings are not touched by this call.
  for (QWidget* control : std::initializer_list<QWidget*>{m_btnDownloadAsteroids, m_btnDownloadComets, m_btnVerify,
                                                           m_txtAsteroidElements, m_txtCometElements}) {
    control->setEnabled(enable);
  }
}

void WndSettingsKnownObjects::ShowLastDownloads(const std::string& asteroids, const std::string& comets) {
  m_lblAsteroids->setText(QString::fromStdString(asteroids));
  m_lblComets->setText(QString::fromStdString(comets));
}
