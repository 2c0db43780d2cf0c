// XY source lists: the stars of one image written as a small FITS file with one binary table
// (X, Y, FLUX, BACKGROUND as big-endian 4-byte reals), the form the remote solve service takes
// instead of pixels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "astrometry/extracted_star.h"

// Row limits: the list of a single-image solve and each list of a batch solve.
constexpr int kXYListRowLimitSingle = 9000;
constexpr int kXYListRowLimitBatch = 300;

// One 80-character header card: keyword padded to 8, "=", then a numeric or logical value
// right-aligned to column 30 (n = the length of the text before " / "), or, for a string value
// (text beginning with a blank), the text as it stands; blanks to 80. Longer texts are cut at 80.
std::string FormatXYListCard(const char* keyword, const std::string& value, bool isString);

// The whole file: primary header, table header with NAXIS2 = min(rows, rowLimit), the first rows
// (each 16 bytes) and zero fill to a multiple of 2880 bytes. No rows: the file ends after the
// table header.
std::string BuildXYListFile(int width, int height, const std::vector<XY_SOURCE>& rows, int rowLimit);

// Writes the file through a temporary file and a rename; false when it cannot be written.
bool WriteXYListFile(const std::string& path, int width, int height, const std::vector<XY_SOURCE>& rows,
                     int rowLimit);

// The rows of the Standard detector's stars: refined position, aperture flux as a real and the
// sky background.
std::vector<XY_SOURCE> RowsFromExtractedStars(const ExtractedStarList& stars);
