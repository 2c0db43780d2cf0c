// The image-evaluation graph window's logic.
#include "processing/eval_images_graph_dlg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/format_text.h"
#include "core/message_box.h"
#include "image/value_list_stats.h"
#include "processing/eval_images_graph.h"
#include "processing/eval_images_graph_host.h"
#include "processing/eval_images_report_dlg.h"
#include "ui/axis_range_ctrl.h"

namespace {

// Stores per-image results as series for three regions and shows the one that the settings select.
// AddResult and OnSettingsChanged both end up in Rebuild, which refills the graph, picks the
// vertical scale and resets the axis controls. In the other direction, the controls' callbacks
// write their selected range straight into the graph. Attach has to come before OnLoad, because
// OnLoad connects only the controls it already holds.
constexpr double kAxisRange = 1000;

// The series of each property of the menu, and its label.
constexpr EvalGraphSeries kPropertySeries[5] = {EvalGraphSeries::kFwhm, EvalGraphSeries::kSnr, EvalGraphSeries::kLimMag,
                                                EvalGraphSeries::kMatch, EvalGraphSeries::kShift};
// The property setting, 0..4, indexes this table, kPropertySeries and both scale tables, so their
// orders must agree. The enum's order differs: property 3 is kMatch and 4 is kShift.
constexpr const char* kPropertyLabels[5] = {"FWHM", "SNR", "Limiting Magnitude", "% Matching Stars", "Image Shift"};
// The fixed scale of each property.
constexpr double kFixedLow[5] = {0, 0, 9, 0, 0};
constexpr double kFixedHigh[5] = {10, 100, 23, 100, 3};

// Selects the whole of the new range, so a narrower selection made by the user is lost at every
// Rebuild. A null control is skipped.
void SetControl(CAxisRangeCtrl* ctrl, double low, double high) {
  if (!ctrl) return;
  ctrl->SetRangeMin(low);
  ctrl->SetRangeMax(high);
  ctrl->SetLow(low);
  ctrl->SetHigh(high);
}

}  // namespace

CEvalImagesGraphDlg::CEvalImagesGraphDlg(EvalImagesGraphHost* host) : m_pHost(host) {
  SetEvalImgGraphDefaults(&m_settings);
}

CEvalImagesGraphDlg::~CEvalImagesGraphDlg() = default;

void CEvalImagesGraphDlg::Attach(EvalImagesGraphWindow* window, EvalImagesGraph* graph, CAxisRangeCtrl* vertical,
                                 CAxisRangeCtrl* horizontal) {
  m_pWindow = window;
  m_pGraph = graph;
  m_pAxisVert = vertical;
  m_pAxisHorz = horizontal;
}

void CEvalImagesGraphDlg::OnLoad() {
  LoadEvalImgGraphSettings(&m_settings);
  if (m_pWindow) m_pWindow->UpdateMenuCheckboxes();
  if (m_pAxisHorz) {
    m_pAxisHorz->Attach(this, true);
    m_pAxisHorz->SetInverted(false);
    // The callback captures this, so the control must not call it once the dialog is destroyed.
    m_pAxisHorz->SetCallback([this](void*) { OnHorizontalChanged(); });
  }
  if (m_pAxisVert) {
    m_pAxisVert->Attach(this, false);
    m_pAxisVert->SetInverted(true);
    m_pAxisVert->SetCallback([this](void*) { OnVerticalChanged(); });
  }
  SetControl(m_pAxisHorz, 0, kAxisRange);
  SetControl(m_pAxisVert, 0, kAxisRange);
}

// Changes only the visible range; the points and the median line stay as Rebuild left them.
void CEvalImagesGraphDlg::OnHorizontalChanged() {
  if (!m_pGraph || !m_pAxisHorz) return;
  m_pGraph->SetXMin(m_pAxisHorz->GetLow());
  m_pGraph->SetXMax(m_pAxisHorz->GetHigh());
  m_pGraph->Redraw();
}

void CEvalImagesGraphDlg::OnVerticalChanged() {
  if (!m_pGraph || !m_pAxisVert) return;
  m_pGraph->SetYMin(m_pAxisVert->GetLow());
  m_pGraph->SetYMax(m_pAxisVert->GetHigh());
  m_pGraph->Redraw();
}

void CEvalImagesGraphDlg::AddResult(const EVAL_IMAGE_RESULT& r) {
  if (r.imageIndex < 0) return;
  const double x = r.imageIndex;
  // The order must match the region setting, since the position here becomes the first index of
  // m_series. Values are appended, so a second result for the same image adds a second point.
  const EVAL_REGION_STATS* regions[3] = {&r.total, &r.inner, &r.outer};
  for (size_t i = 0; i < 3; ++i) {
    const EVAL_REGION_STATS& s = *regions[i];
    auto& series = m_series[i];
    series[static_cast<size_t>(EvalGraphSeries::kFwhm)].emplace_back(x, s.medianFwhm);
    series[static_cast<size_t>(EvalGraphSeries::kSnr)].emplace_back(x, s.medianSnr);
    series[static_cast<size_t>(EvalGraphSeries::kLimMag)].emplace_back(x, s.limitingMag);
    series[static_cast<size_t>(EvalGraphSeries::kShiftedCount)].emplace_back(x, s.overLimitCount);
    series[static_cast<size_t>(EvalGraphSeries::kMatch)].emplace_back(x, s.match);
    // The first image's shift is its plate-solution residual: plotted as no shift.
    series[static_cast<size_t>(EvalGraphSeries::kShift)].emplace_back(x, r.imageIndex == 0 ? 0 : s.medianShift);
  }
  Rebuild();
}

