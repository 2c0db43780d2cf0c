// Stand-ins around the satellite viewer's logic: a program host that hands out the three logic
// objects the test made and records what the viewer asks of the program, and recording views of
// the viewer (holding a real plot model), the plot control and the heat map.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "satellites/plot_sat_control_dlg.h"
#include "satellites/plot_sat_dlg.h"
#include "satellites/plot_sat_heatmap_dlg.h"
#include "satellites/view_plot_sat.h"

namespace testsupport {

// Connects the viewer, control and heat map logic without real windows: the host hands out the
// logic objects whose pointers the test has stored, and the view classes stand in for their
// displays. Setters on the views keep the latest value, and the matching getters return it, so a
// test can either inspect what the logic wrote or plant a field as if the user had typed it. The
// host does not own the objects it points to, so the test must keep them alive while the logic
// uses them.
class FakePlotSatViewerHost : public PlotSatViewerHost {
 public:
  CPlotSatDlg* GetDlgPlotSat() override { return viewer; }
  CPlotSatControlDlg* GetDlgPlotSatControl() override { return control; }
  CPlotSatHeatmapDlg* GetDlgPlotSatHeatmap() override { return heatmap; }
  void ShowWndTLEPropagator() override { shown.push_back("WndTLEPropagator"); }
  void ShowWndPlotSatLookup() override { shown.push_back("WndPlotSatLookup"); }
  void ShowWndPlotSatHeatmap() override { shown.push_back("WndPlotSatHeatmap"); }
  // The result is false even though the list was stored, so code under test only ever sees that
  // answer; check listed to learn what was passed.
  bool ShowSatelliteList(const ArtSatPosList& results) override {
    listed.push_back(results);
    return false;
  }
  // The profile is copied out whether or not hasProfile is set. GetHomeSite reads the same two
  // fields, so the observatory and the home site cannot disagree.
  bool GetObservatory(OBSERVATORY_INFO* p) override {
    *p = profile;
    return hasProfile;
  }
  bool GetHomeSite(double* latitude, double* longitude) override {
    *latitude = profile.latitude;
    *longitude = profile.longitude;
    return hasProfile;
  }
  ArtSatQueryRunner OnlineQueryRunner() override { return runner; }
  void CloseSatelliteComparison() override { ++comparisonCloses; }
  CPlotSatCompareDlg* ShowSatelliteComparison() override { return comparison; }
  std::string WorldMapUrl() override { return worldMapUrl; }

  CPlotSatDlg* viewer = nullptr;
  CPlotSatControlDlg* control = nullptr;
  CPlotSatHeatmapDlg* heatmap = nullptr;
  // One list holds the names of the three windows in call order, so a test can check the sequence
  // as well as the presence of a request.
  std::vector<std::string> shown;
  std::vector<ArtSatPosList> listed;
  OBSERVATORY_INFO profile{};
  bool hasProfile = true;
  ArtSatQueryRunner runner;
  int comparisonCloses = 0;
  CPlotSatCompareDlg* comparison = nullptr;
  std::string worldMapUrl;
};

class FakePlotSatView : public PlotSatView {
 public:
  // The plot member is declared further down, but its initializer runs before this body, so the
  // pointer is already valid here.
  FakePlotSatView() { plot->SetViewSize(800, 600); }
  CViewPlotSat* GetViewPlotSat() override { return plot.get(); }
  void RefreshDisplay() override { ++refreshes; }
  void RefreshCursorInfo() override { ++cursorRefreshes; }
  void SetOptionChecks(const SETTINGS_PLOT_SAT& settings) override { checks = settings; }
  void SetCursorText(const std::string& text) override { cursorText = text; }
  // Stores true for a step in and false for a step out; the plot's own zoom is not changed.
  void AdjustZoom(bool zoomIn) override { zoomSteps.push_back(zoomIn); }

  // Owned by the view, so a pointer obtained from GetViewPlotSat is valid only as long as this
  // view exists.
  std::unique_ptr<CViewPlotSat> plot = std::make_unique<CViewPlotSat>();
  int refreshes = 0, cursorRefreshes = 0;
  SETTINGS_PLOT_SAT checks{};
  std::string cursorText;
  std::vector<bool> zoomSteps;
};

class FakePlotSatControlView : public PlotSatControlView {
 public:
  void SetTimeFields(bool isUtc, const std::string& s, const std::string& o) override {
    utc = isUtc;
    start = s;
    offset = o;
  }
  std::string GetStartField() const override { return start; }
  void SetStartField(const std::string& text) override { start = text; }
  std::string GetOffsetField() const override { return offset; }
  void ShowControlState(const PlotSatControlState& s) override { state = s; }
  void SetPlotTypeItems(const std::vector<std::string>& t, int selected) override {
    titles = t;
    typeIndex = selected;
  }
  // Moves the selection without a check against titles, so an index outside the list is kept as
  // given.
  void SelectPlotTypeItem(int index) override { typeIndex = index; }
  int GetSliderValue() const override { return slider; }
  void SetSliderValue(int value) override { slider = value; }
  void SetTimeOffsetText(const std::string& text) override { offsetLabel = text; }

  bool utc = true;
  std::string start, offset = "0";
  PlotSatControlState state;
  std::vector<std::string> titles;
  int typeIndex = -1;
  int slider = 0;
  std::string offsetLabel;
};

class FakePlotSatHeatmapView : public PlotSatHeatmapView {
 public:
  void SetSlotItems(const std::vector<std::string>& t, int selected) override {
    titles = t;
    slot = selected;
  }
  int GetSlotIndex() const override { return slot; }
  void SetMinCountSlider(int value) override { minSlider = value; }
  void SetMaxCountSlider(int value) override { maxSlider = value; }
  // Setters take whole numbers but the fields and getters are double, so a test can place a
  // fraction such as 2.5 between two slider steps.
  double GetMinCountSlider() const override { return minSlider; }
  double GetMaxCountSlider() const override { return maxSlider; }

  std::vector<std::string> titles;
  int slot = -1;
  double minSlider = -1, maxSlider = -1;
};

}  // namespace testsupport
