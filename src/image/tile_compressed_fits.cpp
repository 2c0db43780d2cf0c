// Tile-compressed FITS expansion through cfitsio, into memory and then onto disk atomically. The
// usual file, one compressed image in tiles of whole rows, is decoded on the pool straight into the
// expanded file's data (Rice tiles by cfitsio's Rice decoders, 16-bit values as they are and
// quantised floats unquantised as cfitsio's image reading does; other floating images by cfitsio's
// image reading in blocks of tiles), with its headers and checksum cards written by cfitsio as
// funpack writes them; cfitsio expands any other file whole.
#include "image/tile_compressed_fits.h"

#include <fcntl.h>
#include <fitsio.h>
extern "C" {
#include <fitsio2.h>
}

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "core/atomic_file_writer.h"
#include "compute/pixel_lanes.h"
#include "image/plane_buffer_lease.h"
#include "image/quantised_tile.h"
#include "platform/dispatch.h"
#include "platform/file_ptr.h"
#include "platform/machine.h"

namespace {

struct FitsCloser {
  void operator()(fitsfile* f) const {
    int status = 0;
    fits_close_file(f, &status);
  }
};
using FitsFilePtr = std::unique_ptr<fitsfile, FitsCloser>;

std::string StatusText(int status) {
  char text[FLEN_STATUS] = {0};
  fits_get_errstatus(status, text);
  return text;
}

constexpr LONGLONG kFitsBlock = 2880;
constexpr const char* kUndefinedChecksum = "0000000000000000";

// A compressed image of two axes whose tiles are runs of whole rows.
struct RowTiledImage {
  int bitpix = 0;
  int width = 0;
  int height = 0;
  int tileRows = 0;
};

// The image of the compressed HDU at the current HDU of `in` (its tiles from ZTILE1 and ZTILE2,
// whole rows when they are absent); false for any other layout.
bool ReadRowTiledImage(fitsfile* in, RowTiledImage* image) {
  int status = 0, bitpix = 0, naxis = 0;
  long axes[3] = {0, 0, 0};
  fits_get_img_param(in, 3, &bitpix, &naxis, axes, &status);
  long tile[2] = {axes[0], 1};
  for (int axis = 0; axis < 2; ++axis) {
    int keyStatus = 0;
    const std::string key = "ZTILE" + std::to_string(axis + 1);
    fits_read_key(in, TLONG, key.c_str(), &tile[axis], nullptr, &keyStatus);
  }
  fits_clear_errmsg();
  // A tile's pixel count must fit the decoder's int.
  if (status != 0 || naxis != 2 || axes[0] < 1 || axes[1] < 1 || axes[0] > INT_MAX || axes[1] > INT_MAX ||
      tile[0] != axes[0] || tile[1] < 1 || tile[1] > INT_MAX / axes[0]) {
    return false;
  }
  image->bitpix = bitpix;
  image->width = static_cast<int>(axes[0]);
  image->height = static_cast<int>(axes[1]);
  image->tileRows = static_cast<int>(tile[1]);
  return true;
}

// The tiles of a Rice-compressed image.
struct RiceImage : RowTiledImage {
  int blockSize = 0;
  LONGLONG heapStart = 0;                  // file offset of the table's heap
  std::vector<LONGLONG> lengths, offsets;  // each tile's bytes in the heap
  std::vector<QuantisedTile> quantised;    // each tile's mapping back to values (floating images)
};

// A per-tile parameter of a quantised image: a column of the table, one keyword for every tile, or
// neither.
enum class TileParameter { Column, Keyword, Absent };

// Reads keyword `name` of the current HDU of `in` as `dataType`; false when it is missing or
// does not convert.
bool ReadKey(fitsfile* in, int dataType, const char* name, void* value) {
  int status = 0;
  return fits_read_key(in, dataType, name, value, nullptr, &status) == 0;
}

// Where the current HDU of `in` holds the tile parameter `name`: a column (its number in `column`)
// or a keyword (its value in `value`, read as `dataType`).
TileParameter FindTileParameter(fitsfile* in, const char* name, int dataType, int* column, void* value) {
  int status = 0;
  if (fits_get_colnum(in, CASEINSEN, const_cast<char*>(name), column, &status) == 0) return TileParameter::Column;
  return ReadKey(in, dataType, name, value) ? TileParameter::Keyword : TileParameter::Absent;
}

// Each tile's quantisation of the quantised floating image at the current HDU of `in`, as cfitsio
// reads it: the dither from ZQUANTIZ and ZDITHER0, scale and zero from ZSCALE and ZZERO (1 and 0
// when absent), undefined pixels from ZBLANK or BLANK. False for images cfitsio keeps whole
// (ZQUANTIZ 'NONE'), for scaling that also needs BSCALE or BZERO, and for a layout it would not
// read safely.
bool ReadQuantisation(fitsfile* in, size_t tiles, std::vector<QuantisedTile>* quantised) {
  char method[FLEN_VALUE] = {0};
  TileDither dither = TileDither::None;
  if (ReadKey(in, TSTRING, "ZQUANTIZ", method)) {
    if (std::strcmp(method, "NONE") == 0) return false;
    if (std::strcmp(method, "SUBTRACTIVE_DITHER_1") == 0) dither = TileDither::Subtractive1;
    if (std::strcmp(method, "SUBTRACTIVE_DITHER_2") == 0) dither = TileDither::Subtractive2;
  }
  int ditherOffset = 1;
  if (!ReadKey(in, TINT, "ZDITHER0", &ditherOffset)) ditherOffset = 1;
  double scale = 1.0, zero = 0.0, unused = 0.0;
  int scaleColumn = 0, zeroColumn = 0, blankColumn = 0, blank = 0;
  const TileParameter scales = FindTileParameter(in, "ZSCALE", TDOUBLE, &scaleColumn, &scale);
  const TileParameter zeros = FindTileParameter(in, "ZZERO", TDOUBLE, &zeroColumn, &zero);
  TileParameter blanks = FindTileParameter(in, "ZBLANK", TINT, &blankColumn, &blank);
  if (blanks == TileParameter::Absent && ReadKey(in, TINT, "BLANK", &blank)) blanks = TileParameter::Keyword;
  const bool bscale = ReadKey(in, TDOUBLE, "BSCALE", &unused) || ReadKey(in, TDOUBLE, "BZERO", &unused);
  fits_clear_errmsg();
  if ((dither != TileDither::None && ditherOffset < 1) || scales != zeros || bscale) return false;
  if (scales == TileParameter::Absent) scale = 1.0, zero = 0.0;

  quantised->assign(tiles, QuantisedTile{});
  std::vector<double> scaleValues(tiles, scale), zeroValues(tiles, zero);
  std::vector<int> blankValues(tiles, blank);
  const auto rows = static_cast<LONGLONG>(tiles);
  int status = 0, anynul = 0;
  if (scales == TileParameter::Column) {
    fits_read_col(in, TDOUBLE, scaleColumn, 1, 1, rows, nullptr, scaleValues.data(), &anynul, &status);
    fits_read_col(in, TDOUBLE, zeroColumn, 1, 1, rows, nullptr, zeroValues.data(), &anynul, &status);
  }
  if (blanks == TileParameter::Column) {
    fits_read_col(in, TINT, blankColumn, 1, 1, rows, nullptr, blankValues.data(), &anynul, &status);
  }
  fits_clear_errmsg();
  if (status != 0) return false;
  for (size_t t = 0; t < tiles; ++t) {
    QuantisedTile& tile = (*quantised)[t];
    tile.dither = dither;
    tile.ditherRow = static_cast<long long>(t) + ditherOffset;
    tile.scale = scaleValues[t];
    tile.zero = zeroValues[t];
    tile.checkNulls = blanks != TileParameter::Absent;
    tile.blank = blankValues[t];
  }
  return true;
}

// Whether the compressed image at the current HDU of `in` is one the tile decoder takes: Rice,
// two axes, tiles of whole rows, every tile's bytes inside the data unit, and either 16-bit values
// of two bytes in a table of that one column or quantised floats of four bytes. Anything else is
// left to cfitsio.
bool ProbeRiceImage(fitsfile* in, RiceImage* image) {
  int status = 0, columns = 0, column = 0;
  char method[FLEN_VALUE] = {0};
  fits_read_key(in, TSTRING, "ZCMPTYPE", method, nullptr, &status);
  fits_get_num_cols(in, &columns, &status);
  fits_get_colnum(in, CASESEN, const_cast<char*>("COMPRESSED_DATA"), &column, &status);
  const bool rice = std::strcmp(method, "RICE_1") == 0 || std::strcmp(method, "RICE_ONE") == 0;
  if (status != 0 || !rice || !ReadRowTiledImage(in, image) ||
      !(image->bitpix == FLOAT_IMG || (image->bitpix == SHORT_IMG && columns == 1 && column == 1))) {
    fits_clear_errmsg();
    return false;
  }
  // BLOCKSIZE and BYTEPIX come as ZNAMEn / ZVALn pairs; BLOCKSIZE must be given, BYTEPIX as 2 for
  // 16-bit values, and as 4 (its default) for floats.
  long blockSize = 0, bytePix = image->bitpix == FLOAT_IMG ? 4 : 0;
  for (int n = 1; n <= 9; ++n) {
    char key[FLEN_KEYWORD], name[FLEN_VALUE];
    int keyStatus = 0;
    long value = 0;
    std::snprintf(key, sizeof key, "ZNAME%d", n);
    if (fits_read_key(in, TSTRING, key, name, nullptr, &keyStatus) != 0) break;
    std::snprintf(key, sizeof key, "ZVAL%d", n);
    if (fits_read_key(in, TLONG, key, &value, nullptr, &keyStatus) != 0) break;
    if (std::strcmp(name, "BLOCKSIZE") == 0) blockSize = value;
    if (std::strcmp(name, "BYTEPIX") == 0) bytePix = value;
  }
  fits_clear_errmsg();
  long rows = 0;
  fits_get_num_rows(in, &rows, &status);
  if (status != 0 || bytePix != std::abs(image->bitpix) / 8 || (blockSize != 16 && blockSize != 32) ||
      rows != (image->height + image->tileRows - 1) / image->tileRows) {
    fits_clear_errmsg();
    return false;
  }
  if (image->bitpix == FLOAT_IMG && !ReadQuantisation(in, static_cast<size_t>(rows), &image->quantised)) return false;
  image->blockSize = static_cast<int>(blockSize);
  image->lengths.assign(static_cast<size_t>(rows), 0);
  image->offsets.assign(static_cast<size_t>(rows), 0);
  fits_read_descriptsll(in, column, 1, rows, image->lengths.data(), image->offsets.data(), &status);
  LONGLONG headStart = 0, dataStart = 0, dataEnd = 0, rowBytes = 0, heap = 0;
  fits_get_hduaddrll(in, &headStart, &dataStart, &dataEnd, &status);
  fits_read_key(in, TLONGLONG, "NAXIS1", &rowBytes, nullptr, &status);
  int keyStatus = 0;
  if (fits_read_key(in, TLONGLONG, "THEAP", &heap, nullptr, &keyStatus) != 0) heap = rowBytes * rows;
  fits_clear_errmsg();
  if (status != 0 || heap < 0) return false;
  image->heapStart = dataStart + heap;
  for (size_t t = 0; t < image->lengths.size(); ++t) {
    // An empty tile is one cfitsio fills with zeros, or, in a floating image, one kept in another
    // column; it is left to cfitsio.
    if (image->lengths[t] <= 0 || image->lengths[t] > INT_MAX || image->offsets[t] < 0 ||
        image->offsets[t] > dataEnd - image->heapStart - image->lengths[t]) {
      return false;
    }
  }
  return true;
}

// The ones' complement sum of a data unit's 32-bit big-endian words, kept as the sums of their
// high and low 16-bit halves, so that pieces summed apart add up.
struct OnesSum {
  uint64_t high = 0, low = 0;
  void Add(const OnesSum& other) {
    high += other.high;
    low += other.low;
  }
  // The 32-bit sum with its carries folded back in.
  unsigned long Fold() const {
    uint64_t hi = high, lo = low;
    while ((hi >> 16) != 0 || (lo >> 16) != 0) {
      const uint64_t hiCarry = hi >> 16, loCarry = lo >> 16;
      hi = (hi & 0xFFFF) + loCarry;
      lo = (lo & 0xFFFF) + hiCarry;
    }
    return static_cast<unsigned long>((hi << 16) + lo);
  }
};

uint16_t SwapBytes(uint16_t v) { return static_cast<uint16_t>((v << 8) | (v >> 8)); }

// The scalar form of SwapAndSum from value `i` on.
void SwapAndSumFrom(uint16_t* values, size_t i, size_t count, size_t first, uint64_t halves[2]) {
  for (; i < count; ++i) {
    halves[(first + i) & 1] += values[i];
    values[i] = SwapBytes(values[i]);
  }
}

#ifdef NORVEX_PIXEL_LANES

// In AVX2 code, `groups` runs of 32 bytes swapped into big-endian order, 16-bit values
// (`words32` false) or 32-bit ones, while the low and the high 16 bits of every 32-bit lane as
// loaded are summed into `lowSum` and `highSum`. A lane takes one half a step, so 65536 steps
// cannot carry out of it.
[[gnu::target("avx2")]] void SwapAndSumAvx2(void* bytes, size_t groups, bool words32, uint64_t* lowSum,
                                            uint64_t* highSum) {
  const __m256i swap16 = _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0, 3, 2, 5, 4, 7,
                                          6, 9, 8, 11, 10, 13, 12, 15, 14);
  const __m256i swap32 = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                          4, 11, 10, 9, 8, 15, 14, 13, 12);
  const __m256i swap = words32 ? swap32 : swap16;
  const __m256i lowBits = _mm256_set1_epi32(0xFFFF);
  auto* runs = static_cast<__m256i*>(bytes);
  constexpr size_t kStepsPerRun = 65536;
  for (size_t done = 0; done < groups;) {
    const size_t steps = std::min(groups - done, kStepsPerRun);
    __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
    for (size_t g = done; g < done + steps; ++g) {
      const __m256i v = _mm256_loadu_si256(runs + g);
      low = _mm256_add_epi32(low, _mm256_and_si256(v, lowBits));
      high = _mm256_add_epi32(high, _mm256_srli_epi32(v, 16));
      _mm256_storeu_si256(runs + g, _mm256_shuffle_epi8(v, swap));
    }
    alignas(32) uint32_t lanes[2][8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), low);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), high);
    for (int lane = 0; lane < 8; ++lane) {
      *lowSum += lanes[0][lane];
      *highSum += lanes[1][lane];
    }
    done += steps;
  }
}

