// CStarColorCtrl, the star colour scale: a bar of the colour table from B-V -0.5 to 2.1 with a
// triangle for the Sun below it, one for the described star above it, their labels kept inside the
// view and the B-V legend. Draws through CDC on the current drawing context (y grows downwards).
#pragma once

#include <cstdint>
#include <vector>

#include "ui/cdc_objects.h"
#include "viewer/star_color_table.h"

constexpr double kSunBV = 0.656;

class CStarColorCtrl {
 public:
  CStarColorCtrl();

  // (0, 0) removes the star's marker.
  void SetStar(bool hasStar, double bv);
  void Draw(tagHDC hdc, const double rect[4]);
  // min(width, max(0, (bv + 0.5) / 2.6 x width)) for the width of the last drawing.
  double BVToX(double bv) const;
  const std::vector<STAR_COLOR_ENTRY>& GetTable() const { return m_table; }
  // The left edges of the last drawing's labels of the Sun and of the star.
  double GetSunLabelLeft() const { return m_sunLabelLeft; }
  double GetStarLabelLeft() const { return m_starLabelLeft; }

 private:
  // A triangle with its apex at (x, apexY) and its base at baseY, filled with colour (0x00RRGGBB).
  void DrawMarker(double x, int apexY, int baseY, uint32_t color) const;
  // The label centred on x and kept within 0 .. width; returns its left edge.
  double DrawLabel(const char* text, double x, double top, bool above, tagHDC& hdc) const;

  std::vector<STAR_COLOR_ENTRY> m_table;
  uint8_t m_hasStar = 1;
  double m_starBV = 1.0;
  double m_sunBV = kSunBV;
  double m_maxBV = 2.1, m_minBV = -0.5;
  int32_t m_markerHalfWidth = 10, m_markerHeight = 15, m_barHalfHeight = 5, m_legendInset = 2;
  int32_t m_width = 0, m_height = 0;
  double m_sunLabelLeft = 0, m_starLabelLeft = 0;
};
