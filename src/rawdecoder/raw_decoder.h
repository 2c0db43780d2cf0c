// One camera raw file decoded with LibRaw into a 16-bit colour-filter mosaic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rawdecoder/bayer_mosaic.h"
#include "rawdecoder/camera_metadata.h"

class LibRaw;

namespace rawdecoder {

struct Mosaic {
  int width = 0, height = 0;
  std::vector<unsigned char> data;  // big-endian words, (value - 32768) as signed 16-bit
  std::string bayerPattern;
};

class RawDecoder {
 public:
  RawDecoder();
  ~RawDecoder();  // recycles the processor
  RawDecoder(const RawDecoder&) = delete;
  RawDecoder& operator=(const RawDecoder&) = delete;

  // LibRaw's result code: 0 when the file is open and identified as a raw image.
  int Open(const std::string& path);
  // Valid after a successful Open().
  CameraMetadata Metadata() const;

  // Each returns false when LibRaw's step fails.
  bool Unpack();
  bool RawToImage();
  bool Process();  // LibRaw's processing with its default parameters

  // Whether LibRaw's processing is skipped for this make ("nikon" or "sony" anywhere in it,
  // any case): those images are written as the raw sensor values.
  static bool SkipsProcessing(const std::string& make);

  // The mosaic of the current image: after Process() red, green and blue on an RGGB grid;
  // else each site's own sensor value, BAYERPAT naming the sensor's arrangement (RGGB when
  // the sensor has none that a FITS reader knows).
  Mosaic BuildMosaic(bool processed) const;

 private:
  MosaicLayout RawLayout() const;

  std::unique_ptr<LibRaw> raw_;
};

}  // namespace rawdecoder
