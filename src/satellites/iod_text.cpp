// Text tests of the IOD report.
#include "satellites/iod_text.h"

#include "core/fixed_columns.h"
#include "core/text_values.h"

namespace {

// Classifies report lines by their form and splits them into fields. ParseStationLine rests on
// IsTLELine, SplitOnSpaces and IsDecimalNumber; ParseSiteLatLonAlt then reads the position from
// the same field order.
constexpr size_t kMaxFieldLength = 4000;

}  // namespace

bool IsTLELine(std::string_view line, int* lineNumber) {
  int number = -1;
  if (line.starts_with("1 ") && ColumnChar(line, 7) != ' ' && ColumnChar(line, 9) == ' ') {
    number = 1;
  } else if (line.starts_with("2 ") && ColumnChar(line, 7) != ' ' && ColumnChar(line, 8) == ' ') {
    number = 2;
  } else if (line.starts_with("0 ") && ColumnChar(line, 3) != ' ') {
    number = 0;
  }
  if (lineNumber) *lineNumber = number;
  return number >= 0;
}

bool ExtractTLELines(std::string_view text, std::string* line1, std::string* line2) {
  line1->clear();
  line2->clear();
  bool seen1 = false, seen2 = false, failed = false;
  ForEachTextLine(text, [&](std::string_view line) {
    if (failed) return;
    int number = -1;
    if (!IsTLELine(line, &number)) return;
    if (number == 1) {
      *line1 = line;
      seen1 = true;
    } else if (number == 2) {
      if (!seen1) {
        failed = true;
        return;
      }
      *line2 = line;
      seen2 = true;
    }
  });
  return !failed && seen1 && seen2;
}

bool ParseStationLine(std::string_view line, bool* isStation, std::string* number) {
  *isStation = false;
  number->clear();
  if (line.starts_with("# No ")) return true;
  if (IsTLELine(line)) return false;
  const std::vector<std::string> fields = SplitOnSpaces(line);
  // The decimal points in fields three and four tell a station line from other text: "1234 AB
  // 40.12 -75.50 100" passes, while whole degrees such as "40" do not.
  if (fields.size() < 4 || fields[0].size() <= 2 || !IsDecimalNumber(fields[2]) || !IsDecimalNumber(fields[3])) {
    return false;
  }
  *isStation = true;
  *number = fields[0];
  return true;
}

bool IsDecimalNumber(std::string_view text) {
  bool digitSeen = false;
  int points = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digitSeen = true;
    } else if (c == '.') {
      // A digit must precede the point, so "0.5" and "-0.5" pass but ".5" does not.
      if (!digitSeen) return false;
      ++points;
    } else if (c == '-') {
      if (digitSeen) return false;
    } else {
      return false;
    }
  }
  // Exactly one point is required, which refuses both "12" and "1.2.3".
  return points == 1;
}

std::vector<std::string> SplitOnSpaces(std::string_view text) {
  std::vector<std::string> fields;
  std::string field;
  // Runs one step past the end, where a pretended blank flushes the last field.
  for (size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c == ' ' || c == '\n' || c == '\r') {
      if (!field.empty()) fields.push_back(std::move(field));
      field.clear();
    } else {
      // An overlong field ends the splitting: that field and everything after it are dropped,
      // while the fields before it are still returned.
      if (field.size() == kMaxFieldLength) break;
      field += c;
    }
  }
  return fields;
}

bool ParseSiteLatLonAlt(std::string_view line, double* latitude, double* longitude, double* height) {
  *latitude = *longitude = *height = 0;
  const std::vector<std::string> fields = SplitOnSpaces(line);
  // The outputs were zeroed above, so a failure leaves zeros, not old values.
  if (fields.size() < 5) return false;
  *latitude = TextDoubleValue(fields[2]);
  *longitude = TextDoubleValue(fields[3]);
  *height = TextDoubleValue(fields[4]);
  return true;
}
