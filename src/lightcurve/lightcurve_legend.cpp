// The light-curve legend box.
#include "lightcurve/lightcurve_legend.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/time_utils.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_group_keys.h"
#include "lightcurve/lightcurve_legend_settings.h"
#include "lightcurve/photometry_set.h"
#include "ui/cdc_text.h"

namespace {

// Packed with red in the lowest byte, so 0xFF0000FF is opaque red and not blue.
constexpr uint32_t kLegendBlack = 0xFF000000;
constexpr uint32_t kLegendWhite = 0xFFFFFFFF;
constexpr uint32_t kLegendRed = 0xFF0000FF;

// Widening to 64 bits before taking the absolute value lets the smallest int32_t be negated
// without overflow. The sign is not counted: 0 has one digit and 120 has three.
int DecimalDigits(int32_t n) {
  int digits = 1;
  for (int64_t v = std::llabs(static_cast<int64_t>(n)); v >= 10; v /= 10) ++digits;
  return digits;
}

// The seconds are cut, not rounded, so 59.9 becomes 59 and the label never has to carry into the
// minute.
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
  // The number is padded to the width of the largest set number so that labels line up: with 12 as
  // the largest, set 3 becomes " 3".
  const std::string number = FormatText("%*i", DecimalDigits(largestSetNumber), e.setNumber);
  // Short labels are the padded number alone; the label style, the set-number switch and the UT
  // switch have no effect on them.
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
    // An unknown style leaves the date empty, and the number and " UT" are still added when
    // switched on.
    default:
      break;
  }
  std::string label = options.includeSetNumber != 0 ? number + " " : std::string();
  label += date;
  if (options.appendUt != 0) label += " UT";
  return label;
}

std::string FormatOrdinal(int32_t order) {
  const int32_t last = order % 10;
  const char* suffix = last == 3 ? "rd" : last == 2 ? "nd" : last == 1 ? "st" : "th";
  return FormatText("%i%s", order, suffix);
}

std::string FormatOrdinalOrder(int32_t order) { return FormatOrdinal(order) + " Order"; }

// Undoes the sort prefix that BuildRows puts on set rows: "$000012@#12 02/05" becomes "12 02/05".
// Text without a leading '$' or without the mark comes back unchanged, so the texts of the other
// legend types can pass through here too.
std::string StripSortKey(const std::string& text) {
  if (text.empty() || text[0] != '$') return text;
  const size_t mark = text.find("@#");
  return mark == std::string::npos ? text : text.substr(mark + 2);
}

// The result is at least 1 because DrawRows divides by it, even when the box is narrower than one
// cell. A box 200 wide with cells of 60 gives (200 - 4) / 60 = 3 columns.
int LegendColumnCount(int boxWidth, int cellWidth) {
  return cellWidth > 0 ? std::max(1, (boxWidth - 4) / cellWidth) : 1;
}

CLightcurveLegend::CLightcurveLegend(CLightcurveCtrl& owner)
    : CLightcurveBox(owner, &LC_GRAPH_SETTINGS::bDisplayLegend) {}

// The dates are split into calendar fields once here, so formatting labels on a redraw needs no
// conversion. The set may be null or lack metadata; the entry is still added, and hasMetadata
// tells BuildRows to give it key 0 where the key is made from the station or the designation.
void CLightcurveLegend::AddEntry(PHOTOMETRY_SET* set, int32_t groupKey, int32_t setNumber, double startJd,
                                 double endJd) {
  LC_LEGEND_ENTRY e;
  e.groupKey = groupKey;
  e.setNumber = setNumber;
  e.start = startJd;
  e.end = endJd;
  CalendarParts(startJd, &e.startYear, &e.startMonth, &e.startDay, &e.startHour, &e.startMinute, &e.startSecond);
  CalendarParts(endJd, &e.endYear, &e.endMonth, &e.endDay, &e.endHour, &e.endMinute, &e.endSecond);
  // The header's year range is built from start years only, so a set running from December into
  // January counts for the earlier year.
  e.titleYear = e.startYear;
  if (const ALCDEF_METADATA* m = set != nullptr ? MetadataOf(*set) : nullptr) {
    e.station = std::string(FixedText(m->mpcCode));
    e.designation = std::string(FixedText(m->mpcDesig));
    e.bandCode = CLightcurveCtrl::GetBandIndex(FixedText(m->magBand));
    e.filterCode = CLightcurveCtrl::GetFilterIndex(FixedText(m->filter));
    e.hasMetadata = true;
  }
  m_entries.push_back(e);
}

