// Reading one FITS image plane and converting its samples to 16-bit pixels.
#include "image/fits_frame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "core/little_endian.h"
#include "image/fits_frame_conversion.h"
#include "image/fits_plane_sampler.h"
#include "image/plane_buffer_lease.h"
#include "image/plane_row_reader.h"
#include "image/fits_raw_sample.h"
#include "platform/dispatch.h"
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
  int width, height, c0, r0, x0, x1;
  FrameConversion conversion;
  PixelStores stores;
  FrameWindow(const FITS_FRAME& f, int w, int h)
      : frame(f),
        width(w),
        height(h),
        c0((f.width - w) / 2),
        r0((f.height - h) / 2),
        // The part of each line that lies on the plane; the rest is 0, as GetFramePixel gives.
        x0(std::clamp(-c0, 0, w)),
        x1(std::clamp(f.width - c0, x0, w)),
        conversion(f.qApplied ? FrameConversion::kDivideByQ
                   : f.overflow32 ? FrameConversion::kOverflow32
                                  : FrameConversion::kPlain),
        stores(static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * sizeof(uint16_t) >= kStreamedPixelBytes
                   ? PixelStores::kStreamed
                   : PixelStores::kCached) {}
  // One output line from the samples of its plane row (null: off the plane).
  void WriteLine(const uint8_t* rowSamples, uint16_t* line) const {
    if (!rowSamples || x0 == x1) {
      std::fill(line, line + width, uint16_t{0});
      return;
    }
    std::fill(line, line + x0, uint16_t{0});
    std::fill(line + x1, line + width, uint16_t{0});
    ConvertFrameRun(rowSamples, frame.bitpix, conversion, static_cast<size_t>(c0 + x0), x1 - x0, frame.scale,
                    frame.offset, frame.qFactor, line + x0, stores);
  }
  // The plane rows [RowBegin(), RowEnd()) the window shows.
  int RowBegin() const { return std::clamp(r0, 0, frame.height); }
  int RowEnd() const { return std::clamp(r0 + height, RowBegin(), frame.height); }
  // Writes 0 on the lines of out that lie off the plane.
  void ClearLinesOffPlane(uint16_t* out) const {
    for (int y = 0; y < height; ++y) {
      const int row = r0 + y;
      if (row < RowBegin() || row >= RowEnd()) WriteLine(nullptr, out + static_cast<size_t>(y) * width);
    }
  }
  // Writes the lines of out that show plane rows [firstRow, firstRow + rows), whose samples start
  // at `chunk`, rows of `rowBytes` bytes.
  void WriteChunkLines(const uint8_t* chunk, int firstRow, int rows, size_t rowBytes, uint16_t* out) const {
    const int begin = std::max(firstRow, RowBegin()), end = std::min(firstRow + rows, RowEnd());
    for (int row = begin; row < end; ++row) {
      WriteLine(chunk + static_cast<size_t>(row - firstRow) * rowBytes, out + static_cast<size_t>(row - r0) * width);
    }
  }
};

// The file of a plane, open, when it holds the whole plane of `planeBytes` at `offset`; null when
// it cannot be opened or holds less.
FilePtr OpenWholePlane(const std::string& path, uint64_t offset, uint64_t planeBytes) {
  FilePtr file(fopen(path.c_str(), "rb"));
  struct stat st {};
  if (!file || fstat(fileno(file.get()), &st) != 0) return nullptr;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  if (fileSize < offset || fileSize - offset < planeBytes) return nullptr;
  return file;
}

// Whether the last streamed plane whose scaling came from its samples kept the scaling it started
// with (the header's or 1 and 0). Only a guess for the next plane: its pixels never depend on it.
std::atomic<bool>& LastSampledScalingKept() {
  static std::atomic<bool> kept{false};
  return kept;
}

size_t FramePlaneRowBytes(const FITS_FRAME& frame) {
  return static_cast<size_t>(frame.width) * static_cast<size_t>(std::abs(frame.bitpix) / 8);
}

// The plane indices of the overflow test's probes, each drawn column first, then row.
std::vector<size_t> DrawOverflowProbes(const FITS_FRAME& frame, const RandomSource& random) {
  std::vector<size_t> probes;
  for (int probe = 0; probe < kOverflowProbes; ++probe) {
    const int column = DrawBelow(random, frame.width);
    const int row = DrawBelow(random, frame.height);
    probes.push_back(static_cast<size_t>(row) * static_cast<size_t>(frame.width) + static_cast<size_t>(column));
  }
  return probes;
}

