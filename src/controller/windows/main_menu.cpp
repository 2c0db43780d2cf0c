// The main menu's table and its construction.
#include "controller/windows/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <map>
#include <string>

#include "controller/app_core.h"
#include "core/window_catalog.h"
#include "controller/windows/norvex.h"

namespace {

constexpr MainMenuItem kItems[] = {
    {"File", "Load Observations...", nullptr, nullptr},
    {"File", "Load Tracks...", nullptr, nullptr},
    {"File", "Load Tracks (Minimal)...", nullptr, nullptr},
    {"File", "Photometry Analysis", nullptr, [](CAppCore& c) { c.ShowWndPhotometry(true); }},
    {"File", "Threshold Analysis", "showWndEvalResults:", nullptr},
    {"File", "Dataset Navigator", "showWndDatasetNavigator:", nullptr},
    {"File", "Monitor Queue", "showWndMonitorQueue:", nullptr},
    {"File", "Exit", nullptr, [](CAppCore&) { CAppCore::ExitProgram(); }},
    {"Action", "View Images", nullptr, nullptr},
    {"Action", "Debayer Images", "showDlgDebayer:", nullptr},
    {"Action", "Calibrate Images", "showDlgCalibrate:", nullptr},
    {"Action", "Resize Images", "showWndResizeImages:", nullptr},
    {"Action", "Align Images", "showWndAlignImages:", nullptr},
    {"Action", "Plate Solve Images", "showWndPlateSolve:", nullptr},
    {"Action", "Drizzle Images", "showWndDrizzle:", nullptr},
    {"Action", "Evaluate Images", nullptr, [](CAppCore& c) { c.OnActionEvaluateImages(); }},
    {"Action", "Inject Test Targets", "showWndTestTarget:", nullptr},
    {"Action", "Shuffle Images", "showWndShuffle:", nullptr},
    {"Action", "Merge Images", "showWndMergeImages:", nullptr},
    {"Action", "Express Mode", "showWndExpress:", nullptr},
    {"Action", "Batch Mode", nullptr, [](CAppCore& c) { c.OnActionBatchMode(); }},
    {"Action", "Evaluate Thresholds", nullptr, nullptr},
    {"Action", "Synthetic Tracker", nullptr, nullptr},
    {"Action", "Zodo Rudeviz", nullptr, nullptr},
    {"Network", "Manage Worker Nodes for Cluster", nullptr,
     [](CAppCore& c) { c.OnNetworkManageWorkerNodesForCluster(); }},
    {"Network", "Manage Worker Nodes for This Machine", nullptr,
     [](CAppCore& c) { c.OnNetworkManageWorkerNodesForThisMachine(); }},
    {"Network", "Manage Cluster Allocation", "showWndConfigCluster:", nullptr},
    {"Network", "Enable Cluster Operation", nullptr, [](CAppCore& c) { c.ToggleClusterOperation(); }},
    {"Settings", "Known Objects", "doSettingsKnownObjects", nullptr},
    {"Settings", "Star Catalog", "showWndSettingsCatalog:", nullptr},
    {"Settings", "Tracker", "showWndSettingsTracker:", nullptr},
    {"Settings", "GPU Acceleration", "doSettingsGPUAcceleration", nullptr},
    {"Settings", "Observatory Codes", "showWndObsCodes:", nullptr},
    {"Settings", "Observatory", "doSettingsObservatory", nullptr},
    {"Settings", "Find_Orb", "showWndSettingsFindOrb:", nullptr},
    {"Settings", "Report Parameters", "doSettingsReportParameters", nullptr},
    {"Settings", "Image Directories", "doSettingsImageDirectories", nullptr},
    {"Settings", "Auto-Run", "showWndAutoRun:", nullptr},
    {"Tools", "Manage Repositories", "showWndObjectRepositories:", nullptr},
    {"Tools", "Identify Linkages", "showWndObsLinker:", nullptr},
    {"Tools", "Download Observations", "showDlgDownloadObs:", nullptr},
    {"Tools", "Existing Observations", "showWndExistingObservations:", nullptr},
    {"Tools", "Heliocentric Elements", "showWndFindOrbViewElements:", nullptr},
    {"Tools", "Report (MPC 1992)", "showWndReport:", nullptr},
    {"Tools", "Report (ADES)", "showWndReportADES:", nullptr},
    {"Tools", "View MPC Reports", "showWndReportsSubmitted:", nullptr},
    {"Tools", "Apply Transforms", "showWndApplyTransforms:", nullptr},
    {"Tools", "Lightcurve Database", "showWndALCDEFBrowser:", nullptr},
    {"Tools", "COBS Comet Lookup", "showWndCometLookup:", nullptr},
    {"Tools", "Session Planner", "showDlgSessionPlanner:", nullptr},
    {"Tools", "JPL Horizons Interface", "showDlgJPLInterface:", nullptr},
    {"Satellites", "Satellite Viewer", "showWndPlotSat:", nullptr},
    {"Satellites", "Satellite Lookup", "showWndPlotSatLookup:", nullptr},
    {"Satellites", "TLE Propagator", "showWndTLEPropagator:", nullptr},
    {"Satellites", "TLE Generator", "showWndReportIOD:", nullptr},
    {"Satellites", "Sites", "showWndPlotSatSites:", nullptr},
    {"Calculators", "Airmass", "showWndCalcAirmass:", nullptr},
    {"Calculators", "Alt/Az", "showWndCalcAltAz:", nullptr},
    {"Calculators", "Comet Afrho", "showWndCalcComet:", nullptr},
    {"Calculators", "Date", "showWndCalcDate:", nullptr},
    {"Calculators", "Designation", "showWndCalcDesignation:", nullptr},
    {"Calculators", "Optimal Exposure Time", "showWndCalcExpTime:", nullptr},
    {"Calculators", "Plate Scale", "showWndCalcPlateScale:", nullptr},
    {"Calculators", "Sexagesimal", "showWndCalcSexagesimal:", nullptr},
    {"Calculators", "Speed from Observations", "showWndCalcSpeed:", nullptr},
    {"Calculators", "Sub-Time", "showWndCalcSubTime:", nullptr},
    {"Calculators", "Velocity Units", "showWndCalcVelocity:", nullptr},
    {"Plugins", "Plugin Manager", "showWndPluginManager:", nullptr},
    {"Help", "Check for Updates", "showWndCheckUpdates:", nullptr},
};

}  // namespace

