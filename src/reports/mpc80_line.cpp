// Reading and writing MPC 80-column observation lines.
#include "reports/mpc80_line.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "calculators/packed_designation.h"
#include "core/date_texts.h"
#include "core/sexagesimal.h"
#include "core/time_utils.h"
#include "reports/report_text_utils.h"

namespace {

constexpr size_t kLineWidth = 80;
// Measured on the text as it came, before padding brings it to 80 columns.
constexpr size_t kMinObservationLength = 40;

// Blank or unreadable columns give 0, which the callers rely on: a blank year or month fails the
// range check, and a blank magnitude becomes 0.0, meaning none.
double LineToDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
int LineToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Whether a text begins with a year from 1800 to 3000.
bool BeginsWithYear(const char* text) {
  // Leaves at the first character that is no digit, the terminator included, so a text shorter
  // than four characters is not read past its end.
  for (int i = 0; i < 4; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int year = (text[0] - '0') * 1000 + (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
  return year >= 1800 && year <= 3000;
}

// Columns 1-12: a packed number in 1-5 (permID), else the provisional designation packed in 6-12
// (provID) or the observer's temporary designation (trkSub).
void ReadDesignation(const std::string& line, OBS_FILE_LINE& record) {
  const std::string number = ColumnText(line, 1, 5);
  if (IsBlankText(number)) {
    const std::string packed(TrimmedView(ColumnText(line, 6, 12)));
    char unpacked[50];
    UnpackDesignation(packed.c_str(), unpacked, sizeof unpacked);
    // The leading year is what tells a designation that could be unpacked from an observer's own
    // name, which is kept as it was written.
    if (BeginsWithYear(unpacked)) {
      SetFieldText(record.provID, TrimmedView(unpacked));
    } else {
      SetFieldText(record.trkSub, packed);
    }
  } else if (number.find(' ') != std::string::npos) {
    // A blank among columns 1-5 means they hold no packed number but part of a longer temporary
    // name, so all 12 columns are taken together.
    SetFieldText(record.trkSub, TrimmedView(ColumnText(line, 1, 12)));
  } else {
    SetFieldText(record.permID, number);
  }
}

// Whole UNIX seconds of calendar fields whose seconds carry a fraction; a value a hair below a
// whole second (left by splitting a decimal day) counts as that second.
int64_t WholeUnixSeconds(int year, int month, int day, int hour, int minute, double second) {
  // Seconds of 59.9999999 floor to 60 after the small addition, and adding them to the start of
  // the minute carries into the next one. Without it the time would come out a second early.
  return MakeUnixTime(year, month, day, hour, minute, 0) +
         static_cast<int64_t>(std::floor(second + 1e-6));
}

// The first character of a one-character field, or a blank when it is empty.
char OneChar(const char* field) { return field[0] != '\0' ? field[0] : ' '; }

// text padded with blanks or cut to exactly width characters.
std::string Fixed(std::string_view text, size_t width) {
  std::string fixed(text.substr(0, width));
  fixed.resize(width, ' ');
  return fixed;
}

// The date columns 16-32 of a record read from ADES.
std::string DateFromFields(const OBS_FILE_LINE& record) {
  // First and last time are the same and both exposures are 0, so FormatMPCDate has no interval to
  // average and writes the record's own time.
  MID_EXPOSURE_RULE rule;
  rule.time_reference = 1;  // the time is the observation's own: no exposure to move by
  rule.date_obs_precision = record.preciseTime ? 1 : 0;
  // The calendar fields are converted with 0 seconds and the seconds added as a double, which
  // keeps their fraction for the decimal day.
  const double t = static_cast<double>(MakeUnixTime(record.year, record.month, record.day,
                                                    record.hour, record.minute, 0)) +
                   record.second;
  char text[kDateTextSize] = "";
  FormatMPCDate(rule, text, t, t, 0.0, 0.0);
  return text;
}

// The less precise text is one character shorter; the blank brings it to the same 12 columns.
std::string AngleText(bool isRA, bool precise, double value) {
  char text[kRADecTextSize];
  FormatRADec(text, isRA, precise, false, false, value);
  return precise ? std::string(text) : std::string(text) + ' ';
}

// Columns 66-71 of a record read from ADES: the magnitude and band, blank without a magnitude.
std::string MagnitudeFromFields(const OBS_FILE_LINE& record) {
  // A magnitude of exactly 0.0 stands for none. Otherwise both formats fill six columns: 17.3 in R
  // gives "17.30R" or "17.3 R".
  if (record.mag == 0.0) return std::string(6, ' ');
  char text[64];
  std::snprintf(text, sizeof text, record.preciseMag ? "%5.2f%c" : "%4.1f %c", record.mag,
                OneChar(record.band));
  return text;
}

std::string SatelliteSecondLine(const std::string& designation, const std::string& date,
                                const OBS_FILE_LINE& record) {
  char text[256];
  // The position text fills columns 33-69, the same range TakeSecondLine stores, and 8 blanks put
  // the station in 78-80.
  std::snprintf(text, sizeof text, "%12s  s%s%37s        %s\r\n", designation.c_str(), date.c_str(),
                record.satellitePosition, record.stn);
  return text;
}

std::string RovingSecondLine(const std::string& designation, const std::string& date,
                             const OBS_FILE_LINE& record) {
  // fmod keeps the sign of its argument, so a western longitude needs the extra turn: -104.5
  // becomes 255.5.
  double longitude = std::fmod(record.longitude, 360.0);
  if (longitude < 0) longitude += 360.0;
  char altitude[32];
  std::snprintf(altitude, sizeof altitude, "%i", static_cast<int>(record.altitude));
  char text[256];
  std::snprintf(text, sizeof text, "%12s  v%s1 %8.4f   %s   %5s                247\r\n",
                designation.c_str(), date.c_str(), longitude,
                FormatLatitudeText(false, nullptr, record.latitude).c_str(), altitude);
  return text;
}

}  // namespace

// Short lines are padded on the left, not the right, so their last character lands in column 80. A
// line that lost two leading blanks and has 78 characters gets its columns back; longer lines are
// cut after column 80.
std::string MPC80Columns(const char* text) {
  const std::string raw(text, std::strcspn(text, "\r\n"));
  if (raw.size() >= kLineWidth) return raw.substr(0, kLineWidth);
  return std::string(kLineWidth - raw.size(), ' ') + raw;
}

bool ParseMPC80Line(const char* text, OBS_FILE_LINE& record) {
  // Cleared before any check, so a caller may reuse one record for many lines and a refused line
  // leaves nothing of the previous one behind.
  record = OBS_FILE_LINE{};
  if (std::strcspn(text, "\r\n") < kMinObservationLength) return false;
  const std::string line = MPC80Columns(text);
  const int year = LineToInt(ColumnText(line, 16, 19));
  const int month = LineToInt(ColumnText(line, 21, 22));
  if (year < 1800 || year > 3000 || month < 1 || month > 12) return false;
  // A day outside the month (or no number at all, as "1e30" or "nan") is no date: converting it
  // to whole days would overflow.
  const double day = LineToDouble(ColumnText(line, 24, 32));
  // Written as a negated range because every comparison with NaN is false: "day < 0 || day >= 32"
  // would let it through.
  if (!(day >= 0.0 && day < 32.0)) return false;

  // The full line is kept for writing back, and its presence also tells WriteMPC80Line that the
  // record's texts can be used as read.
  SetFieldText(record.line, line);
  SetFieldText(record.designationField, ColumnText(line, 1, 12));
  ReadDesignation(line, record);
  SetFieldText(record.discoveryMark, ColumnText(line, 13, 13));
  SetFieldText(record.note1, ColumnText(line, 14, 14));
  SetFieldText(record.note2, ColumnText(line, 15, 15));
  // Index 14 is column 15, as the string counts from 0 and ColumnText from 1. The same shift
  // applies to the other indexes below.
  record.satellite = line[14] == 'S';
  record.radar = line[14] == 'R';

  SetFieldText(record.dateText, ColumnText(line, 16, 32));
  // Column 32 holds the last decimal of the day; a blank there means the date was given with fewer
  // decimals. Columns 44 and 70 serve the same way for position and magnitude.
  record.preciseTime = line[31] != ' ';
  SplitDecimalDay(year, month, &record.year, &record.month, &record.day, &record.hour, day, &record.minute,
                  &record.second);
  record.unixTime = WholeUnixSeconds(record.year, record.month, record.day, record.hour,
                                     record.minute, record.second);

  SetFieldText(record.raText, ColumnText(line, 33, 44));
  record.precisePosition = line[43] != ' ';
  SetFieldText(record.decText, ColumnText(line, 45, 56));
  // The sign is passed on its own from column 45, because the degrees of "-00" read as a zero that
  // does not compare below 0, and such a declination would turn north.
  SexagesimalToDegrees(&record.ra, &record.dec, line[44] == '-', LineToDouble(ColumnText(line, 33, 34)),
                       LineToDouble(ColumnText(line, 36, 37)), LineToDouble(ColumnText(line, 39, 44)),
                       LineToDouble(ColumnText(line, 45, 47)), LineToDouble(ColumnText(line, 49, 50)),
                       LineToDouble(ColumnText(line, 52, 56)));

  SetFieldText(record.magText, ColumnText(line, 66, 70));
  record.preciseMag = line[69] != ' ';
  record.mag = LineToDouble(record.magText);
  SetFieldText(record.band, ColumnText(line, 71, 71));
  SetFieldText(record.stn, ColumnText(line, 78, 80));
  // Station 247 alone marks a roving observation, whatever column 15 says, and makes
  // ReadMPC1992File expect a second line.
  record.roving = std::strcmp(record.stn, "247") == 0;
  return true;
}

void WriteMPC80Line(std::string& out, const OBS_FILE_LINE& record, bool replaceDesignation,
                    const char* designation) {
  // A null designation leaves the record's own field in place even when replacing is asked for.
  const std::string name = replaceDesignation && designation ? designation : record.designationField;
  const bool readFromLine = !record.fromADES && record.line[0] != '\0';
  // Both radar lines are copied from column 13 on, since their content is not held in fields from
  // which it could be rebuilt. The name is fitted to 12 columns so the rest does not shift.
  if (record.radar && !record.fromADES) {
    const std::string name12 = Fixed(name, 12);
    out += name12 + ColumnText(record.line, 13, 80) + "\r\n";
    out += name12 + ColumnText(record.line2, 13, 80) + "\r\n";
    return;
  }

  const std::string date = readFromLine ? std::string(record.dateText) : DateFromFields(record);
  // Goes in as given, so a replacement has to be 12 characters wide for the following columns to
  // line up.
  out += name;
  // Empty marks become blanks, which keeps columns 13-15 filled.
  out += {OneChar(record.discoveryMark), OneChar(record.note1), OneChar(record.note2)};
  out += date;
  if (readFromLine) {
    // Columns that have no field of their own (57-65 and 72-77) are written back as read.
    out += std::string(record.raText) + record.decText + ColumnText(record.line, 57, 65) +
           Fixed(record.magText, 5) + OneChar(record.band) + ColumnText(record.line, 72, 77);
  } else {
    // Rebuilt from the numbers with the same widths as above: 12 and 12 for the position, 9
    // blanks, 6 for magnitude and band and 6 blanks reach column 77.
    out += AngleText(true, record.precisePosition, record.ra) +
           AngleText(false, record.precisePosition, record.dec) + std::string(9, ' ') +
           MagnitudeFromFields(record) + std::string(6, ' ');
  }
  out += std::string(record.stn) + "\r\n";

  if (!record.satellite && !record.roving) return;
  // A second line that was read is returned as it stood apart from the name. Only records without
  // one get a line built from their fields, and satellite goes before roving when both are set.
  if (readFromLine && record.line2[0] != '\0') {
    out += Fixed(name, 12) + ColumnText(record.line2, 13, 80) + "\r\n";
  } else if (record.satellite) {
    out += SatelliteSecondLine(name, date, record);
  } else {
    out += RovingSecondLine(name, date, record);
  }
}

std::string FormatLatitudeText(bool hemisphereLetter, const OBSERVATORY_INFO* observatory,
                               double latitude) {
  bool south = latitude < 0;
  // An observatory overrides the latitude argument, and its hemisphere comes from the state field,
  // not from the sign of the number.
  if (observatory != nullptr) {
    latitude = observatory->latitude;
    south = observatory->state_lat_north == 1;
  }
  const char mark = hemisphereLetter ? (south ? 'S' : 'N') : (south ? '-' : '+');
  char text[64];
  // The mark is printed apart from the absolute value, so the number keeps seven characters: 4.5
  // south gives "-04.5000", or "S 04.5000" with the letter.
  std::snprintf(text, sizeof text, hemisphereLetter ? "%c %07.4f" : "%c%07.4f", mark,
                std::fabs(latitude));
  return text;
}
