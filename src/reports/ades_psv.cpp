// Reading ADES PSV observation files.
#include "reports/ades_psv.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "core/file_utils.h"
#include "core/time_utils.h"
#include "reports/designation_field.h"
#include "reports/report_text_utils.h"

namespace {

// A column code is this base plus the zero-based field position, so the first column is 6000 and 0
// can mean that the header lacks the column.
constexpr int32_t kColumnCodeBase = 6000;

// Pairs a header name with the member that stores its code, so that one loop in ParseADESHeader
// can fill any of them.
struct KNOWN_COLUMN {
  const char* name;
  int32_t ADESColumns::*code;
};

constexpr KNOWN_COLUMN kKnownColumns[] = {
    {"permID", &ADESColumns::permID}, {"provID", &ADESColumns::provID},
    {"trkSub", &ADESColumns::trkSub}, {"stn", &ADESColumns::stn},
    {"obsTime", &ADESColumns::obsTime}, {"ra", &ADESColumns::ra},
    {"dec", &ADESColumns::dec},       {"mag", &ADESColumns::mag},
    {"pos1", &ADESColumns::pos1},     {"pos2", &ADESColumns::pos2},
    {"pos3", &ADESColumns::pos3},     {"notes", &ADESColumns::notes},
    {"remarks", &ADESColumns::remarks}, {"logSNR", &ADESColumns::logSNR},
    {"band", &ADESColumns::band},
};

// Folds only the letters A to Z, so the result does not depend on the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The fields of a line (which ends at NUL, CR or LF) between "|", each trimmed of blanks.
std::vector<std::string> SplitFields(const char* text) {
  const std::string_view line(text, std::strcspn(text, "\r\n"));
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t bar = line.find('|', start);
    // Empty fields are kept, because positions must line up with the header: "a||b" gives three
    // fields, the middle one empty. Without another bar, npos as the length takes the rest of the
    // line.
    fields.emplace_back(TrimmedView(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return fields;
}

// The value of a column, empty when the header lacks it or the line is short.
std::string Value(const std::vector<std::string>& fields, int32_t code) {
  if (code < kColumnCodeBase) return "";
  const auto index = static_cast<size_t>(code - kColumnCodeBase);
  return index < fields.size() ? fields[index] : "";
}

// Text without a leading number gives 0 rather than an error, so an empty or missing column reads
// as 0.
int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
double ToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Digits after the decimal point of a number text; 0 without a point.
size_t DecimalsOf(const std::string& text) {
  const size_t point = text.find('.');
  if (point == std::string::npos) return 0;
  size_t n = 0;
  while (point + 1 + n < text.size() && text[point + 1 + n] >= '0' && text[point + 1 + n] <= '9') ++n;
  return n;
}

// obsTime "YYYY-MM-DDThh:mm:ss[.s...]Z": the fields are taken only with a year from 1800 to 3000
// and a month from 1 to 12. Of a decimal part one digit is kept.
void ReadObsTime(const std::string& value, OBS_FILE_LINE& record) {
  const int year = ToInt(ColumnText(value, 1, 4));
  const int month = ToInt(ColumnText(value, 6, 7));
  // Leaves the record's date fields untouched; the year test in ParseADESLine then decides whether
  // the line is dropped.
  if (year < 1800 || year > 3000 || month < 1 || month > 12) return;
  record.year = year;
  record.month = month;
  record.day = ToInt(ColumnText(value, 9, 10));
  record.hour = ToInt(ColumnText(value, 12, 13));
  record.minute = ToInt(ColumnText(value, 15, 16));
  record.second = ToInt(ColumnText(value, 18, 19));
  // Columns 18 to 21 hold the seconds with one decimal, so "07.46Z" is read as 7.4: the rest is
  // cut, not rounded.
  if (ColumnText(value, 20, 20) == ".") {
    record.second = ToDouble(ColumnText(value, 18, 21));
    record.preciseTime = true;
  }
  // The Unix time takes whole seconds only; 7.4 counts as 7 here, while the fraction stays in
  // record.second.
  record.unixTime = MakeUnixTime(record.year, record.month, record.day, record.hour, record.minute,
                                 static_cast<int>(record.second));
}

bool IsCommentLine(const std::string& line) { return !line.empty() && (line[0] == '#' || line[0] == '!'); }

// The column map of the file's first valid header; false when there is none.
bool FindHeader(const std::vector<std::string>& lines, ADESColumns& columns) {
  for (const std::string& line : lines) {
    // ParseADESHeader clears the map on each call, so columns found in a rejected line do not
    // carry over to the next.
    if (!IsCommentLine(line) && ParseADESHeader(line.c_str(), columns)) return true;
  }
  return false;
}

}  // namespace

bool ParseADESHeader(const char* text, ADESColumns& columns) {
  columns = ADESColumns{};
  const std::vector<std::string> names = SplitFields(text);
  for (size_t i = 0; i < names.size(); ++i) {
    for (const KNOWN_COLUMN& column : kKnownColumns) {
      if (EqualsIgnoringCase(names[i], column.name)) {
        // For "permID|stn|obsTime" the obsTime code becomes 6002. If a name occurs twice, the
        // later column wins.
        columns.*column.code = kColumnCodeBase + static_cast<int32_t>(i);
      }
    }
  }
  // A header must offer a time and at least one of the three identifiers; the other columns are
  // optional.
  return columns.obsTime != 0 && (columns.permID != 0 || columns.provID != 0 || columns.trkSub != 0);
}

// Fills the record from one line using the header's column map. On false the record is already
// partly filled, so the caller must discard it.
bool ParseADESLine(const char* text, const ADESColumns& columns, OBS_FILE_LINE& record) {
  record = OBS_FILE_LINE{};
  const std::vector<std::string> fields = SplitFields(text);
  SetFieldText(record.permID, Value(fields, columns.permID));
  SetFieldText(record.provID, Value(fields, columns.provID));
  SetFieldText(record.trkSub, Value(fields, columns.trkSub));
  SetFieldText(record.stn, Value(fields, columns.stn));
  SetFieldText(record.notes, Value(fields, columns.notes));
  SetFieldText(record.remarks, Value(fields, columns.remarks));
  SetFieldText(record.logSNR, Value(fields, columns.logSNR));
  // 247 is the Minor Planet Center's station code for a roving observer; the flag later selects
  // "V" instead of "C" for note2.
  record.roving = std::strcmp(record.stn, "247") == 0;
  ReadObsTime(Value(fields, columns.obsTime), record);
  const std::string ra = Value(fields, columns.ra);
  record.ra = ToDouble(ra);
  // Decided from the text because a double no longer shows trailing zeros: 10.50000 has five
  // decimals here.
  record.precisePosition = DecimalsOf(ra) == 5;
  record.dec = ToDouble(Value(fields, columns.dec));
  const std::string mag = Value(fields, columns.mag);
  record.mag = ToDouble(mag);
  record.preciseMag = DecimalsOf(mag) == 2;
  record.longitude = ToDouble(Value(fields, columns.pos1));
  record.latitude = ToDouble(Value(fields, columns.pos2));
  record.altitude = ToDouble(Value(fields, columns.pos3));
  // Keeps only the first character of the band; an empty value stays empty.
  SetFieldText(record.band, Value(fields, columns.band).substr(0, 1));
  if (record.year < 1800 || record.year > 3000) return false;

  record.fromADES = true;
  // Built from the record's own identifier fields, so those must be set before this call.
  SetFieldText(record.designationField,
          MakeDesignationField(record.permID, record.provID, record.trkSub, false));
  SetFieldText(record.discoveryMark, " ");
  // A K anywhere in the notes is enough to set this mark.
  SetFieldText(record.note1, std::strchr(record.notes, 'K') ? "K" : " ");
  SetFieldText(record.note2, record.roving ? "V" : "C");
  return true;
}

// One valid header line is enough; the file need not hold a readable observation.
bool IsADESPSVFile(const std::string& path) {
  std::string text;
  ADESColumns columns;
  return ReadTextFile(path, text) && FindHeader(SplitTextLines(text), columns);
}

// Appends to the list without clearing it. An unreadable file or one without a header gives false
// and leaves the list as it was; a header with no usable observations still gives true.
bool ReadADESPSVFile(const std::string& path, ObsFileLineList& list) {
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  const std::vector<std::string> lines = SplitTextLines(text);
  ADESColumns columns;
  if (!FindHeader(lines, columns)) return false;
  // Starts again from the first line, so lines above the header are tried with the same map. A
  // later header line does not replace that map.
  for (const std::string& line : lines) {
    if (IsCommentLine(line)) continue;
    auto record = std::make_unique<OBS_FILE_LINE>();
    // The header line passes through here too: its obsTime text gives year 0, so ReadObsTime takes
    // no date from it.
    if (ParseADESLine(line.c_str(), columns, *record)) list.push_back(std::move(record));
  }
  return true;
}
