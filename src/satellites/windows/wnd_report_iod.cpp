// The IOD report window.
#include "satellites/windows/wnd_report_iod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "satellites/iod_line.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Builds an editor for an observation report, with override fields above the text and a menu bar
// driven by static tables. A menu choice arrives as an action string, which performMenuAction
// looks up and turns into a call on the dialog or a request to the host for another window. The
// dialog reads and writes the widgets through the view methods at the end. Filling the pop-ups
// raises the same signal as a user's choice, so a shared flag tells the two apart.
struct ReportIODMenuItem {
  const char* menu;
  const char* title;  // empty: a separator
  const char* action;
};

// The order here is the order on screen. Entries of one menu must stay adjacent, because
// initMenuBar starts a new submenu whenever the menu name changes. Each action string must also be
// handled in performMenuAction, directly or through one of the tables below; a string that matches
// nothing there is silently ignored.
constexpr ReportIODMenuItem kReportIODMenu[] = {
    {"File", "Exit", "onFileExit"},
    {"Convert", "From MPC1992", "onConvertMPC1992"},
    {"Convert", "From ADES", "onConvertADES"},
    {"Convert", "From R.D.E.", "onConvertRDE"},
    {"Convert", "From U.K.", "onConvertUK"},
    {"Convert", "", ""},
    {"Convert", "To MPC1992", "onConvertToMPC1992"},
    {"GNSS Analysis", "Evaluate Observations", "onEvaluateGNSSObservations"},
    {"TLE Analysis", "Initial TLE - Single Range", "onGenerateInitialTLE"},
    {"TLE Analysis", "Initial TLE - Multi Range", "onInitialTLE_RangeLimits"},
    {"TLE Analysis", "", ""},
    {"TLE Analysis", "Refine TLE - Automatic", "onRefineExistingTLE"},
    {"TLE Analysis", "Refine TLE - Custom", "onFitTLECustom"},
    {"TLE Analysis", "", ""},
    {"TLE Analysis", "Evaluate Observations", "onEvaluateObservations"},
    {"TLE Analysis", "Find Matching ArtSat", "onFindMatchingArtSat"},
    {"Simulation", "Add Time Error 0.1 sec", "onSimulationNoiseTime1"},
    {"Simulation", "Add Time Error 0.2 sec", "onSimulationNoiseTime2"},
    {"Simulation", "Add Time Error 0.5 sec", "onSimulationNoiseTime5"},
    {"Simulation", "Add Time Error 1.0 sec", "onSimulationNoiseTime10"},
    {"Simulation", "Add Time Error 5.0 sec", "onSimulationNoiseTime50"},
    {"Simulation", "Add Posn. Error 0.5 arcsec", "onSimulationNoisePos1"},
    {"Simulation", "Add Posn. Error 1.0 arcsec", "onSimulationNoisePos2"},
    {"Simulation", "Add Posn. Error 5.0 arcsec", "onSimulationNoisePos5"},
    {"Simulation", "Add Posn. Error 10 arcsec", "onSimulationNoisePos10"},
    {"Simulation", "Add Posn. Error 50 arcsec", "onSimulationNoisePos50"},
};

constexpr std::pair<const char*, IODConvertKind> kConvertActions[] = {
    {"onConvertMPC1992", IODConvertKind::kMPC1992},
    {"onConvertADES", IODConvertKind::kADES},
    {"onConvertRDE", IODConvertKind::kRDE},
    {"onConvertUK", IODConvertKind::kUK}};

struct NoiseAction {
  const char* action;
  IODNoiseKind kind;
  double amount;
};

// The digits in an action name are not the amount: onSimulationNoiseTime10 adds 1.0 second and
// onSimulationNoisePos1 adds 0.5 arcsecond. The amount here has to agree with the title in
// kReportIODMenu, as nothing links the two.
constexpr NoiseAction kNoiseActions[] = {
    {"onSimulationNoiseTime1", IODNoiseKind::kTimeSeconds, 0.1},
    {"onSimulationNoiseTime2", IODNoiseKind::kTimeSeconds, 0.2},
    {"onSimulationNoiseTime5", IODNoiseKind::kTimeSeconds, 0.5},
    {"onSimulationNoiseTime10", IODNoiseKind::kTimeSeconds, 1.0},
    {"onSimulationNoiseTime50", IODNoiseKind::kTimeSeconds, 5.0},
    {"onSimulationNoisePos1", IODNoiseKind::kPositionArcsec, 0.5},
    {"onSimulationNoisePos2", IODNoiseKind::kPositionArcsec, 1.0},
    {"onSimulationNoisePos5", IODNoiseKind::kPositionArcsec, 5.0},
    {"onSimulationNoisePos10", IODNoiseKind::kPositionArcsec, 10.0},
    {"onSimulationNoisePos50", IODNoiseKind::kPositionArcsec, 50.0}};