// The overflow verdict on the probes' raw samples under the frame's scale and offset.
bool JudgeOverflow32(const FITS_FRAME& frame, const std::vector<double>& probeSamples) {
  int above = 0;
  for (const double raw : probeSamples) {
    if (raw * frame.scale + frame.offset > 65535) ++above;
  }
  return above > kOverflowVotes;
}

// The first pass over a plane whose conversion depends on its data: the range and sample of the
// scaling (when `sampleScaling`) and the raw samples at the overflow probes, read in row chunks on
// the pool, each block of rows sampled apart and joined in order. With `plane` the whole plane is
// read into it on the way, for the second pass to convert from memory; with `guess`, each chunk's
// rows are converted into the window of `out` under the frame's scaling as it stands.
bool SurveyPlane(FILE* file, uint64_t offset, const FITS_FRAME& frame, bool sampleScaling,
                 const std::vector<size_t>& probes, FitsPlaneSample* sample, std::vector<double>* probeSamples,
                 uint8_t* plane, const FrameWindow* guess, uint16_t* out) {
  const size_t width = static_cast<size_t>(frame.width);
  const size_t count = width * static_cast<size_t>(frame.height);
  const PlaneRowReader reader(fileno(file), offset, FramePlaneRowBytes(frame), 0, frame.height);
  std::vector<FitsPlaneSampler> samplers;
  for (int b = 0; b < std::max(reader.Blocks(), 1); ++b) {
    samplers.emplace_back(frame.bitpix, count, static_cast<size_t>(reader.BlockFirstRow(b)) * width);
  }
  // Each probe lies in one chunk, so each slot is written by one thread.
  probeSamples->assign(probes.size(), 0.0);
  const size_t rowBytes = FramePlaneRowBytes(frame);
  if (guess) guess->ClearLinesOffPlane(out);
  const bool read = reader.ForEachChunk([&](int block, const uint8_t* chunk, int firstRow, int rows) {
    if (guess) guess->WriteChunkLines(chunk, firstRow, rows, rowBytes, out);
    const size_t first = static_cast<size_t>(firstRow) * width;
    const size_t samples = static_cast<size_t>(rows) * width;
    if (sampleScaling) samplers[static_cast<size_t>(block)].Add(chunk, samples);
    for (size_t k = 0; k < probes.size(); ++k) {
      if (probes[k] >= first && probes[k] - first < samples) {
        (*probeSamples)[k] = RawFitsSampleOf(chunk, frame.bitpix, probes[k] - first);
      }
    }
  }, plane);
  for (size_t b = 1; b < samplers.size(); ++b) samplers[0].Append(std::move(samplers[b]));
  *sample = samplers[0].Take();
  return read;
}

// Writes the window of out (width x height) from the plane's samples in memory (null: none), rows
// in parallel.
void WritePlaneWindow(const FITS_FRAME& frame, const uint8_t* samples, uint16_t* out, int width, int height) {
  const FrameWindow window(frame, width, height);
  const size_t rowBytes = FramePlaneRowBytes(frame);
  constexpr size_t kRowsPerTask = 16;
  platform::ParallelForOnCores(static_cast<size_t>(height), kRowsPerTask, [&](size_t begin, size_t end) {
    for (size_t y = begin; y < end; ++y) {
      const int row = window.r0 + static_cast<int>(y);
      const bool onPlane = samples && row >= 0 && row < frame.height;
      window.WriteLine(onPlane ? samples + static_cast<size_t>(row) * rowBytes : nullptr,
                       out + y * static_cast<size_t>(width));
    }
  });
}

// Streams the plane rows the window of out shows from the file into out, converting each chunk
// while it is in the cache, on the pool; lines off the plane are 0. False on a failed read.
bool StreamPlaneToUShort(FILE* file, uint64_t offset, const FITS_FRAME& frame, uint16_t* out, int width, int height) {
  const FrameWindow window(frame, width, height);
  const size_t rowBytes = FramePlaneRowBytes(frame);
  window.ClearLinesOffPlane(out);
  const PlaneRowReader reader(fileno(file), offset, rowBytes, window.RowBegin(), window.RowEnd());
  return reader.ForEachChunk([&](int, const uint8_t* chunk, int firstRow, int rows) {
    window.WriteChunkLines(chunk, firstRow, rows, rowBytes, out);
  });
}

}  // namespace

