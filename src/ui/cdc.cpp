// The device context: selections, colours, rectangles, ellipses, paths and pixels over Cairo.
#include "ui/cdc.h"

#include "ui/cdc_text.h"
#include "ui/draw_context.h"

namespace {

// Turns the selected brush, pen and path into Cairo calls on the current drawing context. Shapes
// are drawn at once, while lines collect in a path held here and replayed for each stroke, so that
// path outlives a single draw call. Most drawing is bracketed by cairo_save and cairo_restore,
// which protect colour, width and dash but not Cairo's own path.
void SetSource(cairo_t* cr, const DCColor& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void BuildRectangle(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

// Four cubic curves, so that a flat rectangle gives a flat (still strokable) ellipse.
void BuildEllipse(cairo_t* cr, double x, double y, double w, double h) {
  constexpr double kappa = 0.5522847498307936;
  const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  // Distance of the control points from the axis points: a width of 20 gives rx = 10 and ox of
  // about 5.52.
  const double ox = rx * kappa, oy = ry * kappa;
  cairo_move_to(cr, cx + rx, cy);
  cairo_curve_to(cr, cx + rx, cy + oy, cx + ox, cy + ry, cx, cy + ry);
  cairo_curve_to(cr, cx - ox, cy + ry, cx - rx, cy + oy, cx - rx, cy);
  cairo_curve_to(cr, cx - rx, cy - oy, cx - ox, cy - ry, cx, cy - ry);
  cairo_curve_to(cr, cx + ox, cy - ry, cx + rx, cy - oy, cx + rx, cy);
  cairo_close_path(cr);
}

}  // namespace

CDC::CDC()
    : m_pBrush(std::make_unique<CBrush>()), m_pFont(std::make_unique<CFont>()), m_pPen(std::make_unique<CPen>()) {
  m_hdc.attributes = std::make_shared<DCTextAttributes>();
  m_hdc.bkColor = DCColor{0, 0, 0, 1};
  m_hdc.frameColor = DCColor{1, 1, 1, 1};
  m_hdc.textColor = DCColor{1, 1, 1, 1};
  m_pBrush->CreateSolid(0xFFFFFFFF);
  m_pFont->Create(kDefaultDCFontName, kDefaultDCFontSize, 0);
  // The font was created directly on the member, not through SelectFont, so the text attributes
  // must be given it here.
  m_hdc.attributes->font = m_pFont->Font();
  m_hdc.attributes->foreground = DCColor{1, 1, 1, 1};
  m_pPen->Create(PEN_STYLE_SOLID, 0xFF000000, 1);
}

CDC::~CDC() = default;

// A caller's object is copied in and the old values come back in a new temporary; handing that
// temporary back restores them and ends the exchange. Each temporary must be selected back once,
// as it is deleted then and the caller's pointer is dead.
template <class T>
T* CDC::SelectObject(T* object, std::unique_ptr<T>& own) {
  if (object->m_bTemporary) {
    *own = *object;
    delete object;
    return nullptr;
  }
  // The old values must be copied before own is overwritten.
  T* previous = new T(*own);
  previous->m_bTemporary = true;
  *own = *object;
  return previous;
}

CBrush* CDC::SelectBrush(CBrush* brush) { return brush ? SelectObject(brush, m_pBrush) : nullptr; }

CFont* CDC::SelectFont(CFont* font) {
  if (!font) return nullptr;
  // Font and angle are read before SelectObject, which deletes the argument when it is a
  // temporary.
  m_hdc.attributes->font = font->m_font;
  m_hdc.angle = font->m_dAngle;
  return SelectObject(font, m_pFont);
}

CPen* CDC::SelectPen(CPen* pen) { return pen ? SelectObject(pen, m_pPen) : nullptr; }

uint32_t CDC::SetTextColor(uint32_t packed) {
  const uint32_t previous = ColorToPacked(m_hdc.textColor);
  m_hdc.SetTextColor(packed);
  return previous;
}

uint32_t CDC::SetBkColor(uint32_t packed) {
  const uint32_t previous = ColorToPacked(m_hdc.bkColor);
  m_hdc.SetBkColor(packed);
  return previous;
}

void CDC::StrokeWithPen(cairo_t* cr, bool dashed) const {
  if (!m_pPen->m_color) {
    // A pen without colour draws nothing, but the path is still dropped, as a stroke would do, so
    // it cannot join the next shape.
    cairo_new_path(cr);
    return;
  }
  SetSource(cr, *m_pPen->m_color);
  cairo_set_line_width(cr, m_pPen->m_dWidth);
  const int style = dashed ? m_pPen->m_iStyle : PEN_STYLE_SOLID;
  if (style == PEN_STYLE_DASHED) {
    const double dash[2] = {15, 15};
    cairo_set_dash(cr, dash, 2, 0);
  } else if (style == PEN_STYLE_DOTTED) {
    const double dash[2] = {5, 5};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    // Zero dashes mean a solid line and clear any pattern already set on the context.
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_stroke(cr);
}

void CDC::FillAndOutline(void (*build)(cairo_t*, double, double, double, double), double left, double top,
                         double right, double bottom) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  const double x = left, y = top, w = right - left, h = bottom - top;
  cairo_save(cr);
  // Saving the state does not set the path aside, so points left on the context would otherwise be
  // filled with this shape.
  cairo_new_path(cr);
  if (!m_bNoFill && m_pBrush->m_color) {
    SetSource(cr, *m_pBrush->m_color);
    build(cr, x, y, w, h);
    cairo_fill(cr);
  }
  // Built a second time because cairo_fill consumes the path.
  build(cr, x, y, w, h);
  StrokeWithPen(cr, false);
  cairo_restore(cr);
}

void CDC::Rectangle(int left, int top, int right, int bottom) {
  FillAndOutline(BuildRectangle, left, top, right, bottom);
}

void CDC::RectangleF(double left, double top, double right, double bottom) {
  FillAndOutline(BuildRectangle, left, top, right, bottom);
}

void CDC::Ellipse(int left, int top, int right, int bottom) { FillAndOutline(BuildEllipse, left, top, right, bottom); }

void CDC::MoveTo(int x, int y) {
  m_path.clear();
  m_path.push_back({true, static_cast<double>(x), static_cast<double>(y)});
}

void CDC::LineTo(int x, int y) {
  // Strokes earlier segments again: after MoveTo and three calls, the first segment has been drawn
  // three times, which shows with a translucent pen.
  PathLineTo(x, y);
  StrokePath();
}

void CDC::PathMoveTo(int x, int y) { m_path.push_back({true, static_cast<double>(x), static_cast<double>(y)}); }

void CDC::PathLineTo(int x, int y) {
  // A line without a current point begins the path there.
  m_path.push_back({m_path.empty(), static_cast<double>(x), static_cast<double>(y)});
}

void CDC::StrokePath() {
  cairo_t* cr = CurrentDrawContext();
  // Without a context nothing is drawn, but the collected points remain for a later stroke.
  if (!cr || m_path.empty()) return;
  cairo_save(cr);
  cairo_new_path(cr);
  for (const PathPoint& p : m_path) {
    if (p.move) {
      cairo_move_to(cr, p.x, p.y);
    } else {
      cairo_line_to(cr, p.x, p.y);
    }
  }
  StrokeWithPen(cr, true);
  cairo_restore(cr);
}

void CDC::SetPixel(int x, int y, uint32_t packed) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  cairo_save(cr);
  cairo_new_path(cr);
  SetSource(cr, ColorFromPacked(packed));
  cairo_rectangle(cr, x - 1.0, y - 1.0, 1.0, 1.0);
  // Keeps the square as the current path so that the stroke below can outline it.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, m_pPen->m_dWidth);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CDC::StrokeCGPath(cairo_t* cr) {
  if (!cr) return;
  cairo_save(cr);
  // No new path is started here, since the caller's pending path is what gets stroked; it is used
  // up afterwards, and the restore does not bring it back.
  StrokeWithPen(cr, false);
  cairo_restore(cr);
}

void CDC::MoveToCG(cairo_t* cr, int x, int y) {
  if (!cr) return;
  // Must come before the move, so that the finished line is stroked by itself. The last line of a
  // series needs its own StrokeCGPath, because LineToCG draws nothing.
  StrokeCGPath(cr);
  cairo_move_to(cr, x, y);
}

void CDC::LineToCG(cairo_t* cr, int x, int y) {
  if (cr) cairo_line_to(cr, x, y);
}
