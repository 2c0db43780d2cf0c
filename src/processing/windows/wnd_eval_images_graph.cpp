// The image-evaluation graph window.
#include "processing/windows/wnd_eval_images_graph.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QUrl>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/file_chooser.h"
#include "processing/windows/view_graph_eval_img.h"
#include "ui/windows/menu_bar_release.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/view_axis_range.h"

namespace {

// Runs the graph window from one static table that links each menu choice to a settings member and
// the value it stands for. Loading builds the menus from the table, then the views, and last the
// dialog object that is attached to them. A chosen action is looked up in the table, its value is
// written into the dialog's settings and the dialog is told of the change; the check marks are
// worked out from the same settings. Building and checking both number the items by walking the
// table in order, so that order is shared state.
struct GraphMenuEntry {
  const char* label;
  const char* action;
  // A pointer to member lets one assignment in setSetting and one comparison in
  // UpdateMenuCheckboxes serve all six settings.
  int32_t SETTINGS_EVAL_IMG_GRAPH::*field;  // null for Export
  int value;
};

struct GraphMenu {
  const char* title;
  std::vector<GraphMenuEntry> entries;
};

const std::vector<GraphMenu>& GraphMenus() {
  using S = SETTINGS_EVAL_IMG_GRAPH;
  // The entries add up to 1 + 3 + 5 + 3 + 3 + 2 + 4 = 21, the size of m_menuItems. A new entry
  // needs a larger array too, because the slot counters run on without a bounds check.
  static const std::vector<GraphMenu> menus = {
      {"File", {{"Export to CSV", "onFileExportCSV", nullptr, 0}}},
      {"Region",
       {{"Total", "onRegionTotal", &S::region, 0},
        {"Inner", "onRegionInner", &S::region, 1},
        {"Outer", "onRegionOuter", &S::region, 2}}},
      {"Property",
       {{"FWHM", "onPropertyFWHM", &S::property, 0},
        {"SNR", "onPropertySNR", &S::property, 1},
        {"Limiting Magnitude", "onPropertyLimMag", &S::property, 2},
        {"Matching Stars", "onPropertyMatchStars", &S::property, 3},
        {"Image Shift", "onPropertyImgShift", &S::property, 4}}},
      {"Plot Symbol",
       {{"Rectangle", "onPlotSymbolRectangle", &S::symbol, 0},
        {"Diamond", "onPlotSymbolDiamond", &S::symbol, 1},
        {"Circle", "onPlotSymbolCircle", &S::symbol, 2}}},
      {"Plot Size",
       {{"Small", "onPlotSizeSmall", &S::size, 0},
        {"Medium", "onPlotSizeMedium", &S::size, 1},
        {"Large", "onPlotSizeLarge", &S::size, 2}}},
      {"Plot Transparency",
       {{"Opaque", "onPlotTransparencyOpaque", &S::transparency, 0},
        {"Transparent", "onPlotTransparencyTransparent", &S::transparency, 1}}},
      {"Scale",
       {{"Fixed", "onScaleFixed", &S::scale, 0},
        {"Auto - Min/Max", "onScaleAutoMinMax", &S::scale, 1},
        {"Auto - 0/Max", "onScaleAuto0Max", &S::scale, 2},
        {"Auto - Outlier Bounds", "onScaleAutoOutliers", &S::scale, 3}}},
  };
  return menus;
}

}  // namespace

