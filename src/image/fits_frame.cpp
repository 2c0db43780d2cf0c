// Reading one FITS image plane and converting its samples to 16-bit pixels.
#include "image/fits_frame.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "core/little_endian.h"
#include "image/fits_frame_conversion.h"
#include "image/fits_raw_sample.h"
#include "platform/file_ptr.h"
#include "platform/huge_pages.h"

namespace {

constexpr int kOverflowProbes = 100;
constexpr int kOverflowVotes = 50;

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

// The window of out (width x height) centred on a frame's plane, written line by line.
struct FrameWindow {
  const FITS_FRAME& frame;
  int width, c0, r0, x0, x1;
  FrameConversion conversion;
  FrameWindow(const FITS_FRAME& f, int w, int h)
      : frame(f),
        width(w),
        c0((f.width - w) / 2),
        r0((f.height - h) / 2),
        // The part of each line that lies on the plane; the rest is 0, as GetFramePixel gives.
        x0(std::clamp(-c0, 0, w)),
        x1(std::clamp(f.width - c0, x0, w)),
        conversion(f.qApplied ? FrameConversion::kDivideByQ
                   : f.overflow32 ? FrameConversion::kOverflow32
                                  : FrameConversion::kPlain) {}
  // One output line from the samples of its plane row (null: off the plane).
  void WriteLine(const uint8_t* rowSamples, uint16_t* line) const {
    if (!rowSamples || x0 == x1) {
      std::fill(line, line + width, uint16_t{0});
      return;
    }
    std::fill(line, line + x0, uint16_t{0});
    std::fill(line + x1, line + width, uint16_t{0});
    ConvertFrameRun(rowSamples, frame.bitpix, conversion, static_cast<size_t>(c0 + x0), x1 - x0, frame.scale,
                    frame.offset, frame.qFactor, line + x0);
  }
};

// Reads the plane of `planeBytes` at `offset` in row chunks through a small buffer and writes the
// window of out; false, with out untouched, when the file holds less than the plane, and false on
// a failed read.
bool StreamPlaneToUShort(const FITS_FRAME& frame, uint64_t offset, uint64_t planeBytes, uint16_t* out, int width,
                         int height) {
  FilePtr file(fopen(frame.path.c_str(), "rb"));
  struct stat st {};
  if (!file || fstat(fileno(file.get()), &st) != 0) return false;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  if (fileSize < offset || fileSize - offset < planeBytes) return false;
  const FrameWindow window(frame, width, height);
  const size_t rowBytes = static_cast<size_t>(frame.width) * static_cast<size_t>(std::abs(frame.bitpix) / 8);
  // The plane rows the window shows, read in chunks that stay in the cache while converted.
  const int rowBegin = std::clamp(window.r0, 0, frame.height);
  const int rowEnd = std::clamp(window.r0 + height, rowBegin, frame.height);
  constexpr size_t kChunkBytes = size_t{256} << 10;
  const int chunkRows = static_cast<int>(std::max<size_t>(1, kChunkBytes / rowBytes));
  std::vector<uint8_t> chunk(static_cast<size_t>(chunkRows) * rowBytes);
  if (rowBegin < rowEnd &&
      fseeko(file.get(), static_cast<off_t>(offset + static_cast<uint64_t>(rowBegin) * rowBytes), SEEK_SET) != 0) {
    return false;
  }
  for (int y = 0; y < height; ++y) {
    const int row = window.r0 + y;
    if (row < rowBegin || row >= rowEnd) window.WriteLine(nullptr, out + static_cast<size_t>(y) * width);
  }
  for (int first = rowBegin; first < rowEnd; first += chunkRows) {
    const int rows = std::min(chunkRows, rowEnd - first);
    const size_t bytes = static_cast<size_t>(rows) * rowBytes;
    if (fread(chunk.data(), 1, bytes, file.get()) != bytes) return false;
    for (int i = 0; i < rows; ++i) {
      const int y = first + i - window.r0;
      window.WriteLine(chunk.data() + static_cast<size_t>(i) * rowBytes, out + static_cast<size_t>(y) * width);
    }
  }
  return true;
}

}  // namespace

bool IsSupportedBitpix(int bitpix) {
  return bitpix == 8 || bitpix == 16 || bitpix == 32 || bitpix == -32 || bitpix == -64;
}