bool IsSupportedBitpix(int bitpix) {
  return bitpix == 8 || bitpix == 16 || bitpix == 32 || bitpix == -32 || bitpix == -64;
}

int OpenFrameFileForReading(const char* path) { return ::open(path, O_RDONLY | O_CLOEXEC); }

namespace {

// A file descriptor closed when it goes.
struct FdCloser {
  int fd;
  ~FdCloser() { ::close(fd); }
};

enum class FiniteScan { kFound, kNone, kReadError };

// Whether a float plane of `count` big-endian samples of `bytes` bytes (4 or 8) at `offset` holds
// a finite value; it stops at the first one, so a usual frame costs one small read (the reads grow
// from 4 KiB to 1 MiB while they find none).
FiniteScan ScanForFiniteSample(int fd, uint64_t offset, uint64_t count, int bytes) {
  // A sample is NaN or infinite exactly when every bit of its exponent is set.
  const uint8_t second = bytes == 4 ? 0x80 : 0xF0;
  std::vector<uint8_t> buffer(static_cast<size_t>(1) << 20);
  uint64_t perRead = 4096 / static_cast<uint64_t>(bytes);
  for (uint64_t done = 0; done < count; perRead = std::min<uint64_t>(perRead * 2, buffer.size() / bytes)) {
    const uint64_t samples = std::min(perRead, count - done);
    const size_t want = static_cast<size_t>(samples) * static_cast<size_t>(bytes);
    const ssize_t got = ::pread(fd, buffer.data(), want, static_cast<off_t>(offset + done * bytes));
    if (got != static_cast<ssize_t>(want)) {
      if (got >= 0) errno = EIO;
      return FiniteScan::kReadError;
    }
    for (size_t i = 0; i < want; i += static_cast<size_t>(bytes)) {
      if ((buffer[i] & 0x7F) != 0x7F || (buffer[i + 1] & second) != second) return FiniteScan::kFound;
    }
    done += samples;
  }
  return FiniteScan::kNone;
}

std::string ReadErrorText(int error) { return std::string("cannot be read (") + std::strerror(error) + ")"; }

}  // namespace

std::string FITSFrameReadProblem(const std::string& path, FrameFileOpener open) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(path, ec);
  if (ec) return "cannot be opened";
  if (fileSize == 0) return "is empty";
  const int fd = open(path.c_str());
  if (fd < 0) return ReadErrorText(errno);
  const FdCloser closer{fd};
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
  // The exposure moves the frame's time to mid-exposure and scales its photometry: a value no
  // camera takes would put the frame's time years away.
  double exposure = 0;
  const char* exposureKey = "EXPTIME";
  if (!header.GetDouble(exposureKey, &exposure)) {
    exposureKey = "EXPOSURE";
    header.GetDouble(exposureKey, &exposure);
  }
  if (!(exposure >= 0 && exposure <= kMaxFrameExposureSeconds)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", exposure);
    return std::string("has ") + exposureKey + " " + text + " (0 to " +
           std::to_string(static_cast<int>(kMaxFrameExposureSeconds)) + " seconds are read)";
  }
  const uint64_t planeBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) *
                              static_cast<uint64_t>(std::abs(bitpix) / 8);
  const uint64_t offset = header.GetDataOffset();
  const uint64_t held = fileSize > offset ? fileSize - offset : 0;
  if (held < planeBytes) {
    return "is truncated (" + std::to_string(held) + " of the " + std::to_string(planeBytes) + " bytes of its image)";
  }
  if (bitpix > 0) return {};
  const uint64_t samples = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  switch (ScanForFiniteSample(fd, offset, samples, std::abs(bitpix) / 8)) {
    case FiniteScan::kFound: return {};
    case FiniteScan::kNone: return "has no finite pixel (every value of its image is NaN or infinite)";
    case FiniteScan::kReadError: return ReadErrorText(errno);
  }
  return {};
}

double FrameRawSample(const FITS_FRAME& frame, size_t index) {
  return frame.samples ? RawFitsSampleOf(frame.samples.get(), frame.bitpix, index) : 0.0;
}

