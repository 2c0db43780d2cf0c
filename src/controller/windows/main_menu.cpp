// The main menu's table and its construction.
#include "controller/windows/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "core/run_types.h"
#include "core/window_catalog.h"
#include "core/windows/delete_target.h"
#include "controller/windows/norvex.h"

namespace {

// Holds the main menu as a table and turns it into Qt menus whose actions call the main object or
// the controller. BuildMainMenu walks the table once, creates a menu at the first row that names
// it and connects each row to one kind of action. Rows with a validate function are checked while
// building and again whenever their menu is about to open. Edit > Delete is served by a fixed list
// of windows: one function asks them whether the item should be enabled, the other hands them the
// command.
bool CanPerformImageAction(Norvex& norvex) { return norvex.GetAppCore()->GetImageManagerCount() > 0; }

// Action > Synthetic Tracker: refused while busy; the run asks for its configuration.
void RunSyntheticTracker(CAppCore& core) {
  if (core.IsBusy()) return;
  // StartRun is not told the run type, so the configuration choice and the type must be in the
  // controller before it is called. The busy test comes first so that a refused click leaves both
  // settings as they were.
  core.SetSkipTrackerConfig(0);
  core.SetRunType(RUN_SYNTHETIC_TRACKER);
  core.StartRun(false);
}

// A run that is under way owns the loaded images: its settings window waits for it.
bool IsControllerIdle(Norvex& norvex) { return norvex.GetAppCore()->GetBusyText().empty(); }

// Action > Resize Images: a run under way is told with its busy text instead.
void showResizeImagesUnlessBusy(Norvex& norvex) {
  // The state is tested at the click, not when the menu opens: this row has no validate function,
  // so its item stays enabled during a run.
  if (!norvex.GetAppCore()->IsBusy()) norvex.showCatalogWindow("WndResizeImages", true);
}

// Action > Debayer Images and Calibrate Images: likewise while a run is under way.
void showDebayerUnlessBusy(Norvex& norvex) {
  if (!norvex.GetAppCore()->IsBusy()) norvex.showCatalogWindow("WndDebayer", true);
}

void showCalibrateUnlessBusy(Norvex& norvex) {
  if (!norvex.GetAppCore()->IsBusy()) norvex.showCatalogWindow("WndCalibrate", true);
}

// Positional rows give menu, title, window and run, then optionally clusterToggle; rows that need
// later fields name them. Row order is the order on screen, for the menus as well as for their
// items. When a row fills several action fields, runMain wins over window, and window over run:
// Identify Linkages names WndObsLinker, but a click calls ShowObsLinker.
constexpr MainMenuItem kItems[] = {
    {"File", "Load Observations...", nullptr, [](CAppCore& c) { c.LoadObservationsFile(); }},
    {"File", "Load Tracks...", nullptr, [](CAppCore& c) { c.RunLoadTracks(); }},
    {"File", "Load Tracks (Minimal)...", nullptr, [](CAppCore& c) { c.OpenTrackFileOnly(); }},
    {"File", "Photometry Analysis", nullptr, [](CAppCore& c) { c.ShowWndPhotometry(true); }},
    {"File", "Threshold Analysis", "WndEvalResults", nullptr},
    {"File", "Dataset Navigator", "WndDatasetNavigator", nullptr},
    {"File", "Monitor Queue", "WndMonitorQueue", nullptr},
    {"File", "Exit", nullptr, [](CAppCore& c) { c.RequestExit(); }},
    {.menu = "Edit",
     .title = "Delete",
     .window = nullptr,
     .run = nullptr,
     .clusterToggle = false,
     .runMain = deleteInWindows,
     .validate = validateDelete},
    {.menu = "Action",
     .title = "View Images",
     .window = nullptr,
     .run = nullptr,
     .clusterToggle = false,
     .runMain = [](Norvex& n) { n.doActionViewImages(); },
     .validate = CanPerformImageAction},
    {.menu = "Action",
     .title = "Debayer Images",
     .window = "WndDebayer",
     .run = nullptr,
     .clusterToggle = false,
     .runMain = showDebayerUnlessBusy},
    {.menu = "Action",
     .title = "Calibrate Images",
     .window = "WndCalibrate",
     .run = nullptr,
     .clusterToggle = false,
     .runMain = showCalibrateUnlessBusy},
    {.menu = "Action",
     .title = "Resize Images",
     .window = "WndResizeImages",
     .run = nullptr,
     .clusterToggle = false,
     .runMain = showResizeImagesUnlessBusy},
    {"Action", "Align Images", "WndAlignImages", nullptr},
    {"Action", "Plate Solve Images", "WndPlateSolve", nullptr},
    {.menu = "Action",
     .title = "Drizzle Images",
     .window = "WndDrizzle",
     .run = nullptr,
     .clusterToggle = false,
     .runMain = nullptr,
     .validate = IsControllerIdle},
    {"Action", "Evaluate Images", nullptr, [](CAppCore& c) { c.OnActionEvaluateImages(); }},
    {"Action", "Inject Test Targets", "WndTestTarget", nullptr},
    {"Action", "Shuffle Images", "WndShuffle", nullptr},
    {"Action", "Merge Images", "WndMergeImages", nullptr},
    {.menu = "Action",
     .title = "Express Mode",
     .window = "WndExpress",
     .run = nullptr,
     .clusterToggle = false,
     .runMain = nullptr,
     .validate = IsControllerIdle},
    {"Action", "Batch Mode", nullptr, [](CAppCore& c) { c.OnActionBatchMode(); }},
    {"Action", "Evaluate Thresholds", nullptr, [](CAppCore& c) { c.ShowEvalThresholds(); }},
    {"Action", "Synthetic Tracker", nullptr, [](CAppCore& c) { RunSyntheticTracker(c); }},
    {"Action", "Zodo Rudeviz", nullptr, [](CAppCore& c) { c.RunFastTracker(); }},
    {"Network", "Manage Worker Nodes for Cluster", nullptr,
     [](CAppCore& c) { c.OnNetworkManageWorkerNodesForCluster(); }},
    {"Network", "Manage Worker Nodes for This Machine", nullptr,
     [](CAppCore& c) { c.OnNetworkManageWorkerNodesForThisMachine(); }},
    {"Network", "Manage Cluster Allocation", "WndConfigCluster", nullptr},
    {"Network", "Enable Cluster Operation", nullptr, [](CAppCore& c) { c.ToggleClusterOperation(); }, true},
    {"Settings", "Known Objects", "WndSettingsKnownObjects", nullptr},
    {"Settings", "Star Catalog", "WndSettingsCatalog", nullptr},
    {"Settings", "Tracker", "WndSettingsTracker", nullptr},
    {"Settings", "GPU Acceleration", "WndSettingsGPU", nullptr},
    {"Settings", "Observatory Codes", "WndObsCodes", nullptr},
    {"Settings", "Observatory", "WndSettingsObservatory", nullptr},
    {"Settings", "Find_Orb", "WndSettingsFindOrb", nullptr},
    {"Settings", "Report Parameters", "WndReportParameters", nullptr},
    {"Settings", "Image Directories", "WndSettingsImgDir", nullptr},
    {"Settings", "Auto-Run", "WndAutoRun", nullptr},
    {"Tools", "Manage Repositories", "WndObjectRepositories", nullptr},
    {.menu = "Tools",
     .title = "Identify Linkages",
     .window = "WndObsLinker",
     .run = nullptr,
     .clusterToggle = false,
     .runMain = [](Norvex& n) { n.GetAppCore()->ShowObsLinker(); }},
    {"Tools", "Download Observations", "WndDownloadObs", nullptr},
    {"Tools", "Existing Observations", "WndExistingObservations", nullptr},
    {"Tools", "Heliocentric Elements", "WndFindOrbViewElements", nullptr},
    {"Tools", "Report (MPC 1992)", nullptr, [](CAppCore& c) { c.ShowToolsReport(false); }},
    {"Tools", "Report (ADES)", nullptr, [](CAppCore& c) { c.ShowToolsReport(true); }},
    {"Tools", "View MPC Reports", "WndReportsSubmitted", nullptr},
    {"Tools", "Apply Transforms", "WndApplyTransforms", nullptr},
    {"Tools", "Lightcurve Database", "WndALCDEFBrowser", nullptr},
    {"Tools", "COBS Comet Lookup", "WndCometLookup", nullptr},
    {"Tools", "Session Planner", "WndSessionPlanner", nullptr},
    {"Tools", "JPL Horizons Interface", "WndJPLInterface", nullptr},
    {"Satellites", "Satellite Viewer", "WndPlotSat", nullptr},
    {"Satellites", "Satellite Lookup", "WndPlotSatLookup", nullptr},
    {"Satellites", "TLE Propagator", "WndTLEPropagator", nullptr},
    {"Satellites", "TLE Generator", "WndReportIOD", nullptr},
    {"Satellites", "Sites", "WndPlotSatSites", nullptr},
    {"Calculators", "Airmass", "WndCalcAirmass", nullptr},
    {"Calculators", "Alt/Az", "WndCalcAltAz", nullptr},
    {"Calculators", "Comet Afrho", "WndCalcComet", nullptr},
    {"Calculators", "Date", "WndCalcDate", nullptr},
    {"Calculators", "Designation", "WndCalcDesignation", nullptr},
    {"Calculators", "Optimal Exposure Time", "WndCalcExpTime", nullptr},
    {"Calculators", "Plate Scale", "WndCalcArcsec", nullptr},
    {"Calculators", "Sexagesimal", "WndCalcSexagesimal", nullptr},
    {"Calculators", "Speed from Observations", "WndCalcSpeed", nullptr},
    {"Calculators", "Sub-Time", "WndCalcSubTime", nullptr},
    {"Calculators", "Velocity Units", "WndCalcVelocity", nullptr},
    {"Plugins", "Plugin Manager", "WndPluginManager", nullptr},
    {"Help", "Check for Updates", "WndCheckUpdates", nullptr},
};

// Whether the item's window is a catalogue window the main object shows by name.
bool IsShownWindow(const char* window) {
  // A row without a window passes null, which must not reach the catalogue lookup. The answer is
  // then false and the builder goes on to the row's run function.
  const WindowCatalogEntry* entry = window ? FindCatalogWindow(window) : nullptr;
  // A name that is missing from the catalogue, or listed there with another kind, also gives
  // false. Such a row ends up disabled unless it has a run function.
  return entry && entry->kind == WindowKind::kAccessor;
}

// The windows that take Edit > Delete, in the order they are asked.
std::vector<MyWindowController*> DeleteTargetWindows(Norvex& norvex) {
  MyWindowController* photometry = norvex.getWindow("WndPhotometry");
  auto* repoOwner = dynamic_cast<PhotoRepoOwner*>(photometry);
  // Entries may be null, as the last one is when the photometry window is not a PhotoRepoOwner.
  // Both callers cast with dynamic_cast, which turns a null pointer into null, so these entries
  // are skipped without a separate test.
  return {norvex.getWindow("WndPhotoMeasurements"),
          norvex.getWindow("WndTrackNavigator"),
          norvex.getWndImageManager(),
          norvex.getWindow("WndObservations"),
          norvex.getWindow("WndTrackFilter"),
          photometry,
          repoOwner ? repoOwner->getWndPhotoRepo() : nullptr};
}

}  // namespace

