// The image statistics report's logic.
#include "astrometry/img_stats_report_dlg.h"

#include <cstdio>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/message_payload.h"
#include "image/value_list_stats.h"
#include "ui/plot_graph_dlg.h"

namespace {

// The names must stay in the order of FormatCSV's arguments, as nothing else ties them together.
// SNR_Second and row are not exported.
constexpr const char* kCsvHeader =
    "in_x,in_y,ct_x,ct_y,tRA,tDE,cRA,cDE,eRA,eDE,MaxRes,tMag,cMag,dMag,adMag,Flux,FWHM,SNR_Obj,SNR_Pk";

// One plot of the "Plot" menu: the values, axis names, limits ("= v" or "+ v" on the computed
// range), slider scales and threshold-analysis parameters.
struct PlotSpec {
  // Member pointers pick the two plotted fields, so ShowPlot needs no case per plot.
  double IMG_STAT::*x;
  double IMG_STAT::*y;
  const char* xName;
  const char* yName;
  bool minXRelative;
  double minX;
  bool maxXRelative;
  double maxX;
  bool minYRelative;
  double minY;
  bool maxYRelative;
  double maxY;
  double sliderX, sliderY;
  bool below;
  int direction;
  int minSamples;
  double threshold;
  double minFraction;
};

// Indexed by the value of ImgStatsPlot, so the entries must keep the enum's order. In the first, X
// runs from 0 to the computed maximum plus 2 and Y from 0 to the maximum plus 10: stars up to
// magnitude 14 give an axis ending at 16.
constexpr PlotSpec kPlots[] = {
    {&IMG_STAT::tMag, &IMG_STAT::SNR_Obj, "Mag", "SNR", false, 0, true, 2, false, 0, true, 10, 10, 1, false, 1, 25,
     10, 0.8},
    {&IMG_STAT::adMag, &IMG_STAT::SNR_Obj, "MagErr", "SNR", false, 0, false, 1, false, 0, true, 10, 10, 1, false, 1,
     25, 10, 0.8},
    {&IMG_STAT::MaxRes, &IMG_STAT::SNR_Obj, "MaxRes", "SNR", false, 0, true, 2, false, 0, true, 10, 10, 1, false, 1,
     25, 10, 0.8},
    {&IMG_STAT::tMag, &IMG_STAT::MaxRes, "Mag", "MaxRes", false, 0, true, 2, false, 0, true, 2, 10, 10, true, 1, 25,
     1, 0.8},
    {&IMG_STAT::FWHM, &IMG_STAT::tMag, "FWHM", "Mag", false, 0, true, 2, false, 0, true, 2, 10, 10, false, 0, 25, 1,
     0.8},
    {&IMG_STAT::cMag, &IMG_STAT::tMag, "Computed Mag", "True Mag", false, 0, false, 24, false, 0, true, 24, 1, 1,
     false, 1, 25, 10, 0.8},
};

// "Mag vs FWHM" leaves out faint peaks and implausible widths.
bool TakesRow(ImgStatsPlot plot, const IMG_STAT& row) {
  if (plot != ImgStatsPlot::kMagVsFwhm) return true;
  // The width limits are inclusive. A NaN width or peak fails its comparison and is left out as
  // well.
  return row.SNR_Pk >= 1.5 && row.FWHM >= 0.25 && row.FWHM <= 8;
}

}  // namespace

void CImgStatsReportDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_IMG_STATS_ROW) {
    // Ownership is taken before the cap is checked, so a row that is refused is freed when this
    // pointer goes out of scope.
    std::unique_ptr<IMG_STAT> row = TakeMessageObject<IMG_STAT>(lParam);
    // wParam carries Max Stars: with 100, rows are accepted while 99 or fewer are stored, and a
    // 101st is dropped.
    if (row && static_cast<int64_t>(m_rows.size()) < wParam) {
      m_rows.push_back(std::move(row));
      // The residual graph's source interface exposes this counter, so a reader can tell that the
      // rows changed without comparing them.
      ++m_revision;
    }
  } else if (code == MSG_IMG_STATS_DONE) {
    ShowWindow(true);
    RebuildTable();
  }
}

void CImgStatsReportDlg::RebuildTable() {
  // The median works on a separate list of values, so the rows themselves keep their arrival
  // order.
  ValueList values;
  values.reserve(m_rows.size());
  int number = 1;
  for (const auto& row : m_rows) {
    row->row = number++;
    values.push_back(row->adMag);
  }
  double median = 0;
  ListMedian(values, &median);
  char text[96];
  std::snprintf(text, sizeof text, "Median(admag)=%f", median);
  m_medianText = text;
  ++m_revision;
  if (m_pView) m_pView->ReloadReport();
}

