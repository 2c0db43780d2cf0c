// The periodogram window.
#include "lightcurve/windows/wnd_periodogram.h"

#include <utility>

#include "core/windows/my_window.h"

namespace {

// Builds the spectrum window and routes menu choices and axis-range changes to CPeriodogramDlg.
// Each menu entry carries an action string that performMenuAction compares to select the logic's
// method, so a new command needs both an entry and a branch.
const MenuBarEntry kPeriodogramMenus[] = {
    {"File", "Save CSV...", pgaction::kSaveCsv},
    {"File", "Save PNG...", pgaction::kSavePng},
    {"File", nullptr, nullptr},
    {"File", "Exit", pgaction::kExit},
    {"Scale", "Linear", pgaction::kScaleLinear},
    {"Scale", "Log", pgaction::kScaleLog},
};

}  // namespace

WndPeriodogram::WndPeriodogram(std::string windowNibName, std::unique_ptr<PeriodogramHost> host)
    : WndLightcurvePlot(std::move(windowNibName)), m_pHost(std::move(host)) {}

// Destroys the logic while the window's other members are still intact; after doClose there is
// nothing left to reset.
WndPeriodogram::~WndPeriodogram() { m_pDlgPeriodogram.reset(); }

void WndPeriodogram::windowDidLoad() {
  MyWindowController::windowDidLoad();
  window()->setWindowTitle("Period Spectrum");
  // The logic does not exist yet, so both range callbacks test for it when they are called.
  buildPlotWindow(
      kPeriodogramMenus, this, 700, 450, "autosave_wnd_periodogram",
      [this](double low, double high) { if (m_pDlgPeriodogram) m_pDlgPeriodogram->OnHorzRangeChanged(low, high); },
      [this](double low, double high) { if (m_pDlgPeriodogram) m_pDlgPeriodogram->OnVertRangeChanged(low, high); });
  // The items can be looked up only after buildPlotWindow has been given the menu table.
  m_pItemScaleLinear = viewMenuBar()->getMenuItemWithSelector(pgaction::kScaleLinear);
  m_pItemScaleLog = viewMenuBar()->getMenuItemWithSelector(pgaction::kScaleLog);
  m_pDlgPeriodogram = std::make_unique<CPeriodogramDlg>(*m_pHost, *this);
  m_pDlgPeriodogram->SetWnd(this);
  m_pDlgPeriodogram->OnInitDialog();
}

void WndPeriodogram::doClose() {
  m_pDlgPeriodogram.reset();
  // The menu bar owns these items, so the raw pointers are cleared before the plot is closed.
  m_pItemScaleLinear = m_pItemScaleLog = nullptr;
  closePlot();
  MyWindowController::doClose();
}

void WndPeriodogram::performMenuAction(const std::string& action) {
  if (!m_pDlgPeriodogram) return;
  CPeriodogramDlg& dlg = *m_pDlgPeriodogram;
  if (action == pgaction::kSaveCsv) {
    dlg.OnSaveCsv();
  } else if (action == pgaction::kSavePng) {
    dlg.OnSavePng();
  } else if (action == pgaction::kExit) {
    dlg.OnExit();
  } else if (action == pgaction::kScaleLinear) {
    dlg.OnScaleLinear();
  } else if (action == pgaction::kScaleLog) {
    dlg.OnScaleLog();
  }
}