// The TLE tools the TLE Analysis menu opens by their catalogue names.
constexpr std::pair<const char*, const char*> kWindowActions[] = {
    {"onInitialTLE_RangeLimits", "WndInitialTLE"},
    {"onRefineExistingTLE", "WndFitTLERefine"},
    {"onFitTLECustom", "WndFitTLECustom"},
    {"onEvaluateObservations", "WndFitTLEEvaluate"}};

// The position in this list is the check box index, which windowDidLoad casts to IODOverride.
// Reordering the titles alone would put a label on the wrong override.
constexpr const char* kOverrideTitles[] = {"Object Number", "Intl. Designation", "Station Number", "Status Code",
                                           "Optical Code",  "Time Uncertainty",  "Posn. Uncertainty"};

QString ReportUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Empties the pop-up, fills it with the table's texts in order and selects index.
void FillCodeCombo(QComboBox* combo, const char* (*text)(int), int index) {
  // Clearing first lets the pop-up be filled again without doubling its entries. Both this and the
  // selection below can emit currentIndexChanged, which is why FillControls raises m_bFilling
  // around the calls.
  combo->clear();
  // The text function marks the end of its table with an empty string, so it must return one for
  // the first index past the last entry.
  for (int i = 0; *text(i) != '\0'; ++i) combo->addItem(text(i));
  // An index outside the list selects nothing instead of a wrong entry. With 5 texts, index 4
  // picks the last one, while 5 or -1 leaves the pop-up blank.
  combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

}  // namespace

WndReportIOD::WndReportIOD(std::string windowNibName, std::unique_ptr<ReportIODHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndReportIOD::~WndReportIOD() = default;

void WndReportIOD::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar);
  initMenuBar();

  auto* grid = new QGridLayout;
  grid->setContentsMargins(8, 4, 8, 4);
  // Titles and fields form two column pairs, filled downwards four rows at a time. Box 2 goes to
  // row 2, column 0; box 5 goes to row 1, column 2, with its field beside it in column 3.
  for (int i = 0; i < static_cast<int>(m_checks.size()); ++i) {
    m_checks[i] = new QCheckBox(kOverrideTitles[i], w);
    grid->addWidget(m_checks[i], i % 4, (i / 4) * 2);
  }
  m_txtObjNum = new QLineEdit(w);
  m_txtIntl = new QLineEdit(w);
  m_txtObsNum = new QLineEdit(w);
  m_comboStatusCode = new QComboBox(w);
  m_comboOpticalCode = new QComboBox(w);
  m_comboTimeUnc = new QComboBox(w);
  m_comboPosUnc = new QComboBox(w);
  // Same order as m_checks, so that each field lands next to its own box. ShowOverrideFlags
  // repeats this list and must be changed along with it.
  QWidget* fields[] = {m_txtObjNum,        m_txtIntl,      m_txtObsNum, m_comboStatusCode,
                       m_comboOpticalCode, m_comboTimeUnc, m_comboPosUnc};
  for (int i = 0; i < static_cast<int>(std::size(fields)); ++i) grid->addWidget(fields[i], i % 4, (i / 4) * 2 + 1);
  m_btnUpdate = new QPushButton("Update", w);
  // Seven pairs leave the eighth place, row 3 of the second pair, free for the button.
  grid->addWidget(m_btnUpdate, 3, 3, Qt::AlignRight);
  layout->addLayout(grid);

  m_txtContents = new MyTextView(w);
  m_txtContents->setReadOnly(false);
  m_txtContents->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(m_txtContents, 1);
  w->resize(760, 560);
  setFullClose(true);

  // The widgets above must all exist by now, since the view methods the dialog can call use them
  // without null checks.
  m_pDlg = std::make_unique<CReportIODDlg>(m_pHost.get());
  m_pDlg->SetView(this);
  m_pDlg->SetWnd(this);
  m_pDlg->InitControls();

  for (int i = 0; i < static_cast<int>(m_checks.size()); ++i) {
    // clicked is emitted for the user's clicks but not for setChecked, so ShowOverrideFlags can
    // set the boxes without toggling the override again.
    connect(m_checks[i], &QCheckBox::clicked, this, [this, i] {
      if (m_pDlg) m_pDlg->ToggleOverride(static_cast<IODOverride>(i));
    });
  }
  const std::pair<QComboBox*, IODOverride> combos[] = {{m_comboStatusCode, IODOverride::kStatus},
                                                        {m_comboOpticalCode, IODOverride::kOptical},
                                                        {m_comboTimeUnc, IODOverride::kTimeUnc},
                                                        {m_comboPosUnc, IODOverride::kPosUnc}};
  for (const auto& [combo, which] : combos) {
    // currentIndexChanged also fires when the program changes the selection, so m_bFilling is
    // needed here to keep a refill from being stored as the user's choice. The init-capture copies
    // the structured binding into the lambda, because the loop variable is gone by the time the
    // signal arrives.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, which = which](int index) {
      if (m_pDlg && !m_bFilling) m_pDlg->SelectCode(which, index);
    });
  }
  connect(m_btnUpdate, &QPushButton::clicked, this, [this] {
    if (m_pDlg) m_pDlg->UpdateReport();
  });
}

