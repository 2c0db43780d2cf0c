// CPlotSatHeatmapDlg, the logic of the orbit heat map window: the lookup filter slot whose
// satellites the heat map counts, its start on the viewer, and the count range of the colour scale.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "satellites/plot_sat_viewer_host.h"
#include "satellites/settings_plot_sat_heatmap.h"

class PlotSatHeatmapView {
 public:
  virtual ~PlotSatHeatmapView() = default;
  virtual void SetSlotItems(const std::vector<std::string>& titles, int selected) = 0;
  virtual int GetSlotIndex() const = 0;
  // The two sliders: minimum 0..200, maximum 1..200.
  virtual void SetMinCountSlider(int value) = 0;
  virtual void SetMaxCountSlider(int value) = 0;
  virtual double GetMinCountSlider() const = 0;
  virtual double GetMaxCountSlider() const = 0;
};

class CPlotSatHeatmapDlg : public CWnd {
 public:
  static constexpr int kSlotCount = 5;

  CPlotSatHeatmapDlg(PlotSatHeatmapView* view, PlotSatViewerHost* host);
  ~CPlotSatHeatmapDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  void Initialize();
  void LoadSettings();
  void SaveSettings();
  const SETTINGS_PLOT_SAT_HEATMAP& Settings() const { return m_settings; }
  // The viewer's heat-map query for the stored slot; nothing while the viewer is closed.
  void GenerateHeatmap();
  void OnFilterSlotChanged();
  void OnCountSlidersChanged();
  void ResetMinCount();
  void ResetMaxCount();
  void GetCountRange(int* minCount, int* maxCount) const;

 private:
  void RefreshViewerPlot();

  PlotSatHeatmapView* m_pView;
  PlotSatViewerHost* m_pHost;
  SETTINGS_PLOT_SAT_HEATMAP m_settings{};
};
