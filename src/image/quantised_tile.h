// Floating values back from the quantised integers of one tile of a tile-compressed image, as
// cfitsio's image reading computes them (its table of dither offsets, its order of operations).
#pragma once

#include <cstddef>
#include <cstdint>

enum class TileDither { None, Subtractive1, Subtractive2 };

// How the integers of one tile map back to values.
struct QuantisedTile {
  TileDither dither = TileDither::None;
  // The tile's number from 1 plus the image's ZDITHER0 less 1 (at least 1): where its dither
  // offsets start.
  long long ditherRow = 1;
  double scale = 1.0;
  double zero = 0.0;
  bool checkNulls = false;
  int32_t blank = 0;  // the integer of an undefined pixel, when checkNulls
};

// The integer that Subtractive2 keeps for a value of exactly zero.
constexpr int32_t kQuantisedZero = -2147483646;
// The count of dither offsets; a tile's offsets start again from the table's next seed after it.
constexpr int kDitherOffsets = 10000;

// The dither offsets: the table of random values in [0, 1) that quantisation subtracts.
const float* DitherOffsets();

// The sums of the high and of the low 16 bits of 32-bit values, from which a data unit's ones'
// complement checksum follows.
struct WordHalves {
  uint64_t high = 0, low = 0;
};

// Turns `count` quantised integers in `words` into their float values, stored in place as
// big-endian bytes, with the bits of each value added to `halves`; undefined pixels become
// `nullValue`. True when any pixel was undefined.
bool UnquantiseTile(uint32_t* words, size_t count, const QuantisedTile& tile, float nullValue, WordHalves* halves);