#endif

// Turns `count` decoded 16-bit values into their big-endian bytes in place and sums them; `first`
// is the index of the first value in the data unit (even: the high half of a 32-bit word).
OnesSum SwapAndSum(uint16_t* values, size_t count, size_t first) {
  uint64_t halves[2] = {0, 0};
  size_t i = 0;
#ifdef NORVEX_PIXEL_LANES
  if (MachineHasAvx2()) {
    if ((first & 1) != 0 && count > 0) SwapAndSumFrom(values, 0, i = 1, first, halves);
    // Loaded little-endian, the first value of a lane (a high half) is its low 16 bits.
    const size_t groups = (count - i) / 16;
    SwapAndSumAvx2(values + i, groups, false, &halves[0], &halves[1]);
    i += 16 * groups;
  }
#endif
  SwapAndSumFrom(values, i, count, first, halves);
  OnesSum sum;
  sum.high = halves[0];
  sum.low = halves[1];
  return sum;
}

// A data unit: the image's bytes followed by zeros up to a whole FITS block, in the lent plane
// buffer (the compressed tiles after it), so that expanding file after file faults its pages in once.
struct DataUnit {
  std::unique_ptr<PlaneBufferLease> lease;
  size_t size = 0;
  uint8_t* Bytes() const { return lease ? lease->Data() : nullptr; }
};