// Walks kReportIODMenu once, opening a submenu at each change of menu name and adding the
// following entries to it. The five Convert entries before the empty title, for instance, are
// followed by a separator and then "To MPC1992" in that same submenu.
void WndReportIOD::initMenuBar() {
  MySubmenu* submenu = nullptr;
  std::string current;
  for (const ReportIODMenuItem& item : kReportIODMenu) {
    if (submenu == nullptr || current != item.menu) {
      current = item.menu;
      submenu = m_viewMenuBar->addSubmenu(current);
    }
    if (*item.title == '\0') {
      submenu->addSeparator();
    } else {
      submenu->addMenuItem(item.title, this, item.action, false, true);
    }
  }
}

// Compares the action with each known name in turn. The names are distinct, so at most one branch
// does any work even though the tests are not chained. Once the dialog is gone, every action is
// ignored, including Exit.
void WndReportIOD::performMenuAction(const std::string& action) {
  CReportIODDlg* dlg = m_pDlg.get();
  if (dlg == nullptr) return;
  if (action == "onFileExit") {
    // Returns at once so that nothing below uses dlg after the window has been asked to close.
    requestClose();
    return;
  }
  for (const auto& [name, kind] : kConvertActions)
    if (action == name) dlg->ConvertToIOD(kind);
  if (action == "onConvertToMPC1992") dlg->ConvertToMPC1992();
  if (action == "onGenerateInitialTLE") dlg->RequestInitialTLE(false, false, true);
  // These entries open another window by its name through the host; the dialog takes no part, and
  // without a host they do nothing.
  for (const auto& [name, window] : kWindowActions)
    if (action == name && m_pHost) m_pHost->ShowWindow(window);
  for (const NoiseAction& noise : kNoiseActions)
    if (action == noise.action) dlg->AddSimulatedNoise(noise.kind, noise.amount);
  if (action == "onEvaluateGNSSObservations") dlg->CheckGNSSObservations();
  if (action == "onFindMatchingArtSat") dlg->FindMatchingArtSat();
}

void WndReportIOD::doClose() {
  // The dialog goes first, while the widgets behind its view are still there. The signal handlers
  // and performMenuAction test m_pDlg and do nothing from here on.
  m_pDlg.reset();
  MyWindowController::doClose();
}

std::string WndReportIOD::GetContentsText() const { return m_txtContents->toPlainText().toStdString(); }

void WndReportIOD::SetContentsText(const std::string& text) { m_txtContents->setPlainText(ReportUtf8(text)); }

// Loads the stored settings into the pop-ups and text fields. The enabled state of the fields is
// handled separately, by ShowOverrideFlags.
void WndReportIOD::FillControls(const SETTINGS_REPORT_IOD& settings) {
  m_bFilling = true;
  FillCodeCombo(m_comboStatusCode, GetIODStatusText, settings.statusIndex);
  FillCodeCombo(m_comboOpticalCode, GetIODOpticalText, settings.opticalIndex);
  FillCodeCombo(m_comboTimeUnc, GetIODTimeUncText, settings.timeUncIndex);
  FillCodeCombo(m_comboPosUnc, GetIODPosUncText, settings.posUncIndex);
  // The flag can drop before the text fields are set, because this window connects no handler to
  // their changes.
  m_bFilling = false;
  m_txtObjNum->setText(QString::fromUtf8(settings.objectNumber));
  m_txtIntl->setText(QString::fromUtf8(settings.designation));
  m_txtObsNum->setText(QString::fromUtf8(settings.station));
}

void WndReportIOD::ShowOverrideFlags(const SETTINGS_REPORT_IOD& settings) {
  // Listed in the order of m_checks and fields, since one index runs through all three below.
  const bool flags[] = {settings.overrideObjectNumber != 0, settings.overrideDesignation != 0,
                        settings.overrideStation != 0,      settings.overrideStatus != 0,
                        settings.overrideOptical != 0,      settings.overrideTimeUnc != 0,
                        settings.overridePosUnc != 0};
  QWidget* fields[] = {m_txtObjNum,        m_txtIntl,      m_txtObsNum, m_comboStatusCode,
                       m_comboOpticalCode, m_comboTimeUnc, m_comboPosUnc};
  for (size_t i = 0; i < m_checks.size(); ++i) {
    m_checks[i]->setChecked(flags[i]);
    // A field can be edited only while its override is on; its content is kept when it is
    // disabled.
    fields[i]->setEnabled(flags[i]);
  }
}

// Returns the three texts as typed, whether or not their overrides are on, so the caller has to
// consult the flags. All three pointers must be valid.
void WndReportIOD::GetOverrideTexts(std::string* objectNumber, std::string* designation, std::string* station) const {
  *objectNumber = m_txtObjNum->text().toStdString();
  *designation = m_txtIntl->text().toStdString();
  *station = m_txtObsNum->text().toStdString();
}
