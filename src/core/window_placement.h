// Where a window may stand on the screen: inside a screen's available area, below the strip the
// navigation bar reserves at its top, with the title bar reachable. Coordinates are screen pixels
// with y downward.
#pragma once

#include <span>

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const ScreenRect&) const = default;
};

// The window system's frame around a window's content (title bar at the top).
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A screen as windows see it: its available area (without the desktop's own panels) and the
// lowest y that a window frame may reach at the top, which is the bottom of the navigation bar on
// the bar's screen (the area's top elsewhere).
struct ScreenPlace {
  ScreenRect available;
  int reservedBottom = 0;
};

// The usable part of a screen: its available area below the reserved strip.
ScreenRect UsableArea(const ScreenPlace& screen);

// The content rectangle of a window moved (and shrunk where it does not fit) so that its outer
// frame, content plus margins, lies inside the usable area of the screen that holds most of the
// frame; when no screen holds any of it, the first screen is taken. Without screens, or on a
// screen with no usable area, the content is returned unchanged.
ScreenRect PlaceWindowFrame(const ScreenRect& content, const FrameMargins& margins,
                            std::span<const ScreenPlace> screens);
