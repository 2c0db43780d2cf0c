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

// The largest zoom, 1x at most, at which an image of width x height pixels lies whole in a view of
// viewSize bitmap pixels; the smallest zoom when even that is too large.
int NavigatorFitZoom(int width, int height, int viewSize);
// Whether the zoom shows the longer side of a width x height image across at least
// kNavigatorLeastImageSpan bitmap pixels, so that the image is more than a speck in the view.
constexpr int kNavigatorLeastImageSpan = 64;
bool NavigatorZoomShowsImage(int zoom, int width, int height);
