// Decoding of the satellite plot's world map image (a TIFF file) into an RGBA bitmap.
#pragma once

#include <string>

#include "ui/rgba_bitmap.h"

// The image as 8-bit RGBA, top row first; false (out untouched) when the file is missing, not a
// TIFF image libtiff can read, or too large to hold.
bool DecodeWorldMapTiff(const std::string& path, RgbaBitmap& out);
