// Helpers shared by the viewer's region tools (apply background, subtract signal): the drawn
// rectangle in whole pixels, the images a tool's target choice covers and the seed of its noise.
#pragma once

#include <cstdint>

#include "processing/img_region_tool_host.h"

// Target choices of the region tools.
constexpr int32_t kRegionToolCurrentImage = 0;
constexpr int32_t kRegionToolSelectedImages = 1;
constexpr int32_t kRegionToolAllImages = 2;

// Radius of the box round the region's centre whose random samples give an image's levels.
constexpr int kRegionToolBoxRadius = 400;

// The drawn rectangle in whole pixels: columns left .. left + width - 1, rows top .. top + height - 1.
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// Each corner rounded to the nearest pixel (value + 0.5, truncated); the rectangle starts at the
// smaller corner, so one given right to left or bottom to top covers the same pixels. The far
// column and row are not part of it.
PixelRect RoundedRegion(double x1, double y1, double x2, double y2);

// Whether loaded image `index` is a target of the choice: the image the viewer shows (`current`),
// the images selected in the image list, or every image.
bool IsRegionToolTarget(ImgRegionToolHost& host, int32_t choice, int index, int current);

// One 32-bit seed from the system's random device; the clock when the device cannot be read.
uint32_t RandomDeviceSeed();
