// The sky-coverage window's logic.
#include "ui/sky_coverage_dlg.h"

#include "ui/img_sky_coverage.h"
#include "ui/sky_coverage_source.h"

const char* SkyCoveragePlotSizeAction(int size) {
  switch (size) {
    case 1:
      return "onMenuPlotSize1";
    case 3:
      return "onMenuPlotSize3";
    case 5:
      return "onMenuPlotSize5";
    case 7:
      return "onMenuPlotSize7";
    case 9:
      return "onMenuPlotSize9";
    default:
      return "";
  }
}

CSkyCoverageDlg::CSkyCoverageDlg(SkyCoverageHost* host) : m_pHost(host) {}

void CSkyCoverageDlg::SetWnd(WindowControllerLink* link, SkyCoverageWindow* window) {
  CWnd::SetWnd(link);
  m_pWindow = window;
}

// SetWnd has to come first, since the chart is taken from the window. The result of reading the
// settings can be ignored because a failed read leaves the defaults in m_settings. The chart gets
// no points until Refresh.
void CSkyCoverageDlg::Init() {
  m_pImgSkyCoverage = m_pWindow ? m_pWindow->GetImgSkyCoverage() : nullptr;
  ReadSkyCoverageSettings(&m_settings);
  if (m_pImgSkyCoverage) m_pImgSkyCoverage->SetSettings(m_settings);
  UpdateMenu();
}

void CSkyCoverageDlg::Refresh() {
  if (!m_pImgSkyCoverage) return;
  // Without this, each Refresh would add the same datasets on top of the earlier points.
  m_pImgSkyCoverage->ClearPoints();
  if (SkyCoverageSource* source = m_pHost ? m_pHost->GetDatasetSource() : nullptr) {
    for (const SkyCoverageDataset& d : source->GetSkyCoverageDatasets()) {
      // A dataset with only one known coordinate has no place on the chart and is left out.
      if (d.raKnown && d.decKnown) m_pImgSkyCoverage->AddPoint(d.marked, d.ra, d.dec);
    }
  }
  m_pImgSkyCoverage->SetSettings(m_settings);
  m_pImgSkyCoverage->ResetFonts();
  m_pImgSkyCoverage->Redraw();
}

void CSkyCoverageDlg::SettingsChanged() {
  // Saving comes first, but its result does not matter to the rest: the menu and chart follow
  // m_settings in memory.
  SaveSkyCoverageSettings(m_settings);
  UpdateMenu();
  Refresh();
}

void CSkyCoverageDlg::SetPlotSize(int size) {
  // The size is stored unchecked; a value other than 1, 3, 5, 7 or 9 would leave all five size
  // entries without a check mark.
  m_settings.plotSize = size;
  SettingsChanged();
}

void CSkyCoverageDlg::OnMenuOverlayEcliptic() {
  // Any non-zero value turns into 0, so the stored byte is 0 or 1 after a toggle.
  m_settings.ecliptic = m_settings.ecliptic ? 0 : 1;
  SettingsChanged();
}

void CSkyCoverageDlg::OnMenuOverlayGalacticPlane() {
  m_settings.galacticPlane = m_settings.galacticPlane ? 0 : 1;
  SettingsChanged();
}

void CSkyCoverageDlg::UpdateMenu() {
  if (!m_pWindow) return;
  m_pWindow->CheckMenuItem(kSkyCoverageActionGalactic, m_settings.galacticPlane != 0);
  m_pWindow->CheckMenuItem(kSkyCoverageActionEcliptic, m_settings.ecliptic != 0);
  // Every size entry is set on each call, so the mark of the previous size is cleared along with
  // setting the new one.
  for (int size : {1, 3, 5, 7, 9}) m_pWindow->CheckMenuItem(SkyCoveragePlotSizeAction(size), m_settings.plotSize == size);
}

void CSkyCoverageDlg::OnClick(double ra, double dec) {
  // Without a host or an open navigator the click does nothing.
  if (SkyCoverageSource* source = m_pHost ? m_pHost->GetDatasetSource() : nullptr) source->SelectNearest(ra, dec);
}
