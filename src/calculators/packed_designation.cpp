// Packing and unpacking of MPC designations and minor-planet numbers.
#include "calculators/packed_designation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Inputs are designations: at most this many characters are looked at.
constexpr size_t kMaxInput = 49;
// The highest number the "~" form holds: 620000 + 62^4 - 1.
constexpr long long kMaxPackedNumber = 15396335;
constexpr long long kBase62Pow4 = 62LL * 62 * 62 * 62;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// The character at i, or NUL beyond the end (as in a zero-filled work buffer).
char At(const std::string& s, size_t i) { return i < s.size() ? s[i] : '\0'; }

char Base62Digit(int value) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return kDigits[value];
}

// value (0 <= value < 62^4) as four base-62 digits, most significant first.
std::string FourBase62Digits(long long value) {
  std::string text(4, '0');
  for (int i = 3; i >= 0; --i) {
    text[static_cast<size_t>(i)] = Base62Digit(static_cast<int>(value % 62));
    value /= 62;
  }
  return text;
}

// The value of four base-62 digits starting at `from`; -1 when one is missing or invalid.
long long FourBase62Value(const std::string& s, size_t from) {
  long long value = 0;
  for (size_t i = from; i < from + 4; ++i) {
    const int digit = Base62Value(At(s, i));
    if (digit < 0) return -1;
    value = value * 62 + digit;
  }
  return value;
}

bool AllDigits(const std::string& s, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (!IsDigit(At(s, i))) return false;
  }
  return true;
}

int TwoDigits(const std::string& s, size_t from) {
  return (At(s, from) - '0') * 10 + (At(s, from + 1) - '0');
}

