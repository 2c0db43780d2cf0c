// IOD observation line codec.
#include "satellites/iod_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/astro_math.h"
#include "core/fixed_columns.h"
#include "core/text_values.h"
#include "core/time_utils.h"
#include "satellites/settings_report_iod.h"

namespace {

// One row of a code table: code goes into the observation line, text into the selection lists. The
// settings store a row's position, so reordering a table changes what saved settings mean; add new
// rows at the end.
struct CodeEntry {
  const char* code;
  const char* text;
};

constexpr CodeEntry kStatusCodes[] = {
    {"E", "E = Excellent"}, {"G", "G = Good"},    {"F", "F = Fair"},      {"P", "P = Poor"},
    {"B", "B = Bad"},       {"T", "T = Terrible"}, {"C", "C = Clouded"}, {"O", "O = Observer Unavailable"}};

constexpr CodeEntry kOpticalCodes[] = {
    {"E", "E = Unusually Faint"},   {"F", "F = Constant Flash"},      {"I", "I = Irregular"},
    {"R", "R = Regular Variations"}, {"S", "S = Steady"},             {"X", "X = Irregular Flash"},
    {"B", "B = Time Zero for Avg"}, {"H", "H = One Flash in Series"}, {"P", "P = End Time for Avg"},
    {"A", "A = Became Visible"},    {"D", "D = Object not Visible"},  {"M", "M = Brightest"},
    {"N", "N = Faintest"},          {"V", "V = Use averted Vision"}};

// The second digit is a power of ten offset by 8 and the first its factor: "56" is 5 x 10^(6-8) =
// 0.05 and "19" is 1 x 10^(9-8) = 10. The position table below follows the same rule.
constexpr CodeEntry kTimeUncCodes[] = {
    {"15", "15 = 0.001 sec"}, {"56", "56 = 0.05 sec"}, {"17", "17 = 0.1 sec"}, {"97", "97 = 0.9 sec"},
    {"18", "18 = 1 sec"},     {"28", "28 = 2 sec"},    {"58", "58 = 5 sec"},   {"19", "19 = 10 sec"},
    {"29", "29 = 20 sec"},    {"99", "99 = 90 sec"}};

constexpr CodeEntry kPosUncCodes[] = {
    {"34", "34 = 0.0003"}, {"56", "56 = 0.05"}, {"17", "17 = 0.1"}, {"97", "97 = 0.9"}, {"18", "18 = 1"},
    {"28", "28 = 2"},      {"58", "58 = 5"},    {"19", "19 = 10"},  {"29", "29 = 20"},  {"99", "99 = 90"}};

// The code of a table's entry, or `none` outside the table.
template <size_t N>
const char* CodeOr(const CodeEntry (&table)[N], int index, const char* none) {
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
  return index >= 0 && static_cast<size_t>(index) < N ? table[index].code : none;
}

// The list text of a table's entry; empty outside the table.
template <size_t N>
const char* TextOf(const CodeEntry (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? table[index].text : "";
}

// The decimal integer at the start of columns first..last.
int ColumnsInt(std::string_view line, int first, int last) { return TextIntValue(ColumnText(line, first, last)); }


// The formats that both ParseIODAngles and SetIODAngles know. A new format needs its layout in the
// parser and in the two digit writers as well as its code here.
bool IsReadableAngleCode(char code) { return code == '1' || code == '2' || code == '3' || code == '7'; }

// The columns 24-40 text of a UNIX time rounded to the millisecond.
std::string TimeColumns(double time) {
  // Rounding comes before the split into fields, so 59.9996 s carries into the next minute instead
  // of printing 1000 milliseconds.
  const auto totalMs = static_cast<int64_t>(std::llround(time * 1000.0));
  // Rounds down for times before 1970 too, which keeps ms within 0 to 999: a total of -1 ms gives
  // whole = -1 and ms = 999.
  const int64_t whole = totalMs >= 0 ? totalMs / 1000 : -((-totalMs + 999) / 1000);
  const int ms = static_cast<int>(totalMs - whole * 1000);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(whole, &year, &month, &day, &hour, &minute, &second);
  char text[64];
  std::snprintf(text, sizeof text, "%i%02i%02i%02i%02i%02i%03i", year, month, day, hour, minute, second, ms);
  std::string out(text);
  // Four digits of year, ten of month to second and three of milliseconds make 17, the exact width
  // of the time columns.
  out.resize(17, ' ');
  return out;
}

// A fraction field of top + 1 steps: negative values give 0, values above top - 1 give top, the rest
// are rounded half up.
int FractionField(double value, int top) {
  if (value < 0) value = 0;
  // The cap keeps the result within its columns: 999.7 thousandths would round to 1000, a fourth
  // digit that pushes the rest of the line along. The excess isn't carried into the minutes or
  // degrees.
  if (value > top - 1) value = top;
  return static_cast<int>(value + 0.5);
}

// The first angle's seven digits (columns 48-54) for a format.
std::string FirstAngleDigits(char code, double ra) {
  // Adding 168 h, seven full turns, leaves the hour unchanged but keeps fmod's argument positive
  // for slightly negative angles: -15 degrees becomes 167 h and then 23 h.
  const double h = std::fmod(ra / 15.0 + 168.0, 24.0);
  const int hh = static_cast<int>(h);
  const double minutes = (h - hh) * 60.0;
  const int mm = static_cast<int>(minutes);
  char text[32];
  if (code == '1' || code == '7') {
    const double seconds = (minutes - mm) * 60.0;
    const int ss = static_cast<int>(seconds);
    // Tenths are rounded but held at 9, as there is no carry into the seconds: 59.97 s is written
    // as 599, not as 59 followed by 10.
    const int tenths = std::clamp(static_cast<int>((seconds - ss) * 10.0 + 0.5), 0, 9);
    std::snprintf(text, sizeof text, "%02i%02i%02i%01i", hh, mm, ss, tenths);
  } else {
    // Formats 2 and 3 hold thousandths of a minute: 83.6331 degrees is 5 h 34.5324 min, written
    // "0534532".
    std::snprintf(text, sizeof text, "%02i%02i%03i", hh, mm, FractionField((minutes - mm) * 1000.0, 999));
  }
  return text;
}

// The second angle's six digits (columns 56-61) of |dec| for a format.
std::string SecondAngleDigits(char code, double dec) {
  // Expects a declination without its sign, which SetIODAngles puts into column 55 on its own.
  const int dd = static_cast<int>(dec);
  char text[32];
  if (code == '3' || code == '7') {
    // Formats 3 and 7 hold decimal degrees: 22.0145 gives "220145".
    std::snprintf(text, sizeof text, "%02i%04i", dd, FractionField((dec - dd) * 10000.0, 9999));
    return text;
  }
  const double minutes = (dec - dd) * 60.0;
  const int mm = static_cast<int>(minutes);
  if (code == '1') {
    const double seconds = (minutes - mm) * 60.0;
    int ss = static_cast<int>(seconds);
    if (seconds - ss > 0.5) ++ss;
    // A second rounded up to 60 is held at 59, since the minutes are already fixed.
    std::snprintf(text, sizeof text, "%02i%02i%02i", dd, mm, std::min(ss, 59));
  } else {
    // Format 2 holds hundredths of a minute: 22.0145 degrees is 22 degrees 0.87 min, written
    // "220087".
    std::snprintf(text, sizeof text, "%02i%02i%02i", dd, mm, FractionField((minutes - mm) * 100.0, 99));
  }
  return text;
}

// A text cut to a field's width and padded with blanks to it.
std::string Field(const char* text, size_t width) {
  // A null text counts as empty and yields a field of blanks, so the columns after it stay in
  // place.
  std::string out(text ? text : "");
  out.resize(std::min(out.size(), width));
  out.resize(width, ' ');
  return out;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table directly, so callers must have checked that it lies within 1 to
  // 12.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Why the time columns (24-40) of a line cannot be taken: a character other than a digit or a
// blank, or a field outside its range (month 1-12, the day within its month, hour 0-23, minute
// 0-59, second 0-59, or 60 at 23:59 for a leap second), which the calendar conversion would
// otherwise carry into the next field; empty when they can.
std::string IODTimeProblem(std::string_view line) {
  // The characters are checked first because ColumnsInt takes just the integer at the start of a
  // field and would let a stray letter after it pass unnoticed.
  for (int column = 24; column <= 40; ++column) {
    const char c = ColumnChar(line, column);
    if (c != ' ' && c != '\0' && (c < '0' || c > '9')) {
      return "column " + std::to_string(column) + " of the time holds '" + std::string(1, c) + "', not a digit";
    }
  }
  const int year = ColumnsInt(line, 24, 27);
  const int month = ColumnsInt(line, 28, 29);
  const int hour = ColumnsInt(line, 32, 33);
  const int minute = ColumnsInt(line, 34, 35);
  const auto outside = [](const char* columns, const char* field, int value, int low, int high,
                          const std::string& where) {
    return std::string("columns ") + columns + ": the " + field + " " + std::to_string(value) + " lies outside " +
           std::to_string(low) + " to " + std::to_string(high) + where;
  };
  // The month has to be settled before DaysInMonth may be called with it.
  if (month < 1 || month > 12) return outside("28-29", "month", month, 1, 12, "");
  const int day = ColumnsInt(line, 30, 31);
  const int lastDay = DaysInMonth(year, month);
  if (day < 1 || day > lastDay) {
    char where[32];
    std::snprintf(where, sizeof where, " in %04i-%02i", year, month);
    return outside("30-31", "day", day, 1, lastDay, where);
  }
  // Upper limits are enough from here on: the scan above has already refused a minus sign, so
  // these fields can't be negative.
  if (hour > 23) return outside("32-33", "hour", hour, 0, 23, "");
  if (minute > 59) return outside("34-35", "minute", minute, 0, 59, "");
  const int second = ColumnsInt(line, 36, 37);
  const bool leapSecond = second == 60 && hour == 23 && minute == 59;
  if (second > 59 && !leapSecond) return outside("36-37", "second", second, 0, 59, "");
  return {};
}

// Why the angle columns of a line of a readable format cannot be taken: a character other than a
// digit or a blank among their digits (a blank reads as an unused digit), a right ascension of
// 24 h or more or a declination beyond 90 degrees; empty when they can.
std::string IODAngleProblem(std::string_view line, double ra, double dec) {
  for (int column = 48; column <= 61; ++column) {
    if (column == 55) continue;  // the sign
    const char c = ColumnChar(line, column);
    if (c != ' ' && c != '\0' && (c < '0' || c > '9')) {
      return "column " + std::to_string(column) + " of the angles holds '" + std::string(1, c) + "', not a digit";
    }
  }
  // A blank sign is accepted and means north, as ParseIODAngles negates only for '-'.
  const char sign = ColumnChar(line, 55);
  if (sign != '+' && sign != '-' && sign != ' ') {
    return "column 55 holds '" + std::string(1, sign) + "', not the sign of the declination";
  }
  char text[96];
  // ra is in degrees while the message speaks of hours: an hour field of 25 arrives as 375 and is
  // reported as 25 h.
  if (!(ra >= 0 && ra < 360)) {
    std::snprintf(text, sizeof text, "the right ascension %.4f h lies outside 0 to 24 h", ra / 15.0);
    return text;
  }
  if (!(std::fabs(dec) <= 90)) {
    std::snprintf(text, sizeof text, "the declination %+.4f deg lies outside -90 to +90 deg", dec);
    return text;
  }
  return {};
}

}  // namespace

// Refuses a line in two ways. Text that isn't a readable observation returns false with problem
// empty; a line with a readable format but impossible values returns false with the reason in
// problem. The results are zeroed first and filled only after every check. An unread angle format
// is the exception: its code stays in angleCode, so the caller can see which one it was.
bool ParseIODLine(std::string_view line, char* angleCode, std::string* station, double* time,
                  double* ra, double* dec, double* magnitude, std::string* problem) {
  if (problem) problem->clear();
  *angleCode = 0;
  station->clear();
  *time = *ra = *dec = *magnitude = 0;
  // The length test comes first, which also keeps front() from being called on an empty line.
  if (line.size() < 60 || line.front() == '#') return false;
  const double t = ParseIODTime(line);
  // ParseIODTime returns 0 for a year it refuses; times before 1970 are negative and end here as
  // well.
  if (t < 1) return false;
  // The fields read here have implied decimal points, so a line with a written one is taken for
  // some other text.
  if (line.find('.') != std::string_view::npos) return false;
  double r = 0, d = 0;
  if (!ParseIODAngles(line, angleCode, &r, &d)) return false;
  // Checked only once the angle format is known to be readable, so that ordinary text is passed
  // over without a complaint. The conversion above has already accepted the time, but a month 13
  // would merely have been carried into the next year.
  std::string why = IODTimeProblem(line);
  if (why.empty()) why = IODAngleProblem(line, r, d);
  if (!why.empty()) {
    *angleCode = 0;
    if (problem) *problem = why;
    return false;
  }
  // Epoch code 4: B1950 positions are carried to J2000 like every other satellite reader does.
  if (ColumnChar(line, 46) == '4') PrecessB1950ToJ2000(&r, &d);
  *time = t;
  *ra = r;
  *dec = d;
  *station = GetIODStation(line);
  // The result is ignored on purpose of the format: a line without a magnitude is still a valid
  // observation and keeps 0.
  ParseIODMagnitude(line, magnitude);
  return true;
}

// Checks the year alone and returns 0 outside 1800 to 3000; the other fields go unchecked into the
// calendar conversion, so callers that need them valid use ParseIODLine.
double ParseIODTime(std::string_view line) {
  const int year = ColumnsInt(line, 24, 27);
  if (year < 1800 || year > 3000) return 0;
  const int64_t whole = MakeUnixTime(year, ColumnsInt(line, 28, 29), ColumnsInt(line, 30, 31),
                                     ColumnsInt(line, 32, 33), ColumnsInt(line, 34, 35), ColumnsInt(line, 36, 37));
  return static_cast<double>(whole) + ColumnsInt(line, 38, 40) / 1000.0;
}

// Splits the digit columns by format, adds them up in seconds and converts to degrees. Right
// ascension takes a further factor of 15, as an hour is 15 degrees. The code is handed back even
// when the format isn't read.
bool ParseIODAngles(std::string_view line, char* angleCode, double* ra, double* dec) {
  const char code = ColumnChar(line, 45);
  *angleCode = code;
  *ra = *dec = 0;
  if (!IsReadableAngleCode(code)) return false;
  const int hh = ColumnsInt(line, 48, 49);
  const int mm = ColumnsInt(line, 50, 51);
  // Formats 1 and 7 end in seconds and tenths: "0534320" is 5 h 34 min 32.0 s, or 20072 s, which
  // times 15 / 3600 gives 83.6333 degrees.
  if (code == '1' || code == '7') {
    *ra = (ColumnsInt(line, 54, 54) / 10.0 + ColumnsInt(line, 52, 53) + 60.0 * mm + 3600.0 * hh) * 15.0 / 3600.0;
  } else {
    *ra = (ColumnsInt(line, 52, 54) / 1000.0 * 60.0 + 60.0 * mm + 3600.0 * hh) * 15.0 / 3600.0;
  }
  // Columns 58-61 change meaning with the format. For "220087", format 2 reads 0.87 minutes and
  // gives 22.0145, while formats 3 and 7 read a decimal fraction and give 22.0087.
  const int dd = ColumnsInt(line, 56, 57);
  const int dm = ColumnsInt(line, 58, 59);
  if (code == '1') {
    *dec = (ColumnsInt(line, 60, 61) + 60.0 * dm + 3600.0 * dd) / 3600.0;
  } else if (code == '2') {
    *dec = (ColumnsInt(line, 60, 61) / 100.0 * 60.0 + 60.0 * dm + 3600.0 * dd) / 3600.0;
  } else {
    *dec = dd + ColumnsInt(line, 58, 61) / 10000.0;
  }
  // The sign is applied to the finished sum, so a declination of -00 degrees 30 minutes comes out
  // as -0.5; a sign on the degrees alone would be lost at zero.
  if (ColumnChar(line, 55) == '-') *dec = -*dec;
  return true;
}

bool ParseIODMagnitude(std::string_view line, double* magnitude) {
  *magnitude = 0;
  const char sign = ColumnChar(line, 67);
  // The sign column tells whether a magnitude is present, so the return value separates a missing
  // one from a true 0.
  if (sign == ' ' || sign == '\0') return false;
  const char tenths = ColumnChar(line, 70);
  // The tenths are read as a character so that a blank counts as zero: "+045" gives 4.5 and "+04 "
  // gives 4.0.
  double value = ColumnsInt(line, 68, 69) + (tenths >= '0' && tenths <= '9' ? (tenths - '0') / 10.0 : 0.0);
  if (sign == '-') value = -value;
  *magnitude = value;
  return true;
}

std::string GetIODStation(std::string_view line) { return ColumnText(line, 17, 20); }

void SetIODTimeAndAngles(std::string& line, char angleCode, double time, double ra, double dec) {
  SetIODTime(line, time);
  SetIODAngles(line, angleCode, ra, dec);
}

void SetIODTime(std::string& line, double time) { PutColumnText(line, 24, TimeColumns(time)); }

void SetIODAngles(std::string& line, char angleCode, double ra, double dec) {
  PutColumnText(line, 55, dec < 0 ? "-" : "+");
  if (!IsReadableAngleCode(angleCode)) return;
  // Marks the angles as J2000. ParseIODLine has already carried B1950 positions over, so a 4 left
  // in this column would have them precessed a second time on the next reading.
  PutColumnText(line, 46, "5");
  PutColumnText(line, 48, FirstAngleDigits(angleCode, ra));
  PutColumnText(line, 56, SecondAngleDigits(angleCode, std::fabs(dec)));
}

// Builds the line from left to right, and each piece must keep its exact width, because the
// readers above find fields by column alone.
std::string FormatIODLine(const SETTINGS_REPORT_IOD& settings, const char* station,
                          const char* objectNumber, const char* designation, double second,
                          double ra, double dec, double magnitude, int year, int month, int day,
                          int hour, int minute) {
  // Widths 5, 9 and 4 with two blanks fill columns 1 to 20, which puts the station in 17-20, where
  // GetIODStation looks for it.
  std::string line = Field(objectNumber, 5) + " " + Field(designation, 9) + " " + Field(station, 4);
  line += ' ';
  line += GetIODStatusCode(settings.statusIndex);
  line += ' ';
  // The seconds are added to the UNIX time rather than printed, so a fraction or a value of 60 and
  // more carries correctly into minute, hour and date.
  const double time = static_cast<double>(MakeUnixTime(year, month, day, hour, minute, 0)) + second;
  line += TimeColumns(time);
  line += ' ';
  line += GetIODTimeUncCode(settings.timeUncIndex);
  // Columns 44 to 47: angle format 2 and epoch code 5, which must agree with the format passed to
  // SetIODAngles next.
  line += " 25 ";
  SetIODAngles(line, '2', ra, dec);
  // The angles end at column 61, so this blank is column 62 and the uncertainty code starts at 63.
  line += ' ';
  line += GetIODPosUncCode(settings.posUncIndex);
  line += ' ';
  line += GetIODOpticalCode(settings.opticalIndex);
  // Half a tenth is added away from zero because the cast truncates: 4.56 becomes 46 and is
  // written "+046", -1.46 becomes -15 and is written "-015".
  const int t = static_cast<int>(magnitude >= 0 ? magnitude * 10.0 + 0.5 : magnitude * 10.0 - 0.5);
  char mag[16];
  std::snprintf(mag, sizeof mag, "%c%03i", magnitude >= 0 ? '+' : '-', std::abs(t));
  line += mag;
  line += " 10";
  return line;
}

// The fallback is as wide as a real code, so an index outside the table gives a question mark
// without shifting later columns.
char GetIODStatusCode(int index) { return CodeOr(kStatusCodes, index, "?")[0]; }
char GetIODOpticalCode(int index) { return CodeOr(kOpticalCodes, index, "?")[0]; }
const char* GetIODTimeUncCode(int index) { return CodeOr(kTimeUncCodes, index, "??"); }
const char* GetIODPosUncCode(int index) { return CodeOr(kPosUncCodes, index, "??"); }
// An index past the end gives an empty text, never null, so the result can be used as a string
// unchecked.
const char* GetIODStatusText(int index) { return TextOf(kStatusCodes, index); }
const char* GetIODOpticalText(int index) { return TextOf(kOpticalCodes, index); }
const char* GetIODTimeUncText(int index) { return TextOf(kTimeUncCodes, index); }
const char* GetIODPosUncText(int index) { return TextOf(kPosUncCodes, index); }