// The tiles a task of the pool decodes: `perTask`, or all of them when cfitsio is built without
// thread safety (its message stack is then shared unguarded).
size_t TilesPerTask(size_t perTask, size_t tiles) { return fits_is_reentrant() != 0 ? perTask : std::max<size_t>(tiles, 1); }

// Turns `count` 32-bit values into their big-endian bytes in place and sums them.
OnesSum SwapAndSumWords(uint32_t* words, size_t count) {
  OnesSum sum;
  size_t i = 0;
#ifdef NORVEX_PIXEL_LANES
  if (MachineHasAvx2()) {
    SwapAndSumAvx2(words, count / 8, true, &sum.low, &sum.high);
    i = count / 8 * 8;
  }
#endif
  for (; i < count; ++i) {
    const uint32_t w = words[i];
    sum.high += w >> 16;
    sum.low += w & 0xFFFF;
    words[i] = __builtin_bswap32(w);
  }
  return sum;
}

// funpack writes undefined pixels with the null value as its marker, so every pixel of `words`
// (big-endian, summed into `total`) equal to it becomes a NaN of all ones.
void MarkNulls(uint32_t* words, size_t pixels, OnesSum* total) {
  uint32_t nullBits = 0;
  const float null = FLOATNULLVALUE;
  std::memcpy(&nullBits, &null, sizeof nullBits);
  const uint32_t marker = __builtin_bswap32(nullBits);
  for (size_t i = 0; i < pixels; ++i) {
    if (words[i] != marker) continue;
    words[i] = 0xFFFFFFFF;
    total->high += 0xFFFF - (nullBits >> 16);
    total->low += 0xFFFF - (nullBits & 0xFFFF);
  }
}

