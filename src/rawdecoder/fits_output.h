// The decoder's output: the header cards of a decoded raw image and the 16-bit FITS file,
// written under a temporary name and renamed into place only when complete.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "rawdecoder/camera_metadata.h"
#include "rawdecoder/fits_header.h"

namespace rawdecoder {

// SIMPLE, BITPIX 16, NAXIS 2, NAXIS1/2, BSCALE 1, BZERO 32768, DATE-OBS, EXPOSURE, APERTURE,
// FOCALLEN, EPLTSCAL, GAIN (the ISO speed), CAMMAKER, INSTRUME, BAYERPAT, in this order.
CFITSHeader MakeFitsHeader(int width, int height, const CameraMetadata& meta, double plateScale,
                           const std::string& bayerPattern);

// Header, the data words in one write, then zero bytes to a whole 2880-byte block.
// False on any write error.
bool WriteFitsImage(std::FILE* file, const CFITSHeader& header, const std::vector<unsigned char>& data);

// Writes the image to `path` through a temporary file in the same folder, flushed to disk and
// renamed over `path`; on failure the temporary file is removed, `path` is left as it was and
// `error` says why.
bool WriteFitsFile(const std::string& path, const CFITSHeader& header, const std::vector<unsigned char>& data,
                   std::string* error = nullptr);

}  // namespace rawdecoder
