// Reading and writing the residual rows of "qa_resids.txt".
#include "reports/residual_entry.h"

#include <algorithm>
#include <cstdio>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/text_values.h"
#include "core/utf8_text.h"

namespace {

// Converts residual rows to and from comma-separated lines. Reading cuts the file into pieces,
// parses each one and builds the row through MakeResidualEntry, so the text limits and the max
// residual are applied in one place. Writing formats all rows into one text and replaces the file
// in a single step. The max residual is not stored in the line but worked out again on reading.
constexpr size_t kResidualFieldCount = 8;
// One less than a 4096-byte line buffer, which also holds the terminator.
constexpr size_t kResidualLineMax = 4095;

void CopyResidualText(char (&dst)[kResidualTextSize], std::string_view src) {
  // A string_view need not end in a NUL, and the bounded copy takes a C string.
  const std::string text(src);
  CopyUtf8Bounded(dst, text.c_str(), kResidualTextSize);
}

}  // namespace

RESIDUAL_ENTRY MakeResidualEntry(bool self, std::string_view trackId, std::string_view mpcDate, std::string_view ra,
                                 std::string_view dec, double residualRA, double residualDec,
                                 std::string_view station) {
  RESIDUAL_ENTRY row{};
  row.self = self;
  CopyResidualText(row.trackId, trackId);
  CopyResidualText(row.mpcDate, mpcDate);
  CopyResidualText(row.ra, ra);
  CopyResidualText(row.dec, dec);
  row.residualRA = residualRA;
  row.residualDec = residualDec;
  row.maxResidual = residualRA > residualDec ? residualRA : residualDec;
  CopyResidualText(row.station, station);
  return row;
}

bool ParseResidualEntryLine(std::string_view line, RESIDUAL_ENTRY& out) {
  // The length 3 is given explicitly because the set starts with a NUL, which would otherwise end
  // it at once.
  const size_t end = line.find_first_of(std::string_view("\0\r\n", 3));
  if (end != std::string_view::npos) line = line.substr(0, end);
  std::string_view fields[kResidualFieldCount];
  size_t count = 0;
  for (size_t start = 0;;) {
    const size_t comma = line.find(',', start);
    // Checked before storing, so a ninth field cannot be written past the array. A trailing comma
    // after the eighth field counts as a ninth, empty one and rejects the line.
    if (count == kResidualFieldCount) return false;
    fields[count++] = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (count != kResidualFieldCount) return false;
  // out is assigned only here, so a rejected line leaves it as it was.
  out = MakeResidualEntry(TextIntValue(fields[0]) != 0, fields[1], fields[2], fields[3], fields[4],
                          TextDoubleValue(fields[5]), TextDoubleValue(fields[6]), fields[7]);
  return true;
}

std::string FormatResidualEntryLine(const RESIDUAL_ENTRY& row) {
  // The first call only measures, the second writes; both must keep the same format and arguments.
  // The extra byte holds the terminator and is cut off afterwards.
  const int size = std::snprintf(nullptr, 0, "%c,%s,%s,%s,%s,%f,%f,%s\r\n", row.self ? '1' : '0', row.trackId,
                                 row.mpcDate, row.ra, row.dec, row.residualRA, row.residualDec, row.station);
  std::string line(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(line.data(), line.size(), "%c,%s,%s,%s,%s,%f,%f,%s\r\n", row.self ? '1' : '0', row.trackId,
                row.mpcDate, row.ra, row.dec, row.residualRA, row.residualDec, row.station);
  line.resize(static_cast<size_t>(size));
  return line;
}

std::vector<RESIDUAL_ENTRY> ReadResidualEntries(const std::string& path) {
  std::vector<RESIDUAL_ENTRY> rows;
  std::string text;
  if (!ReadTextFile(path, text)) return rows;
  // Lines as a line reader with a 4096-byte buffer takes them: up to the LF, or 4095 bytes.
  const std::string_view all(text);
  for (size_t start = 0; start < all.size();) {
    // A 5000-byte line is taken as 4095 and then 905 bytes, each parsed by itself.
    size_t length = std::min(all.size() - start, kResidualLineMax);
    const size_t lf = all.substr(start, length).find('\n');
    // The LF belongs to the piece, so the next one starts after it and even an empty line moves
    // start forward.
    if (lf != std::string_view::npos) length = lf + 1;
    RESIDUAL_ENTRY row;
    if (ParseResidualEntryLine(all.substr(start, length), row)) rows.push_back(row);
    start += length;
  }
  return rows;
}

bool WriteResidualEntries(const std::string& path, const std::vector<RESIDUAL_ENTRY>& rows) {
  std::string text;
  for (const RESIDUAL_ENTRY& row : rows) text += FormatResidualEntryLine(row);
  return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string QualityResidualsPath() { return GetAppDataDir() + "/" + kQualityResidualsFileName; }
