// One image plane of a FITS file as stored (BITPIX 8, 16, 32, -32 or -64, big-endian), with the
// conversion that turns its samples into 16-bit pixels: scale and offset from the header, from the
// data or from the observatory profile, the profile's Q factor, and the 1/65536 correction of
// 32-bit data that are 65536 times too large.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "image/fits_header.h"
#include "image/random_source.h"

struct FitsPlaneSample;

struct FITS_FRAME {
  std::unique_ptr<uint8_t[]> samples;   // width × height samples of the first plane, file order
  std::unique_ptr<CFITSHeader> header;  // the file's header, made new by every read
  std::string path;                     // set by the caller before the read
  int bitpix = 0;
  double exposure = 0;       // seconds: EXPTIME, else EXPOSURE, else 0
  double scale = 0;          // multiplier applied to every raw sample
  double offset = 0;         // added after the multiplier
  double qFactor = 0;        // divisor applied after scale and offset when qApplied
  double calibratedMean = 0; // written by the calibration engine
  bool overflow32 = false;   // 32-bit data judged 65536 times too large
  bool qApplied = false;
  bool scaleOverridden = false;
  bool offsetOverridden = false;
  int layerTag = 0;          // compute layer of the calibrated pixels, set by the calibration engine
  int width = 0;
  int height = 0;
};

// The image-reading fields of the active observatory profile.
struct FITS_READ_OVERRIDES {
  bool apply_qfactor = false;
  double value_qfactor = 1.0;
  bool override_bscale = false;
  double value_bscale = 1.0;
  bool override_bzero = false;
  double value_bzero = 32768.0;
};

// Sides of a frame the image list takes, in pixels.
constexpr int kMinFrameSide = 10;
constexpr int kMaxFrameSide = 65535;
// The longest exposure of a frame the image list takes, in seconds (a day).
constexpr double kMaxFrameExposureSeconds = 86400;

// BITPIX 8, 16, 32, -32 or -64.
bool IsSupportedBitpix(int bitpix);
// Opens a file for reading: a descriptor, or -1 with errno set.
using FrameFileOpener = int (*)(const char* path);
int OpenFrameFileForReading(const char* path);

// Why the file cannot be read as a frame ("is empty", "cannot be read (Permission denied)", "is
// truncated (...)", "has no finite pixel ...", "has EXPTIME -30 (...)", ...), from its size, its header and, for a float
// plane, its samples up to the first finite one; empty when its header is sound and the file holds
// its whole first plane with a value in it. `open` opens the file (tests stand in a failing one).
std::string FITSFrameReadProblem(const std::string& path, FrameFileOpener open = OpenFrameFileForReading);

// Reads the header and first plane of frame->path and settles the conversion, with the profile's
// overrides when one is given. False, with the frame released, when the header cannot be read,
// the BITPIX or the plane size is not usable, the file holds less than the whole plane, or the
// profile asks for a Q factor of 0.
bool ReadFITSFrame(FITS_FRAME* frame, const FITS_READ_OVERRIDES* profile = nullptr,
                   const RandomSource& random = ProcessRandom());
// ReadFITSFrame, then the width x height window as CopyFrameToUShort writes it. The plane goes
// from the file straight into out in row chunks and the frame keeps no samples; a plane whose
// scaling or overflow test depends on its data (32-bit and floating) is looked at in a first pass
// before it is converted, or, after a plane of that kind that kept its starting scaling, converted
// in that pass under its own starting scaling and again only when its chosen scaling differs. False
// as ReadFITSFrame, and when the plane cannot be read; out is untouched when the header, the
// profile or the file size refuse the frame.
bool ReadFITSFrameToUShort(FITS_FRAME* frame, uint16_t* out, int width, int height,
                           const FITS_READ_OVERRIDES* profile = nullptr, const RandomSource& random = ProcessRandom());
// Settles scale and offset from the header's presence flags and, for 32-bit and floating data,
// from the raw samples themselves.
void ChooseFrameScaling(FITS_FRAME* frame, int bitpix, bool hasBScale, bool hasBZero);
// Whether the scale and offset of a plane of BITPIX `bitpix` come from its samples (32-bit and
// floating data without the profile's overrides).
bool FrameScalingReadsSamples(int bitpix);
// The data-driven scale and offset of a 32-bit or floating plane from its range and sample; the
// frame's values stay when the plane holds no range.
void ChooseSampledFrameScaling(FITS_FRAME* frame, FitsPlaneSample sample);
// Sets the overflow flag of a BITPIX 32 frame when more than 50 of 100 random pixels exceed 65535.
void DetectFrameOverflow32(FITS_FRAME* frame, const RandomSource& random = ProcessRandom());
// The raw sample at index x + y × width, before any conversion (0 without samples).
double FrameRawSample(const FITS_FRAME& frame, size_t index);
// The converted value of one sample (not clamped or rounded); false and 0 outside the plane or
// without samples.
bool GetFramePixel(const FITS_FRAME& frame, int column, int row, double* value);
// Writes the width × height window centred on the plane as 16-bit pixels, clamped to 0..65535 and
// truncated; positions outside the plane and NaN give 0.
void CopyFrameToUShort(const FITS_FRAME& frame, uint16_t* out, int width, int height);
// Releases the header and samples and clears the whole record. A null frame is ignored.
void FreeFITSFrame(FITS_FRAME* frame);