std::string CImgStatsReportDlg::FormatCSV() const {
  std::string out = kCsvHeader;
  out += "\r\n";
  char line[19 * 40];
  for (const auto& r : m_rows) {
    // Each %f writes six decimals, and the arguments follow kCsvHeader column by column. A new
    // column has to be added in both places and in the size of `line`.
    std::snprintf(line, sizeof line, "%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f,%f\r\n", r->in_x, r->in_y,
                  r->ct_x, r->ct_y, r->tRA, r->tDE, r->cRA, r->cDE, r->eRA, r->eDE, r->MaxRes, r->tMag, r->cMag,
                  r->dMag, r->adMag, r->Flux, r->FWHM, r->SNR_Obj, r->SNR_Pk);
    out += line;
  }
  return out;
}

ImgStatsCsvResult CImgStatsReportDlg::ExportCSV(const std::string& path) {
  const std::string text = FormatCSV();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!WriteFileAtomic(path, std::span<const uint8_t>(bytes, text.size()))) return ImgStatsCsvResult::kNotWritten;
  // The file is not opened here; a yes only changes the result, and opening is left to the caller.
  if (MessageBox("Info", "Save OK -- would you like to open the CSV?", MessageBoxStyle::kYesNo) == MB_RESULT_YES) {
    return ImgStatsCsvResult::kWrittenOpen;
  }
  return ImgStatsCsvResult::kWritten;
}

// The order matters. The points must be in before ComputeDataRange, and the range must be known
// before the limits, because relative limits add to it. Sliders, threshold evaluation and redraw
// follow once the limits and parameters they work from are set.
void CImgStatsReportDlg::ShowPlot(ImgStatsPlot plot) {
  CPlotGraphDlg* graph = m_pHost ? m_pHost->ShowPlotGraph() : nullptr;
  if (!graph) return;
  const PlotSpec& p = kPlots[static_cast<int>(plot)];
  graph->ClearPoints();
  for (const auto& row : m_rows) {
    if (TakesRow(plot, *row)) graph->AddPoint((*row).*(p.x), (*row).*(p.y));
  }
  graph->SetAxisNames(p.xName, p.yName);
  graph->ComputeDataRange();
  graph->SetMinX(p.minXRelative, p.minX);
  graph->SetMaxX(p.maxXRelative, p.maxX);
  graph->SetMinY(p.minYRelative, p.minY);
  graph->SetMaxY(p.maxYRelative, p.maxY);
  graph->SetSliderScale(p.sliderX, p.sliderY);
  graph->UpdateSliders();
  graph->SetThresholdParams(p.below, p.direction, p.minSamples, p.threshold, p.minFraction);
  graph->EvaluateThreshold();
  graph->UpdateThresholdControls();
  graph->Redraw();
}

void CImgStatsReportDlg::ShowMedianResidual() {
  if (m_pHost) m_pHost->ShowGraphResidual();
}

void CImgStatsReportDlg::OnRowSelected(int tableRow, int item, const IMG_STAT& stat) {
  if (!m_pHost) return;
  m_pHost->HideViewerCrosshair();
  // The flag covers one selection only. That selection still hides the crosshair, but leaves the
  // stored row and number as they were and does not move the viewer.
  if (m_bIgnoreNextSelection) {
    m_bIgnoreNextSelection = false;
    return;
  }
  m_iSelectedRow = tableRow;
  // The item is 0-based while the numbers shown start at 1, as in RebuildTable: item 4 is star
  // number 5.
  m_iSelectedNumber = item + 1;
  // Pixel i spans [i, i + 1), so dropping the fraction gives the pixel that holds the centroid:
  // 120.7 becomes 120.
  m_pHost->CenterViewerOn(static_cast<int>(stat.ct_x), static_cast<int>(stat.ct_y));
}

// Replaces the caller's list with copies, so the graph holds no pointers into m_rows. The position
// is the projected catalogue one, not the measured centroid.
void CImgStatsReportDlg::GetResidualRows(std::vector<GraphResidualRow>* rows) const {
  rows->clear();
  rows->reserve(m_rows.size());
  for (const auto& r : m_rows) rows->push_back({r->in_x, r->in_y, r->MaxRes, r->SNR_Pk});
}
