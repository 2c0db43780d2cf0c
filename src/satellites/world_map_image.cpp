// World map decoding through libtiff.
#include "satellites/world_map_image.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {
struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};

// libtiff reports through process-wide handlers; the caller reports failures itself.
void QuietHandler(const char*, const char*, va_list) {}
}  // namespace

bool DecodeWorldMapTiff(const std::string& path, RgbaBitmap& out) {
  TIFFSetErrorHandler(QuietHandler);
  TIFFSetWarningHandler(QuietHandler);
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFOpen(path.c_str(), "r"));
  if (!tif) return false;
  uint32_t width = 0, height = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height))
    return false;
  // The plot addresses map pixels with int; 2^14 on a side is far beyond any world map offered.
  constexpr uint32_t kMaxSide = 1u << 14;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
  std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
  if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 0))
    return false;
  RgbaBitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  for (size_t i = 0; i < raster.size(); ++i) {
    const uint32_t p = raster[i];
    uint8_t* d = bitmap.pixels.data() + i * 4;
    d[0] = static_cast<uint8_t>(TIFFGetR(p));
    d[1] = static_cast<uint8_t>(TIFFGetG(p));
    d[2] = static_cast<uint8_t>(TIFFGetB(p));
    d[3] = static_cast<uint8_t>(TIFFGetA(p));
  }
  out = std::move(bitmap);
  return true;
}
