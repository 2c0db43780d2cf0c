// CMarkerSettingCtrl, one preview of the marker appearance window: a marker shape (stroked in the
// glyph colour) or a colour swatch, with a 2-point red border while selected. Draws through CDC on
// the current drawing context.
#pragma once

#include <cstdint>

constexpr int32_t kMarkerPreviewShape = 0;
constexpr int32_t kMarkerPreviewColor = 1;

class CMarkerSettingCtrl {
 public:
  // Background, frame and glyph follow the appearance: dark black/white/white, light the reverse.
  void Draw(int width, int height);

  bool selected = false;
  uint32_t color = 0xFF14C8FFu;  // 0xAABBGGRR
  int32_t shape = -1;            // 0 circle, 1 square, 2 diamond, 3 tick pair
  int32_t kind = -1;             // kMarkerPreviewShape or kMarkerPreviewColor
  int32_t marker = -1;           // 0 marker 1, 1 marker 2 (shape previews)
  int32_t width = 0, height = 0;  // at the last drawing
};
