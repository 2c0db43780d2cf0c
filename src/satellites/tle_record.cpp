// The two-line text format: checks, field decoding and the parser.
#include "satellites/tle_record.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <numbers>

#include "core/angle_math.h"
#include "core/time_utils.h"
#include "satellites/tle_columns.h"

namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr std::size_t kMaxTokenLength = 263;
constexpr std::size_t kMaxInfoLineLength = 300;


// The year of a two-digit TLE year: below 57 in 2000-2056, otherwise in 1957-1999.
int FullYear(int twoDigits) { return twoDigits < 57 ? twoDigits + 2000 : twoDigits + 1900; }

// The two-digit epoch year of columns 19-20; a blank (or anything below '0') in column 19
// leaves only column 20.
int EpochYearDigits(std::string_view line1) {
  const char tens = TLEColumn(line1, 19), units = TLEColumn(line1, 20);
  if (tens < '0') return units - '0';
  return (tens - '0') * 10 + (units - '0');
}

// Value of one Alpha-5 character, -1 for a character the numbering does not use.
int Alpha5Value(char c) {
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'H') return c - 'A' + 10;
  if (c >= 'J' && c <= 'N') return c - 'J' + 18;
  if (c >= 'P' && c <= 'Z') return c - 'P' + 23;
  return -1;
}

void FillRecord(std::string_view line1, std::string_view line2, TLE_RECORD* r) {
  const int year = FullYear(EpochYearDigits(line1));
  const double y = year - 1900;
  r->epoch = 2415019.5 + 365.0 * y + std::floor((y - 1.0) / 4.0) + ReadTLEToken(line1.substr(20));

  r->catalogue_number = DecodeAlpha5Number(TLEField(line1, 3, 5));
  r->classification = TLEColumn(line1, 8);
  std::memset(r->international_designator, 0, sizeof r->international_designator);
  const std::string_view designator = TLEField(line1, 10, 8);
  std::memcpy(r->international_designator, designator.data(), designator.size());
  r->ephemeris_type = TLEColumn(line1, 63);
  r->element_set_number = static_cast<int32_t>(ReadTLEInteger(TLEField(line1, 65, 4)));
  r->revolution_number = static_cast<int32_t>(ReadTLEInteger(TLEField(line2, 64, 5)));

  double ndot =
      ReadTLEInteger(TLEField(line1, 36, 8)) * 1e-8 * kTwoPi / (kMinutesPerDay * kMinutesPerDay);
  if (TLEColumn(line1, 34) == '-') ndot = -ndot;
  r->mean_motion_dot = ndot;
  r->mean_motion_ddot = ReadImpliedExponent(TLEField(line1, 45, 8)) * kTwoPi /
                        (kMinutesPerDay * kMinutesPerDay * kMinutesPerDay);
  r->bstar = ReadImpliedExponent(TLEField(line1, 54, 8));

  r->inclination = ReadTLEToken(line2.substr(8)) * kDegToRad;
  r->node = ReadTLEToken(line2.substr(17)) * kDegToRad;
  r->eccentricity = ReadTLEInteger(TLEField(line2, 27, 7)) * 1e-7;
  r->arg_perigee = ReadTLEToken(line2.substr(34)) * kDegToRad;
  r->mean_anomaly = ReadTLEToken(line2.substr(43)) * kDegToRad;
  // Columns 52-63 alone: the revolution number often touches the mean motion.
  r->mean_motion = ReadTLEToken(TLEField(line2, 52, 12)) * kTwoPi / kMinutesPerDay;
}

}  // namespace

int TLELineDigitSum(std::string_view line) {
  int sum = 0;
  for (int column = 1; column <= 68; ++column) {
    const char c = TLEColumn(line, column);
    if (c >= '1' && c <= '9') sum += c - '0';
    if (c == '-') sum += 1;
  }
  return sum;
}

