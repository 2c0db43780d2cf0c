/*
 * Writes a test image through libtiff row by row, asking the caller's function for each pixel.
 */
#include "support/tiff_file.h"

#include <tiffio.h>

#include <vector>

namespace testsupport {

bool WriteRgbTiff(const std::string& path, int width, int height,
                  const std::function<void(int x, int y, uint8_t* rgb)>& pixel) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (tif == nullptr) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, height);
  // One buffer serves all rows, so a byte that pixel() leaves unset keeps its value from the row
  // above (zero in the first row).
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    for (int x = 0; x < width; ++x) pixel(x, y, &row[static_cast<size_t>(x) * 3]);
    // A failed row ends the loop, but the file is still closed below.
    ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) == 1;
  }
  TIFFClose(tif);
  return ok;
}

}  // namespace testsupport
