// Observation date and time from the date and time keywords, and the keyword importance ranks.
#include "image/fits_header.h"

#include <array>
#include <utility>

#include "core/time_utils.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char At(std::string_view text, size_t i) { return i < text.size() ? text[i] : '\0'; }

// The date or time token of a card's rest: everything but blanks, single quotes and '=' up to
// the first '/'.
std::string DateToken(std::string_view rest) {
  std::string out;
  for (char c : rest) {
    if (c == '/' || c == '\0') break;
    if (c != ' ' && c != '\'' && c != '=') out.push_back(c);
  }
  return out;
}

// The decimal integer at the start of text[pos, pos + length), as C's atoi reads it.
int FieldInt(std::string_view text, size_t pos, size_t length) {
  if (pos >= text.size()) return 0;
  const std::string_view field = text.substr(pos, length);
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int value = 0;
  for (; i < field.size() && IsDigit(field[i]); ++i) value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

// A year of four digits when its third character is a digit, else two digits (below 70: 20yy).
int SlashDateYear(std::string_view v, size_t pos) {
  if (IsDigit(At(v, pos + 2))) return FieldInt(v, pos, 4);
  const int yy = FieldInt(v, pos, 2);
  return yy < 70 ? 2000 + yy : 1900 + yy;
}

// Day, month and year of the slash forms dd/mm/yy(yy), dd/m/yy, d/mm/yy, d/m/yy and yyyy/mm/dd;
// false when v has none of them.
bool ParseSlashDate(std::string_view v, FITS_DATE_PARTS* p) {
  auto slash = [&](size_t i) { return At(v, i) == '/'; };
  if (slash(2) && slash(5)) {
    p->day = FieldInt(v, 0, 2), p->month = FieldInt(v, 3, 2), p->year = SlashDateYear(v, 6);
  } else if (slash(2) && slash(4)) {
    p->day = FieldInt(v, 0, 2), p->month = FieldInt(v, 3, 1), p->year = SlashDateYear(v, 5);
  } else if (slash(1) && slash(4)) {
    p->day = FieldInt(v, 0, 1), p->month = FieldInt(v, 2, 2), p->year = SlashDateYear(v, 5);
  } else if (slash(1) && slash(3)) {
    p->day = FieldInt(v, 0, 1), p->month = FieldInt(v, 2, 1), p->year = SlashDateYear(v, 4);
  } else if (slash(4) && slash(7)) {
    p->year = FieldInt(v, 0, 4), p->month = FieldInt(v, 5, 2), p->day = FieldInt(v, 8, 2);
  } else {
    return false;
  }
  return true;
}

// hh?mm?ss then the fraction: digits from the ninth character on, dots skipped.
void ParseTimeOfDay(std::string_view t, FITS_DATE_PARTS* p) {
  p->hour = FieldInt(t, 0, 2);
  p->minute = FieldInt(t, 3, 2);
  p->second = FieldInt(t, 6, 2);
  double digits = 0, scale = 1;
  for (size_t i = 8; i < t.size(); ++i) {
    if (t[i] == '.') continue;
    if (!IsDigit(t[i])) break;
    digits = digits * 10 + (t[i] - '0');
    scale *= 10;
  }
  p->fraction = digits / scale;
}

}  // namespace

const char* CFITSHeader::FindDateObsText() const {
  for (const char* keyword : {"GPS_SUTC", "DATE-OBS", "DATE_OBS", "DATE"}) {
    if (const char* rest = GetValueText(keyword)) return rest;
  }
  return nullptr;
}

void CFITSHeader::ParseDateTime(std::string_view dateRest, FITS_DATE_PARTS* parts) const {
  *parts = FITS_DATE_PARTS{};
  const std::string token = DateToken(dateRest);
  const bool slashDate = At(dateRest, 2) == '\'' && ParseSlashDate(dateRest.substr(3), parts);
  if (!slashDate) {
    parts->year = FieldInt(token, 0, 4);
    parts->month = FieldInt(token, 5, 2);
    parts->day = FieldInt(token, 8, 2);
  }
  if (IsDigit(At(token, 10))) {
    ParseTimeOfDay(std::string_view(token).substr(10), parts);
  } else if (IsDigit(At(token, 11))) {
    ParseTimeOfDay(std::string_view(token).substr(11), parts);
  } else {
    for (const char* keyword : {"TIME-OBS", "TIME_OBS", "UTCSTART", "TIME", "UT"}) {
      if (const char* rest = GetValueText(keyword)) {
        ParseTimeOfDay(DateToken(rest), parts);
        break;
      }
    }
  }
}

bool CFITSHeader::GetDateParts(FITS_DATE_PARTS* parts) const {
  const char* rest = FindDateObsText();
  if (!rest) {
    *parts = FITS_DATE_PARTS{1970, 1, 1, 0, 0, 0, 0.0};
    return false;
  }
  ParseDateTime(rest, parts);
  return true;
}

bool CFITSHeader::GetObsTime(double* t) const {
  const char* rest = FindDateObsText();
  if (!rest) return false;
  FITS_DATE_PARTS p;
  ParseDateTime(rest, &p);
  *t = static_cast<double>(MakeUnixTime(p.year, p.month, p.day, p.hour, p.minute, p.second)) + p.fraction;
  return true;
}

int CFITSHeader::GetKeywordRank(std::string_view keyword) {
  static constexpr std::array<std::string_view, 52> kRanked = {
      "SIMPLE",   "XTENSION", "BITPIX",   "NAXIS",    "NAXIS1",   "NAXIS2",   "NAXIS3",
      "NAXIS4",   "NAXIS5",   "PCOUNT",   "GCOUNT",   "EXTEND",   "EXTNAME",  "EXTVER",
      "BSCALE",   "BZERO",    "DATE-OBS", "TIME-OBS", "DATE",     "TIME",     "JD",
      "EXPTIME",  "EXPOSURE", "SET-TEMP", "CCD-TEMP", "PEDESTAL", "EGAIN",    "GAIN",
      "INSTRUME", "OBJECT",   "OBJCTRA",  "OBJCTDEC", "RA",       "DEC",      "PIERSIDE",
      "OBSERVER", "TELESCOP", "FILTER",   "FILTERS",  "CALSTAT",  "BAYERPAT", "FOCALLEN",
      "XBINNING", "YBINNING", "XPIXSZ",   "YPIXSZ",   "CRPIX1",   "CRPIX2",   "CRVAL1",
      "CRVAL2",   "CTYPE1",   "CTYPE2"};
  for (size_t i = 0; i < kRanked.size(); ++i) {
    if (kRanked[i] == keyword) return static_cast<int>(i);
  }
  if (keyword == "HISTORY") return 200;
  if (keyword == "COMMENT") return 201;
  return 100;
}
