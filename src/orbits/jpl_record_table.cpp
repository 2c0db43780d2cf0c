// Reading the record table of an ambiguous Horizons reply.
#include "orbits/jpl_record_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/file_ptr.h"

namespace {

// Scans the reply in two states. Until the heading is found, lines are only searched for its
// titles; after that, each row is cut at the offsets where the titles stood, so the table may have
// any indentation. A short line ends the scan, and text after it is not read.
constexpr size_t kRecordLinePiece = 4094;

size_t FindIgnoringCase(const std::string& text, const std::string& what) {
  const auto it = std::search(text.begin(), text.end(), what.begin(), what.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
  return it == text.end() ? std::string::npos : static_cast<size_t>(it - text.begin());
}

// Up to width characters of the line from column, stopping at the line end.
template <size_t N>
void CopyRecordField(const std::string& line, size_t column, size_t width, char (&field)[N]) {
  std::memset(field, 0, N);
  // A row may be shorter than the heading. Its missing fields stay empty, and substr is not asked
  // for a start past the end, where it would throw.
  if (column >= line.size()) return;
  std::string text = line.substr(column, width);
  // The line still carries its line end, which would otherwise land in the last field of a short
  // row.
  const size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

}  // namespace

void ReadRecordTable(const std::string& replyPath, std::vector<JPL_RECORD>& list) {
  std::unique_ptr<FILE, FileCloser> f(fopen(replyPath.c_str(), "r"));
  if (!f) return;
  char piece[kRecordLinePiece + 1];
  bool header = false;
  size_t numberColumn = 0, epochColumn = 0, desigColumn = 0;
  while (fgets(piece, sizeof piece, f.get()) != nullptr) {
    const std::string line(piece);
    if (!header) {
      // With four blanks before the heading the number column is 4 and the epoch column 14,
      // because "Record #" and two blanks take 10 characters. The number field then covers offsets
      // 4 to 11.
      numberColumn = FindIgnoringCase(line, "Record #  Epoch-yr");
      epochColumn = FindIgnoringCase(line, "Epoch-yr");
      desigColumn = FindIgnoringCase(line, "Primary Desig");
      // The titles must all stand on one line; the offsets of a line with only some of them are
      // overwritten by the next search.
      header = numberColumn != std::string::npos && epochColumn != std::string::npos &&
               desigColumn != std::string::npos;
      continue;
    }
    // The length includes the line end, so a blank line stops the loop here and does not become an
    // empty record.
    if (line.size() <= 9) break;
    if (line.find("--------") != std::string::npos) continue;
    JPL_RECORD record;
    CopyRecordField(line, numberColumn, 8, record.recordNumber);
    CopyRecordField(line, epochColumn, 8, record.epochYear);
    CopyRecordField(line, desigColumn, 13, record.primaryDesig);
    list.push_back(record);
  }
}
