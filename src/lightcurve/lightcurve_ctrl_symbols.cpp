// The light-curve plot's point symbols, their colours by legend grouping, and the legend-menu
// commands that change the grouping.
#include <algorithm>
#include <cstdint>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lc_graph_settings_dlg.h"
#include "lightcurve/lightcurve_ctrl.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_group_keys.h"
#include "ui/res_image.h"

namespace {

// Chooses how a light-curve point looks and carries out the legend-menu commands that change this.
// DrawSymbol and ErrorBarPen turn the legend type, the plot style and the set number or group key
// into a sprite, a coloured square or a black mark, and into a bar pen. The commands write the
// light-curve window's graph settings, mirror the change into an open graph settings window and
// save it. The settings must be changed before the redraw, since painting reads the choice back
// from them.
constexpr uint32_t kLcSymbolBlack = 0xFF000000;

// Both the symbol and its error bar ask this, so a point drawn as a coloured square gets a bar
// from the same group pens.
bool ColouredByCode(uint32_t legendType) { return legendType == kLcLegendByFilter || legendType == kLcLegendByBand; }

// Half the side of the coloured square of a symbol size.
int CodeSquareHalf(int size) {
  // The odd sizes from 3 to 11 follow (size + 3) / 2, so size 7 gives 5; any other size, small
  // ones included, gets 8.
  switch (size) {
    case 3:
      return 3;
    case 5:
      return 4;
    case 7:
      return 5;
    case 9:
      return 6;
    case 11:
      return 7;
    default:
      return 8;
  }
}

}  // namespace

const PlotSymbolSet* CLightcurveCtrl::GetStyleSymbols() const {
  if (m_context.style == 0) return &m_classicSymbols;
  if (m_context.style == 1) return &m_outlinedSymbols;
  return nullptr;
}

// The halves of a split plot keep fixed sheets whatever the plot style, which is what tells them
// apart.
const PlotSymbolSet* CLightcurveCtrl::GetFirstHalfSymbols() const { return &m_outlinedSymbols; }
const PlotSymbolSet* CLightcurveCtrl::GetSecondHalfSymbols() const { return &m_classicSymbols; }

void CLightcurveCtrl::GetSpriteSize(const PlotSymbolSet* symbols, int symbol, bool filled, int size, int* width,
                                    int* height) {
  *width = 0;
  *height = 0;
  // The zeros written above remain as the answer when there is no sheet, as in the plain style.
  if (symbols != nullptr) symbols->GetSprite(symbol, filled, size, width, height);
}