void CEvalImagesGraphDlg::OnSettingsChanged() {
  if (m_pWindow) m_pWindow->UpdateMenuCheckboxes();
  Rebuild();
  SaveEvalImgGraphSettings(m_settings);
}

void CEvalImagesGraphDlg::Rebuild() {
  if (!m_pGraph) return;
  // The clamps act on copies: a stored region of 7 plots region 2, but the setting itself keeps 7.
  const int region = std::clamp(m_settings.region, 0, 2);
  const int property = std::clamp(m_settings.property, 0, 4);
  const Series& series = GetSeries(region, kPropertySeries[property]);
  m_pGraph->ClearPoints();
  ValueList values;
  for (const auto& [index, value] : series) {
    // Indices start at 0 and the axis counts images from 1.
    m_pGraph->AddPoint(-1, index + 1, value);
    values.push_back(value);
  }

  double low = 0, high = 0;
  // An empty series needs the 0, because dereferencing the end iterator is undefined.
  const double smallest = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
  const double largest = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  switch (m_settings.scale) {
    case 0:
      low = kFixedLow[property];
      high = kFixedHigh[property];
      break;
    case 1:
      low = smallest;
      high = largest;
      break;
    case 2:
      low = 0;
      high = largest;
      break;
    default: {
      ValueList sorted = values;
      ListOutlierFences(sorted, &low, &high);
      double margin = 1;
      if (property == 1) margin = 10;
      if (property == 2) margin = 2;
      // Widens the fences to whole numbers plus a margin: 2.4 and 5.2 with margin 1 become 1 and
      // 7. Property 3 ignores the fences and uses 0..100, and a negative low is raised to 0.
      low = std::trunc(low) - margin;
      high = std::trunc(high + 1) + margin;
      if (property == 3) {
        low = 0;
        high = 100;
      }
      if (low < 0) low = 0;
      break;
    }
  }
  // Equal bounds, as from a single point at scale 1, would leave the y axis without height.
  if (low == high) high = low + 1;

  double median = 0;
  ListPercentile(values, &median, 0.5);
  // Slope 0 makes a level line at the median, which the drag readout also shows as Line. The call
  // is needed on every rebuild because ClearPoints hid the line.
  m_pGraph->SetLine(0, median);
  const std::string label = kPropertyLabels[property];
  m_pGraph->SetXLabel("Image Number");
  m_pGraph->SetYLabel(label);
  m_pGraph->SetTitle(FormatText("%s vs Image", label.c_str()));
  m_pGraph->SetXFormat("%.0f");

  SetControl(m_pAxisHorz, m_pGraph->GetXMin(), m_pGraph->GetXMax());
  SetControl(m_pAxisVert, low, high);
  // Must follow the AddPoint calls, which set the y range to that of the data.
  m_pGraph->SetYMin(low);
  m_pGraph->SetYMax(high);
  // Columns 1-3 of the sheet hold the transparent symbols, 4-6 the opaque ones.
  m_pGraph->SetSymbol(m_settings.symbol + (m_settings.transparency == 1 ? 1 : 4));
  // Sizes 0, 1 and 2 become 3, 5 and 7 pixels, so the result stays odd.
  m_pGraph->SetSymbolSize(2 * m_settings.size + 3);
  if (m_pAxisHorz) m_pAxisHorz->Redraw();
  if (m_pAxisVert) m_pAxisVert->Redraw();
  // Ends the busy state even for an empty series, so the graph then shows its no-data text.
  m_pGraph->SetBusy(false, 0, true);
}

void CEvalImagesGraphDlg::OnExportCsv() {
  if (!m_pWindow) return;
  const std::optional<std::string> path = m_pWindow->ChooseCsvSavePath();
  if (!path) return;
  CEvalImagesReportDlg* report = m_pHost ? m_pHost->GetReportDlg() : nullptr;
  // A missing host or report takes the same path as a failed write, so the user sees the same
  // message for both.
  if (!report || !report->WriteEvalReportCsv(*path)) {
    MessageBox("Error", "Export failed\r\nMake sure the CSV file is not currently open by another process",
               MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Success", "Export OK; would you like to open the file for viewing?", MessageBoxStyle::kYesNo) ==
      MB_RESULT_YES) {
    m_pWindow->OpenWithDesktopApplication(*path);
  }
}
