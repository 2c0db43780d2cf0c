// Measuring and drawing of the navigation bar: one box per listed window, wrapped onto lines, the
// key window's box pale yellow, a highlighted one lighter than the rest.
#pragma once

#include <string>
#include <vector>

#include "ui/menu_rect.h"

struct NavBarEntry {
  std::string title;
  bool isKey = false;
  bool highlighted = false;
};

struct NavBarMeasure {
  double lineHeight = 100;
  int numLines = 1;
};

// Σ (title width + 10) over the titles and the last title's height + 10 as the line height (100
// with no titles); lines = trunc(total / available width) + 1, one line without any width.
NavBarMeasure MeasureNavBar(const std::vector<NavBarEntry>& entries, double availableWidth);

// Fills and outlines the bar, then draws each entry's box from the top-left, wrapping when the
// next title would reach the view's right edge and the line already holds a box. Returns the
// boxes in entry order (top-down view coordinates).
std::vector<MenuRect> DrawNavBar(const std::vector<NavBarEntry>& entries, double width, double height);
