// Collecting sky pixels in a circular, elliptical or rectangular ring round an aperture, with an
// optional choice of the darkest (or second-darkest) quadrant of the ring.
#pragma once

#include <array>
#include <cstdint>

#include "image/value_list_stats.h"

// The sky-ring fields of the sky-background settings.
struct SKY_RING_OPTIONS {
  bool bExclude = false;  // leave zero-valued pixels out of the sky
  bool bQuads = false;    // split the ring into quadrants and use one of them
  int nQuadChoice = 0;    // 0 the quadrant with the lowest mean, otherwise the second-lowest
};

// The ring's values per quadrant with their running sums.
struct SKY_QUADRANTS {
  std::array<ValueList, 4> lists;
  std::array<double, 4> sums{};
};

// Pixels whose distance from (x, y) lies between the integer inner and outer radius inclusive.
// Quadrants: 0 left and above, 1 left and below, 2 right and above, 3 right and below (columns
// left of x have dx < 0, rows above y have dy < 0).
void CollectAnnulusPixels(const uint16_t* pixels, int width, int height, int x, int y, int innerRadius,
                          int outerRadius, ValueList* out, const SKY_RING_OPTIONS& options);
// The ring between the ellipse of semi-axes a + gap, b + gap and the one ringWidth further out,
// rotated by rotation degrees about (cx, cy).
void CollectEllipticalRingPixels(const uint16_t* pixels, int width, int height, ValueList* out,
                                 const SKY_RING_OPTIONS& options, double cx, double cy, double a,
                                 double b, double gap, double ringWidth, double rotation);
// The same between rectangles of half-sides a + gap, b + gap and ringWidth further out.
void CollectRectangularRingPixels(const uint16_t* pixels, int width, int height, ValueList* out,
                                  const SKY_RING_OPTIONS& options, double cx, double cy, double a,
                                  double b, double gap, double ringWidth, double rotation);
// Adds the pixel nearest to (x, y) to quadrant q (to quadrant 0 without bQuads); points outside
// the image, and zeros under bExclude, are ignored.
void AddRingPixel(const uint16_t* pixels, int width, int height, const SKY_RING_OPTIONS& options,
                  int quadrant, SKY_QUADRANTS* quadrants, double x, double y);
// Appends the chosen quadrant's values to out: list 0 without bQuads, else the quadrant of the
// lowest (or second-lowest) mean among the quadrants that hold pixels. An empty quadrant, such as
// one beyond the image edge, is never chosen; with a single non-empty quadrant it serves both
// choices.
void SelectSkyQuadrant(const SKY_RING_OPTIONS& options, const SKY_QUADRANTS& quadrants, ValueList* out);
