// The light-curve legend box.
#include "lightcurve/lightcurve_legend.h"

#include <algorithm>
#include <cmath>

#include "core/format_text.h"
#include "core/time_utils.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "ui/cdc_text.h"

namespace {

constexpr uint32_t kLegendBlack = 0xFF000000;
constexpr uint32_t kLegendWhite = 0xFFFFFFFF;

bool LegendFlag(const LC_GRAPH_SETTINGS& graph, int bit) { return ((graph.nLegendFlags >> bit) & 1u) != 0; }

int DecimalDigits(int32_t n) {
  int digits = 1;
  for (int64_t v = std::llabs(static_cast<int64_t>(n)); v >= 10; v /= 10) ++digits;
  return digits;
}

void CalendarParts(double jd, int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                   int32_t* second) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  double s = 0;
  JDToCalendar(&y, &mo, &d, &h, &mi, &s, jd);
  *year = y;
  *month = mo;
  *day = d;
  *hour = h;
  *minute = mi;
  *second = static_cast<int32_t>(s);
}

}  // namespace

std::string FormatLegendDateLabel(const LC_LEGEND_ENTRY& e, const SETTINGS_LIGHTCURVE_LEGEND& options,
                                  bool shortLabels, int32_t largestSetNumber) {
  const std::string number = FormatText("%*i", DecimalDigits(largestSetNumber), e.setNumber);
  if (shortLabels) return number;
  std::string date;
  switch (options.labelStyle) {
    case 0:
      date = FormatText("%04i/%02i/%02i", e.startYear, e.startMonth, e.startDay);
      break;
    case 1:
      date = FormatText("%02i/%02i", e.startMonth, e.startDay);
      break;
    case 2:
      date = FormatText("%02i:%02i", e.startHour, e.startMinute);
      break;
    case 3:
      date = FormatText("%02i:%02i:%02i", e.startHour, e.startMinute, e.startSecond);
      break;
    case 4:
      date = FormatText("%02i/%02i %02i:%02i", e.startMonth, e.startDay, e.startHour, e.startMinute);
      break;
    case 5:
      date = FormatText("%02i/%02i %02i:%02i - %02i/%02i %02i:%02i", e.startMonth, e.startDay, e.startHour,
                        e.startMinute, e.endMonth, e.endDay, e.endHour, e.endMinute);
      break;
    case 6:
      date = FormatText("%02i:%02i - %02i:%02i", e.startHour, e.startMinute, e.endHour, e.endMinute);
      break;
    case 7:
      date = FormatText("%02i:%02i:%02i - %02i:%02i:%02i", e.startHour, e.startMinute, e.startSecond, e.endHour,
                        e.endMinute, e.endSecond);
      break;
    default:
      break;
  }
  std::string label = options.includeSetNumber != 0 ? number + " " : std::string();
  label += date;
  if (options.appendUt != 0) label += " UT";
  return label;
}

std::string FormatOrdinalOrder(int32_t order) {
  const int32_t last = order % 10;
  const char* suffix = last == 3 ? "rd" : last == 2 ? "nd" : last == 1 ? "st" : "th";
  return FormatText("%i%s Order", order, suffix);
}

CLightcurveLegend::CLightcurveLegend(CLightcurveCtrl& owner)
    : CLightcurveBox(owner, &LC_GRAPH_SETTINGS::bDisplayLegend) {}

void CLightcurveLegend::AddEntry(PHOTOMETRY_SET* set, int32_t curveKey, int32_t setNumber, double firstJd,
                                 double lastJd) {
  LC_LEGEND_ENTRY e;
  e.set = set;
  e.curveKey = curveKey;
  e.setNumber = setNumber;
  e.firstJd = firstJd;
  e.lastJd = lastJd;
  CalendarParts(firstJd, &e.startYear, &e.startMonth, &e.startDay, &e.startHour, &e.startMinute, &e.startSecond);
  CalendarParts(lastJd, &e.endYear, &e.endMonth, &e.endDay, &e.endHour, &e.endMinute, &e.endSecond);
  m_entries.push_back(e);
}