// Decodes every tile of `image` into a new data unit, blocks of tiles on the pool, and sums it:
// 16-bit values as they are, quantised floats unquantised as cfitsio's image reading returns them.
// False when the heap cannot be read or a tile does not decode.
bool DecodeRiceImage(fitsfile* in, const RiceImage& image, DataUnit* unit, unsigned long* dataSum) {
  LONGLONG heapBegin = image.offsets[0], heapEnd = 0;
  for (size_t t = 0; t < image.offsets.size(); ++t) {
    heapBegin = std::min(heapBegin, image.offsets[t]);
    heapEnd = std::max(heapEnd, image.offsets[t] + image.lengths[t]);
  }
  const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  const bool floating = image.bitpix == FLOAT_IMG;
  const size_t imageBytes = pixels * (floating ? sizeof(float) : sizeof(uint16_t));
  unit->size = (imageBytes + kFitsBlock - 1) / kFitsBlock * kFitsBlock;
  // The decoder checks for the end of a tile's bytes only between blocks of pixels, and counts a
  // run of zero bytes without looking for the end at all: a damaged last tile can take it past the
  // heap. Bytes of all ones after the heap stop a run at once and hold a block's worth of reading.
  constexpr size_t kSlack = 256;
  const size_t heapBytes = static_cast<size_t>(heapEnd - heapBegin);
  unit->lease = std::make_unique<PlaneBufferLease>(unit->size + heapBytes + kSlack);
  if (!unit->Bytes()) return false;
  uint8_t* heap = unit->Bytes() + unit->size;
  std::memset(heap + heapBytes, 0xFF, kSlack);
  int status = 0;
  ffmbyt(in, image.heapStart + heapBegin, REPORT_EOF, &status);
  ffgbyt(in, heapEnd - heapBegin, heap, &status);
  if (status != 0) {
    fits_clear_errmsg();
    return false;
  }
  std::memset(unit->Bytes() + imageBytes, 0, unit->size - imageBytes);

  auto* values = reinterpret_cast<uint16_t*>(unit->Bytes());
  auto* words = reinterpret_cast<uint32_t*>(unit->Bytes());
  const size_t tiles = image.lengths.size();
  constexpr size_t kTilesPerTask = 16;
  std::vector<OnesSum> sums((tiles + kTilesPerTask - 1) / kTilesPerTask);
  std::atomic<bool> failed{false}, anyNull{false};
  platform::ParallelFor(tiles, TilesPerTask(kTilesPerTask, tiles), [&](size_t begin, size_t end) {
    for (size_t t = begin; t < end && !failed; ++t) {
      const size_t firstRow = t * static_cast<size_t>(image.tileRows);
      const size_t rows = std::min<size_t>(image.tileRows, static_cast<size_t>(image.height) - firstRow);
      const size_t first = firstRow * static_cast<size_t>(image.width);
      const size_t count = rows * static_cast<size_t>(image.width);
      uint8_t* bytes = heap + (image.offsets[t] - heapBegin);
      const int length = static_cast<int>(image.lengths[t]);
      const int decoded = floating ? fits_rdecomp(bytes, length, words + first, static_cast<int>(count), image.blockSize)
                                   : fits_rdecomp_short(bytes, length, values + first, static_cast<int>(count),
                                                        image.blockSize);
      if (decoded != 0) {
        failed = true;
        return;
      }
      if (!floating) {
        sums[begin / kTilesPerTask].Add(SwapAndSum(values + first, count, first));
        continue;
      }
      WordHalves halves;
      if (UnquantiseTile(words + first, count, image.quantised[t], FLOATNULLVALUE, &halves)) anyNull = true;
      sums[begin / kTilesPerTask].Add(OnesSum{halves.high, halves.low});
    }
  });
  fits_clear_errmsg();  // the decoder's notes on unused bytes, or why it failed
  if (failed) return false;
  OnesSum total;
  for (const OnesSum& part : sums) total.Add(part);
  if (anyNull) MarkNulls(words, pixels, &total);
  *dataSum = total.Fold();
  return true;
}