// The input as a work text: at most kMaxInput characters, trailing blanks removed.
std::string WorkText(const char* text) {
  std::string s(text ? text : "", text ? strnlen(text, kMaxInput) : 0);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void WriteOut(char* out, size_t outSize, const std::string& text) {
  if (out == nullptr || outSize == 0) return;
  std::memset(out, 0, outSize);
  std::memcpy(out, text.data(), std::min(text.size(), outSize - 1));
}

// Index of the second letter of a provisional designation (A = 0 ... Z = 24, I unused); -1 for
// any other character.
int LetterIndex(char c) {
  if (!IsUpper(c) || c == 'I') return -1;
  return c < 'I' ? c - 'A' : c - 'A' - 1;
}

char LetterOfIndex(int index) { return static_cast<char>(index < 8 ? 'A' + index : 'A' + index + 1); }

enum class Extended { kNotExtended, kPacked, kOutOfRange };

// The extended form of cycle counts of 620 and more (years 2010 and later): "_", the year as a
// base-62 digit of year - 2000, the half-month letter, then (count - 620) x 25 + the letter index
// as four base-62 digits.
Extended PackExtendedProvisional(const std::string& s, std::string& out) {
  const std::string count = s.substr(std::min<size_t>(7, s.size()));
  if (!IsUpper(At(s, 6)) || count.empty() || count.size() > 6 || !AllDigits(count, 0, count.size()))
    return Extended::kNotExtended;
  const int year = std::stoi(s.substr(0, 4));
  const long long cycles = std::stoll(count);
  if (year < 2010 || cycles < 620) return Extended::kNotExtended;
  const int letter = LetterIndex(At(s, 6));
  const long long n = (cycles - 620) * 25 + letter;
  if (year - 2000 > 61 || letter < 0 || n >= kBase62Pow4) return Extended::kOutOfRange;
  out = std::string("_") + Base62Digit(year - 2000) + s[5] + FourBase62Digits(n);
  return Extended::kPacked;
}

// The three last packed characters of a minor-planet designation "2021 AB123": the cycle count
// (none, one, two or three digits; a three-digit count's first two digits as one base-62 digit)
// and the second letter.
bool PackMinorPlanetTail(const std::string& s, std::string& out) {
  const std::string count = s.substr(std::min<size_t>(7, s.size()));
  if (!AllDigits(count, 0, count.size())) return false;
  switch (count.size()) {
    case 0: out += "00"; break;
    case 1: out += std::string("0") + count[0]; break;
    case 2: out += count; break;
    case 3: {
      const int head = TwoDigits(count, 0);
      if (head < 10 || head > 61) return false;
      out += std::string(1, Base62Digit(head)) + count[2];
      break;
    }
    default: return false;
  }
  out += s[6];
  return true;
}

// The three last packed characters of a comet-style designation "2021 J1", "2021 J12-B",
// "2021 J123": the number in two characters (a three-digit number's first two digits as one
// base-62 digit) and "0" or the lower-case fragment letter.
bool PackCometTail(const std::string& s, std::string& out) {
  size_t digits = 0;
  while (IsDigit(At(s, 6 + digits))) ++digits;
  const size_t end = 6 + digits;
  char fragment = '0';
  if (At(s, end) == '-' && IsUpper(At(s, end + 1)) && end + 2 == s.size()) {
    fragment = ToLower(s[end + 1]);
  } else if (end != s.size()) {
    return false;
  }
  switch (digits) {
    case 1: out += std::string("0") + s[6]; break;
    case 2: out += s.substr(6, 2); break;
    case 3: {
      const int head = TwoDigits(s, 6);
      if (head < 10 || head > 61) return false;
      out += std::string(1, Base62Digit(head)) + s[8];
      break;
    }
    default: return false;
  }
  out += fragment;
  return true;
}

bool PackProvisional(const std::string& s, std::string& out) {
  out.clear();
  if (s.empty() || At(s, 4) != ' ' || !AllDigits(s, 0, 4)) return false;
  if (At(s, 6) == '-') {  // survey designation "2040 P-L"
    if (!IsUpper(At(s, 5)) || At(s, 7) == '\0' || s.size() != 8) return false;
    out = std::string{s[5], s[7], 'S'} + s.substr(0, 4);
    return true;
  }
  const int century = TwoDigits(s, 0);
  if (century > 26 || !IsUpper(At(s, 5))) return false;
  switch (PackExtendedProvisional(s, out)) {
    case Extended::kPacked: return true;
    case Extended::kOutOfRange: out.clear(); return false;
    case Extended::kNotExtended: break;
  }
  out = std::string{Base62Digit(century), s[2], s[3], s[5]};
  bool packed = false;
  if (IsUpper(At(s, 6))) {
    packed = PackMinorPlanetTail(s, out);
  } else if (IsDigit(At(s, 6))) {
    packed = PackCometTail(s, out);
  }
  if (!packed) out.clear();
  return packed;
}

std::string UnpackProvisional(const std::string& p) {
  if (p.empty()) return "";
  if (At(p, 2) == 'S') {  // survey "PLS2040"
    if (p.size() < 7) return "";
    return p.substr(3, 4) + ' ' + p[0] + '-' + p[1];
  }
  const char c0 = p[0];
  if (!(IsDigit(c0) || IsUpper(c0)) || !AllDigits(p, 1, 2) || !IsUpper(At(p, 3))) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%04i %c", Base62Value(c0) * 100 + TwoDigits(p, 1), p[3]);
  std::string result = text;
  const char p4 = At(p, 4), p5 = At(p, 5), p6 = At(p, 6);
  if (IsUpper(p6)) {
    result += p6;
    if (p4 == '0') {
      if (p5 != '0') result += p5;
    } else if (IsDigit(p4)) {
      result += std::string{p4, p5};
    } else if (IsUpper(p4) || IsLower(p4)) {
      result += std::to_string(Base62Value(p4)) + p5;
    }
  } else if (IsDigit(p6) || IsLower(p6)) {
    const int tens = Base62Value(p4) < 0 ? 0 : Base62Value(p4);
    result += std::to_string(10 * tens + (IsDigit(p5) ? p5 - '0' : 0));
    if (IsLower(p6)) result += std::string("-") + ToUpper(p6);
  }
  return result;
}

std::string UnpackExtendedProvisional(const std::string& p) {
  if (p.empty()) return "";
  if (p.size() < 7) return "Inval01";
  const long long value = FourBase62Value(p, 3);
  if (value < 0) return "Inval02";
  const long long n = 15501 + value;
  const int year = IsUpper(p[1]) ? 2010 + (p[1] - 'A') : 1939 + static_cast<unsigned char>(p[1]);
  char text[64];
  std::snprintf(text, sizeof text, "%i %c%c%lld", year, p[2],
                LetterOfIndex(static_cast<int>((n - 1) % 25)), (n - 1) / 25);
  return text;
}

// The value of the leading decimal digits of s from `from` on (at most 15 of them).
long long LeadingNumber(const std::string& s, size_t from) {
  long long value = 0;
  for (size_t i = from; i < s.size() && i < from + 15 && IsDigit(s[i]); ++i) {
    value = value * 10 + (s[i] - '0');
  }
  return value;
}

}  // namespace

