// LC_PLOT_CONTEXT, the drawing and mouse state that the light-curve plot control shares with the
// boxes it draws (title, notes, legend, plot area), and the cursor kinds they ask for.
#pragma once

#include <cstdint>

class CDC;

// The mouse cursors of the plot: the platform's own and the five images of the resources.
enum class LcCursor : int32_t {
  kDefault = 0,
  kMove,                       // "res_cursor_move"
  kResizeTopRightBottomLeft,   // "res_resize_top_right_bottom_left"
  kResizeTopLeftBottomRight,   // "res_resize_top_left_bottom_right"
  kResizeLeftRight,            // "res_resize_left_right"
  kResizeTopBottom,            // "res_resize_top_bottom"
};

struct LC_PLOT_CONTEXT {
  CDC* dc = nullptr;
  // The cursor the control sets after every mouse move; the boxes replace it.
  LcCursor currentCursor = LcCursor::kDefault;
  uint32_t textBackground = 0xFFFFFFFF;
  bool splitHalves = true;
  bool mouseDown = false;
  int32_t plotType = 0;  // 0 raw, 1 phased, 2 split
  int32_t mouseX = -1, mouseY = -1;  // last move
  int32_t downX = -1, downY = -1;    // last press
  int32_t plotRight = 0, plotTop = 0, plotBottom = 0, plotLeft = 0;
  int32_t viewWidth = 10, viewHeight = 10;
  uint32_t style = 0;  // 0 classic, 1 outlined, 2 plain
};