// Decodes a 32-bit floating image (any method and quantisation) with cfitsio, tile-aligned blocks
// of rows on the pool, into a new data unit as funpack writes it: values unscaled, and,
// when any pixel is undefined, every pixel equal to cfitsio's float null written as a NaN of all
// ones. Each block of tiles is read through its own read-only handle on the file's bytes in memory,
// because handles that cfitsio opens on one named file share their state.
bool DecodeFloatImage(const std::string& path, const RowTiledImage& image, DataUnit* unit, unsigned long* dataSum) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(path, ec);
  const size_t pixels = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  const size_t imageBytes = pixels * sizeof(float);
  unit->size = (imageBytes + kFitsBlock - 1) / kFitsBlock * kFitsBlock;
  if (ec || fileSize == 0 || fileSize > SIZE_MAX - unit->size) return false;
  // The file's bytes go after the data unit in the lent buffer.
  unit->lease = std::make_unique<PlaneBufferLease>(unit->size + static_cast<size_t>(fileSize));
  if (!unit->Bytes()) return false;
  uint8_t* file = unit->Bytes() + unit->size;
  FilePtr stream(std::fopen(path.c_str(), "rb"));
  if (!stream || std::fread(file, 1, static_cast<size_t>(fileSize), stream.get()) != fileSize) return false;
  std::memset(unit->Bytes() + imageBytes, 0, unit->size - imageBytes);

  auto* values = reinterpret_cast<float*>(unit->Bytes());
  const size_t tiles = (static_cast<size_t>(image.height) + image.tileRows - 1) / image.tileRows;
  // Each block opens a handle of its own, which costs as much as decoding a few rows: two blocks a
  // processor this process may run on, of 64 rows at least.
  const size_t blocks = 2 * static_cast<size_t>(std::max(1, platform::ProcessorCount()));
  const size_t minTiles = (64 + static_cast<size_t>(image.tileRows) - 1) / image.tileRows;
  const size_t tilesPerTask = std::max(minTiles, (tiles + blocks - 1) / blocks);
  std::vector<OnesSum> sums((tiles + tilesPerTask - 1) / tilesPerTask);
  std::atomic<bool> failed{false}, anyNull{false};
  // cfitsio fills its table of dither offsets on first use and publishes the table before it is
  // filled, so workers starting together could read zeros from it: fill it here, on one thread.
  if (fits_init_randoms() != 0) return false;
  platform::ParallelFor(tiles, TilesPerTask(tilesPerTask, tiles), [&](size_t begin, size_t end) {
    void* bytes = file;
    size_t size = static_cast<size_t>(fileSize);
    fitsfile* raw = nullptr;
    int status = 0, anynul = 0;
    // cfitsio may take two files of one name for one file; every handle gets a name of its own.
    static std::atomic<unsigned long> handles{0};
    const std::string name = "expand_block_" + std::to_string(handles.fetch_add(1));
    fits_open_memfile(&raw, name.c_str(), READONLY, &bytes, &size, 0, nullptr, &status);
    FitsFilePtr block(raw);
    fits_movabs_hdu(block.get(), 2, nullptr, &status);
    fits_set_bscale(block.get(), 1.0, 0.0, &status);
    const size_t firstRow = begin * static_cast<size_t>(image.tileRows);
    const size_t endRow = std::min(end * static_cast<size_t>(image.tileRows), static_cast<size_t>(image.height));
    const size_t first = firstRow * static_cast<size_t>(image.width);
    const size_t count = (endRow - firstRow) * static_cast<size_t>(image.width);
    float null = FLOATNULLVALUE;
    fits_read_img(block.get(), TFLOAT, static_cast<LONGLONG>(first) + 1, static_cast<LONGLONG>(count), &null,
                  values + first, &anynul, &status);
    if (status != 0) {
      failed = true;
      return;
    }
    if (anynul != 0) anyNull = true;
    sums[begin / tilesPerTask] = SwapAndSumWords(reinterpret_cast<uint32_t*>(values + first), count);
  });
  fits_clear_errmsg();
  if (failed) return false;
  OnesSum total;
  for (const OnesSum& part : sums) total.Add(part);
  if (anyNull) MarkNulls(reinterpret_cast<uint32_t*>(unit->Bytes()), pixels, &total);
  *dataSum = total.Fold();
  return true;
}

