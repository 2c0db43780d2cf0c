// The XY source list file: fixed header cards and big-endian rows in 2880-byte blocks.
#include "astrometry/xy_list_file.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/atomic_file_writer.h"

namespace {

// Builds a FITS file in memory that holds a star list as a binary table, then writes it in one
// atomic step. The file consists of a primary header without data, a table header and, when there
// are rows, the row data; each part is filled up to whole 2880-byte blocks. The row count is
// settled before the headers are built, because NAXIS2 has to match the rows that follow.
constexpr size_t kBlock = 2880;
// A block holds 36 cards, 36 x 80 = 2880.
constexpr size_t kCard = 80;

// The value also carries the card's comment after " / ". With isString set it is placed directly
// after the equals sign, so such texts bring their own leading space, quotes and spacing.
struct CardText {
  const char* keyword;
  std::string value;
  bool isString;
};

void AppendHeader(std::string& out, const std::vector<CardText>& cards) {
  // Padding is measured from here, not from the start of the output, which may already hold an
  // earlier header.
  const size_t start = out.size();
  for (const CardText& card : cards) out += FormatXYListCard(card.keyword, card.value, card.isString);
  out += "END";
  const size_t used = out.size() - start;
  // For the primary header, six cards and END take 483 bytes, so 2397 spaces follow. An exact
  // multiple gets none.
  if (used % kBlock != 0) out.append(kBlock - used % kBlock, ' ');
}

void AppendBigEndian(std::string& out, float value) {
  uint32_t bits = std::bit_cast<uint32_t>(value);
  // Shifting puts the highest byte first whatever the machine's byte order: 1.0f has the bits
  // 0x3F800000 and is written as 3F 80 00 00.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

}  // namespace

std::string FormatXYListCard(const char* keyword, const std::string& value, bool isString) {
  std::string card(keyword);
  card.resize(8, ' ');
  card += "=";
  if (!isString) {
    const size_t slash = value.find(" / ");
    const size_t n = slash == std::string::npos ? value.size() : slash;
    // Right-aligns the part before the comment so that it ends in column 30, after 8 keyword
    // columns and the equals sign. For "16 / width of table in bytes" n is 2, so 19 spaces go in
    // front. A value of 21 characters or more gets none.
    if (n < 21) card.append(21 - n, ' ');
  }
  card += value;
  // Pads a short card and cuts a long one, since a card of any other length would shift all the
  // cards after it.
  card.resize(kCard, ' ');
  return card;
}

std::string BuildXYListFile(int width, int height, const std::vector<XY_SOURCE>& rows, int rowLimit) {
  // A negative limit counts as 0; cast directly it would become a huge number and lift the limit.
  // With 5 rows, a limit of 3 gives 3 and a limit of -1 gives 0.
  const size_t count = std::min(rows.size(), static_cast<size_t>(std::max(rowLimit, 0)));
  std::string out;
  AppendHeader(out, {{"SIMPLE", "T / file does conform to FITS standard", false},
                     {"BITPIX", "8 / number of bits per data pixel", false},
                     {"NAXIS", "0 / number of data axes", false},
                     {"EXTEND", "T / FITS dataset may contain extensions", false},
                     {"SRCEXT", "1 / Source image extension (1=primary)", false},
                     {"NEXTEND", "1 / Number of extensions", false}});
  const std::string real = " 'E       '           / data format of field: 4-byte REAL";
  const std::string pix = " 'pix     '           / physical unit of field";
  const std::string unknown = " 'unknown '           / physical unit of field";
  // The 16 in NAXIS1 is four fields of 4 bytes. A new column needs changes to NAXIS1, TFIELDS, its
  // own cards and the row loop together. The 24 cards and END take 1923 bytes, so this header
  // fills one block and the data starts at byte 5760.
  AppendHeader(out, {{"XTENSION", " 'BINTABLE'           / binary table extension", true},
                     {"BITPIX", "8 / 8-bit bytes", false},
                     {"NAXIS", "2 / 2-dimensional binary table", false},
                     {"NAXIS1", "16 / width of table in bytes", false},
                     {"NAXIS2", std::to_string(count) + " / number of rows in table", false},
                     {"PCOUNT", "0 / size of special data area", false},
                     {"GCOUNT", "1 / one data group (required keyword)", false},
                     {"TFIELDS", "4 / number of fields in each row", false},
                     {"TTYPE1", " 'X       '           / X coordinate", true},
                     {"TFORM1", real, true},
                     {"TUNIT1", pix, true},
                     {"TTYPE2", " 'Y       '           / Y coordinate", true},
                     {"TFORM2", real, true},
                     {"TUNIT2", pix, true},
                     {"TTYPE3", " 'FLUX    '           / Flux of source", true},
                     {"TFORM3", real, true},
                     {"TUNIT3", unknown, true},
                     {"TTYPE4", " 'BACKGROUND'         / Sky background of source", true},
                     {"TFORM4", real, true},
                     {"TUNIT4", unknown, true},
                     {"EXTNAME", " 'SOURCES '           / name of this binary table extension", true},
                     {"SRCEXT", "1 / Extension number in src image", false},
                     {"IMAGEW", std::to_string(width) + " / Input image width", false},
                     {"IMAGEH", std::to_string(height) + " / Input image height", false}});
  // Without rows the file ends after the two headers, with NAXIS2 at 0 and no data block.
  if (count == 0) return out;
  const size_t dataStart = out.size();
  for (size_t i = 0; i < count; ++i) {
    // The order of these four values must match TTYPE1 to TTYPE4.
    AppendBigEndian(out, rows[i].x);
    AppendBigEndian(out, rows[i].y);
    AppendBigEndian(out, rows[i].flux);
    AppendBigEndian(out, rows[i].background);
  }
  const size_t data = out.size() - dataStart;
  // Table data is padded with zero bytes, not spaces as in the headers. 100 rows take 1600 bytes
  // and get 1280 more; 180 rows fill a block exactly and get none.
  if (data % kBlock != 0) out.append(kBlock - data % kBlock, '\0');
  return out;
}

bool WriteXYListFile(const std::string& path, int width, int height, const std::vector<XY_SOURCE>& rows,
                     int rowLimit) {
  const std::string bytes = BuildXYListFile(width, height, rows, rowLimit);
  // The span only refers to the string's memory, so the string has to live until the write
  // returns.
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Keeps the order of the stars. BuildXYListFile takes rows from the front, so that order decides
// which stars remain under a row limit.
std::vector<XY_SOURCE> RowsFromExtractedStars(const ExtractedStarList& stars) {
  std::vector<XY_SOURCE> rows;
  rows.reserve(stars.size());
  for (const EXTRACTED_STAR& s : stars) {
    rows.push_back({static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.flux),
                    static_cast<float>(s.sky)});
  }
  return rows;
}
