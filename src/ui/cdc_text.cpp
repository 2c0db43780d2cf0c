// Text measuring and drawing, rectangle fills and lines over Cairo's text and path operations.
#include "ui/cdc_text.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "ui/draw_context.h"
#include "ui/image_surface.h"

namespace {

// The family Cairo is asked for: Menlo is drawn in DejaVu Sans Mono, the face it derives from.
const char* FontFamily(const std::string& name) { return name == "Menlo" ? "DejaVu Sans Mono" : name.c_str(); }

void ApplyFont(cairo_t* cr, const std::optional<DCFontFace>& font) {
  // An empty font or a size of zero or less replaces both name and size with the defaults. The
  // face is a named local because FontFamily may return a pointer into its name, which must stay
  // valid for the call below.
  const DCFontFace face = font && font->size > 0 ? *font : DCFontFace{kDefaultDCFontName, kDefaultDCFontSize};
  cairo_select_font_face(cr, FontFamily(face.name), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, face.size);
}

// The result holds at least one line, even for empty text. CR LF counts as one break and a lone CR
// or LF as one each, so "a\r\nb" gives two lines and "a\n" gives "a" and an empty line that still
// takes up height.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Measures on a context whose font has been applied.
void MeasureLines(cairo_t* cr, const std::vector<std::string>& lines, double* width, double* height) {
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  double widest = 0;
  for (const std::string& line : lines) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr, line.c_str(), &extents);
    // The advance is used instead of the inked width, so that spaces at the end of a line count.
    widest = std::max(widest, extents.x_advance);
  }
  *width = widest;
  *height = font.height * static_cast<double>(lines.size());
}

void SetTextSource(cairo_t* cr, const DCColor& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

// Draws the lines with the top-left corner of the first line box at the origin.
void ShowLines(cairo_t* cr, const std::vector<std::string>& lines) {
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Cairo places text by its baseline, hence the ascent. With ascent 10 and line height 13 the
    // baselines lie at 10, 23 and 36.
    cairo_move_to(cr, 0, font.ascent + font.height * static_cast<double>(i));
    cairo_show_text(cr, lines[i].c_str());
  }
}

}  // namespace

void SetRect(double rect[4], long left, long top, long right, long bottom) {
  rect[0] = static_cast<double>(left);
  rect[1] = static_cast<double>(top);
  rect[2] = static_cast<double>(right);
  rect[3] = static_cast<double>(bottom);
}

void MeasureText(const std::string& text, const std::optional<DCFontFace>& font, double* width, double* height) {
  // Cairo needs a context to measure text, but nothing is drawn, so one pixel is enough. Measuring
  // therefore works without a current drawing context.
  ImageSurface scratch(1, 1);
  CairoContextPtr cr(cairo_create(scratch.Handle()));
  ApplyFont(cr.get(), font);
  MeasureLines(cr.get(), SplitLines(text), width, height);
}

void DrawText(const char* text, int /*count*/, double rect[4], unsigned flags, tagHDC hdc) {
  const std::string str = text ? text : "";
  const std::optional<DCFontFace> font = hdc.attributes ? hdc.attributes->font : std::nullopt;
  if (flags & DT_MEASURE) {
    double w = 0, h = 0;
    MeasureText(str, font, &w, &h);
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = w;
    rect[3] = h;
    return;
  }
  // The record is a copy but the attributes are shared, so this change outlasts the call, even
  // when no text is drawn.
  if (hdc.attributes) hdc.attributes->foreground = hdc.textColor;
  if (!(flags & DT_NO_BACKGROUND)) {
    FillRect(static_cast<long>(rect[0]), static_cast<long>(rect[1]), static_cast<long>(rect[2]),
             static_cast<long>(rect[3]), false, hdc);
  }
  cairo_t* cr = CurrentDrawContext();
  // Tested after the background fill, so an empty text colour still leaves the background painted.
  if (!cr || !hdc.textColor) return;
  cairo_save(cr);
  ApplyFont(cr, font);
  const std::vector<std::string> lines = SplitLines(str);
  double w = 0, h = 0;
  MeasureLines(cr, lines, &w, &h);
  double x = rect[0];
  if (flags & DT_RIGHT) {
    // The lines move as one block as wide as the widest line and stay left-aligned inside it. Text
    // wider than the rectangle starts to the left of it.
    x = rect[2] - w;
  } else if (flags & DT_CENTER_H) {
    x = (rect[0] + rect[2]) * 0.5 - 0.5 * w;
  }
  double y = rect[1];
  if (flags & DT_CENTER_V) y = (rect[1] + rect[3]) * 0.5 - 0.5 * h;
  SetTextSource(cr, *hdc.textColor);
  // Translating first makes (x, y) the pivot of the turn. Turned text runs up from y and its lines
  // stack to the right of x, while the alignment above used the width and height of the unturned
  // text.
  cairo_translate(cr, x, y);
  // Any non-zero angle is the quarter turn of a vertical axis label: reading from bottom to top.
  if (hdc.angle != 0) cairo_rotate(cr, -std::numbers::pi / 2);
  ShowLines(cr, lines);
  cairo_restore(cr);
}

void TextOut(int x, int y, const char* text, int count, tagHDC hdc) {
  // The rectangle has no area. Without alignment flags only its left and top are used.
  double rect[4] = {static_cast<double>(x), static_cast<double>(y), static_cast<double>(x), static_cast<double>(y)};
  DrawText(text, count, rect, DT_NO_BACKGROUND, std::move(hdc));
}

void FillRect(long left, long top, long right, long bottom, bool frame, tagHDC hdc) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr) return;
  const double x = static_cast<double>(left), y = static_cast<double>(top);
  const double w = static_cast<double>(right - left), h = static_cast<double>(bottom - top);
  cairo_save(cr);
  // cairo_save does not keep the path, so segments left by earlier drawing would otherwise be
  // painted too.
  cairo_new_path(cr);
  if (hdc.bkColor) {
    SetTextSource(cr, *hdc.bkColor);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  }
  if (frame && hdc.frameColor) {
    SetTextSource(cr, *hdc.frameColor);
    cairo_set_line_width(cr, 1.0);
    // cairo_fill has consumed the path, so the rectangle is added again. The stroke is centred on
    // the edge, half a unit to each side.
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawLine(const ColorRef& color, double x1, double y1, double x2, double y2, tagHDC /*hdc*/) {
  cairo_t* cr = CurrentDrawContext();
  if (!cr || !color) return;
  cairo_save(cr);
  cairo_new_path(cr);
  SetTextSource(cr, *color);
  cairo_set_line_width(cr, 1.0);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
  cairo_restore(cr);
}
