// The orbital-elements view.
#include "orbits/windows/wnd_findorb_view_elements.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "ui/my_submenu.h"
#include "orbits/windows/findorb_attach_menu.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// Shows an orbit record as 18 text fields and three type boxes, and reads the fields back into a
// record when asked. A CFindOrbViewElementsDlg decides when that happens, calling on this window
// as its view, while the window passes type clicks and menu actions to it. Labels, fields and
// record members are joined purely by position, so this table and ViewElementsValues must list the
// same quantities in the same order.
const char* const kViewElementsLabels[WndFindOrbViewElements::kFieldCount] = {
    "x", "y", "z", "vx", "vy", "vz", "Epoch (JD)", "e", "i", "Arg. perihelion", "Asc. node", "a (AU)", "M",
    "H", "G", "q (AU)", "Perihelion time (JD)", "Vector epoch (JD)"};

// The record's reals in field order.
std::array<double*, WndFindOrbViewElements::kFieldCount> ViewElementsValues(SETTINGS_FINDORB_VIEW_ELEMENTS* r) {
  // Index 7, for instance, is e both here and in the labels. The pointers lead into *r itself, so
  // they can be written through and are good only while that record lives.
  return {&r->vector[0], &r->vector[1], &r->vector[2], &r->vector[3], &r->vector[4], &r->vector[5],
          &r->epoch,     &r->e,         &r->i,         &r->w,         &r->node,      &r->a,
          &r->M,         &r->H,         &r->G,         &r->q,         &r->perihelion_jd, &r->vector_epoch};
}

}  // namespace

WndFindOrbViewElements::WndFindOrbViewElements(std::string windowNibName, std::unique_ptr<FindOrbAttachHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndFindOrbViewElements::~WndFindOrbViewElements() = default;

void WndFindOrbViewElements::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  window()->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  // Made after BuildControls because the dialog receives this window, and ShowFields and
  // ReadFields use the controls without testing them.
  m_pDlg = std::make_unique<CFindOrbViewElementsDlg>(*m_pHost, this);
  m_pDlg->SetWnd(this);
  m_pDlg->OnInitDialog();
}

void WndFindOrbViewElements::BuildControls() {
  MyWindow* w = window();
  m_viewMenuBar = new MyMenuBarView(w);
  auto* layout = AddMenuBarColumn(w, m_viewMenuBar, 6);
  AddFindOrbAttachMenu(m_viewMenuBar, this);
  m_viewMenuBar->addSubmenu("Help")->addMenuItem("View Documentation...", this, "onHelpViewDocumentation", false, true);

  auto* grid = new QGridLayout;
  m_chkAsteroid = new QCheckBox("Minor planet", w);
  m_chkComet = new QCheckBox("Comet", w);
  m_chkOrbitVec = new QCheckBox("State vector", w);
  grid->addWidget(m_chkAsteroid, 0, 0);
  grid->addWidget(m_chkComet, 0, 1);
  grid->addWidget(m_chkOrbitVec, 0, 2);
  // Two fields share a grid row, each taking a label column and an edit column, below the check
  // boxes in row 0. Field 7 lands in row 1 + 3 = 4, with its label in column 2 and its edit in
  // column 3.
  for (int k = 0; k < kFieldCount; ++k) {
    m_fields[k] = new QLineEdit(w);
    grid->addWidget(new QLabel(kViewElementsLabels[k], w), 1 + k / 2, (k % 2) * 2);
    grid->addWidget(m_fields[k], 1 + k / 2, (k % 2) * 2 + 1);
  }
  layout->addLayout(grid);
  w->resize(560, 360);

  // ShowFields sets these boxes with setChecked, which does not emit clicked, so showing a record
  // does not lead back into SetType.
  connect(m_chkAsteroid, &QCheckBox::clicked, this, [this] { m_pDlg->SetType(kViewElementsMinorPlanet); });
  connect(m_chkComet, &QCheckBox::clicked, this, [this] { m_pDlg->SetType(kViewElementsComet); });
  connect(m_chkOrbitVec, &QCheckBox::clicked, this, [this] { m_pDlg->SetType(kViewElementsStateVector); });
}

void WndFindOrbViewElements::ShowFields(const SETTINGS_FINDORB_VIEW_ELEMENTS& record) {
  // ViewElementsValues needs a record it may write to, so a copy stands in for the const one.
  SETTINGS_FINDORB_VIEW_ELEMENTS copy = record;
  const auto values = ViewElementsValues(&copy);
  // Eight decimals are kept, so a value shown and read back may differ slightly: 0.123456789 is
  // shown as 0.12345679, and that is what ReadFields returns.
  for (int k = 0; k < kFieldCount; ++k) m_fields[k]->setText(QString::asprintf("%.8f", *values[k]));
  m_chkAsteroid->setChecked(record.type == kViewElementsMinorPlanet);
  m_chkComet->setChecked(record.type == kViewElementsComet);
  m_chkOrbitVec->setChecked(record.type == kViewElementsStateVector);
}

void WndFindOrbViewElements::ReadFields(SETTINGS_FINDORB_VIEW_ELEMENTS* record) {
  const auto values = ViewElementsValues(record);
  for (int k = 0; k < kFieldCount; ++k) *values[k] = m_fields[k]->text().trimmed().toDouble();
}

void WndFindOrbViewElements::OpenDocument(const std::string& path) {
  // fromLocalFile turns the path into a proper file URL, so characters such as "#" in a folder
  // name are not taken for URL syntax.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void WndFindOrbViewElements::performMenuAction(const std::string& action) {
  // The menu can exist without a dialog, before windowDidLoad has created it or after doClose has
  // dropped it.
  if (!m_pDlg) return;
  if (action == "onHelpViewDocumentation") {
    m_pDlg->OnHelpViewDocumentation();
    return;
  }
  // A string that names no attach target yields an empty result and is ignored.
  if (const auto target = FindOrbAttachTarget(action)) m_pDlg->Attach(*target);
}

// Releases the menu, whose items point at this window, then the dialog, which was given this
// window as its view, and only then lets the base class close.
void WndFindOrbViewElements::doClose() {
  if (m_viewMenuBar) m_viewMenuBar->doRelease();
  m_pDlg.reset();
  MyWindowController::doClose();
}