void CLightcurveLegend::CreateResources(const LC_GRAPH_SETTINGS& graph) {
  m_boxBrush.CreateSolid(kLegendWhite);
  m_framePen.Create(100, kLegendBlack, 1);
  m_font.Create(kDefaultDCFontName, static_cast<double>(graph.nSizeLegend), 0);
}

void CLightcurveLegend::ReleaseResources() {
  m_boxBrush.ReleaseColor();
  m_framePen.ReleaseColor();
  m_font.ReleaseFont();
}

void CLightcurveLegend::Years(int32_t* earliest, int32_t* latest, int32_t* largestSet) const {
  *earliest = 9999;
  *latest = 0;
  *largestSet = 0;
  for (const LC_LEGEND_ENTRY& e : m_entries) {
    *earliest = std::min(*earliest, e.startYear);
    *latest = std::max(*latest, e.startYear);
    *largestSet = std::max(*largestSet, e.setNumber);
  }
}

std::string CLightcurveLegend::HeaderText(uint32_t legendType) const {
  int32_t earliest = 0, latest = 0, largest = 0;
  Years(&earliest, &latest, &largest);
  switch (legendType) {
    case 0:
      return earliest == latest ? FormatText("Year: %i", earliest) : FormatText("Yr: %i/%i", earliest, latest);
    case 1:
      return "Filter";
    case 2:
      return "MagBand";
    case 3:
      return "MPC Code";
    case 4:
      return "MPC Desig";
    default:
      return "?? Unknown ??";
  }
}

void CLightcurveLegend::UpdateSize(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) {
  int32_t earliest = 0, latest = 0, largest = 0;
  Years(&earliest, &latest, &largest);
  const bool shortLabels = LegendFlag(graph, 1);
  std::string header = "Blank";
  if (!LegendFlag(graph, 0)) header = graph.nLegendType <= 4 ? HeaderText(graph.nLegendType) : "Label 1";
  std::string sample;
  switch (graph.nLegendType) {
    case 0:
      sample = FormatLegendDateLabel(LC_LEGEND_ENTRY{}, options, shortLabels, largest);
      break;
    case 1:
      sample = shortLabels ? "Clear" : "Clear filter";
      break;
    case 2:
      sample = shortLabels ? "r'" : "r' MagBand";
      break;
    case 3:
      sample = shortLabels ? "W84X" : "Stn W84X";
      break;
    case 4:
      sample = "C/2019 Y4-A";
      break;
    default:
      sample = "Label 2";
      break;
  }
  if (m_iFitOrder > 0 && sample.size() <= 8) sample = "Xth Order";
  double hw = 0, hh = 0, sw = 0, sh = 0;
  m_owner.MeasureIn(m_font, header, &hw, &hh);
  m_owner.MeasureIn(m_font, sample, &sw, &sh);
  m_iWidth = static_cast<int32_t>(std::max(hw, sw)) + 42;
  LC_PLOT_CONTEXT& c = m_owner.MutableContext();
  c.plotRight = c.viewWidth - m_iGap - m_iWidth - 20;
}

void CLightcurveLegend::Layout() {
  if (m_bUserPlaced) return;
  const LC_PLOT_CONTEXT& c = m_owner.Context();
  m_left = c.plotRight + m_iGap;
  m_right = m_left + m_iWidth;
  m_top = c.plotTop;
  m_bottom = c.plotBottom;
}

std::vector<CLightcurveLegend::Row> CLightcurveLegend::BuildRows(const LC_GRAPH_SETTINGS& graph,
                                                                 const SETTINGS_LIGHTCURVE_LEGEND& options) const {
  std::vector<Row> rows;
  if (graph.nLegendType != 0) return rows;
  int32_t earliest = 0, latest = 0, largest = 0;
  Years(&earliest, &latest, &largest);
  for (const LC_LEGEND_ENTRY& e : m_entries) {
    rows.push_back({FormatLegendDateLabel(e, options, LegendFlag(graph, 1), largest), e.setNumber});
  }
  // By set number, the first entry of a number kept.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.setNumber < b.setNumber; });
  rows.erase(std::unique(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.setNumber == b.setNumber; }),
             rows.end());
  return rows;
}

