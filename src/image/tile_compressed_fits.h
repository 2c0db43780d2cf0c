// Expanding a tile-compressed FITS file (".fz") in process with cfitsio's image decompression:
// the file written is the one funpack writes from the same input.
#pragma once

#include <string>

// Writes `output` (through a temporary file renamed into place) from `input`: every compressed
// image HDU decompressed, every other HDU copied, each HDU given its DATASUM and CHECKSUM cards,
// as funpack does. False, with `error` set when given and `output` untouched, when cfitsio
// refuses the input, the input holds no tile-compressed image, the input is cut short (with
// `truncated` set when given: cfitsio, and funpack with it, would read the missing bytes as
// zeros), or the output cannot be written.
bool ExpandTileCompressedFITS(const std::string& input, const std::string& output, std::string* error = nullptr,
                              bool* truncated = nullptr);