namespace {

// ReadFITSFrame; with `out`, the plane is not kept but streamed from the file into the window of
// out, after a first streamed pass when its conversion depends on its data.
bool ReadFrame(FITS_FRAME* frame, const FITS_READ_OVERRIDES* profile, const RandomSource& random, uint16_t* out,
               int outWidth, int outHeight) {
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
  const bool stream = out != nullptr;
  const uint64_t dataOffset = header.GetDataOffset();
  FilePtr planeFile;
  if (stream) {
    planeFile = OpenWholePlane(frame->path, dataOffset, planeBytes);
    if (!planeFile) return fail();
  } else {
    frame->samples = ReadPlaneBytes(frame->path, dataOffset, planeBytes);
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

  const bool chooseScaling = !frame->scaleOverridden && !frame->offsetOverridden;
  const bool detectOverflow = !frame->qApplied;
  if (!stream) {
    if (chooseScaling) ChooseFrameScaling(frame, bitpix, hasBScale, hasBZero);
    if (detectOverflow) DetectFrameOverflow32(frame, random);
    return true;
  }
  // A streamed plane is looked at in a first pass when its scaling or overflow test needs its data.
  const bool sampleScaling = chooseScaling && FrameScalingReadsSamples(bitpix);
  const bool probeOverflow = detectOverflow && bitpix == 32;
  if (chooseScaling && !sampleScaling) ChooseFrameScaling(frame, bitpix, hasBScale, hasBZero);
  if (sampleScaling || probeOverflow) {
    // Frames of one series mostly share their scaling. When the last plane whose scaling came from
    // its samples kept the scaling it started with, the first pass converts this one under its own
    // starting scaling while each chunk is in the cache, and the plane is read a second time only
    // when its scaling turns out otherwise. Without that guess the first pass keeps the plane in a
    // lent buffer, so the second converts it from memory instead of reading the file again
    // (without the buffer, it does).
    const bool guess = sampleScaling && !probeOverflow && LastSampledScalingKept().load(std::memory_order_relaxed);
    std::optional<PlaneBufferLease> plane;
    if (!guess) plane.emplace(static_cast<size_t>(planeBytes));
    uint8_t* const kept = plane ? plane->Data() : nullptr;
    const FrameWindow guessWindow(*frame, outWidth, outHeight);
    const double startScale = frame->scale, startOffset = frame->offset;
    const std::vector<size_t> probes = probeOverflow ? DrawOverflowProbes(*frame, random) : std::vector<size_t>{};
    FitsPlaneSample sample;
    std::vector<double> probeSamples;
    if (!SurveyPlane(planeFile.get(), dataOffset, *frame, sampleScaling, probes, &sample, &probeSamples, kept,
                     guess ? &guessWindow : nullptr, out)) {
      return fail();
    }
    if (sampleScaling) {
      ChooseSampledFrameScaling(frame, std::move(sample));
      const bool scalingKept = frame->scale == startScale && frame->offset == startOffset;
      LastSampledScalingKept().store(scalingKept, std::memory_order_relaxed);
      if (guess && scalingKept) return true;
    }
    if (probeOverflow) frame->overflow32 = JudgeOverflow32(*frame, probeSamples);
    if (kept) {
      WritePlaneWindow(*frame, kept, out, outWidth, outHeight);
      return true;
    }
  }
  if (!StreamPlaneToUShort(planeFile.get(), dataOffset, *frame, out, outWidth, outHeight)) return fail();
  return true;
}

}  // namespace

bool ReadFITSFrame(FITS_FRAME* frame, const FITS_READ_OVERRIDES* profile, const RandomSource& random) {
  return ReadFrame(frame, profile, random, nullptr, 0, 0);
}

bool ReadFITSFrameToUShort(FITS_FRAME* frame, uint16_t* out, int width, int height,
                           const FITS_READ_OVERRIDES* profile, const RandomSource& random) {
  if (!out || width <= 0 || height <= 0) return ReadFITSFrame(frame, profile, random);
  return ReadFrame(frame, profile, random, out, width, height);
}



void DetectFrameOverflow32(FITS_FRAME* frame, const RandomSource& random) {
  if (frame->bitpix != 32) return;
  frame->overflow32 = false;
  if (frame->width < 1 || frame->height < 1 || !frame->samples) return;
  std::vector<double> probeSamples;
  for (const size_t index : DrawOverflowProbes(*frame, random)) probeSamples.push_back(FrameRawSample(*frame, index));
  frame->overflow32 = JudgeOverflow32(*frame, probeSamples);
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
  WritePlaneWindow(frame, frame.samples.get(), out, width, height);
}

void FreeFITSFrame(FITS_FRAME* frame) {
  if (frame) *frame = FITS_FRAME{};
}