// The font made here is needed by ComputeSize and by the drawing methods, which measure their text
// with it.
void CLightcurveLegend::CreateResources(const LC_GRAPH_SETTINGS& graph) {
  m_boxBrush.CreateSolid(kLegendWhite);
  m_resources.Create(graph.nSizeLegend);
  // The order matters: DrawSplitHalves uses pen 0 for the H1 line and pen 1 for the H2 line.
  m_halfPens[0].Create(100, kLegendBlack, 1);
  m_halfPens[1].Create(100, kLegendRed, 1);
}

void CLightcurveLegend::ReleaseResources() {
  m_boxBrush.ReleaseColor();
  m_resources.Release();
  for (CPen& pen : m_halfPens) pen.ReleaseColor();
}

// Without entries the results stay at 9999, 0 and 0. DrawLegend returns before the header is drawn
// in that case, so these years reach only the width measurement.
void CLightcurveLegend::Years(int32_t* earliest, int32_t* latest, int32_t* largestSet) const {
  *earliest = 9999;
  *latest = 0;
  *largestSet = 0;
  for (const LC_LEGEND_ENTRY& e : m_entries) {
    *earliest = std::min(*earliest, e.titleYear);
    *latest = std::max(*latest, e.titleYear);
    *largestSet = std::max(*largestSet, e.setNumber);
  }
}

