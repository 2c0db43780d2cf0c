// The orbit heat map's logic.
#include "satellites/plot_sat_heatmap_dlg.h"

#include "satellites/plot_sat_dlg.h"

// Holds the filter slot and the count range of the orbit heat map, and passes work on to the
// viewer. GenerateHeatmap starts the query there, and count changes redraw its plot, which reads
// the range back through GetCountRange. Settings are therefore updated before the refresh.
CPlotSatHeatmapDlg::CPlotSatHeatmapDlg(PlotSatHeatmapView* view, PlotSatViewerHost* host) : m_pView(view), m_pHost(host) {
  SetPlotSatHeatmapDefaults(&m_settings);
}

CPlotSatHeatmapDlg::~CPlotSatHeatmapDlg() = default;

void CPlotSatHeatmapDlg::Initialize() {
  // Loaded even without a view, so the getters have the stored values.
  LoadSettings();
  if (m_pView == nullptr) return;
  std::vector<std::string> titles;
  // Titles count from 1, the stored index from 0: "Slot 3" is index 2.
  for (int i = 1; i <= kSlotCount; ++i) titles.push_back("Slot " + std::to_string(i));
  m_pView->SetSlotItems(titles, m_settings.slot);
  m_pView->SetMinCountSlider(m_settings.minCount);
  m_pView->SetMaxCountSlider(m_settings.maxCount);
}

void CPlotSatHeatmapDlg::LoadSettings() { LoadPlotSatHeatmapSettings(&m_settings); }

void CPlotSatHeatmapDlg::SaveSettings() { SavePlotSatHeatmapSettings(m_settings); }

void CPlotSatHeatmapDlg::GenerateHeatmap() {
  if (CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat()) viewer->StartHeatmapQuery(m_settings.slot);
}

void CPlotSatHeatmapDlg::OnFilterSlotChanged() {
  if (m_pView) m_settings.slot = m_pView->GetSlotIndex();
  SaveSettings();
}

// Applies the moved sliders at once but does not save them; that takes a separate SaveSettings
// call.
void CPlotSatHeatmapDlg::OnCountSlidersChanged() {
  if (m_pView) {
    m_settings.minCount = static_cast<int32_t>(m_pView->GetMinCountSlider());
    m_settings.maxCount = static_cast<int32_t>(m_pView->GetMaxCountSlider());
  }
  RefreshViewerPlot();
}

void CPlotSatHeatmapDlg::ResetMinCount() {
  m_settings.minCount = 1;
  if (m_pView) m_pView->SetMinCountSlider(1);
  RefreshViewerPlot();
  SaveSettings();
}

void CPlotSatHeatmapDlg::ResetMaxCount() {
  m_settings.maxCount = 10;
  if (m_pView) m_pView->SetMaxCountSlider(10);
  RefreshViewerPlot();
  SaveSettings();
}

void CPlotSatHeatmapDlg::GetCountRange(int* minCount, int* maxCount) const {
  *minCount = m_settings.minCount;
  *maxCount = m_settings.maxCount;
}

void CPlotSatHeatmapDlg::RefreshViewerPlot() {
  // With the viewer closed there is nothing to redraw.
  if (CPlotSatDlg* viewer = m_pHost->GetDlgPlotSat()) viewer->RefreshPlot();
}
