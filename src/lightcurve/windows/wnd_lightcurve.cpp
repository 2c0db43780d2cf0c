// The light-curve window.
#include "lightcurve/windows/wnd_lightcurve.h"

#include <utility>

#include "core/window_catalog.h"
#include "core/windows/my_window.h"
#include "lightcurve/periodogram_dlg.h"

namespace {

// Runs the light-curve window: a static table describes the menus, and the action string of a
// chosen entry comes back to performMenuAction, which calls the logic or opens a child window.
// windowDidLoad builds the plot frame before the logic, since the logic works through that frame
// as its view. Closing runs the other way: child windows, logic, plot, then the window itself. The
// logic pointer is therefore null during part of the window's life, and the range and menu
// handlers test it.
constexpr const char* kLcGraphSettingsWindow = "WndLCGraphSettings";
constexpr const char* kLcDataSettingsWindow = "WndLCDataSettings";
constexpr const char* kModifyGValueWindow = "WndModifyGValue";

// Each row gives the menu, the caption and the action; rows with a null caption and action name no
// action. An action must match a string tested in performMenuAction, or choosing the entry does
// nothing. SetMenuChecked finds entries by the same strings.
const MenuBarEntry kLightcurveMenus[] = {
    {"File", "Save CSV...", "onFileSaveCSV"},
    {"File", "Save LC Plot...", "onFileSavePlot"},
    {"File", nullptr, nullptr},
    {"File", "Obs. Circumstances", "onFileObsCircumstances"},
    {"File", nullptr, nullptr},
    {"File", "Exit", "onFileExit"},
    {"Graph", "Settings", "onGraphSettings"},
    {"Data", "Settings", "onDataSettings"},
    {"Style", "Classic", lcaction::kStyle[0]},
    {"Style", "Outlined", lcaction::kStyle[1]},
    {"Style", "Plain", lcaction::kStyle[2]},
    {"Time Unit", "Seconds", lcaction::kTimeUnit[0]},
    {"Time Unit", "Minutes", lcaction::kTimeUnit[1]},
    {"Time Unit", "Hours", lcaction::kTimeUnit[2]},
    {"Time Unit", "Days", lcaction::kTimeUnit[3]},
    {"Time Unit", "Weeks", lcaction::kTimeUnit[4]},
    {"Time Unit", "Years", lcaction::kTimeUnit[5]},
    {"Time Unit", nullptr, nullptr},
    {"Time Unit", "JD (raw plot only)", lcaction::kJd},
    {"LTC", "Use Light-time Correction", lcaction::kLtc},
    {"Magnitude", "Use (H-G) correction", lcaction::kHg},
    {"Magnitude", "Set custom G value...", "onMagSetG"},
    {"Magnitude", nullptr, nullptr},
    {"Magnitude", "Center around 0.00", lcaction::kCenterZero},
    {"Magnitude", "Inverted axis", lcaction::kInverted},
    {"Magnitude", nullptr, nullptr},
    {"Magnitude", "Show errors", lcaction::kErrors},
    {"Display", "Raw Plot", lcaction::kRaw},
    {"Display", "Phased Plot", lcaction::kPhased},
    {"Display", "Split Phase", lcaction::kSplitPhase},
    {"Display", "Split Halves", lcaction::kSplitHalves},
    {"Period", "Find Period...", "onPeriodFind"},
    {"Period", "Manage Dual Periods...", "onPeriodManageDual"},
};

}  // namespace

WndLightcurve::WndLightcurve(std::string windowNibName, std::unique_ptr<LightcurveHost> host)
    : WndLightcurvePlot(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Drops the logic in the destructor body, while the host and the other members are still whole.
// After doClose the pointer is already null and this does nothing.
WndLightcurve::~WndLightcurve() { m_pDlgLightcurve.reset(); }

void WndLightcurve::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  buildPlotWindow(
      kLightcurveMenus, this, 900, 600, "autosave_wnd_lightcurve",
      [this](double low, double high) { if (m_pDlgLightcurve) m_pDlgLightcurve->OnHorzRangeChanged(low, high); },
      [this](double low, double high) { if (m_pDlgLightcurve) m_pDlgLightcurve->OnVertRangeChanged(low, high); });
  m_pDlgLightcurve = std::make_unique<CLightcurveDlg>(*m_pHost);
  m_pDlgLightcurve->SetWnd(this);
  m_pDlgLightcurve->InitWindow(this);
}

