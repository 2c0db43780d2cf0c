/*
 * Wraps one LibRaw processor and turns its image into a single-value mosaic. The calls must follow
 * the order Open, Unpack, RawToImage and, where wanted, Process, since each works on the state the
 * previous one left in the processor. BuildMosaic then reads that state, choosing the fixed RGGB
 * layout for a processed image and the sensor's own layout otherwise.
 */
#include "rawdecoder/raw_decoder.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <cctype>

namespace rawdecoder {
namespace {

// LibRaw's text fields are fixed arrays; read them up to the first NUL or their end.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, std::find(field, field + N, '\0'));
}

}  // namespace

RawDecoder::RawDecoder() : raw_(std::make_unique<LibRaw>(0)) {}

// Defined here because the header only declares LibRaw, and destroying the pointer needs the
// complete type.
RawDecoder::~RawDecoder() { raw_->recycle(); }

int RawDecoder::Open(const std::string& path) { return raw_->open_file(path.c_str()); }

CameraMetadata RawDecoder::Metadata() const {
  const libraw_data_t& d = raw_->imgdata;
  CameraMetadata m;
  m.rawWidth = d.sizes.raw_width;
  m.rawHeight = d.sizes.raw_height;
  m.width = d.sizes.width;
  m.height = d.sizes.height;
  m.make = FieldText(d.idata.make);
  m.model = FieldText(d.idata.model);
  m.cameraFormat = d.lens.makernotes.CameraFormat;
  m.isoSpeed = d.other.iso_speed;
  m.shutter = d.other.shutter;
  m.aperture = d.other.aperture;
  m.focalLength = d.other.focal_len;
  m.timestamp = static_cast<int64_t>(d.other.timestamp);
  return m;
}

bool RawDecoder::Unpack() { return raw_->unpack() == LIBRAW_SUCCESS; }

bool RawDecoder::RawToImage() { return raw_->raw2image() == LIBRAW_SUCCESS; }

bool RawDecoder::Process() { return raw_->dcraw_process() == LIBRAW_SUCCESS; }

bool RawDecoder::SkipsProcessing(const std::string& make) {
  std::string lower = make;
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("nikon") != std::string::npos || lower.find("sony") != std::string::npos;
}

// Falls back to RGGB when the filter does not repeat in 2 x 2 cells, tested over a 16 x 16 area,
// or when its name is not a known arrangement.
MosaicLayout RawDecoder::RawLayout() const {
  const libraw_data_t& d = raw_->imgdata;
  // Only a colour filter that repeats every two rows and columns can be named by BAYERPAT.
  if (d.idata.filters < 1000) return RggbLayout();
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 16; ++col)
      if (raw_->COLOR(row, col) != raw_->COLOR(row & 1, col & 1)) return RggbLayout();
  // With cdesc "RGBG", the indices 1, 2 / 0, 3 spell GBRG, and each site keeps its own index as
  // its channel.
  auto layout = BayerLayoutFromColors(FieldText(d.idata.cdesc), raw_->COLOR(0, 0), raw_->COLOR(0, 1),
                                      raw_->COLOR(1, 0), raw_->COLOR(1, 1));
  return layout ? *layout : RggbLayout();
}

// The argument must tell whether Process() has run on this image; nothing here checks it.
Mosaic RawDecoder::BuildMosaic(bool processed) const {
  const libraw_data_t& d = raw_->imgdata;
  const MosaicLayout layout = processed ? ProcessedRggbLayout() : RawLayout();
  Mosaic m;
  m.width = d.sizes.iwidth;
  m.height = d.sizes.iheight;
  m.bayerPattern = layout.pattern;
  // Two bytes per pixel; the cast to size_t comes first so that the product is not computed in
  // int.
  m.data.resize(2 * static_cast<size_t>(m.width) * m.height);
  if (d.image && !m.data.empty()) WriteBayerMosaic(d.image, m.width, m.height, layout, m.data.data(), 32768, 1);
  return m;
}

}  // namespace rawdecoder
