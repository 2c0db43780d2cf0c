// Reading one FITS image plane and converting its samples to 16-bit pixels.
#include "image/fits_frame.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "core/little_endian.h"
#include "image/fits_frame_conversion.h"
#include "image/fits_raw_sample.h"
#include "platform/huge_pages.h"

namespace {

struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

constexpr int kOverflowProbes = 100;
constexpr int kOverflowVotes = 50;

bool IsSupportedBitpix(int bitpix) {
  return bitpix == 8 || bitpix == 16 || bitpix == 32 || bitpix == -32 || bitpix == -64;
}

// Reads `size` bytes at `offset` of the file into a new array; null when the file holds fewer.
std::unique_ptr<uint8_t[]> ReadPlaneBytes(const std::string& path, uint64_t offset, uint64_t size) {
  FilePtr file(fopen(path.c_str(), "rb"));
  struct stat st {};
  if (!file || fstat(fileno(file.get()), &st) != 0) return nullptr;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  // Checked before allocating, so a header that claims more than the file holds costs nothing.
  if (fileSize < offset || fileSize - offset < size || size > SIZE_MAX) return nullptr;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
  // A whole plane is tens of megabytes: huge pages spare thousands of page faults while it fills.
  if (bytes) platform::AdviseHugePages(bytes.get(), static_cast<size_t>(size));
  if (!bytes || fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return nullptr;
  if (fread(bytes.get(), 1, static_cast<size_t>(size), file.get()) != size) return nullptr;
  return bytes;
}

}  // namespace

double FrameRawSample(const FITS_FRAME& frame, size_t index) {
  const uint8_t* p = frame.samples.get();
  double value = 0;
  if (p) WithFitsBitpix(frame.bitpix, [&](auto bitpix) { value = RawFitsSample<decltype(bitpix)::value>(p, index); });
  return value;
}

bool ReadFITSFrame(FITS_FRAME* frame, const FITS_READ_OVERRIDES* profile, const RandomSource& random) {
  if (!frame) return false;
  auto fail = [frame] {
    FreeFITSFrame(frame);
    return false;
  };
  frame->header = std::make_unique<CFITSHeader>();
  frame->bitpix = 0;
  frame->overflow32 = false;
  CFITSHeader& header = *frame->header;
  if (!header.ReadFile(frame->path, false)) return fail();

  int bitpix = 0, naxis = 0, width = 0, height = 0;
  header.GetInt("BITPIX", &bitpix);
  header.GetInt("NAXIS", &naxis);
  header.GetInt("NAXIS1", &width);
  header.GetInt("NAXIS2", &height);
  double bscale = 1, bzero = 0;
  bool hasBScale = header.GetDouble("BSCALE", &bscale);
  bool hasBZero = header.GetDouble("BZERO", &bzero);
  if (!hasBScale) bscale = 1;
  if (!header.GetDouble("EXPTIME", &frame->exposure)) header.GetDouble("EXPOSURE", &frame->exposure);

  // An image plane needs two axes of positive length; anything else is not read.
  if (!IsSupportedBitpix(bitpix) || naxis < 2 || width < 1 || height < 1) return fail();
  const uint64_t planeBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                              static_cast<uint64_t>(std::abs(bitpix) / 8);
  frame->samples = ReadPlaneBytes(frame->path, header.GetDataOffset(), planeBytes);
  if (!frame->samples) return fail();
  frame->bitpix = bitpix;
  frame->width = width;
  frame->height = height;
  frame->scale = bscale;
  frame->offset = bzero;

  frame->qApplied = false;
  frame->qFactor = 1;
  frame->scaleOverridden = frame->offsetOverridden = false;
  if (profile) {
    frame->qApplied = profile->apply_qfactor;
    frame->qFactor = profile->value_qfactor;
    frame->scaleOverridden = profile->override_bscale;
    frame->offsetOverridden = profile->override_bzero;
    if (profile->override_bscale) frame->scale = profile->value_bscale, hasBScale = true;
    if (profile->override_bzero) frame->offset = profile->value_bzero, hasBZero = true;
  }
  // The image writer adds Q_FACTOR when it saves already divided values.
  if (header.FindCard("Q_FACTOR")) frame->qApplied = false;
  if (frame->qApplied && frame->qFactor == 0) return fail();

  if (!frame->scaleOverridden && !frame->offsetOverridden) ChooseFrameScaling(frame, bitpix, hasBScale, hasBZero);
  if (!frame->qApplied) DetectFrameOverflow32(frame, random);
  return true;
}

void DetectFrameOverflow32(FITS_FRAME* frame, const RandomSource& random) {
  if (frame->bitpix != 32) return;
  frame->overflow32 = false;
  if (frame->width < 1 || frame->height < 1) return;
  int above = 0;
  for (int probe = 0; probe < kOverflowProbes; ++probe) {
    const int column = DrawBelow(random, frame->width);
    const int row = DrawBelow(random, frame->height);
    double v = 0;
    GetFramePixel(*frame, column, row, &v);
    if (v > 65535) ++above;
  }
  frame->overflow32 = above > kOverflowVotes;
}

bool GetFramePixel(const FITS_FRAME& frame, int column, int row, double* value) {
  *value = 0;
  if (!frame.samples || column < 0 || column >= frame.width || row < 0 || row >= frame.height) return false;
  const size_t index = static_cast<size_t>(row) * static_cast<size_t>(frame.width) + static_cast<size_t>(column);
  double v = FrameRawSample(frame, index) * frame.scale + frame.offset;
  if (frame.qApplied) {
    v /= frame.qFactor;
  } else if (frame.overflow32) {
    v *= kFrameOverflowFactor;
  }
  *value = v;
  return true;
}

void CopyFrameToUShort(const FITS_FRAME& frame, uint16_t* out, int width, int height) {
  if (!out || width <= 0 || height <= 0) return;
  const int c0 = (frame.width - width) / 2;
  const int r0 = (frame.height - height) / 2;
  // The part of each output line that lies on the plane; the rest is 0, as GetFramePixel gives.
  const int x0 = std::clamp(-c0, 0, width);
  const int x1 = std::clamp(frame.width - c0, x0, width);
  const FrameConversion conversion = frame.qApplied ? FrameConversion::kDivideByQ
                                     : frame.overflow32 ? FrameConversion::kOverflow32
                                                        : FrameConversion::kPlain;
  for (int y = 0; y < height; ++y) {
    uint16_t* line = out + static_cast<size_t>(y) * static_cast<size_t>(width);
    const int row = r0 + y;
    if (!frame.samples || row < 0 || row >= frame.height || x0 == x1) {
      std::fill(line, line + width, uint16_t{0});
      continue;
    }
    std::fill(line, line + x0, uint16_t{0});
    std::fill(line + x1, line + width, uint16_t{0});
    const size_t first = static_cast<size_t>(row) * static_cast<size_t>(frame.width) + static_cast<size_t>(c0 + x0);
    ConvertFrameRun(frame.samples.get(), frame.bitpix, conversion, first, x1 - x0, frame.scale, frame.offset,
                    frame.qFactor, line + x0);
  }
}

void FreeFITSFrame(FITS_FRAME* frame) {
  if (frame) *frame = FITS_FRAME{};
}
