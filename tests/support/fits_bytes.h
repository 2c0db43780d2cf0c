// Hand-made FITS bytes for tests: cards, header blocks and big-endian samples, so a test can
// build exactly the file it needs (short, truncated or malformed ones included).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/file_bytes.h"

namespace testsupport {

// One 80-character card: the keyword blank padded to 8, then the rest, blank padded.
std::string FitsCard(std::string_view keyword, std::string_view rest);
// A value card "KEYWORD = value" with the value right-aligned to column 30.
std::string FitsValueCard(std::string_view keyword, std::string_view value);
// The cards, then END unless withEnd is false, blank padded to a multiple of 2880 bytes.
std::string FitsHeaderBytes(const std::vector<std::string>& cards, bool withEnd = true);
// Zero padding up to the next multiple of 2880 bytes.
std::string PadToFitsBlock(std::string bytes);

// Samples in FITS (big-endian) byte order.
std::string BigEndianInt16(const std::vector<int16_t>& values);
std::string BigEndianInt32(const std::vector<int32_t>& values);
std::string BigEndianFloat32(const std::vector<float>& values);
std::string BigEndianFloat64(const std::vector<double>& values);

// A whole FITS file of one width x height plane of unsigned 16-bit pixels (BITPIX 16, BZERO 32768).
std::string UnsignedInt16FitsBytes(int width, int height, const std::vector<uint16_t>& pixels);

// A small two-unit file: a 4 x 3 BITPIX 16 primary image with OBJECT, OBSERVER and a COMMENT, and
// a 2 x 2 IMAGE extension named SCI (EXTVER 1) without OBSERVER.
std::string TwoUnitFitsBytes();

}  // namespace testsupport
