// The object profile window.
#include "photometry/windows/wnd_object_profile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "core/window_catalog.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_release.h"

namespace {

// One menu entry as data: buildMenuBar turns each row into an item or separator, and the action
// text comes back to performMenuAction when the item is chosen.
struct ObjProfileMenuRow {
  const char* menu;
  const char* label;  // null: separator
  const char* action;
};

// Rows of one menu must stay together, since buildMenuBar opens a new submenu whenever the title
// changes.
constexpr ObjProfileMenuRow kObjProfileMenuRows[] = {
    {"Refresh", "Manual", "onRefreshManual"},       {"Refresh", "Auto: 100ms", "onRefreshAuto100"},
    {"Refresh", "Auto: 200ms", "onRefreshAuto200"}, {"Refresh", "Auto: 400ms", "onRefreshAuto400"},
    {"Refresh", "Auto: 800ms", "onRefreshAuto800"}, {"Overlay", "Apertures", "onOverlayApertures"},
    {"View", "Half Gaussian", "onViewHalfGaussian"}, {"View", nullptr, nullptr},
    {"View", "Zoom 1x", "onViewZoom1x"},            {"View", "Zoom 2x", "onViewZoom2x"},
    {"View", "Zoom 4x", "onViewZoom4x"},
};

// The position is the stored refreshMode: 0 for manual up to 4 for 800 ms. Reordering would change
// the meaning of saved settings.
constexpr const char* kObjProfileRefreshActions[] = {"onRefreshManual", "onRefreshAuto100", "onRefreshAuto200",
                                                     "onRefreshAuto400", "onRefreshAuto800"};
// The stored zoom is the position plus one, not the factor in the label: "onViewZoom4x" at index 2
// is zoom 3.
constexpr const char* kObjProfileZoomActions[] = {"onViewZoom1x", "onViewZoom2x", "onViewZoom4x"};

}  // namespace

WndObjectProfile::WndObjectProfile(std::string windowNibName, std::unique_ptr<ObjectProfileHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndObjectProfile::~WndObjectProfile() = default;

void WndObjectProfile::windowDidLoad() {
  MyWindowController::windowDidLoad();
  setFullClose(true);
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_object_profile");
  // The logic comes before the controls here, because the profile view is given its pointer and
  // setCheckMarks reads its loaded settings.
  m_pDlg = std::make_unique<CObjectProfileDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->LoadSettings();

  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(4, 0, 4, 4);
  m_viewMenuBar = buildMenuBar(w);
  layout->setMenuBar(m_viewMenuBar);
  auto* row = new QHBoxLayout;
  m_tableListPSF = new QTableWidget(0, 2, w);
  m_tableListPSF->setObjectName("tableListPSF");
  m_tableListPSF->setHorizontalHeaderLabels({"Key", "Value"});
  m_tableListPSF->verticalHeader()->hide();
  m_tableListPSF->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tableListPSF->setMinimumWidth(180);
  row->addWidget(m_tableListPSF);
  m_viewObjectProfile = new ViewObjectProfile(w);
  m_viewObjectProfile->setMinimumSize(400, 300);
  m_viewObjectProfile->setDlg(m_pDlg.get());
  row->addWidget(m_viewObjectProfile, 1);
  layout->addLayout(row, 1);

  // The view is attached once the table and the profile view exist, since ProfileRowsChanged and
  // RedrawProfile use them. Measuring and the timer start after that, so their results have
  // somewhere to go.
  m_pDlg->SetView(this);
  setCheckMarks();
  m_pDlg->RequestMeasurement();
  m_pDlg->StartRefreshTimer();
}

MyMenuBarView* WndObjectProfile::buildMenuBar(QWidget* parent) {
  auto* bar = new MyMenuBarView(parent);
  MySubmenu* submenu = nullptr;
  for (const ObjProfileMenuRow& r : kObjProfileMenuRows) {
    // A submenu is added for the first row and at each change of title, so the four zoom and
    // Gaussian items and their separator share one "View" menu.
    if (!submenu || submenu->getTitle() != r.menu) submenu = bar->addSubmenu(r.menu);
    if (r.label == nullptr) {
      submenu->addSeparator();
    } else {
      submenu->addMenuItem(r.label, this, r.action, false, true);
    }
  }
  ReleaseMenuBarOnClose(this, bar);
  return bar;
}

// Rewrites every tick from the settings, so the refresh and zoom entries act as radio groups and
// the other two as switches. It needs both the logic and the menu bar.
void WndObjectProfile::setCheckMarks() {
  const SETTINGS_OBJ_PROFILE& s = m_pDlg->GetSettings();
  for (int i = 0; i < 5; ++i) m_viewMenuBar->checkMenuItem(kObjProfileRefreshActions[i], s.refreshMode == i);
  m_viewMenuBar->checkMenuItem("onOverlayApertures", s.overlayApertures != 0);
  m_viewMenuBar->checkMenuItem("onViewHalfGaussian", s.halfGaussian != 0);
  for (int i = 0; i < 3; ++i) m_viewMenuBar->checkMenuItem(kObjProfileZoomActions[i], s.zoom == i + 1);
}

void WndObjectProfile::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  for (int i = 0; i < 5; ++i) {
    if (action == kObjProfileRefreshActions[i]) m_pDlg->SetRefreshMode(i);
  }
  for (int i = 0; i < 3; ++i) {
    if (action == kObjProfileZoomActions[i]) m_pDlg->SetZoom(i + 1);
  }
  if (action == "onOverlayApertures") m_pDlg->ToggleOverlayApertures();
  if (action == "onViewHalfGaussian") m_pDlg->ToggleHalfGaussian();
  // The ticks are read back from the settings after the change, so they show what the logic has
  // stored rather than what was clicked.
  setCheckMarks();
}

