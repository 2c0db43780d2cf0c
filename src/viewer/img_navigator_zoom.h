// The image navigator's zoom values: slider position 0 .. 10 for zoom 2^position (32 = 1x) and the
// factor texts of its title.
#pragma once

#include <string>

constexpr int kNavigatorZoomMin = 0;
constexpr int kNavigatorZoomMax = 10;
constexpr int kNavigatorZoomOne = 5;  // 1x

// "0.03125x" .. "32x" for the powers of two 1 .. 1024; "?x" for any other zoom value.
std::string NavigatorZoomText(int zoom);
// log2 of the zoom for the slider (0 for values below 1).
int NavigatorZoomPosition(int zoom);
