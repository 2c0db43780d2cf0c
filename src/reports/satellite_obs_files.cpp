// R.D.E. and U.K. satellite observation readers.
#include "reports/satellite_obs_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

#include "core/astro_math.h"
#include "core/fixed_columns.h"
#include "core/sexagesimal.h"
#include "core/text_values.h"

namespace {

// Reads two fixed-column satellite formats into observation records. Both readers load all lines
// first, then share the helpers for designation, station, position and magnitude. An R.D.E. file
// spreads an observation over several lines, so ReadRDEFile carries station, date and position
// code from line to line; each U.K. line is complete in itself. Records are appended to the
// caller's list, and the result is false only when the file cannot be opened.
constexpr size_t kMaxLine = 254;

// An empty file still returns true, with no lines. Line ends are stripped before the length is
// measured, which matters because ReadRDEFile tells its line kinds apart by length.
bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    lines.push_back(line);
  }
  return true;
}

int ColumnInt(std::string_view line, int first, int last) { return TextIntValue(ColumnText(line, first, last)); }

// A magnitude of two characters before an implied decimal point and one after.
double Magnitude(std::string_view line, int first, int tenths) {
  // The tenths column is passed separately because the layouts differ: R.D.E. has 32-33 and 35,
  // U.K. has 69-70 and 71. "09" and '5' give 9.5.
  return TextDoubleValue(ColumnText(line, first, first + 1) + "." + ColumnChar(line, tenths));
}

// Looks at the two whole-number columns only; the tenths column does not matter.
bool Blank(std::string_view line, int first) { return ColumnText(line, first, first + 1) == "  "; }

// The first magnitude when the second is blank, the second when the first is blank, else their mean.
double PickMagnitude(std::string_view line, int first, int firstTenths, int second, int secondTenths) {
  if (Blank(line, first)) return Magnitude(line, second, secondTenths);
  const double m1 = Magnitude(line, first, firstTenths);
  if (!Blank(line, second)) return (m1 + Magnitude(line, second, secondTenths)) / 2.0;
  return m1;
}

// Keeps seconds within 0 to 59.9999, so a value that reaches 60 cannot spill into the next minute.
double ClampSeconds(double seconds) { return seconds > 59.9998 ? 59.9999 : std::max(seconds, 0.0); }

// Columns "9806701" become "98 067A  ": year, number, and piece 1 as a letter padded to three
// places.
void SetDesignation(OBS_FILE_LINE& record, std::string_view line) {
  const std::string year = ColumnText(line, 1, 2);
  const std::string number = ColumnText(line, 3, 5);
  const std::string letters = PieceLetters(ColumnInt(line, 6, 7));
  std::snprintf(record.provID, sizeof record.provID, "%s %s%s", year.c_str(), number.c_str(), letters.c_str());
}

void SetStation(OBS_FILE_LINE& record, const std::string& station) {
  std::snprintf(record.stn, sizeof record.stn, "%s", station.c_str());
}

void SetPosition(OBS_FILE_LINE& record, bool negative, double h, double m, double s, double d, double am,
                 double as, char positionCode) {
  SexagesimalToDegrees(&record.ra, &record.dec, negative, h, m, s, d, am, as);
  // Position code 4 marks B1950 coordinates, which are brought to J2000 in place; the degrees must
  // be computed first. Other codes leave the position as read.
  if (positionCode == '4') PrecessB1950ToJ2000(&record.ra, &record.dec);
}

}  // namespace

// Piece 1 gives "A", 26 "Z", 27 "AA" and 28 "AB", each padded with blanks to three characters.
// Zero or a negative piece gives three blanks.
std::string PieceLetters(int piece) {
  std::string letters;
  if (piece > 0) {
    // Bijective base 26: A..Z, AA..ZZ, AAA..ZZZ.
    for (int n = piece; n > 0 && letters.size() < 3; n = (n - 1) / 26) {
      // Letters come out last one first, hence the insertion at the front. The n - 1 is there
      // because no letter stands for zero.
      letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    }
  }
  letters.resize(3, ' ');
  return letters;
}

