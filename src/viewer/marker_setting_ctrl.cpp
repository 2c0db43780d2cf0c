// The marker appearance previews.
#include "viewer/marker_setting_ctrl.h"

#include "core/appearance.h"
#include "ui/cdc.h"
#include "ui/cdc_text.h"

namespace {

// Paints one preview cell in whole-view coordinates: background and frame first, then either a
// colour fill or a shape outline. Draw records the size it was given, picks its colours from the
// current appearance on every call, and branches on kind; a kind that is neither colour nor shape
// leaves just the framed background.
constexpr uint32_t kPackedBlack = 0x000000;
constexpr uint32_t kPackedWhite = 0xFFFFFF;
constexpr uint32_t kPackedRed = 0x0000FF;

}  // namespace

void CMarkerSettingCtrl::Draw(int w, int h) {
  width = w;
  height = h;
  const bool dark = IsDarkAppearance();
  const uint32_t background = dark ? kPackedBlack : kPackedWhite;
  const uint32_t glyph = dark ? kPackedWhite : kPackedBlack;
  CDC dc;
  tagHDC hdc;
  dc.GetAttributes(hdc);
  hdc.SetBkColor(background);
  hdc.frameColor = ColorFromPacked(selected ? kPackedRed : glyph);
  FillRect(0, 0, w, h, true, hdc);
  // The second frame lies one point inside the first, which makes the border 2 points wide.
  if (selected) FillRect(1, 1, w - 1, h - 1, true, hdc);

  if (kind == kMarkerPreviewColor) {
    CBrush brush;
    // The mask drops the alpha byte: 0xFF14C8FF becomes 0x14C8FF.
    brush.CreateSolid(color & 0xFFFFFFu);
    CBrush* previous = dc.SelectBrush(&brush);
    dc.Rectangle(0, 0, w, h);
    dc.SelectBrush(previous);
    return;
  }
  if (kind != kMarkerPreviewShape) return;
  CPen pen;
  pen.Create(0, glyph, 1);
  CPen* previousPen = dc.SelectPen(&pen);
  dc.SetNoFill(true);
  // The shape keeps a 20 % margin: a 40-point cell gives left 8 and right 8 + 24 = 32.
  const int left = static_cast<int>(0.2 * w), top = static_cast<int>(0.2 * h);
  const int right = left + static_cast<int>(0.6 * w), bottom = top + static_cast<int>(0.6 * h);
  const int cx = w / 2, cy = h / 2;
  switch (shape) {
    case 0:
      dc.Ellipse(left, top, right, bottom);
      break;
    case 1:
      dc.Rectangle(left, top, right, bottom);
      break;
    case 2:
      dc.MoveTo(cx, static_cast<int>(cy - 0.3 * h));
      dc.PathLineTo(static_cast<int>(cx + 0.3 * w), cy);
      dc.PathLineTo(cx, static_cast<int>(cy + 0.3 * h));
      dc.PathLineTo(static_cast<int>(cx - 0.3 * w), cy);
      dc.PathLineTo(cx, static_cast<int>(cy - 0.3 * h));
      dc.StrokePath();
      break;
    case 3:
      // Both ticks stop 2 points short of the centre: in a 40 x 40 cell they run from (20, 8) to
      // (20, 18) and from (32, 20) to (22, 20).
      dc.MoveTo(static_cast<int>(0.5 * w), static_cast<int>(0.2 * h));
      dc.LineTo(static_cast<int>(0.5 * w), static_cast<int>(0.5 * h - 2));
      dc.MoveTo(static_cast<int>(0.8 * w), static_cast<int>(0.5 * h));
      dc.LineTo(static_cast<int>(0.5 * w + 2), static_cast<int>(0.5 * h));
      break;
    default:
      break;
  }
  dc.SelectPen(previousPen);
}