// Copies the logic's rows into m_arrItems and then into the table. The row count is set only when
// reload is true, so a caller whose number of rows has changed must pass true; otherwise just the
// texts are replaced.
void WndObjectProfile::ProfileRowsChanged(bool reload) {
  const auto& rows = m_pDlg->Rows();
  m_arrItems.resize(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) m_arrItems[i] = {rows[i].first, rows[i].second};
  if (reload) m_tableListPSF->setRowCount(static_cast<int>(m_arrItems.size()));
  for (size_t i = 0; i < m_arrItems.size(); ++i) {
    const int r = static_cast<int>(i);
    for (int c = 0; c < 2; ++c) {
      const std::string& text = c == 0 ? m_arrItems[i].Key : m_arrItems[i].Value;
      QTableWidgetItem* cell = m_tableListPSF->item(r, c);
      // Rows added by setRowCount have no items yet. Growing from 2 rows to 3 creates the two
      // cells of row 2, while existing cells are reused on each refresh.
      if (cell == nullptr) {
        cell = new QTableWidgetItem;
        // Enabled alone, without the selectable or editable flags, makes the cell read-only and
        // keeps it out of selections.
        cell->setFlags(Qt::ItemIsEnabled);
        m_tableListPSF->setItem(r, c, cell);
      }
      cell->setText(QString::fromStdString(text));
    }
  }
}

void WndObjectProfile::RedrawProfile() {
  // Schedules a repaint rather than painting at once, so several requests in a row can be merged
  // into one.
  if (m_viewObjectProfile) m_viewObjectProfile->update();
}

void WndObjectProfile::doClose() {
  // The order matters: the timer is stopped so that it no longer calls for measurements, then the
  // view drops its plain pointer to the logic, and only then is the logic destroyed. A repaint
  // after that finds a null pointer instead of a dangling one.
  if (m_pDlg) m_pDlg->StopRefreshTimer();
  if (m_viewObjectProfile) m_viewObjectProfile->setDlg(nullptr);
  m_pDlg.reset();
  MyWindowController::doClose();
}