void CLightcurveLegend::DrawBox() {
  CDC& dc = *m_owner.Context().dc;
  delete dc.SelectPen(&m_framePen);
  dc.Rectangle(m_left, m_top, m_right, m_bottom);
  // A three-pixel shadow below and right of the box.
  for (int i = 0; i < 3; ++i) {
    dc.MoveTo(m_left + 4, m_bottom + i);
    dc.LineTo(m_right + 3, m_bottom + i);
    dc.MoveTo(m_right + i, m_bottom + 2);
    dc.LineTo(m_right + i, m_top + 3);
  }
  dc.ClearPath();
}

int CLightcurveLegend::DrawHeader(const LC_GRAPH_SETTINGS& graph) {
  if (LegendFlag(graph, 0)) return m_top + 10;
  const std::string text = HeaderText(graph.nLegendType);
  double w = 0, h = 0;
  m_owner.MeasureIn(m_font, text, &w, &h);
  m_owner.DrawTextIn(m_font, text, m_left, m_top + 5, m_right, m_bottom - 5, DT_CENTER_H);
  return m_top + static_cast<int>(h) + 10;
}

void CLightcurveLegend::DrawRows(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options,
                                 int symbolSize, int rowsTop) {
  const std::vector<Row> rows = BuildRows(graph, options);
  double widest = 0, tallest = 0;
  for (const Row& row : rows) {
    double w = 0, h = 0;
    m_owner.MeasureIn(m_font, row.text, &w, &h);
    widest = std::max(widest, w);
    tallest = std::max(tallest, h);
  }
  if (m_iFitOrder > 0) {
    double w = 0, h = 0;
    m_owner.MeasureIn(m_font, "Xth Order", &w, &h);
    widest = std::max(widest, w);
  }
  const int textWidth = static_cast<int>(widest) + m_iSymbolColumn;
  const int textHeight = static_cast<int>(tallest);
  const int cellWidth = textWidth + 10;
  const int rowHeight = textHeight + 4;
  const int columns = std::max(1, (m_right - m_left - 4) / cellWidth);
  const int viewWidth = m_owner.Context().viewWidth;
  size_t shown = 0;
  for (; shown < rows.size(); ++shown) {
    const int column = static_cast<int>(shown) % columns;
    const int y = rowsTop + static_cast<int>(shown) / columns * rowHeight;
    if (y >= m_bottom + 10) break;
    m_owner.DrawTextIn(m_font, rows[shown].text, m_left + column * cellWidth + m_iSymbolColumn, y, viewWidth - 5,
                       m_bottom - 5, 0);
  }
  const int orderColumn = static_cast<int>(shown) % columns;
  const int orderTop = rowsTop + static_cast<int>(shown) / columns * rowHeight;
  const bool order = m_iFitOrder > 0 && shown == rows.size() && orderTop < m_bottom + 10;
  if (order) {
    m_owner.DrawTextIn(m_font, FormatOrdinalOrder(m_iFitOrder), m_left + orderColumn * cellWidth + m_iSymbolColumn,
                       orderTop, viewWidth - 5, m_bottom - 5, 0);
  }
  const int centre = static_cast<int>((textHeight - 1) * 0.5);
  for (size_t i = 0; i < shown; ++i) {
    const int column = static_cast<int>(i) % columns;
    const int y = rowsTop + static_cast<int>(i) / columns * rowHeight + centre;
    m_owner.DrawSymbol(graph, m_left + column * cellWidth + 18, y, false, true, false, rows[i].setNumber, symbolSize,
                       rows[i].setNumber);
  }
  if (order) m_owner.DrawCurveSample(m_left + orderColumn * cellWidth, orderTop + centre);
}

void CLightcurveLegend::DrawLegend(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) {
  if (graph.bDisplayLegend == 0) return;
  int size = std::min(7, CLightcurveCtrl::GetSymbolSize(static_cast<int>(graph.nSizePlots)));
  if (LegendFlag(graph, 2)) size = 7;
  CDC& dc = *m_owner.Context().dc;
  delete dc.SelectBrush(&m_boxBrush);
  DrawBox();
  if (m_bSelected) DrawHandles(graph, m_left, m_top, m_right, m_bottom);
  if (m_entries.empty()) return;
  const int rowsTop = DrawHeader(graph);
  DrawRows(graph, options, size, rowsTop);
}