std::string FITSFrameReadProblem(const std::string& path) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be opened";
  if (fileSize == 0) return "is empty";
  CFITSHeader header;
  if (!header.ReadFile(path, false)) return "is not a FITS file (no complete header)";
  int bitpix = 0, naxis = 0, width = 0, height = 0;
  header.GetInt("BITPIX", &bitpix);
  header.GetInt("NAXIS", &naxis);
  header.GetInt("NAXIS1", &width);
  header.GetInt("NAXIS2", &height);
  if (!IsSupportedBitpix(bitpix)) return "has BITPIX " + std::to_string(bitpix) + " (8, 16, 32, -32 or -64 are read)";
  if (naxis < 2) return "holds no image plane (NAXIS " + std::to_string(naxis) + ")";
  if (width < kMinFrameSide || width > kMaxFrameSide || height < kMinFrameSide || height > kMaxFrameSide) {
    return "has invalid dimensions " + std::to_string(width) + " x " + std::to_string(height) + " (" +
           std::to_string(kMinFrameSide) + " to " + std::to_string(kMaxFrameSide) + " pixels a side)";
  }
  const uint64_t planeBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                              static_cast<uint64_t>(std::abs(bitpix) / 8);
  const uint64_t offset = header.GetDataOffset();
  const uint64_t held = fileSize > offset ? fileSize - offset : 0;
  if (held < planeBytes) {
    return "is truncated (" + std::to_string(held) + " of the " + std::to_string(planeBytes) + " bytes of its image)";
  }
  return {};
}

double FrameRawSample(const FITS_FRAME& frame, size_t index) {
  const uint8_t* p = frame.samples.get();
  double value = 0;
  if (p) WithFitsBitpix(frame.bitpix, [&](auto bitpix) { value = RawFitsSample<decltype(bitpix)::value>(p, index); });
  return value;
}

namespace {

// ReadFITSFrame; with `out`, 8- and 16-bit planes (whose conversion needs no look at the data) are
// not kept but streamed from the file into the window of out, and *streamed says so.
bool ReadFrame(FITS_FRAME* frame, const FITS_READ_OVERRIDES* profile, const RandomSource& random, uint16_t* out,
               int outWidth, int outHeight, bool* streamed) {
  if (streamed) *streamed = false;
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
  const bool stream = out != nullptr && (bitpix == 8 || bitpix == 16);
  if (!stream) {
    frame->samples = ReadPlaneBytes(frame->path, header.GetDataOffset(), planeBytes);
    if (!frame->samples) return fail();
  }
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
  if (stream) {
    if (!StreamPlaneToUShort(*frame, header.GetDataOffset(), planeBytes, out, outWidth, outHeight)) return fail();
    if (streamed) *streamed = true;
  }
  return true;
}

}  // namespace

bool ReadFITSFrame(FITS_FRAME* frame, const FITS_READ_OVERRIDES* profile, const RandomSource& random) {
  return ReadFrame(frame, profile, random, nullptr, 0, 0, nullptr);
}

bool ReadFITSFrameToUShort(FITS_FRAME* frame, uint16_t* out, int width, int height,
                           const FITS_READ_OVERRIDES* profile, const RandomSource& random) {
  if (!out || width <= 0 || height <= 0) return ReadFITSFrame(frame, profile, random);
  bool streamed = false;
  if (!ReadFrame(frame, profile, random, out, width, height, &streamed)) return false;
  if (!streamed) CopyFrameToUShort(*frame, out, width, height);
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
  const FrameWindow window(frame, width, height);
  const size_t rowBytes = static_cast<size_t>(frame.width) * static_cast<size_t>(std::abs(frame.bitpix) / 8);
  for (int y = 0; y < height; ++y) {
    const int row = window.r0 + y;
    const bool onPlane = frame.samples && row >= 0 && row < frame.height;
    window.WriteLine(onPlane ? frame.samples.get() + static_cast<size_t>(row) * rowBytes : nullptr,
                     out + static_cast<size_t>(y) * static_cast<size_t>(width));
  }
}

void FreeFITSFrame(FITS_FRAME* frame) {
  if (frame) *frame = FITS_FRAME{};
}