int CheckTLELine(std::string_view line) {
  if ((TLEColumn(line, 1) != '1' && TLEColumn(line, 1) != '2') || TLEColumn(line, 2) != ' ') {
    return -1;
  }
  if (line.size() < 68) return -2;
  for (int column = 1; column <= 68; ++column) {
    const char c = TLEColumn(line, column);
    if (c < ' ' || c > 'z') return -2;
  }
  const int sum = TLELineDigitSum(line);
  const char column70 = TLEColumn(line, 70);
  if (column70 >= '!' && static_cast<unsigned char>(column70) <= 127) return -3;
  const char checksum = TLEColumn(line, 69);
  if (!IsAsciiDigit(checksum)) return 1 + sum % 9;
  return ((sum - (checksum - '0')) % 10 + 10) % 10;
}

int ParseTLE(std::string_view line1, std::string_view line2, TLE_RECORD* record) {
  if (TLEColumn(line1, 1) != '1' || TLEColumn(line2, 1) != '2') return kTLEWrongLineNumbers;
  const int check1 = CheckTLELine(line1);
  if (check1 < 0) return check1 - 100;
  const int check2 = CheckTLELine(line2);
  if (check2 < 0) return check2;
  // A checksum fits letters as well as digits: the elements are read only when they are numbers.
  if (!TLEValueProblem(line1, line2).empty()) return kTLEBadElement;
  FillRecord(line1, line2, record);
  return (check1 != 0 ? 1 : 0) + (check2 != 0 ? 2 : 0);
}

