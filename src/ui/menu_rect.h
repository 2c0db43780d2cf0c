// MenuRect, a real rectangle (left, top, width, height) with the inclusive hit test that the menu
// bar, its popups and the navigation bar share.
#pragma once

struct MenuRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  // Inclusive on every edge: left ≤ px ≤ left + width and top ≤ py ≤ top + height.
  bool Contains(double px, double py) const { return px >= x && px <= x + width && py >= y && py <= y + height; }
  bool operator==(const MenuRect&) const = default;
};