// The CHECKSUM and DATASUM cards of the current HDU of `out`, exactly as cfitsio's checksum update
// writes them, for a data unit whose sum is `dataSum` (the data itself is not in `out`). In two
// steps: the cards are put in place first, and the checksum is settled once the header is final.
class ChecksumCards {
 public:
  // Adds the cards that are missing and sets DATASUM, as the update does before it sums.
  ChecksumCards(fitsfile* out, unsigned long dataSum, int* status) : out_(out), dataSum_(dataSum), status_(status) {
    char date[20] = {0};
    ffgstm(date, nullptr, status);
    hduComment_ = std::string("HDU checksum updated ") + date;
    const std::string dataComment = std::string("data unit checksum updated ") + date;
    char datasum[FLEN_VALUE] = {0}, comment[FLEN_COMMENT] = {0};
    int before = *status;
    if (ffgkys(out, "CHECKSUM", checksum_, comment, status) == KEY_NO_EXIST) {
      *status = before;
      std::strcpy(checksum_, kUndefinedChecksum);
      ffpkys(out, "CHECKSUM", checksum_, hduComment_.c_str(), status);
    }
    unsigned long oldDataSum = 0;
    before = *status;
    if (ffgkys(out, "DATASUM", datasum, comment, status) == KEY_NO_EXIST) {
      *status = before;
      ffpkys(out, "DATASUM", "         0", dataComment.c_str(), status);
      UndefineChecksum();
    } else {
      oldDataSum = static_cast<unsigned long>(std::atof(datasum));
    }
    ffrdef(out, status);
    if (dataSum != oldDataSum) {
      std::snprintf(datasum, sizeof datasum, "%lu", dataSum);
      ffmkys(out, "DATASUM", datasum, dataComment.c_str(), status);
      UndefineChecksum();
    }
  }

  // Keeps a CHECKSUM carried over that still holds; otherwise writes the one that does.
  void Settle() {
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    ffghadll(out_, &headStart, &dataStart, &dataEnd, status_);
    const long headerBlocks = static_cast<long>((dataStart - headStart) / kFitsBlock);
    auto hduSum = [&] {
      unsigned long sum = dataSum_;
      ffmbyt(out_, headStart, REPORT_EOF, status_);
      ffcsum(out_, headerBlocks, &sum, status_);
      return sum;
    };
    if (std::strcmp(checksum_, kUndefinedChecksum) != 0) {
      const unsigned long sum = hduSum();
      if (sum == 0 || sum == 0xFFFFFFFF) return;
      ffmkys(out_, "CHECKSUM", kUndefinedChecksum, hduComment_.c_str(), status_);
    }
    ffesum(hduSum(), TRUE, checksum_);
    ffmkys(out_, "CHECKSUM", checksum_, "&", status_);
  }

 private:
  void UndefineChecksum() {
    if (std::strcmp(checksum_, kUndefinedChecksum) == 0) return;
    std::strcpy(checksum_, kUndefinedChecksum);
    ffmkys(out_, "CHECKSUM", checksum_, hduComment_.c_str(), status_);
  }

  fitsfile* out_;
  unsigned long dataSum_;
  int* status_;
  std::string hduComment_;
  char checksum_[FLEN_VALUE] = {0};
};

