// Cutting sprites out of pictures with the magenta key colour made transparent.
#include "ui/surface_color_key.h"

namespace {

// The match is exact and ignores alpha, so a near-magenta pixel such as (254, 0, 255) stays
// visible.
bool IsKeyColor(const SurfacePixel& p) { return p.red == 255 && p.green == 0 && p.blue == 255; }

}  // namespace

std::unique_ptr<ImageSurface> ColorToAlpha(const ImageSurface& image) {
  return ColorToAlphaRect(image, 0, 0, image.Width(), image.Height());
}

std::unique_ptr<ImageSurface> ColorToAlphaRect(const ImageSurface& image, int x, int y, int w, int h) {
  // Null tells callers there is no picture: PlotSymbolSet::Load leaves that cell invalid and
  // LoadResImage reports a failure.
  if (!image.IsValid() || w < 1 || h < 1) return nullptr;
  auto out = std::make_unique<ImageSurface>(w, h);
  if (!out->IsValid()) return nullptr;
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      SurfacePixel p = image.PixelAt(x + j, y + i);
      if (IsKeyColor(p)) p.alpha = 0;
      out->SetPixel(j, i, p);
    }
  }
  return out;
}
