// A satellite viewer stand-in for the plot's tests: holds zoom, centre, kind and options, and
// records what the plot tells the viewer.
#pragma once

#include <string>
#include <vector>

#include "satellites/plot_sat_host.h"

namespace testsupport {

// Answers the plot's questions from public fields that a test sets beforehand, and counts or
// stores the plot's commands for checking afterwards. Centre and map size calls change the state
// that later reads see. Zoom steps and kind selections are only recorded, so GetZoom and
// GetPlotKind keep returning the test's own values.
class FakePlotSatHost : public PlotSatHost {
 public:
  int zoom = 32;
  int centreX = 2048, centreY = 2048;
  int mapW = 0, mapH = 0;
  PlotSatOptions options;
  bool plotControl = true;
  int kind = PLOT_KIND_WORLD_MAP;
  int minCount = 1, maxCount = 10;
  std::string status;
  double now = 0;
  bool home = false;
  double homeLat = 0, homeLon = 0;
  std::string worldMapPath;

  std::vector<double> fractions;
  std::vector<int> zoomSteps;
  std::vector<int> kindsSelected;
  std::vector<std::string> readOuts;
  int comparisonCloses = 0;
  int comparisonShows = 0;
  // Not owned: the test keeps the dialog alive. While this is null, ShowSatelliteComparison still
  // counts the call but returns no window.
  CPlotSatCompareDlg* comparison = nullptr;

  int GetZoom() override { return zoom; }
  void GetCentre(int* x, int* y) override {
    *x = centreX;
    *y = centreY;
  }
  void SetCentre(int x, int y) override {
    centreX = x;
    centreY = y;
  }
  // A new size also moves the centre to the middle, rounding down for odd sizes (4097 gives 2048),
  // so a test that wants another centre must set it afterwards.
  void SetMapSize(int w, int h) override {
    mapW = w;
    mapH = h;
    centreX = w / 2;
    centreY = h / 2;
  }
  PlotSatOptions GetOptions() override { return options; }
  bool HasPlotControl() override { return plotControl; }
  int GetPlotKind() override { return kind; }
  void SelectPlotKind(int k) override { kindsSelected.push_back(k); }
  void GetHeatmapCountRange(int* lo, int* hi) override {
    *lo = minCount;
    *hi = maxCount;
  }
  std::string GetStatusText() override { return status; }
  void ShowTimeFraction(double f) override { fractions.push_back(f); }
  void AdjustZoom(int step) override { zoomSteps.push_back(step); }
  void UpdateCursorInfo(const std::string& text) override { readOuts.push_back(text); }
  // The coordinates are written even when home is false; the return value alone tells whether a
  // site exists.
  bool GetHomeSite(double* lat, double* lon) override {
    *lat = homeLat;
    *lon = homeLon;
    return home;
  }
  std::string GetWorldMapPath() override { return worldMapPath; }
  void CloseSatelliteComparison() override { ++comparisonCloses; }
  CPlotSatCompareDlg* ShowSatelliteComparison() override {
    ++comparisonShows;
    return comparison;
  }
  double GetPresentTime() override { return now; }
};

}  // namespace testsupport