// A scratch FITS file in memory, grown with realloc and freed with the file.
class ScratchFile {
 public:
  ScratchFile() {
    fitsfile* raw = nullptr;
    fits_create_memfile(&raw, &buffer_, &size_, kFitsBlock * 16, &std::realloc, &status_);
    file_.reset(raw);
  }
  ~ScratchFile() {
    file_.reset();  // closing hands the buffer back
    std::free(buffer_);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  fitsfile* get() const { return file_.get(); }
  bool Open() const { return status_ == 0 && file_ != nullptr; }
  // The file's first `bytes` bytes as written so far.
  bool Copy(size_t bytes, std::vector<uint8_t>* out) {
    int status = 0;
    fits_flush_buffer(file_.get(), 0, &status);
    if (status != 0 || bytes > size_) return false;
    const auto* begin = static_cast<const uint8_t*>(buffer_);
    out->assign(begin, begin + bytes);
    return true;
  }

 private:
  void* buffer_ = nullptr;
  size_t size_ = 0;
  int status_ = 0;
  FitsFilePtr file_;
};

// The headers funpack writes for `in` (its primary HDU, then the compressed image of HDU 2): every
// byte of the expanded file before the image's data. cfitsio makes them from a copy of the
// compressed header that describes a one-row image, so that it does not lay out a whole data unit
// of zeros in memory; the row count is then put back as funpack's translation of ZNAXIS2 has it.
bool ExpandedHeaders(fitsfile* in, unsigned long dataSum, std::vector<uint8_t>* headers) {
  int status = 0;
  char heightCard[FLEN_CARD] = {0}, card[FLEN_CARD] = {0};
  fits_movabs_hdu(in, 2, nullptr, &status);
  fits_read_card(in, "ZNAXIS2", heightCard, &status);
  // Without ZSIMPLE or ZTENSION cfitsio writes the axes itself, with cards of its own.
  int keyStatus = 0;
  const bool translated = fits_read_card(in, "ZSIMPLE", card, &keyStatus) == 0 ||
                          (keyStatus = 0, fits_read_card(in, "ZTENSION", card, &keyStatus) == 0);
  fits_clear_errmsg();
  if (status != 0 || !translated || std::strlen(heightCard) < 9) return false;
  std::string naxis2 = std::string("NAXIS2  ") + (heightCard + 8);

  ScratchFile oneRow, expanded;
  if (!oneRow.Open() || !expanded.Open()) return false;
  fits_movabs_hdu(in, 1, nullptr, &status);
  fits_copy_hdu(in, oneRow.get(), 0, &status);
  fits_copy_hdu(in, expanded.get(), 0, &status);
  fits_write_chksum(expanded.get(), &status);
  fits_movabs_hdu(in, 2, nullptr, &status);
  fits_copy_header(in, oneRow.get(), &status);
  fits_modify_key_lng(oneRow.get(), "ZNAXIS2", 1, "&", &status);
  fits_modify_key_lng(oneRow.get(), "NAXIS2", 1, "&", &status);
  fits_modify_key_lng(oneRow.get(), "PCOUNT", 0, "&", &status);
  ffrdef(oneRow.get(), &status);
  fits_img_decompress_header(oneRow.get(), expanded.get(), &status);
  // The cards go in while the image is one row high: cfitsio lays out no data when they move it.
  ChecksumCards checksum(expanded.get(), dataSum, &status);
  fits_modify_card(expanded.get(), "NAXIS2", naxis2.data(), &status);
  checksum.Settle();
  // funpack's closing pass over the primary HDU finds its cards holding: the image's own cards
  // were just made to hold, and an image extension leaves the primary unchanged.
  LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
  fits_get_hduaddrll(expanded.get(), &headStart, &dataStart, &dataEnd, &status);
  const bool ok = status == 0 && dataStart > 0 && expanded.Copy(static_cast<size_t>(dataStart), headers);
  // The scratch image is closed as one without data, so that closing does not lay out its zeros.
  int closing = 0;
  fits_update_key(expanded.get(), TINT, "NAXIS", &closing, nullptr, &closing);
  fits_clear_errmsg();
  return ok;
}

// Writes `parts` one after the other as `output` through a temporary file. The file's whole size
// is reserved first: the file system then lays out its blocks at once instead of page by page as
// the bytes come, which takes about a quarter less processor time for a large image.
bool WriteExpandedFile(const std::string& output, std::initializer_list<std::span<const uint8_t>> parts,
                       std::string* error) {
  AtomicFileWriter writer(output);
  size_t total = 0;
  for (const auto& part : parts) total += part.size();
#ifdef __linux__
  // Only a hint: a file system that cannot reserve space is written as it comes.
  if (writer.IsOpen() && total > 0) (void)fallocate(fileno(writer.File()), 0, 0, static_cast<off_t>(total));
#endif
  bool ok = writer.IsOpen();
  for (const auto& part : parts) ok = ok && writer.Write(part.data(), part.size());
  if (ok && writer.Commit()) return true;
  *error = writer.Error().empty() ? "cannot write " + output : writer.Error();
  return false;
}

// The expansion of the usual file: a primary HDU and one compressed image that the Rice decoder
// or the float decoder takes.
// Not taken, with nothing written, for any other file and when a step fails; `writeError` is set
// only when the expansion was made but could not be written.
bool ExpandImage(fitsfile* in, const std::string& input, const std::string& output, std::string* writeError) {
  int status = 0, count = 0;
  fits_get_num_hdus(in, &count, &status);
  if (status != 0 || count != 2 || fits_is_compressed_image(in, &status) ||
      fits_movabs_hdu(in, 2, nullptr, &status) != 0 || !fits_is_compressed_image(in, &status)) {
    fits_clear_errmsg();
    return false;
  }
  RiceImage rice;
  RowTiledImage floating;
  DataUnit unit;
  unsigned long dataSum = 0;
  bool decoded = false;
  if (ProbeRiceImage(in, &rice)) {
    decoded = DecodeRiceImage(in, rice, &unit, &dataSum);
  } else if (ReadRowTiledImage(in, &floating) && floating.bitpix == FLOAT_IMG) {
    decoded = DecodeFloatImage(input, floating, &unit, &dataSum);
  }
  std::vector<uint8_t> headers;
  if (!decoded || !ExpandedHeaders(in, dataSum, &headers)) return false;
  WriteExpandedFile(output, {std::span<const uint8_t>(headers), std::span<const uint8_t>(unit.Bytes(), unit.size)},
                    writeError);
  return true;
}

// funpack's pass: each HDU decompressed or copied and summed, then the primary summed again (its
// cards may have changed while the file was made). Counts the images decompressed.
void ExpandHDUs(fitsfile* in, fitsfile* out, int* decompressed, int* status) {
  while (*status == 0) {
    if (fits_is_compressed_image(in, status)) {
      fits_img_decompress(in, out, status);
      ++*decompressed;
    } else {
      fits_copy_hdu(in, out, 0, status);
    }
    fits_write_chksum(out, status);
    fits_movrel_hdu(in, 1, nullptr, status);
  }
  if (*status == END_OF_FILE) *status = 0;
  fits_movabs_hdu(out, 1, nullptr, status);
  fits_write_chksum(out, status);
}

// A little more than the expanded file will take: every image at its full size, every other HDU
// as it is, and room for each header to grow. The file is made in a buffer of this size, so that
// it is not moved and cleared again and again while it grows.
size_t ExpandedSizeBound(fitsfile* in, int* status) {
  constexpr LONGLONG kHeaderRoom = 2880 * 16;
  int count = 0;
  LONGLONG total = 0;
  fits_get_num_hdus(in, &count, status);
  for (int hdu = 1; hdu <= count && *status == 0; ++hdu) {
    fits_movabs_hdu(in, hdu, nullptr, status);
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    fits_get_hduaddrll(in, &headStart, &dataStart, &dataEnd, status);
    total += kHeaderRoom + (dataEnd - headStart);
    if (fits_is_compressed_image(in, status)) {
      int bitpix = 0, naxis = 0;
      LONGLONG axes[9] = {0};
      fits_get_img_paramll(in, 9, &bitpix, &naxis, axes, status);
      LONGLONG bytes = std::abs(bitpix) / 8;
      for (int axis = 0; axis < std::min(naxis, 9); ++axis) bytes *= axes[axis];
      total += bytes;
    }
  }
  fits_movabs_hdu(in, 1, nullptr, status);
  return *status == 0 ? static_cast<size_t>(total) : 0;
}

// The length in bytes of the open file: the end of its last HDU.
LONGLONG FileLength(fitsfile* f, int* status) {
  int count = 0;
  LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
  fits_get_num_hdus(f, &count, status);
  fits_movabs_hdu(f, count, nullptr, status);
  fits_get_hduaddrll(f, &headStart, &dataStart, &dataEnd, status);
  return dataEnd;
}

// Whether the file ends before the data of one of its HDUs does (the padding after the last one
// may be missing); a damaged header counts as cut short too.
bool IsCutShort(fitsfile* in, const std::string& path) {
  std::error_code ec;
  const uintmax_t fileSize = std::filesystem::file_size(path, ec);
  int status = 0, count = 0;
  fits_get_num_hdus(in, &count, &status);
  for (int hdu = 1; hdu <= count && status == 0 && !ec; ++hdu) {
    fits_movabs_hdu(in, hdu, nullptr, &status);
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0, bitpix = 0, naxis = 0, pcount = 0, gcount = 1;
    fits_get_hduaddrll(in, &headStart, &dataStart, &dataEnd, &status);
    fits_read_key(in, TLONGLONG, "BITPIX", &bitpix, nullptr, &status);
    fits_read_key(in, TLONGLONG, "NAXIS", &naxis, nullptr, &status);
    // A size past 64 bits is a damaged header.
    bool overflow = false;
    LONGLONG cells = naxis > 0 ? 1 : 0;
    for (LONGLONG axis = 1; axis <= naxis && status == 0; ++axis) {
      LONGLONG length = 0;
      fits_read_key(in, TLONGLONG, ("NAXIS" + std::to_string(axis)).c_str(), &length, nullptr, &status);
      overflow |= length < 0 || __builtin_mul_overflow(cells, length, &cells);
    }
    int keyStatus = 0;
    fits_read_key(in, TLONGLONG, "PCOUNT", &pcount, nullptr, &keyStatus);
    keyStatus = 0;
    if (fits_read_key(in, TLONGLONG, "GCOUNT", &gcount, nullptr, &keyStatus) != 0) gcount = 1;
    LONGLONG dataBytes = 0, end = 0;
    overflow |= pcount < 0 || gcount < 0 || __builtin_add_overflow(pcount, cells, &dataBytes) ||
                __builtin_mul_overflow(dataBytes, gcount, &dataBytes) ||
                __builtin_mul_overflow(dataBytes, std::abs(bitpix) / 8, &dataBytes) ||
                __builtin_add_overflow(dataStart, dataBytes, &end);
    if (status == 0 && (overflow || dataStart < 0 || static_cast<uintmax_t>(end) > fileSize)) status = END_OF_FILE;
  }
  fits_clear_errmsg();
  fits_movabs_hdu(in, 1, nullptr, &status);
  return status != 0 || ec;
}

}  // namespace