bool ReadRDEFile(const std::string& path, ObsFileLineList& list) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return false;
  bool haveHeader = false;
  int day = 0, year = 0, month = 0;
  std::string station;
  char positionCode = ' ';
  for (const std::string& line : lines) {
    // A two-character line sets the day for the observations below it, until another such line
    // replaces it.
    if (line.size() == 2) {
      day = TextIntValue(line);
    } else if (line.size() == 20 && line[4] == ' ' && line[9] == ' ') {
      const int twoDigitYear = ColumnInt(line, 6, 7);
      // A header whose year is not above zero switches reading off, and observation lines are
      // skipped until a header with a usable year. Columns 6 to 9 holding "2403" mean March 2024.
      haveHeader = twoDigitYear > 0;
      station = ColumnText(line, 1, 4);
      year = twoDigitYear + 2000;
      month = ColumnInt(line, 8, 9);
      positionCode = ColumnChar(line, 20);
    } else if (line.size() >= 30 && haveHeader) {
      auto record = std::make_unique<OBS_FILE_LINE>();
      SetDesignation(*record, line);
      SetStation(*record, station);
      record->year = year;
      record->month = month;
      record->day = day;
      record->hour = ColumnInt(line, 9, 10);
      record->minute = ColumnInt(line, 11, 12);
      record->second = TextDoubleValue(ColumnText(line, 13, 17));
      SetPosition(*record, ColumnChar(line, 25) == '-', ColumnInt(line, 19, 20), ColumnInt(line, 21, 22),
                  ColumnInt(line, 23, 24), ColumnInt(line, 26, 27), ColumnInt(line, 28, 29),
                  ColumnInt(line, 30, 31), positionCode);
      record->mag = PickMagnitude(line, 32, 35, 36, 39);
      list.push_back(std::move(record));
    }
  }
  return true;
}

bool ReadUKFile(const std::string& path, ObsFileLineList& list) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines)) return false;
  for (const std::string& line : lines) {
    const char format = ColumnChar(line, 34);
    // The format digit decides how the position columns are read, so lines with another digit, or
    // too short to hold the position, are passed over.
    if (line.size() < 50 || (format != '1' && format != '2' && format != '3')) continue;
    auto record = std::make_unique<OBS_FILE_LINE>();
    SetDesignation(*record, line);
    SetStation(*record, ColumnText(line, 8, 11));
    record->year = ColumnInt(line, 12, 13) + 2000;
    record->month = ColumnInt(line, 14, 15);
    record->day = ColumnInt(line, 16, 17);
    record->hour = ColumnInt(line, 18, 19);
    record->minute = ColumnInt(line, 20, 21);
    std::string fraction = "0.";
    // Anything but a digit counts as zero, so "12" followed by two blanks reads as 0.1200.
    for (const char c : ColumnText(line, 24, 27)) fraction += c >= '0' && c <= '9' ? c : '0';
    const double part = TextDoubleValue(fraction);
    // The fraction is capped so that 59 seconds with "9999" stays at 59.999.
    record->second = ColumnInt(line, 22, 23) + (part > 0.998 ? 0.999 : part);

    double raSeconds = 0, decMinutes = 0, decSeconds = 0;
    if (format == '1') {
      // Format 1 has seconds with two decimals: "12" and "34" give 12.34.
      raSeconds = TextDoubleValue(ColumnText(line, 39, 40) + "." + ColumnText(line, 41, 42));
      decMinutes = ColumnInt(line, 46, 47);
      decSeconds = TextDoubleValue(ColumnText(line, 48, 49) + "." + ColumnChar(line, 50));
    } else {
      // Formats 2 and 3 give a decimal fraction of the minute of right ascension: "5000" is 30
      // seconds.
      raSeconds = TextDoubleValue("0." + ColumnText(line, 39, 42)) * 60.0;
      if (format == '2') {
        decMinutes = ColumnInt(line, 46, 47);
        decSeconds = TextDoubleValue("0." + ColumnText(line, 48, 50)) * 60.0;
      } else {
        // Format 3 holds a fraction of a degree: "25500" is 15.3 minutes, split into 15 minutes
        // and 18 seconds.
        const double minutes = TextDoubleValue("0." + ColumnText(line, 46, 50)) * 60.0;
        decMinutes = static_cast<int>(minutes);
        decSeconds = (minutes - decMinutes) * 60.0;
      }
    }
    SetPosition(*record, ColumnChar(line, 43) == '-', ColumnInt(line, 35, 36), ColumnInt(line, 37, 38),
                ClampSeconds(raSeconds), ColumnInt(line, 44, 45), decMinutes, ClampSeconds(decSeconds),
                ColumnChar(line, 55));
    record->mag = PickMagnitude(line, 69, 71, 72, 74);
    list.push_back(std::move(record));
  }
  return true;
}
