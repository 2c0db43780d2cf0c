// Small RGB TIFF images for the tests of the satellite plot's world map.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

// Writes an 8-bit RGB TIFF of width x height whose pixel (x, y) pixel() fills; false when libtiff
// cannot write it.
bool WriteRgbTiff(const std::string& path, int width, int height,
                  const std::function<void(int x, int y, uint8_t* rgb)>& pixel);

}  // namespace testsupport