std::span<const MainMenuItem> MainMenuItems() { return kItems; }

const char* WindowOfShowAccessor(const char* showAccessor) {
  for (const WindowCatalogEntry& entry : WindowCatalog()) {
    if (entry.kind == WindowKind::kAccessor && std::strcmp(entry.showAccessor, showAccessor) == 0) return entry.name;
  }
  return nullptr;
}

QAction* BuildMainMenu(QMenuBar* bar, Norvex& norvex) {
  std::map<std::string, QMenu*> menus;
  QAction* clusterItem = nullptr;
  for (const MainMenuItem& item : kItems) {
    QMenu*& menu = menus[item.menu];
    if (!menu) menu = bar->addMenu(item.menu);
    QAction* action = menu->addAction(item.title);
    const char* window = item.showAccessor ? WindowOfShowAccessor(item.showAccessor) : nullptr;
    if (window) {
      QObject::connect(action, &QAction::triggered, &norvex,
                       [&norvex, window] { norvex.showCatalogWindow(window, true); });
    } else if (item.run) {
      QObject::connect(action, &QAction::triggered, &norvex, [&norvex, run = item.run] { run(*norvex.GetAppCore()); });
    } else {
      action->setEnabled(false);  // its operation is not in this build
    }
    if (std::strcmp(item.title, "Enable Cluster Operation") == 0) {
      action->setCheckable(true);
      clusterItem = action;
    }
  }
  return clusterItem;
}
