// Sexagesimal formatting and parsing of right ascensions and declinations.
#include "core/sexagesimal.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/time_utils.h"

namespace {

// Rounds a non-negative value to a whole number by adding one half and truncating.
int64_t RoundUnits(double x) { return static_cast<int64_t>(x + 0.5); }

// Copies text into a buffer of `size` bytes, cut to fit.
void CopyText(char* out, const char* text, size_t size) {
  if (size == 0) return;
  const size_t n = strnlen(text, size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// Writes the text into a generous buffer first, so that no printf form can overrun `out`.
void FormatRightAscension(char* out, bool highPrecision, bool minutesOnly, bool compact,
                          double value) {
  char text[64];
  const double deg = ReduceDegrees(value);
  const double s = deg / 15.0 * 3600.0;  // seconds of time
  if (compact) {
    const int64_t n = RoundUnits(10.0 * s);
    std::snprintf(text, sizeof text, "%02i%02i%02i%i", int(n / 36000 % 24), int(n / 600 % 60),
                  int(n / 10 % 60), int(n % 10));
  } else if (minutesOnly) {
    const int64_t n = RoundUnits(deg / 15.0 * 600.0);
    std::snprintf(text, sizeof text, "%02i:%02i.%i", int(n / 600 % 24), int(n / 10 % 60),
                  int(n % 10));
  } else if (highPrecision) {
    const int64_t n = RoundUnits(1000.0 * s);
    std::snprintf(text, sizeof text, "%02i %02i %02i.%03i", int(n / 3600000 % 24),
                  int(n / 60000 % 60), int(n / 1000 % 60), int(n % 1000));
  } else {
    const int64_t n = RoundUnits(100.0 * s);
    std::snprintf(text, sizeof text, "%02i %02i %02i.%02i", int(n / 360000 % 24),
                  int(n / 6000 % 60), int(n / 100 % 60), int(n % 100));
  }
  CopyText(out, text, kRADecTextSize);
}

void FormatDeclination(char* out, bool highPrecision, bool minutesOnly, bool compact,
                       double value) {
  char buffer[64];
  const char sign = (value >= 0) ? '+' : '-';
  // Declinations lie within 90 degrees; the bound only keeps the integer arithmetic defined.
  const double a = std::fmin(std::fabs(value), 1.0e6);
  buffer[0] = sign;
  char* text = buffer + 1;
  const size_t size = sizeof buffer - 1;
  if (compact) {
    const int64_t n = RoundUnits(3600.0 * a);
    std::snprintf(text, size, "%02lli%02i%02i", (long long)(n / 3600), int(n / 60 % 60),
                  int(n % 60));
  } else if (minutesOnly) {
    const int64_t n = RoundUnits(600.0 * a);
    std::snprintf(text, size, "%02lli %02i.%i", (long long)(n / 600), int(n / 10 % 60),
                  int(n % 10));
  } else if (highPrecision) {
    const int64_t n = RoundUnits(360000.0 * a);
    std::snprintf(text, size, "%02lli %02i %02i.%02i", (long long)(n / 360000),
                  int(n / 6000 % 60), int(n / 100 % 60), int(n % 100));
  } else {
    const int64_t n = RoundUnits(36000.0 * a);
    std::snprintf(text, size, "%02lli %02i %02i.%i", (long long)(n / 36000), int(n / 600 % 60),
                  int(n / 10 % 60), int(n % 10));
  }
  CopyText(out, buffer, kRADecTextSize);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsTextEnd(char c) { return c == '\0' || c == '\n' || c == '\r'; }

void CopyField(char* out, const std::string& field, int size) {
  if (size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", field.c_str());
}

// The fields of a sexagesimal text. A field ends at ":" or at blanks; blanks next to another
// separator or at the start are padding, so only a second ":" makes an empty field.
std::vector<std::string> SexagesimalFields(const char* text, bool* lastEndedText) {
  std::vector<std::string> fields;
  std::string current;
  bool inField = false;      // characters of the current field have been read
  bool colonMakesEmpty = true;  // at the start or after a ":", another ":" gives an empty field
  for (const char* p = text; !IsTextEnd(*p); ++p) {
    if (IsBlank(*p) || *p == ':') {
      if (inField) {
        fields.push_back(current);
        current.clear();
        inField = false;
        colonMakesEmpty = false;
      } else if (*p == ':' && colonMakesEmpty) {
        fields.emplace_back();
      }
      if (*p == ':') colonMakesEmpty = true;
    } else {
      current += *p;
      inField = true;
    }
  }
  *lastEndedText = inField;
  if (inField) fields.push_back(current);
  return fields;
}

double ReadDecimal(const char* text) { return std::strtod(text, nullptr); }

}  // namespace

void FormatRADec(char* out, bool isRA, bool highPrecision, bool minutesOnly, bool compact,
                 double value) {
  if (!std::isfinite(value)) value = 0.0;
  if (isRA) {
    FormatRightAscension(out, highPrecision, minutesOnly, compact, value);
  } else {
    FormatDeclination(out, highPrecision, minutesOnly, compact, value);
  }
}

void SexagesimalToDegrees(double* ra, double* dec, bool decNegative, double hours, double minutes,
                          double seconds, double degrees, double arcmin, double arcsec) {
  double sum = std::fabs(hours) + minutes / 60.0 + seconds / 3600.0;
  if (hours < 0) sum = -sum;
  *ra = ReduceDegrees(sum * 15.0);
  const double d = std::fabs(degrees) + arcmin / 60.0 + arcsec / 3600.0;
  *dec = decNegative ? -d : d;
}

void SplitSexagesimalText(const char* text, char* a, char* b, char* c, int fieldSize) {
  CopyField(a, "", fieldSize);
  CopyField(b, "", fieldSize);
  CopyField(c, "", fieldSize);
  bool lastEndedText = false;
  const std::vector<std::string> fields = SexagesimalFields(text, &lastEndedText);
  char* outs[3] = {a, b, c};
  const size_t kept = fields.size() < 3 ? fields.size() : 3;
  for (size_t i = 0; i < kept; ++i) CopyField(outs[i], fields[i], fieldSize);
  // A last field that ends the text counts even after further fields: it replaces the third.
  if (lastEndedText && fields.size() > 3) CopyField(c, fields.back(), fieldSize);
}

void ParseRADecText(double* ra, double* dec, const char* raText, const char* decText) {
  char h[kRADecTextSize], m[kRADecTextSize], s[kRADecTextSize];
  SplitSexagesimalText(raText, h, m, s);
  const double hours = ReadDecimal(h), minutes = ReadDecimal(m), seconds = ReadDecimal(s);
  SplitSexagesimalText(decText, h, m, s);
  const double degrees = ReadDecimal(h), arcmin = ReadDecimal(m), arcsec = ReadDecimal(s);
  const char* first = decText;
  while (IsBlank(*first)) ++first;
  SexagesimalToDegrees(ra, dec, *first == '-', hours, minutes, seconds, degrees, arcmin, arcsec);
}

void FormatRADecParts(char* raH, char* raM, char* raS, char* decD, char* decM, char* decS,
                      double ra, double dec) {
  char text[kRADecTextSize];
  FormatRADec(text, true, false, false, false, ra);
  SplitSexagesimalText(text, raH, raM, raS);
  FormatRADec(text, false, false, false, false, dec);
  SplitSexagesimalText(text, decD, decM, decS);
}

void SplitSexagesimal(double* a, double* b, double* c, bool isRA, double value) {
  char text[kRADecTextSize], f1[kRADecTextSize], f2[kRADecTextSize], f3[kRADecTextSize];
  FormatRADec(text, isRA, false, false, false, value);
  SplitSexagesimalText(text, f1, f2, f3);
  *a = ReadDecimal(f1);
  *b = ReadDecimal(f2);
  *c = ReadDecimal(f3);
}

void SplitDegreesMinutesSeconds(double* whole, double* minutes, double* seconds, double value) {
  *whole = std::trunc(value);
  const double m = (value - *whole) * 60.0;
  *minutes = std::trunc(m);
  *seconds = (m - *minutes) * 60.0;
}

namespace {

struct PARSED_NUMBER {
  double value = 0.0;
  bool negative = false;  // written with a minus sign, also before a zero
};

bool IsMinusSign(unsigned char c) { return c == '-' || c == 0x96; }  // 0x96: Windows-1252 dash
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

std::vector<PARSED_NUMBER> CollectNumbers(const char* text) {
  std::vector<PARSED_NUMBER> numbers;
  std::string current;
  auto finish = [&] {
    if (current.empty()) return;
    PARSED_NUMBER n;
    n.negative = current[0] == '-';
    n.value = std::strtod(current.c_str(), nullptr);
    numbers.push_back(n);
    current.clear();
  };
  unsigned char prev = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const unsigned char c = *p;
    if (IsDigit(c)) {
      if (current.empty() && IsMinusSign(prev)) current += '-';
      current += static_cast<char>(c);
    } else if (c == '.') {
      if (IsDigit(prev) && !current.empty()) current += '.';
    } else {
      finish();
    }
    prev = c;
  }
  finish();
  return numbers;
}

// |first| + second/60 (+ third/3600), negated when the first number was written negative.
double CombineSexagesimal(const PARSED_NUMBER* n, int count) {
  double sum = std::fabs(n[0].value) + n[1].value / 60.0;
  if (count == 3) sum += n[2].value / 3600.0;
  return n[0].negative ? -sum : sum;
}

}  // namespace

bool ParseCoordinatePair(const char* text, double* ra, double* dec) {
  const std::vector<PARSED_NUMBER> n = CollectNumbers(text);
  switch (n.size()) {
    case 2:
      *ra = std::fabs(n[0].value) < 24.0 ? n[0].value * 15.0 : n[0].value;
      *dec = n[1].value;
      return true;
    case 4:
      *ra = CombineSexagesimal(&n[0], 2) * 15.0;
      *dec = CombineSexagesimal(&n[2], 2);
      return true;
    case 6:
      *ra = CombineSexagesimal(&n[0], 3) * 15.0;
      *dec = CombineSexagesimal(&n[3], 3);
      return true;
    default:
      return false;
  }
}