bool ExpandTileCompressedFITS(const std::string& input, const std::string& output, std::string* error,
                              bool* truncated) {
  if (truncated) *truncated = false;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  int status = 0;
  fitsfile* raw = nullptr;
  // The disk-file form takes the path as it is, without cfitsio's extended file-name syntax.
  fits_open_diskfile(&raw, input.c_str(), READONLY, &status);
  FitsFilePtr in(raw);
  if (status != 0) {
    fits_clear_errmsg();
    return fail("cannot open " + input + ": " + StatusText(status));
  }
  if (IsCutShort(in.get(), input)) {
    if (truncated) *truncated = true;
    return fail(input + " is truncated");
  }

  std::string writeError;
  if (ExpandImage(in.get(), input, output, &writeError)) return writeError.empty() || fail(writeError);
  fits_movabs_hdu(in.get(), 1, nullptr, &status);

  // The expanded file is made in memory; cfitsio grows the buffer with realloc if it must.
  size_t bufferSize = ExpandedSizeBound(in.get(), &status);
  void* buffer = bufferSize > 0 ? std::malloc(bufferSize) : nullptr;
  if (buffer == nullptr) bufferSize = 0;
  std::unique_ptr<void, decltype(&std::free)> bufferOwner(nullptr, &std::free);
  raw = nullptr;
  fits_create_memfile(&raw, &buffer, &bufferSize, 2880 * 64, &std::realloc, &status);
  FitsFilePtr out(raw);
  if (status != 0) {
    fits_clear_errmsg();
    bufferOwner.reset(buffer);
    return fail("cannot create the expanded file in memory: " + StatusText(status));
  }

  int decompressed = 0;
  ExpandHDUs(in.get(), out.get(), &decompressed, &status);
  const LONGLONG length = FileLength(out.get(), &status);
  fits_flush_file(out.get(), &status);
  if (status != 0 || decompressed == 0) {
    fits_clear_errmsg();
    out.reset();
    bufferOwner.reset(buffer);
    return fail(status != 0 ? "cannot expand " + input + ": " + StatusText(status)
                            : input + " holds no tile-compressed image");
  }
  out.reset();  // closing hands the buffer back; it is then ours to free
  bufferOwner.reset(buffer);
  if (length < 0 || static_cast<size_t>(length) > bufferSize) return fail("expanded file of unexpected length");
  const std::span<const uint8_t> expanded(static_cast<const uint8_t*>(buffer), static_cast<size_t>(length));
  return WriteExpandedFile(output, {expanded}, &writeError) || fail(writeError);
}
