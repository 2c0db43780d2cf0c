// The geometry of the whole-field picture.
#include "viewer/field_png_geometry.h"

#include <algorithm>

// Scales the image by zoom / 32, truncating, and centres it in a square: 4000 x 3000 at zoom 16
// gives 2000 x 1500, side 2000 and marginY 250.
FIELD_PNG_GEOMETRY ComputeFieldPngGeometry(int width, int height, int zoom) {
  FIELD_PNG_GEOMETRY g;
  const double m = zoom / 32.0;
  g.scaledWidth = static_cast<int>(width * m);
  g.scaledHeight = static_cast<int>(height * m);
  if (g.scaledHeight > g.scaledWidth) g.marginX = (g.scaledHeight - g.scaledWidth) / 2;
  if (g.scaledWidth > g.scaledHeight) g.marginY = (g.scaledWidth - g.scaledHeight) / 2;
  g.side = std::min(std::max(g.scaledWidth, g.scaledHeight), kFieldPngMaxSide);
  return g;
}
