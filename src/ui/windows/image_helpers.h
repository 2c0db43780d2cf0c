// Image helpers: the pixel size of an image, the image drawn into an RGBA bitmap, and the
// magenta colour key that makes sprite backgrounds transparent.
#pragma once

#include <QImage>
#include <QSizeF>
#include <optional>

#include "ui/rgba_bitmap.h"

// The image's pixel width and height; (0, 0) for a null image.
QSizeF PixelSize(const QImage& image);
// The image drawn (replacing, full opacity) at (0, 0) into a bitmap of its size in points (pixels
// divided by the device pixel ratio), each truncated to a whole number; none when either is
// below 1.
std::optional<RgbaBitmap> BitmapImageRepresentation(const QImage& image);
// The bitmap of BitmapImageRepresentation with its magenta pixels transparent; a null image when
// there is no bitmap.
QImage ColorToAlpha(const QImage& image);
// The w × h tile cut out of that bitmap at column x and row y (rows from the top), its magenta
// pixels transparent; a null image when there is no bitmap or the size is below 1.
QImage ColorToAlpha(const QImage& image, int x, int y, int w, int h);
// The bitmap as an image that holds its own copy of the pixels.
QImage ImageFromBitmap(const RgbaBitmap& bitmap);