int Base62Value(char c) {
  if (IsDigit(c)) return c - '0';
  if (IsUpper(c)) return c - 'A' + 10;
  if (IsLower(c)) return c - 'a' + 36;
  return -1;
}

bool PackDesignation(const char* readable, char* out, size_t outSize) {
  const std::string s = WorkText(readable);
  std::string packed;
  bool ok = false;
  if (At(s, 1) != '/') {
    ok = PackProvisional(s, packed);
  } else if (s.size() > 2 && PackProvisional(s.substr(2), packed)) {
    packed.insert(packed.begin(), s[0]);
    ok = true;
  }
  WriteOut(out, outSize, ok ? packed : std::string());
  return ok;
}

void UnpackDesignation(const char* packed, char* out, size_t outSize) {
  const std::string s = WorkText(packed);
  std::string text;
  const char c = At(s, 0);
  if (c != '\0' && std::strchr("ACDIPX", c) != nullptr && s.size() > 7) {
    const std::string inner = UnpackProvisional(s.substr(1));
    if (!inner.empty()) text = std::string{c, '/'} + inner;
  } else if (c == '_') {
    text = UnpackExtendedProvisional(s);
  } else {
    text = UnpackProvisional(s);
  }
  WriteOut(out, outSize, text);
}

bool PackNumber(const char* number, char* out, size_t outSize) {
  const std::string s(number ? number : "", number ? strnlen(number, kMaxInput) : 0);
  long long n = 0;
  bool ok = !s.empty();
  for (char c : s) {
    if (!IsDigit(c) || n > kMaxPackedNumber) {
      ok = false;
      break;
    }
    n = n * 10 + (c - '0');
  }
  ok = ok && n <= kMaxPackedNumber;
  char text[32] = "";
  if (ok && n <= 99999) {
    std::snprintf(text, sizeof text, "%05lld", n);
  } else if (ok && n <= 619999) {
    std::snprintf(text, sizeof text, "%c%04lld", Base62Digit(static_cast<int>(n / 10000)),
                  n % 10000);
  } else if (ok) {
    std::snprintf(text, sizeof text, "~%s", FourBase62Digits(n - 620000).c_str());
  }
  WriteOut(out, outSize, text);
  return ok;
}

void UnpackNumber(const char* packed, char* out, size_t outSize) {
  const std::string s(packed ? packed : "", packed ? strnlen(packed, kMaxInput) : 0);
  const char c = At(s, 0);
  long long value = -1;
  if (IsDigit(c)) {
    value = LeadingNumber(s, 0);
  } else if (IsUpper(c) || IsLower(c)) {
    value = Base62Value(c) * 10000LL + LeadingNumber(s, 1);
  } else if (c == '~') {
    const long long v = FourBase62Value(s, 1);
    if (v >= 0) value = 620000 + v;
  }
  WriteOut(out, outSize, value < 0 ? std::string() : std::to_string(value));
}
