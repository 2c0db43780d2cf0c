// CSkyCoverageDlg, the logic of the sky-coverage window: its settings (kept in
// "settings_sky_coverage.dat"), the menu-bar check marks, the chart's points from the dataset
// navigator, and the hand-over of a click to the navigator's nearest-dataset selection. Main
// thread only.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "ui/settings_sky_coverage.h"
#include "ui/sky_coverage_host.h"
#include "ui/sky_coverage_window.h"

class CImgSkyCoverage;

// The menu-bar actions of the sky-coverage window.
constexpr const char* kSkyCoverageActionGalactic = "onMenuOverlayGalacticPlane";
constexpr const char* kSkyCoverageActionEcliptic = "onMenuOverlayEcliptic";
// The action of the "Plot Size" entry of that size (1, 3, 5, 7 or 9).
const char* SkyCoveragePlotSizeAction(int size);

class CSkyCoverageDlg : public CWnd {
 public:
  explicit CSkyCoverageDlg(SkyCoverageHost* host);
  void HandleMessage(int, int64_t, int64_t) override {}

  // The window's controller as the CWnd's window, and its chart and menu (not owned).
  void SetWnd(WindowControllerLink* link, SkyCoverageWindow* window);
  // Takes the view's chart, reads the settings file and sets the check marks.
  void Init();
  // The chart's points anew from the navigator's datasets with a known field centre (none
  // without a navigator), the fonts remade, and a redraw.
  void Refresh();
  void SetPlotSize(int size);
  void OnMenuOverlayEcliptic();
  void OnMenuOverlayGalacticPlane();
  void UpdateMenu();
  // A click at (ra, dec) in degrees: the navigator selects the nearest dataset.
  void OnClick(double ra, double dec);
  const SETTINGS_SKY_COVERAGE& GetSettings() const { return m_settings; }

 private:
  // Writes the settings file, updates the check marks and refreshes; a failed write is ignored.
  void SettingsChanged();

  SETTINGS_SKY_COVERAGE m_settings;
  CImgSkyCoverage* m_pImgSkyCoverage = nullptr;
  SkyCoverageHost* m_pHost;
  SkyCoverageWindow* m_pWindow = nullptr;
};