namespace {

std::string FieldPlace(int line, int column, int width) {
  return "line " + std::to_string(line) + ", columns " + std::to_string(column) + "-" +
         std::to_string(column + width - 1) + ": ";
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// An eight-column implied-exponent field: a sign or blank, five digits, the exponent's sign and
// one digit; a field of blanks alone stands for 0.
bool IsImpliedExponentField(std::string_view field) {
  if (field.size() != 8) return false;
  if (field.find_first_not_of(' ') == std::string_view::npos) return true;
  const char sign = field[0], exponentSign = field[6];
  if (sign != ' ' && sign != '+' && sign != '-') return false;
  for (int i = 1; i <= 5; ++i) {
    if (!IsAsciiDigit(field[i])) return false;
  }
  return (exponentSign == '+' || exponentSign == '-') && IsAsciiDigit(field[7]);
}

// Why the epoch, the derivatives of the mean motion or the drag term of line 1 cannot be taken;
// empty when they can.
std::string Line1Problem(std::string_view line1) {
  const char tens = TLEColumn(line1, 19), units = TLEColumn(line1, 20);
  if ((tens != ' ' && !IsAsciiDigit(tens)) || !IsAsciiDigit(units)) {
    return FieldPlace(1, 19, 2) + "the epoch year '" + std::string(TLEField(line1, 19, 2)) + "' is not two digits";
  }
  std::string_view day = TLEField(line1, 21, 12);
  while (!day.empty() && day.front() == ' ') day.remove_prefix(1);
  while (!day.empty() && day.back() == ' ') day.remove_suffix(1);
  const std::string dayText(day);
  const bool plain = !dayText.empty() && dayText.find_first_not_of("0123456789.") == std::string::npos &&
                     dayText.find('.') == dayText.rfind('.');
  if (!plain) return FieldPlace(1, 21, 12) + "the epoch day '" + dayText + "' is not a number";
  const int year = FullYear(EpochYearDigits(line1));
  const int days = IsLeapYear(year) ? 366 : 365;
  const double value = std::strtod(dayText.c_str(), nullptr);
  if (!(value >= 1.0 && value < days + 1.0)) {
    return FieldPlace(1, 21, 12) + "the epoch day " + dayText + " lies outside 1 to " + std::to_string(days) +
           ".99999999 of " + std::to_string(year);
  }
  const std::string_view ndot = TLEField(line1, 34, 10);
  const char ndotSign = TLEColumn(line1, 34);
  bool ndotDigits = TLEColumn(line1, 35) == '.';
  for (int column = 36; column <= 43; ++column) ndotDigits = ndotDigits && IsAsciiDigit(TLEColumn(line1, column));
  // The sign column holds a blank, a sign or the 0 of a written "0.00000087".
  if (!ndotDigits || (ndotSign != ' ' && ndotSign != '+' && ndotSign != '-' && ndotSign != '0')) {
    return FieldPlace(1, 34, 10) + "the first derivative of the mean motion '" + std::string(ndot) +
           "' is not a sign and a decimal point with eight digits";
  }
  struct Exponential {
    int column;
    const char* name;
  };
  for (const Exponential& e : {Exponential{45, "second derivative of the mean motion"}, Exponential{54, "drag term"}}) {
    const std::string_view field = TLEField(line1, e.column, 8);
    if (!IsImpliedExponentField(field)) {
      return FieldPlace(1, e.column, 8) + "the " + e.name + " '" + std::string(field) +
             "' is not a sign, five digits and a signed exponent digit";
    }
  }
  return {};
}

}  // namespace

std::string TLEValueProblem(std::string_view line1, std::string_view line2) {
  if (std::string problem = Line1Problem(line1); !problem.empty()) return problem;
  if (TLEColumn(line1, 63) == 'H') return {};
  struct Element {
    int column, width;
    const char* name;
    double min, max;  // inclusive; a mean motion must be above 0
    const char* unit;
  };
  // An orbit at the Earth's surface makes 17 revolutions a day; the bound of 50 leaves room for the
  // trial sets of the initial-orbit search, whose perigee may lie inside the Earth.
  constexpr Element kElements[] = {
      {9, 8, "inclination", 0, 180, "degrees"},
      {18, 8, "right ascension of the node", 0, 360, "degrees"},
      {35, 8, "argument of perigee", 0, 360, "degrees"},
      {44, 8, "mean anomaly", 0, 360, "degrees"},
      {53, 11, "mean motion", 0, 50, "revolutions per day"},
  };
  for (const Element& e : kElements) {
    std::string_view field = TLEField(line2, e.column, e.width);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    const std::string text(field);
    char* end = nullptr;
    const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.+-") == std::string::npos;
    if (!plain || end != text.c_str() + text.size()) {
      return FieldPlace(2, e.column, e.width) + "the " + e.name + " '" + text + "' is not a number";
    }
    const bool zeroMotion = e.column == 53 && value == 0;
    if (value < e.min || value > e.max || zeroMotion) {
      char range[96];
      std::snprintf(range, sizeof range, "lies outside %g to %g %s%s", e.min, e.max, e.unit,
                    e.column == 53 ? " (0 excluded)" : "");
      return FieldPlace(2, e.column, e.width) + "the " + e.name + " " + text + " " + range;
    }
  }
  const std::string_view eccentricity = TLEField(line2, 27, 7);
  if (eccentricity.size() != 7 || eccentricity.find_first_not_of("0123456789") != std::string_view::npos) {
    return FieldPlace(2, 27, 7) + "the eccentricity '" + std::string(eccentricity) + "' is not seven digits";
  }
  return {};
}

std::string TLEUnusableText(std::string_view line1, std::string_view line2) {
  std::string text = "Error: Could not load specified TLE; check formatting.";
  TLE_RECORD unused{};
  if (ParseTLE(line1, line2, &unused) != kTLEBadElement) return text;
  std::string problem = TLEValueProblem(line1, line2);
  problem[0] = 'L';
  return text + " " + problem + ".";
}

int32_t DecodeAlpha5Number(std::string_view text) {
  int v[5];
  for (int i = 0; i < 5; ++i) {
    v[i] = Alpha5Value(i < static_cast<int>(text.size()) ? text[i] : '\0');
    if (v[i] < 0) return 0;
  }
  const int a = v[0], b = v[1], c = v[2], d = v[3], e = v[4];
  // Mixed-radix ranges after the classic numbers: a letter may stand in the place of each digit.
  if (e > 9) return 339990 + e + 24 * d + 816 * c + 27744 * b + 943296 * a;
  if (d > 9) return 32411964 + e + 10 * d + 240 * c + 8160 * b + 277440 * a;
  if (c > 9) return 41844024 + e + 10 * d + 100 * c + 2400 * b + 81600 * a;
  if (b > 9) return 44609424 + e + 10 * d + 100 * c + 1000 * b + 24000 * a;
  return 10000 * a + static_cast<int32_t>(ReadTLEInteger(text.substr(1, 4)));
}

double ReadTLEToken(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::size_t end = text.find(' ', start);
  if (end == std::string_view::npos) end = text.size();
  if (end - start > kMaxTokenLength) end = start + kMaxTokenLength;
  return ReadTLEDecimal(text.substr(start, end - start));
}

double ReadImpliedExponent(std::string_view field) {
  if (TLEColumn(field, 2) == ' ') return 0.0;
  const int64_t mantissa = ReadTLEInteger(field.substr(0, std::min<std::size_t>(6, field.size())));
  if (mantissa == 0) return 0.0;
  double value = mantissa * 1e-5;
  const char exponentDigit = TLEColumn(field, 8);
  const int exponent = IsAsciiDigit(exponentDigit) ? exponentDigit - '0' : 0;
  const double factor = TLEColumn(field, 7) == '-' ? 0.1 : 10.0;
  for (int i = 0; i < exponent; ++i) value *= factor;
  return value;
}

void ReadTLELine1Info(std::string_view line1, int* launchYear, std::string* designator,
                      double* epochTime) {
  *launchYear = 0;
  designator->clear();
  *epochTime = 0.0;
  const std::size_t length = TLELineUpToEnd(line1).size();
  if (length > kMaxInfoLineLength || length < 40) return;
  line1 = line1.substr(0, length);

  *launchYear = FullYear(static_cast<int>(ReadTLEDecimal(TLEField(line1, 10, 2))));
  std::string_view text = TLEField(line1, 10, 8);
  *designator = std::string(text.substr(0, text.find(' ')));

  const int year = FullYear(EpochYearDigits(line1));
  // Bounded so that a malformed day field still converts to an integer.
  const double dayOfYear = std::clamp(ReadTLEDecimal(TLEField(line1, 21, 12)), -1e6, 1e6);
  const double wholeDays = std::floor(dayOfYear);
  const double hours = (dayOfYear - wholeDays) * 24.0;
  const int hour = static_cast<int>(hours);
  const double minutes = (hours - hour) * 60.0;
  const int minute = static_cast<int>(minutes);
  const int second = static_cast<int>((minutes - minute) * 60.0);
  // Day 0 of January is normalised to the last day of December by MakeUnixTime.
  *epochTime = static_cast<double>(
      MakeUnixTime(year, 1, 1 + static_cast<int>(wholeDays) - 1, hour, minute, second));
}

void ReadTLELine2Info(std::string_view line2, double* inclination, double* eccentricity,
                      double* meanMotion, int* catalogueNumber, double* node) {
  *inclination = *eccentricity = *meanMotion = *node = 0.0;
  *catalogueNumber = 0;
  const std::size_t length = TLELineUpToEnd(line2).size();
  if (length > kMaxInfoLineLength || length < 64) return;
  line2 = line2.substr(0, length);

  *catalogueNumber = static_cast<int>(ReadTLEInteger(TLEField(line2, 3, 5)));
  *inclination = ReadTLEDecimal(TLEField(line2, 9, 8));
  *node = ReadTLEDecimal(TLEField(line2, 18, 8));
  *eccentricity = ReadTLEDecimal("." + std::string(TLEField(line2, 27, 7)));
  *meanMotion = ReadTLEDecimal(TLEField(line2, 53, 11));
}