int CLightcurveCtrl::SpriteNumber(const LC_GRAPH_SETTINGS& graph, int32_t setNumber, int32_t groupKey) {
  const bool byKey = graph.nLegendType == kLcLegendByMpcCode || graph.nLegendType == kLcLegendByMpcDesig;
  // Keys are any 32-bit number; the sheet wraps them over its columns.
  const int64_t s = static_cast<int64_t>(byKey ? groupKey : setNumber) + LcSymbolMapOffset(graph.nLegendFlags);
  // The sum is made in 64 bits, so a key near INT32_MAX plus a positive offset cannot overflow; it
  // is then held at INT32_MAX.
  return static_cast<int>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

int32_t CLightcurveCtrl::PointGroupKey(const LC_POINT& p, const LC_GRAPH_SETTINGS& graph) {
  return LcGroupKeyOf(p.set, graph.nLegendType);
}

// Tries the looks in a fixed order: split halves first, then colour by code, then the style's
// sprite. The periodogram skips all three, and whatever ends without a sprite or coloured square
// falls through to a black mark.
void CLightcurveCtrl::DrawSymbol(const LC_GRAPH_SETTINGS& graph, int column, int row, bool secondHalf, bool filled,
                                 bool selected, int32_t setNumber, int size, int32_t groupKey) {
  CBrush* previousBrush = m_dc.SelectBrush(&m_blackBrush);
  CPen* previousPen = m_dc.SelectPen(&m_blackPen);
  const RES_IMAGE* sprite = nullptr;
  int w = 0, h = 0;
  bool drawn = false;
  if (!m_bPeriodogram && m_context.plotType == 2 && m_context.splitHalves) {
    sprite = secondHalf ? GetSecondHalfSymbols()->GetSprite(7, filled, size, &w, &h)
                        : GetFirstHalfSymbols()->GetSprite(9, filled, size, &w, &h);
  } else if (!m_bPeriodogram && ColouredByCode(graph.nLegendType)) {
    delete m_dc.SelectBrush(m_groupPens.Brush(graph.nLegendType, groupKey));
    delete m_dc.SelectPen(m_groupPens.Pen(graph.nLegendType, groupKey));
    const int e = CodeSquareHalf(size);
    m_dc.Rectangle(column - e, row - e, column + e, row + e);
    // Without this the null sprite would lead on to the black mark, painted over the coloured
    // square.
    drawn = true;
  } else if (!m_bPeriodogram && m_context.style != 2) {
    // A style other than 0, 1 or 2 has no sheet, so its points become black marks as well.
    if (const PlotSymbolSet* sheet = GetStyleSymbols()) {
      sprite = sheet->GetSprite(SpriteNumber(graph, setNumber, groupKey), filled, size, &w, &h);
    }
  }
  if (sprite != nullptr) {
    // Half the size is rounded down, so a sprite 7 pixels wide starts 3 left of the column and its
    // middle pixel lies on it.
    DrawResImage(*sprite, column - w / 2, row - h / 2);
  } else if (!drawn && filled && size == 3) {
    // The smallest filled mark is a single pixel.
    m_dc.SetPixel(column, row, kLcSymbolBlack);
  } else if (!drawn) {
    // Black squares of the periodogram and the plain style; also what a sheet that failed to
    // load leaves.
    int a = -3, b = 3;
    // An unfilled mark has the same extent for every size; the sizes tested below matter for
    // filled ones. A filled size 7 runs from column - 1 to column + 2, and sizes not listed keep
    // -3 to 3.
    if (!filled) {
      a = -2, b = 3;
    } else if (size == 5) {
      a = -1, b = 1;
    } else if (size == 7) {
      a = -1, b = 2;
    } else if (size == 9) {
      a = -2, b = 2;
    } else if (size == 11) {
      a = -2, b = 3;
    }
    m_dc.Rectangle(column + a, row + a, column + b, row + b);
  }
  if (selected) {
    delete m_dc.SelectBrush(&m_hollowBrush);
    delete m_dc.SelectPen(&m_ringPen);
    // The ring comes last, over the symbol, and its box does not grow with the symbol size.
    m_dc.Ellipse(column - 4, row - 4, column + 5, row + 5);
  }
  m_dc.SelectBrush(previousBrush);
  m_dc.SelectPen(previousPen);
}

CPen* CLightcurveCtrl::ErrorBarPen(const LC_GRAPH_SETTINGS& graph, int32_t setNumber, int32_t groupKey) {
  if (ColouredByCode(graph.nLegendType)) return m_groupPens.Pen(graph.nLegendType, groupKey);
  if (m_context.style == 2) return &m_blackPen;
  // Uses the same sprite number as DrawSymbol, so the bar follows the symbol when the symbol map
  // shifts it. Slots outside 0 to 8 fall back to black.
  const int slot = GetPlotSlot(static_cast<int>(m_context.style), SpriteNumber(graph, setNumber, groupKey));
  return slot >= 0 && slot < 9 ? &m_symbolPens[slot] : &m_blackPen;
}

const LC_GRAPH_SETTINGS* CLightcurveCtrl::GetGraphSettings() const {
  const CLightcurveDlg* dlg = Dlg();
  return dlg != nullptr ? &dlg->GetGraphSettings() : nullptr;
}

bool CLightcurveCtrl::GetLegendFlag(int bit) const {
  const LC_GRAPH_SETTINGS* graph = GetGraphSettings();
  return graph != nullptr && TestBit(graph->nLegendFlags, bit);
}

void CLightcurveCtrl::UpdateLegendMenu() {
  if (m_view != nullptr) m_view->UpdateLegendMenu();
}

void CLightcurveCtrl::SetLegendType(uint32_t type) {
  CLightcurveDlg* dlg = Dlg();
  if (dlg == nullptr) return;
  dlg->EditGraphSettings().nLegendType = type;
  if (CLCGraphSettingsDlg* open = dlg->GetDlgLCGraphSettings()) open->SetLegendType(type);
  UpdateLegendMenu();
  SaveGraphSettings(dlg->GetGraphSettings());
  ReleaseResources();
  Redraw();
}

void CLightcurveCtrl::SetLegendFlag(int bit, bool on, bool redraw) {
  CLightcurveDlg* dlg = Dlg();
  // The range test must precede the shift, which is undefined for a negative count or one of 32
  // and more.
  if (dlg == nullptr || bit < 0 || bit >= 32) return;
  const uint32_t mask = 1u << bit;
  uint32_t& flags = dlg->EditGraphSettings().nLegendFlags;
  // For bit 4 the mask is 16: flags of 8 become 24 when switched on and return to 8 when switched
  // off.
  flags = on ? flags | mask : flags & ~mask;
  SaveGraphSettings(dlg->GetGraphSettings());
  if (CLCGraphSettingsDlg* open = dlg->GetDlgLCGraphSettings()) {
    uint32_t& working = open->GetSettings().nLegendFlags;
    working = on ? working | mask : working & ~mask;
  }
  if (redraw) {
    UpdateLegendMenu();
    ReleaseResources();
    Redraw();
  }
}

void CLightcurveCtrl::ToggleLegendFlag(int bit) {
  CLightcurveDlg* dlg = Dlg();
  if (dlg == nullptr || bit < 0 || bit >= 32) return;
  const uint32_t mask = 1u << bit;
  dlg->EditGraphSettings().nLegendFlags ^= mask;
  SaveGraphSettings(dlg->GetGraphSettings());
  if (CLCGraphSettingsDlg* open = dlg->GetDlgLCGraphSettings()) open->GetSettings().nLegendFlags ^= mask;
  UpdateLegendMenu();
  ReleaseResources();
  Redraw();
}

// Keeps at most one of bits 3, 4 and 5 set: map 2 sets bit 4 and clears the others, and a map
// outside 1 to 3 clears all three. The flags are changed without redraw so that the menu and plot
// are refreshed once, after the last of them.
void CLightcurveCtrl::SelectSymbolMap(int map) {
  SetLegendFlag(3, map == 1, false);
  SetLegendFlag(4, map == 2, false);
  SetLegendFlag(5, map == 3, false);
  UpdateLegendMenu();
  ReleaseResources();
  Redraw();
}