// The span points at the static table, so it stays valid for the whole run of the program and can
// be kept without copying.
std::span<const MainMenuItem> MainMenuItems() { return kItems; }

bool validateDelete(Norvex& norvex) {
  // One flag is shared by the targets, and the loop asks them all without stopping at the first
  // yes. With no target open it stays false and Delete is greyed out.
  bool respond = false;
  for (MyWindowController* window : DeleteTargetWindows(norvex)) {
    if (auto* target = dynamic_cast<DeleteTarget*>(window)) target->shouldRespondToDelete(&respond);
  }
  return respond;
}

void deleteInWindows(Norvex& norvex) {
  // The command goes to each target in turn, not just to the first that would accept it. Each
  // handler therefore has to decide for itself whether there is anything to delete.
  for (MyWindowController* window : DeleteTargetWindows(norvex)) {
    if (auto* target = dynamic_cast<DeleteTarget*>(window)) target->handleDelete();
  }
}

// Returns the checkable cluster item so that the caller can keep its check mark in step with the
// setting; nothing here sets the initial mark. The lambdas below hold a reference to norvex, which
// is also the connection's context object, so Qt drops the connections when it is destroyed.
QAction* BuildMainMenu(QMenuBar* bar, Norvex& norvex) {
  std::map<std::string, QMenu*> menus;
  QAction* clusterItem = nullptr;
  for (const MainMenuItem& item : kItems) {
    // The reference leads into the map, so assigning to it stores the new menu. The first File row
    // finds null and creates the menu, and the seven other File rows reuse it. The map sorts by
    // name, but the bar keeps the order of the addMenu calls.
    QMenu*& menu = menus[item.menu];
    if (!menu) menu = bar->addMenu(item.menu);
    QAction* action = menu->addAction(item.title);
    // The order of these tests sets the precedence. Debayer Images has both a window and runMain;
    // testing the window first would bypass its busy check.
    if (item.runMain) {
      QObject::connect(action, &QAction::triggered, &norvex, [&norvex, run = item.runMain] { run(norvex); });
    } else if (const char* window = item.window; IsShownWindow(window)) {
      // The window name is captured as a pointer. That holds because the table's names are string
      // literals, which live as long as the program.
      QObject::connect(action, &QAction::triggered, &norvex,
                       [&norvex, window] { norvex.showCatalogWindow(window, true); });
    } else if (item.run) {
      // The controller is fetched at the click and not captured here, so the lambda depends only
      // on norvex.
      QObject::connect(action, &QAction::triggered, &norvex, [&norvex, run = item.run] { run(*norvex.GetAppCore()); });
    } else {
      action->setEnabled(false);  // an item with neither a window nor an operation
    }
    if (item.validate) {
      // Gives the item a correct state before its menu is first opened. It runs after the branches
      // above, so validate has the last word on whether the item is enabled.
      action->setEnabled(item.validate(norvex));
      // Repeats the check each time the menu opens, because the state changes meanwhile: View
      // Images is grey with 0 images and becomes available once 3 are loaded. The action is the
      // context object, so the connection ends with it.
      QObject::connect(menu, &QMenu::aboutToShow, action,
                       [&norvex, action, validate = item.validate] { action->setEnabled(validate(norvex)); });
    }
    // Qt flips the mark of a checkable action on each click by itself, before the connected
    // function runs.
    if (item.clusterToggle) {
      action->setCheckable(true);
      clusterItem = action;
    }
  }
  // Null if no row has the cluster flag; if several had it, the last would be returned. The action
  // belongs to its menu, so the caller must not delete it.
  return clusterItem;
}
