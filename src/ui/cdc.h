// CDC, the device context through which custom-drawn views draw: a selected brush, font and pen,
// text and background colours, a current path and the no-fill switch, over the current drawing
// context (draw_context.h). Coordinates have the origin at the top left with y growing downward;
// integer coordinates lie on the lines between pixels. Main thread only.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/cdc_objects.h"

class CDC {
 public:
  // Background black, frame and text white, brush white, font Menlo 11 at angle 0, pen solid
  // black of width 1, no path, no-fill off.
  CDC();
  ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Selection copies the argument's values into the CDC's own object; the CDC keeps no reference
  // to it. For a caller's object the result is a new object marked temporary holding the previous
  // values, owned by the caller; selecting that object back restores them and deletes it (the
  // result is then null). Null selects nothing and returns null.
  CBrush* SelectBrush(CBrush* brush);
  // Also puts the font into the text attributes and its angle into the attribute record.
  CFont* SelectFont(CFont* font);
  // The pen is taken from its creation values: its width becomes a whole number.
  CPen* SelectPen(CPen* pen);

  // Each returns the previous colour packed, then sets the new one.
  uint32_t SetTextColor(uint32_t packed);
  uint32_t SetBkColor(uint32_t packed);
  // With no-fill on, Rectangle and Ellipse stroke only.
  void SetNoFill(bool noFill) { m_bNoFill = noFill; }
  // A copy of the attribute record, sharing the text attributes.
  void GetAttributes(tagHDC& out) const { out = m_hdc; }

  // Filled with the brush colour unless no-fill, then outlined solid with the pen.
  void Rectangle(int left, int top, int right, int bottom);
  // Rectangle at fractional coordinates (grids whose cells are not whole pixels wide).
  void RectangleF(double left, double top, double right, double bottom);
  // The ellipse inscribed in the rectangle, filled and outlined as Rectangle.
  void Ellipse(int left, int top, int right, int bottom);

  // Discards the current path and starts a new one at (x, y).
  void MoveTo(int x, int y);
  // Adds a line to (x, y) and strokes the whole current path with the pen and its dash; the path
  // stays, so long polylines should use PathLineTo and one StrokePath.
  void LineTo(int x, int y);
  void ClearPath() { m_path.clear(); }
  // Starts a new sub-path without discarding the path.
  void PathMoveTo(int x, int y);
  // Adds a line, drawing nothing.
  void PathLineTo(int x, int y);
  // Strokes the whole current path with the pen and its dash; the path stays.
  void StrokePath();
  // Fills the unit square from (x - 1, y - 1) to (x, y) and outlines it with the pen width, all in
  // that colour.
  void SetPixel(int x, int y, uint32_t packed);

  // On an explicit context rather than the current one (always solid): StrokeCGPath strokes the
  // context's pending path with the pen's colour and width; MoveToCG strokes it and begins a new
  // path at (x, y); LineToCG adds a line to the context's path.
  void StrokeCGPath(cairo_t* cr);
  void MoveToCG(cairo_t* cr, int x, int y);
  void LineToCG(cairo_t* cr, int x, int y);

  const CBrush& Brush() const { return *m_pBrush; }
  const CFont& Font() const { return *m_pFont; }
  const CPen& Pen() const { return *m_pPen; }
  bool IsNoFill() const { return m_bNoFill; }

 private:
  struct PathPoint {
    bool move;  // starts a sub-path
    double x, y;
  };

  // The selection rule shared by brush, font and pen.
  template <class T>
  static T* SelectObject(T* object, std::unique_ptr<T>& own);
  // Fills (unless no-fill) and strokes solid the path that `build` lays on the current context.
  void FillAndOutline(void (*build)(cairo_t*, double, double, double, double), double left, double top,
                      double right, double bottom);
  // Strokes the current path on the current context with the pen, dashed by its style when asked.
  void StrokeWithPen(cairo_t* cr, bool dashed) const;

  tagHDC m_hdc;
  std::unique_ptr<CBrush> m_pBrush;
  std::unique_ptr<CFont> m_pFont;
  std::unique_ptr<CPen> m_pPen;
  std::vector<PathPoint> m_path;
  bool m_bNoFill = false;
};
