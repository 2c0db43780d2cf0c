/*
 * Builds FITS files in memory, from single cards up to whole files. Cards are joined into a
 * header, samples are turned into big-endian bytes, and each part is padded to the block size on
 * its own so that the next one starts on a block boundary. The functions share no state and do not
 * check that header and data agree.
 */
#include "support/fits_bytes.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// Emits the bytes of each value in reverse memory order, which gives big-endian on a little-endian
// machine: int16 1 lies in memory as 01 00 and goes out as 00 01.
template <class T>
std::string BigEndian(const std::vector<T>& values) {
  std::string out;
  out.reserve(values.size() * sizeof(T));
  for (T v : values) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    // The test comes before the decrement, so the unsigned index runs from sizeof(T) - 1 down to
    // 0.
    for (size_t i = sizeof(T); i-- > 0;) out.push_back(bytes[i]);
  }
  return out;
}

}  // namespace

// resize cuts as well as pads: a keyword beyond 8 characters or a card beyond 80 loses its tail,
// so the length is exact for any input.
std::string FitsCard(std::string_view keyword, std::string_view rest) {
  std::string card(keyword);
  card.resize(8, ' ');
  card += rest;
  card.resize(80, ' ');
  return card;
}

std::string FitsValueCard(std::string_view keyword, std::string_view value) {
  char rest[80];
  // "= " fills columns 9 and 10 and the value at least 20 more. The precision is needed because a
  // string_view need not end in a null.
  std::snprintf(rest, sizeof rest, "= %20.*s", static_cast<int>(value.size()), value.data());
  return FitsCard(keyword, rest);
}

std::string FitsHeaderBytes(const std::vector<std::string>& cards, bool withEnd) {
  std::string out;
  for (const std::string& card : cards) out += card;
  if (withEnd) out += FitsCard("END", "");
  // Rounds up to whole blocks: 36 cards make 2880 bytes and stay, one more makes 2960 and grows to
  // 5760. No cards and no END give an empty string.
  out.resize((out.size() + 2879) / 2880 * 2880, ' ');
  return out;
}

std::string PadToFitsBlock(std::string bytes) {
  bytes.resize((bytes.size() + 2879) / 2880 * 2880, '\0');
  return bytes;
}

std::string BigEndianInt16(const std::vector<int16_t>& values) { return BigEndian(values); }
std::string BigEndianInt32(const std::vector<int32_t>& values) { return BigEndian(values); }
std::string BigEndianFloat32(const std::vector<float>& values) { return BigEndian(values); }
std::string BigEndianFloat64(const std::vector<double>& values) { return BigEndian(values); }

std::string UnsignedInt16FitsBytes(int width, int height, const std::vector<uint16_t>& pixels) {
  std::vector<int16_t> stored;
  stored.reserve(pixels.size());
  // BZERO 32768 is added back by readers, so pixel 0 is stored as -32768 and 65535 as 32767.
  for (uint16_t p : pixels) stored.push_back(static_cast<int16_t>(p - 32768));
  return FitsHeaderBytes({FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"), FitsValueCard("NAXIS", "2"),
                          FitsValueCard("NAXIS1", std::to_string(width)),
                          FitsValueCard("NAXIS2", std::to_string(height)), FitsValueCard("BZERO", "32768"),
                          FitsValueCard("BSCALE", "1")}) +
         PadToFitsBlock(BigEndianInt16(stored));
}

std::string TwoUnitFitsBytes() {
  const std::string primary =
      FitsHeaderBytes({FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "16"), FitsValueCard("NAXIS", "2"),
                       FitsValueCard("NAXIS1", "4"), FitsValueCard("NAXIS2", "3"), FitsValueCard("EXTEND", "T"),
                       FitsValueCard("OBJECT", "'Didymos '"), FitsValueCard("OBSERVER", "'Ann Lee '"),
                       FitsCard("COMMENT", "  first unit")}) +
      PadToFitsBlock(BigEndianInt16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  // XTENSION is built with FitsCard so that its opening quote stands in column 11 instead of being
  // right-aligned. This unit starts at byte 5760, after one header and one data block.
  const std::string extension =
      FitsHeaderBytes({FitsCard("XTENSION", "= 'IMAGE   '"), FitsValueCard("BITPIX", "16"),
                       FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", "2"), FitsValueCard("NAXIS2", "2"),
                       FitsValueCard("PCOUNT", "0"), FitsValueCard("GCOUNT", "1"), FitsValueCard("EXTNAME", "'SCI     '"),
                       FitsValueCard("EXTVER", "1")}) +
      PadToFitsBlock(BigEndianInt16({-7, 8, -9, 10}));
  return primary + extension;
}

}  // namespace testsupport