std::string CLightcurveLegend::HeaderText(uint32_t legendType) const {
  int32_t earliest = 0, latest = 0, largest = 0;
  Years(&earliest, &latest, &largest);
  switch (legendType) {
    case 0:
      // Sets that all start in 2021 give "Year: 2021"; starts from 2020 to 2021 give "Yr:
      // 2020/2021".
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

// The width comes from the header and one sample label, not from measuring each entry. For set
// labels the sample is a blank entry in the chosen style: its zero-padded fields have the length
// of real ones, and the number is padded to the largest set number.
int32_t CLightcurveLegend::ComputeSize(const LC_GRAPH_SETTINGS& graph,
                                       const SETTINGS_LIGHTCURVE_LEGEND& options) const {
  int32_t earliest = 0, latest = 0, largest = 0;
  Years(&earliest, &latest, &largest);
  const bool shortLabels = TestBit(graph.nLegendFlags, 1);
  std::string header = "Blank";
  if (!TestBit(graph.nLegendFlags, 0)) header = graph.nLegendType <= 4 ? HeaderText(graph.nLegendType) : "Label 1";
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
  // "Xth Order" has nine characters, so it replaces a shorter sample when the fit order is to be
  // listed. The comparison is by character count, not by measured width.
  if (m_iFitOrder > 0 && sample.size() <= 8) sample = "Xth Order";
  double hw = 0, hh = 0, sw = 0, sh = 0;
  m_owner.MeasureIn(m_resources.font, header, &hw, &hh);
  m_owner.MeasureIn(m_resources.font, sample, &sw, &sh);
  return static_cast<int32_t>(std::max(hw, sw)) + 42;
}

// Call this before Layout, which places the box from the plotRight set here. With a view 900 wide,
// a gap of 10 and a legend width of 120, plotRight becomes 750 and Layout puts the box at 760 to
// 880, 20 pixels short of the view's edge. The plot gives up this room even when the user has
// placed the box elsewhere.
void CLightcurveLegend::UpdateSize(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) {
  m_iWidth = ComputeSize(graph, options);
  LC_PLOT_CONTEXT& c = m_owner.MutableContext();
  c.plotRight = c.viewWidth - m_iGap - m_iWidth - 20;
}

void CLightcurveLegend::Layout() {
  // The stored rectangle of a moved box is the user's choice and must survive redraws.
  if (m_bUserPlaced) return;
  const LC_PLOT_CONTEXT& c = m_owner.Context();
  m_left = c.plotRight + m_iGap;
  m_right = m_left + m_iWidth;
  m_top = c.plotTop;
  m_bottom = c.plotBottom;
}

// Gives one row per distinct label, sorted by label. Several sets in the same filter therefore
// share one row, which carries the set number of the first entry added. DrawRows and MeasureRows
// expect the sort prefix to be still in the text and strip it themselves.
std::vector<LC_LEGEND_ROW> CLightcurveLegend::BuildRows(const LC_GRAPH_SETTINGS& graph,
                                                     const SETTINGS_LIGHTCURVE_LEGEND& options) const {
  int32_t earliest = 0, latest = 0, largest = 0;
  Years(&earliest, &latest, &largest);
  const bool shortLabels = TestBit(graph.nLegendFlags, 1);
  // std::string orders byte by byte (unsigned); the first entry of a text keeps its key.
  std::map<std::string, LC_LEGEND_ROW> map;
  for (const LC_LEGEND_ENTRY& e : m_entries) {
    LC_LEGEND_ROW row;
    row.setNumber = e.setNumber;
    // The group keys must equal those LcGroupKeyOf gives for the same legend type; otherwise a
    // row's symbol would not match the points it stands for.
    switch (graph.nLegendType) {
      case kLcLegendBySet:
        // The zero-padded prefix makes the byte order of the map follow the set numbers: "$000002"
        // sorts before "$000010", whereas plain "2" would come after "10". It also keeps sets with
        // equal dates in separate rows.
        row.text = FormatText("$%06i@#%s", e.setNumber,
                              FormatLegendDateLabel(e, options, shortLabels, largest).c_str());
        row.groupKey = e.groupKey;
        break;
      case kLcLegendByFilter:
        row.text = CLightcurveCtrl::GetFilterName(e.filterCode);
        if (!shortLabels) row.text += " filter";
        row.groupKey = e.filterCode;
        break;
      case kLcLegendByBand:
        row.text = CLightcurveCtrl::GetBandName(e.bandCode);
        if (!shortLabels) row.text += " MagBand";
        row.groupKey = e.bandCode;
        break;
      case kLcLegendByMpcCode:
        row.text = shortLabels ? e.station : "Stn " + e.station;
        // A set without metadata draws its points under key 0, and so does its row.
        row.groupKey = e.hasMetadata ? static_cast<int32_t>(PackString(e.station)) : 0;
        break;
      case kLcLegendByMpcDesig:
        row.text = e.designation;
        row.groupKey = e.hasMetadata ? static_cast<int32_t>(HashString(e.designation)) : 0;
        break;
      // An unknown legend type adds no row at all, so the box shows only its header and, if there
      // is one, the fit order.
      default:
        continue;
    }
    map.emplace(row.text, row);
  }
  std::vector<LC_LEGEND_ROW> rows;
  rows.reserve(map.size());
  for (auto& [text, row] : map) rows.push_back(row);
  return rows;
}

// Every cell has the size of the largest text, so the rows form a regular grid. A widest text of
// 60.7 counts as 60 pixels, then the symbol column and a spacing of 10 are added; a text height of
// 14 gives rows 18 apart.
LC_LEGEND_ROW_METRICS CLightcurveLegend::MeasureRows(const std::vector<LC_LEGEND_ROW>& rows) const {
  int L = 0, T = 0, R = 0, B = 0;
  GetRect(&L, &T, &R, &B);
  double widest = 0, tallest = 0;
  for (const LC_LEGEND_ROW& row : rows) {
    double w = 0, h = 0;
    m_owner.MeasureIn(m_resources.font, StripSortKey(row.text), &w, &h);
    widest = std::max(widest, w);
    tallest = std::max(tallest, h);
  }
  // The fit-order line takes a cell of the same grid, so its text has to fit the cell width too.
  if (m_iFitOrder > 0) {
    double w = 0, h = 0;
    m_owner.MeasureIn(m_resources.font, "Xth Order", &w, &h);
    widest = std::max(widest, w);
  }
  LC_LEGEND_ROW_METRICS m;
  m.textWidth = static_cast<int>(widest) + m_iSymbolColumn;
  m.textHeight = static_cast<int>(tallest);
  m.cellWidth = m.textWidth + 10;
  m.rowHeight = m.textHeight + 4;
  m.columns = LegendColumnCount(R - L, m.cellWidth);
  return m;
}

// The rectangle is painted with the brush already selected in the device context, so DrawLegend
// selects the box brush first. The pen is restored at the end.
void CLightcurveLegend::DrawBox() {
  int L = 0, T = 0, R = 0, B = 0;
  GetRect(&L, &T, &R, &B);
  CDC& dc = *m_owner.Context().dc;
  // Red while the user drags it.
  CPen* previous = dc.SelectPen(IsDragging() ? &m_resources.highlightPen : &m_resources.framePen);
  dc.Rectangle(L, T, R, B);
  // A three-pixel shadow below and right of the box.
  for (int i = 0; i < 3; ++i) {
    // The bottom strokes start 4 pixels in from the left and the side strokes end 3 below the top,
    // which makes the shadow look offset from the box.
    dc.MoveTo(L + 4, B + i);
    dc.LineTo(R + 3, B + i);
    dc.MoveTo(R + i, B + 2);
    dc.LineTo(R + i, T + 3);
  }
  dc.ClearPath();
  dc.SelectPen(previous);
}

// Returns the y at which the rows start. With the box top at 50 and a text height of 14 that is
// 74; with the header switched off it is 60.
int CLightcurveLegend::DrawHeader(const LC_GRAPH_SETTINGS& graph) {
  int L = 0, T = 0, R = 0, B = 0;
  GetRect(&L, &T, &R, &B);
  if (TestBit(graph.nLegendFlags, 0)) return T + 10;
  const std::string text = HeaderText(graph.nLegendType);
  double w = 0, h = 0;
  m_owner.MeasureIn(m_resources.font, text, &w, &h);
  m_owner.DrawTextIn(m_resources.font, text, L, T + 5, R, B - 5, DT_CENTER_H);
  return T + static_cast<int>(h) + 10;
}

void CLightcurveLegend::DrawRows(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options,
                                 int symbolSize, int rowsTop) {
  int L = 0, T = 0, R = 0, B = 0;
  GetRect(&L, &T, &R, &B);
  const std::vector<LC_LEGEND_ROW> rows = BuildRows(graph, options);
  const LC_LEGEND_ROW_METRICS m = MeasureRows(rows);
  const int viewWidth = m_owner.Context().viewWidth;
  // The grid fills from left to right, then downwards: with 3 columns, row 4 is in the second
  // column of the second line. Both divisions rely on the column count being at least 1.
  auto cellLeft = [&](size_t i) { return L + static_cast<int>(i) % m.columns * m.cellWidth; };
  auto cellTop = [&](size_t i) { return rowsTop + static_cast<int>(i) / m.columns * m.rowHeight; };
  size_t shown = 0;
  for (; shown < rows.size(); ++shown) {
    const int y = cellTop(shown);
    // A row may start up to 9 pixels below the box's bottom edge before the listing stops. Here
    // shown becomes the number of rows with text, and the symbol loop below uses it so that no
    // symbol appears without its label.
    if (y >= B + 10) break;
    m_owner.DrawTextIn(m_resources.font, StripSortKey(rows[shown].text), cellLeft(shown) + m_iSymbolColumn, y,
                       viewWidth - 5, B - 5, 0);
  }
  // The fit order takes the cell after the last row, and only if every row was listed and that
  // cell still starts within the same limit.
  const bool order = m_iFitOrder > 0 && shown == rows.size() && cellTop(shown) < B + 10;
  if (order) {
    m_owner.DrawTextIn(m_resources.font, FormatOrdinalOrder(m_iFitOrder), cellLeft(shown) + m_iSymbolColumn,
                       cellTop(shown), viewWidth - 5, B - 5, 0);
  }
  // Symbols are placed by their centre while text is placed by its top, so they are moved down by
  // half the text height: 7 pixels for a height of 15.
  const int centre = static_cast<int>((m.textHeight - 1) * 0.5);
  for (size_t i = 0; i < shown; ++i) {
    m_owner.DrawSymbol(graph, cellLeft(i) + 18, cellTop(i) + centre, false, true, false, rows[i].setNumber, symbolSize,
                       rows[i].groupKey);
  }
  if (order) m_owner.DrawCurveSample(cellLeft(shown), cellTop(shown) + centre);
}

// The bracket opens on the third line and closes on the fourth, so that "H1 [2nd" above "H2
// order]" reads as one remark for both halves. DrawSplitHalves counts 4 lines with a fit order and
// 2 without; a line added here must be counted there too.
std::string CLightcurveLegend::SplitHalvesText() const {
  std::string text = "0.0 - 0.5\r\n0.5 - 1.0";
  if (m_iFitOrder > 0) text += "\r\nH1 [" + FormatOrdinal(m_iFitOrder) + "\r\nH2 order]";
  return text;
}

void CLightcurveLegend::DrawSplitHalves(const LC_GRAPH_SETTINGS& graph, int symbolSize, int rowsTop) {
  int L = 0, T = 0, R = 0, B = 0;
  GetRect(&L, &T, &R, &B);
  const std::string text = SplitHalvesText();
  const int lines = m_iFitOrder > 0 ? 4 : 2;
  double w = 0, textHeight = 0;
  m_owner.MeasureIn(m_resources.font, text, &w, &textHeight);
  m_owner.DrawTextIn(m_resources.font, text, L + m_iSymbolColumn, rowsTop, m_owner.Context().viewWidth - 5, B - 5, 0);
  // The text is drawn as one block, so the line spacing is derived from its measured height to
  // keep symbols level with their lines. A block 60 high with 4 lines gives 15, and the second
  // symbol sits 22 pixels below rowsTop.
  const double r = textHeight / lines;
  int ws = 0, hs = 0;
  // The width of a first-half sprite sets the x for both symbols and for the line samples below,
  // which keeps them in one column.
  CLightcurveCtrl::GetSpriteSize(m_owner.GetFirstHalfSymbols(), 9, true, symbolSize, &ws, &hs);
  const int x = L + ws / 2 + 2;
  for (int row = 0; row < 2; ++row) {
    const int y = static_cast<int>(rowsTop + row * r + r / 2);
    // Set number and group key are 0 for both symbols; only the row == 1 argument tells the two
    // halves apart.
    m_owner.DrawSymbol(graph, x, y, row == 1, true, false, 0, symbolSize, 0);
  }
  if (m_iFitOrder <= 0) return;
  CDC& dc = *m_owner.Context().dc;
  // Lines three and four get samples of the two fit curves. Each is three strokes thick, the
  // middle one 16 pixels long and the outer ones 14, which softens the ends.
  for (int row = 2; row < 4; ++row) {
    const int y = static_cast<int>(rowsTop + row * r + r / 2) + 1;
    CPen* previous = dc.SelectPen(&m_halfPens[row - 2]);
    dc.MoveTo(x - 8, y);
    dc.LineTo(x + 8, y);
    dc.MoveTo(x - 7, y - 1);
    dc.LineTo(x + 7, y - 1);
    dc.MoveTo(x - 7, y + 1);
    dc.LineTo(x + 7, y + 1);
    dc.ClearPath();
    dc.SelectPen(previous);
  }
}

// Draws from back to front: the box, then the handles when selected, then the header and the rows.
// DrawHeader's result tells the rows where to start, so it has to run before them.
void CLightcurveLegend::DrawLegend(const LC_GRAPH_SETTINGS& graph, const SETTINGS_LIGHTCURVE_LEGEND& options) {
  int L = 0, T = 0, R = 0, B = 0;
  GetRect(&L, &T, &R, &B);
  if (graph.bDisplayLegend == 0) return;
  // Symbols follow the plot's symbol size but stop at 7, so that large plot symbols don't outgrow
  // the rows; flag bit 2 fixes them at 7 even when the plot uses smaller ones.
  int size = std::min(7, CLightcurveCtrl::GetSymbolSize(static_cast<int>(graph.nSizePlots)));
  if (TestBit(graph.nLegendFlags, 2)) size = 7;
  CDC& dc = *m_owner.Context().dc;
  delete dc.SelectBrush(&m_boxBrush);
  DrawBox();
  if (m_bSelected) DrawHandles(graph, L, T, R, B);
  // An empty legend still shows its box and handles, so it can be seen and moved.
  if (m_entries.empty()) return;
  const int rowsTop = DrawHeader(graph);
  const LC_PLOT_CONTEXT& c = m_owner.Context();
  // Halves are listed instead of groups only when both conditions hold; the split switch alone
  // changes nothing in other plot types.
  if (c.plotType == 2 && c.splitHalves) {
    DrawSplitHalves(graph, size, rowsTop);
  } else {
    DrawRows(graph, options, size, rowsTop);
  }
}