void WndLightcurve::doClose() {
  // The child windows are hidden first, while this window's logic still exists.
  for (const char* child : {kLcGraphSettingsWindow, kLcDataSettingsWindow, kModifyGValueWindow}) ShowChildWindow(child, false);
  // From here on GetDlgLightcurve returns null. The periodogram's redraw has to come after this
  // step, as before it the logic and its graph settings would still be found.
  m_pDlgLightcurve.reset();
  // An open periodogram now draws with the default graph settings.
  if (CPeriodogramDlg* periodogram = m_pHost->GetDlgPeriodogram()) periodogram->Redraw();
  // Comes after the reset because the logic draws through the plot control, which goes with the
  // view.
  closePlot();
  MyWindowController::doClose();
}

void WndLightcurve::ShowLegendOptions() { m_pHost->ShowWindowByName("WndLightcurveLegendOptions"); }

void WndLightcurve::showWndLCGraphSettings(bool show) { ShowChildWindow(kLcGraphSettingsWindow, show); }
void WndLightcurve::showWndLCDataSettings(bool show) { ShowChildWindow(kLcDataSettingsWindow, show); }
void WndLightcurve::showWndModifyGValue(bool show) { ShowChildWindow(kModifyGValueWindow, show); }

// Compares the action by its text, first with the indexed groups and then with the single names;
// an unknown action falls through without effect. Keep dlg untouched after the chosen call: should
// an action close the window, doClose deletes the object that dlg refers to.
void WndLightcurve::performMenuAction(const std::string& action) {
  if (!m_pDlgLightcurve) return;
  CLightcurveDlg& dlg = *m_pDlgLightcurve;
  // The position in kStyle is the style number itself, so "Outlined", kStyle[1], calls
  // SetStyle(1). The limit of 3 matches the three Style rows of the menu table; a further style
  // needs both a row and a higher limit.
  for (int i = 0; i < 3; ++i) {
    if (action == lcaction::kStyle[i]) return dlg.SetStyle(i);
  }
  // Works like the styles, with six units: "Hours" is kTimeUnit[2] and calls SetTimeUnit(2). JD is
  // not in this group and is a toggle of its own further down.
  for (int i = 0; i < 6; ++i) {
    if (action == lcaction::kTimeUnit[i]) return dlg.SetTimeUnit(i);
  }
  if (action == "onFileSaveCSV") {
    dlg.OnSaveCSV();
  } else if (action == "onFileSavePlot") {
    dlg.OnSavePlot();
  } else if (action == "onFileObsCircumstances") {
    dlg.OnObsCircumstances();
  } else if (action == "onFileExit") {
    dlg.OnExit();
  } else if (action == "onGraphSettings") {
    showWndLCGraphSettings(true);
  } else if (action == "onDataSettings") {
    showWndLCDataSettings(true);
  } else if (action == lcaction::kJd) {
    dlg.OnToggleJD();
  } else if (action == lcaction::kLtc) {
    dlg.OnToggleLtc();
  } else if (action == lcaction::kHg) {
    dlg.OnToggleHG();
  } else if (action == "onMagSetG") {
    showWndModifyGValue(true);
  } else if (action == lcaction::kCenterZero) {
    dlg.OnToggleCenterZero();
  } else if (action == lcaction::kInverted) {
    dlg.OnToggleInverted();
  } else if (action == lcaction::kErrors) {
    dlg.OnToggleErrors();
  } else if (action == lcaction::kRaw) {
    dlg.OnDisplayRawPlot();
  } else if (action == lcaction::kPhased) {
    dlg.OnDisplayPhasedPlot();
  } else if (action == lcaction::kSplitPhase) {
    // Both split displays share one method; false splits by phase and true by halves.
    dlg.ShowSplitPlot(false);
  } else if (action == lcaction::kSplitHalves) {
    dlg.ShowSplitPlot(true);
  } else if (action == "onPeriodFind") {
    dlg.OnFindPeriod();
  } else if (action == "onPeriodManageDual") {
    dlg.OnManageDualPeriods();
  }
}
