// The star colour scale.
#include "viewer/star_color_ctrl.h"

#include <algorithm>
#include <cairo.h>

#include "core/appearance.h"
#include "core/format_text.h"
#include "ui/cdc_text.h"
#include "ui/draw_context.h"

namespace {

// 0x00RRGGBB into the drawing context's 0x00BBGGRR.
uint32_t ToPacked(uint32_t rgb) { return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

// Fills the current path and outlines it in black. cairo_fill_preserve keeps the path so that the
// stroke can follow the same shape; the stroke then clears it, and the next shape starts with an
// empty path.
void FillOutlined(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace

CStarColorCtrl::CStarColorCtrl() { BuildStarColorTable(m_table); }

void CStarColorCtrl::SetStar(bool hasStar, double bv) {
  m_hasStar = hasStar ? 1 : 0;
  m_starBV = bv;
}

// Maps B-V linearly onto the width and pins values off the scale to its ends. With a width of 260,
// 0.656 gives 1.156 / 2.6 x 260 = 115.6. Before the first Draw the width is 0, and so is the
// result.
double CStarColorCtrl::BVToX(double bv) const {
  return std::min<double>(m_width, std::max(0.0, (bv - m_minBV) / (m_maxBV - m_minBV) * m_width));
}

// The order of apexY and baseY decides which way the triangle points: Draw puts the apex on the
// edge of the bar and the base away from it.
void CStarColorCtrl::DrawMarker(double x, int apexY, int baseY, uint32_t color) const {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  cairo_move_to(cr, x, apexY);
  cairo_line_to(cr, x + m_markerHalfWidth, baseY);
  cairo_line_to(cr, x - m_markerHalfWidth, baseY);
  cairo_close_path(cr);
  FillOutlined(cr, color);
}

double CStarColorCtrl::DrawLabel(const char* text, double x, double y, bool above, tagHDC& hdc) const {
  // The first DrawText call only measures; the width and height come back in the last two elements
  // and place the second, visible call.
  double size[4] = {0, 0, 0, 0};
  DrawText(text, -1, size, DT_MEASURE, hdc);
  const double w = size[2], h = size[3];
  // The inner max keeps the upper bound from falling below 0 when the label is wider than the
  // view, which std::clamp does not allow. In a view 260 wide, a label 60 wide centred on 250
  // moves from 220 to 200.
  const double left = std::clamp(x - w / 2, 0.0, std::max(0.0, m_width - w));
  const double top = above ? y - h : y;
  double rect[4] = {left, top, left + w, top + h};
  DrawText(text, -1, rect, DT_NO_BACKGROUND, hdc);
  return left;
}

void CStarColorCtrl::Draw(tagHDC hdc, const double rect[4]) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  // Only the size of rect is used, as drawing starts at the context's origin. The width must be
  // set before BVToX and DrawLabel, which both read it.
  m_width = static_cast<int32_t>(rect[2] - rect[0]);
  m_height = static_cast<int32_t>(rect[3] - rect[1]);
  const int c = m_height / 2;
  const bool dark = IsDarkAppearance();
  cairo_save(cr);
  cairo_set_source_rgb(cr, dark ? 0 : 1, dark ? 0 : 1, dark ? 0 : 1);
  cairo_rectangle(cr, 0, 0, m_width, m_height);
  cairo_fill(cr);

  // Colours change halfway between neighbouring entries, and the first and last segments run on to
  // the ends of the view. Each next segment starts one pixel before the previous one ends, so
  // their outlines share a column: at width 260 the first two entries lie at 10 and 15, giving 0
  // to 13 and then a start at 12.
  double from = 0;
  for (size_t i = 0; i < m_table.size(); ++i) {
    double to = m_width;
    if (i + 1 < m_table.size()) {
      const int mid = static_cast<int>((BVToX(m_table[i].bv) + BVToX(m_table[i + 1].bv)) / 2);
      to = mid + 1;
    }
    cairo_rectangle(cr, from, c - m_barHalfHeight, to - from, 2 * m_barHalfHeight);
    FillOutlined(cr, m_table[i].color);
    if (i + 1 < m_table.size()) from = static_cast<int>((BVToX(m_table[i].bv) + BVToX(m_table[i + 1].bv)) / 2);
  }

  hdc.SetTextColor(ToPacked(dark ? 0xFFFFFF : 0x000000));
  const double sunX = BVToX(m_sunBV);
  DrawMarker(sunX, c + m_barHalfHeight, c + m_barHalfHeight + m_markerHeight, LookupStarColor(m_table, m_sunBV));
  m_sunLabelLeft = DrawLabel("The Sun", sunX, c + 22, false, hdc);
  if (m_hasStar) {
    const double starX = BVToX(m_starBV);
    // The base lies at a smaller y than the apex, so this triangle stands above the bar and points
    // down at it.
    DrawMarker(starX, c - m_barHalfHeight, c - m_barHalfHeight - m_markerHeight, LookupStarColor(m_table, m_starBV));
    m_starLabelLeft = DrawLabel("This Star", starX, c - 22, true, hdc);
  }
  const std::string legend = m_hasStar ? FormatText("(B-V): %.2f", m_starBV) : std::string("(B-V): Not available");
  double legendRect[4] = {static_cast<double>(m_legendInset), static_cast<double>(m_legendInset),
                          static_cast<double>(m_legendInset + m_width), static_cast<double>(m_legendInset + 14)};
  DrawText(legend.c_str(), -1, legendRect, DT_NO_BACKGROUND, hdc);
  cairo_restore(cr);
}
