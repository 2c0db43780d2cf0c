// Reading ALCDEF light-curve files into blocks of metadata and data points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lightcurve/alcdef_metadata.h"

struct ALCDEF_DATA_POINT {
  double jd;
  double mag;
  double magErr;
};

struct ALCDEF_BLOCK {
  ALCDEF_METADATA meta{};                  // a new block is all zero
  std::vector<ALCDEF_DATA_POINT> points;   // in file order
};

// The blocks of a file in the order of their STARTMETADATA lines.
using AlcdefBlockList = std::vector<std::unique_ptr<ALCDEF_BLOCK>>;

// Empties blocks, then reads the file at path into it. False when the file cannot be opened (the
// list stays empty); true otherwise, also when the file holds no block. Malformed lines are ignored
// and leave the block as it was.
bool ReadAlcdefFile(const std::string& path, AlcdefBlockList* blocks);
// Frees every block with its points and empties the list.
void FreeAlcdefBlocks(AlcdefBlockList* blocks);
// Applies one line (without its line end) to the list, as the reader does; current is the block
// that following key lines change (null before the first STARTMETADATA).
void ParseAlcdefLine(const char* line, AlcdefBlockList* blocks, ALCDEF_BLOCK** current);
