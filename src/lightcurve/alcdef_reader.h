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
// and leave the block as it was (a number key whose value is no number stays unset); a DATA line
// whose date or magnitude is not a number, or whose error is neither empty nor a number, is one
// of them, and problems (may be null) then gets "line N: <why>" for it, N counted from 1.
bool ReadAlcdefFile(const std::string& path, AlcdefBlockList* blocks, std::vector<std::string>* problems = nullptr);
// Frees every block with its points and empties the list.
void FreeAlcdefBlocks(AlcdefBlockList* blocks);
// Applies one line (without its line end) to the list, as the reader does; current is the block
// that following key lines change (null before the first STARTMETADATA). Returns why a DATA line
// gave no point; empty otherwise.
std::string ParseAlcdefLine(const char* line, AlcdefBlockList* blocks, ALCDEF_BLOCK** current);
