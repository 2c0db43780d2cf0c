// The key colour of sprite pictures: pixels of exactly magenta (255, 0, 255) become transparent.
#pragma once

#include <memory>

#include "ui/image_surface.h"

// A copy of the whole image with its magenta pixels transparent; null for an empty image.
std::unique_ptr<ImageSurface> ColorToAlpha(const ImageSurface& image);
// A w × h copy of the image's pixels from column x and row y (rows from the top), magenta made
// transparent and other pixels kept with their alpha; pixels outside the image are transparent.
// Null for an empty image or a w or h below 1.
std::unique_ptr<ImageSurface> ColorToAlphaRect(const ImageSurface& image, int x, int y, int w, int h);
