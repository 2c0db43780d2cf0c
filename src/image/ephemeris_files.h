// The ephemeris files of the image list: the orbit service's result file (read) and the dataset
// ephemeris saved beside a run's outputs (written and read). Every value read is checked against
// its limits before it is used; nothing is allocated from an unchecked count or length.
#pragma once

#include <string>
#include <vector>

#include "image/line_ephemeris.h"

struct WCS_SOLUTION;

// The orbit service's file type that carries an ephemeris for the image list.
constexpr uint32_t kOrbitFitEphemerisType = 100;
constexpr uint32_t kOrbitFitMaxBlocks = 9999;
constexpr uint32_t kOrbitFitMaxBlockBytes = 104857600;

constexpr const char* kDatasetEphemerisFileName = "saved-dataset-ephem.dat";

// Reads the orbit service's result file: u32 version word, u32 type 100, u32 block count
// (1 ... 9999), u32 largest block size (1 ... 104857600), then each block as u32 length and
// bytes. Every record of the good blocks becomes a line placed through the plate solution.
// Reading stops at the first bad header value, a block longer than the largest size, a short
// block or a block whose records do not fit; *error then says why (empty when all was read).
// False only when the file cannot be opened.
bool ReadOrbitFitEphemeris(const std::string& path, const WCS_SOLUTION* wcs, int width, int height,
                           std::vector<LINE_EPHEMERIS>& lines, std::string* error);

// The same for an answer of another requester type (the photometry sets' 200, say): the header must
// carry that type instead of 100.
bool ReadOrbitServiceEphemeris(const std::string& path, uint32_t type, const WCS_SOLUTION* wcs, int width, int height,
                               std::vector<LINE_EPHEMERIS>& lines, std::string* error);

// "<folder>/saved-dataset-ephem.dat".
std::string DatasetEphemerisPath(const std::string& folder);

// Writes u32 version word, u32 count and the lines (176 bytes each) through a temporary file.
bool WriteDatasetEphemeris(const std::string& path, const std::vector<LINE_EPHEMERIS>& lines, std::string* error);

// Reads the file written by WriteDatasetEphemeris into lines (replaced only on success): the
// version word must match; whole records are read up to the count or the end of the file,
// whichever comes first. A missing, short or foreign file, or one without a single whole
// record, returns false with *error and leaves lines as they were.
bool ReadDatasetEphemeris(const std::string& path, std::vector<LINE_EPHEMERIS>& lines, std::string* error);