WndEvalImagesGraph::WndEvalImagesGraph(std::string windowNibName, std::unique_ptr<EvalImagesGraphHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndEvalImagesGraph::~WndEvalImagesGraph() = default;

void WndEvalImagesGraph::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  w->setFrameAutosaveName("autosave_wnd_eval_images_graph");
  w->resize(720, 480);
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  initMenuBar(w);
  // The layout keeps the menu bar above its cells, so row 0 stays free for the graph.
  grid->setMenuBar(m_menuBar);
  m_axisVert = new ViewAxisRange(w);
  m_axisVert->setFixedWidth(24);
  m_graph = new ViewGraphEvalImg(w);
  m_axisHorz = new ViewAxisRange(w);
  m_axisHorz->setFixedHeight(24);
  grid->addWidget(m_axisVert, 0, 0);
  grid->addWidget(m_graph, 0, 1);
  grid->addWidget(m_axisHorz, 1, 1);
  // Row 0 and column 1 take all spare space, so the graph grows with the window. The strips keep
  // their 24 pixel thickness and stretch only along the graph's edges.
  grid->setRowStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // The dialog comes after the views because Attach needs the control objects they hold. OnLoad
  // runs last, when the window, the graph and both axes are connected.
  m_pDlg = std::make_unique<CEvalImagesGraphDlg>(m_pHost.get());
  m_pDlg->SetWnd(this);
  m_pDlg->Attach(this, m_graph->getGraphEvalImgCtrl(), m_axisVert->getAxisRangeCtrl(), m_axisHorz->getAxisRangeCtrl());
  m_pDlg->OnLoad();
}

void WndEvalImagesGraph::initMenuBar(QWidget* parent) {
  m_menuBar = new MyMenuBarView(parent);
  size_t slot = 0;
  for (const GraphMenu& menu : GraphMenus()) {
    MySubmenu* submenu = m_menuBar->addSubmenu(menu.title);
    for (const GraphMenuEntry& entry : menu.entries) {
      // The action string is the key that performMenuAction later looks up in the same table. The
      // slot number records the entry's place in the walk, which is how UpdateMenuCheckboxes finds
      // the item again.
      m_menuItems[slot++] = submenu->addMenuItem(entry.label, this, entry.action, false, true);
    }
  }
  ReleaseMenuBarOnClose(this, m_menuBar);
}

// The dialog goes first, while the views it was attached to still exist. From then on the menu
// handlers return early on the null m_pDlg. The item pointers are cleared so that none is kept
// past the menus, and m_graph is tested because it is null if the window was not loaded.
void WndEvalImagesGraph::doClose() {
  m_pDlg.reset();
  m_menuItems.fill(nullptr);
  if (m_graph) m_graph->willClose();
  MyWindowController::doClose();
}

// Choosing "Diamond", for example, arrives here as &S::symbol with 1, so symbol becomes 1 before
// OnSettingsChanged runs. The write has to come first for the dialog to see the new value.
void WndEvalImagesGraph::setSetting(int32_t SETTINGS_EVAL_IMG_GRAPH::*field, int value) {
  if (!m_pDlg) return;
  m_pDlg->Settings().*field = value;
  m_pDlg->OnSettingsChanged();
}

void WndEvalImagesGraph::performMenuAction(const std::string& action) {
  if (!m_pDlg) return;
  for (const GraphMenu& menu : GraphMenus()) {
    for (const GraphMenuEntry& entry : menu.entries) {
      // Compares the text, not the pointers, since action is a std::string. The first match ends
      // the search, and an unknown action falls through both loops without effect.
      if (action != entry.action) continue;
      if (entry.field == nullptr) {
        m_pDlg->OnExportCsv();
      } else {
        setSetting(entry.field, entry.value);
      }
      return;
    }
  }
}

void WndEvalImagesGraph::UpdateMenuCheckboxes() {
  if (!m_pDlg) return;
  const SETTINGS_EVAL_IMG_GRAPH& s = m_pDlg->Settings();
  size_t slot = 0;
  for (const GraphMenu& menu : GraphMenus()) {
    for (const GraphMenuEntry& entry : menu.entries) {
      MyMenuItem* item = m_menuItems[slot++];
      // Each group acts like radio buttons because its entries compare one member with different
      // values: with region at 1, Inner is checked while Total and Outer are cleared. Export has
      // no member and is skipped, but its slot was still counted above, which keeps the later
      // items aligned.
      if (item && entry.field) item->setChecked(s.*entry.field == entry.value);
    }
  }
  if (m_menuBar) m_menuBar->update();
}

std::optional<std::string> WndEvalImagesGraph::ChooseCsvSavePath() { return FileChooser::saveFileType("csv", "CSV files"); }

void WndEvalImagesGraph::OpenWithDesktopApplication(const std::string& path) {
  // A file URL handed to the desktop, never a command line.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
