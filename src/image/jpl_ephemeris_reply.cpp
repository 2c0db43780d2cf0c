// Reading the ephemeris lines of a JPL Horizons observer reply.
#include "image/jpl_ephemeris_reply.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/astro_math.h"
#include "core/earth_shadow.h"
#include "core/observatory_info.h"
#include "core/sun_moon.h"
#include "core/time_utils.h"
#include "image/image_context.h"
#include "platform/file_ptr.h"

namespace {

constexpr double kKilometresPerAU = 149597870.7;
constexpr size_t kReadPiece = 4094;

// The number in columns [first, first + count) (0-based) when every one of them is a digit.
bool DigitsAt(const std::string& line, size_t first, size_t count, int* value) {
  if (line.size() < first + count) return false;
  int v = 0;
  for (size_t i = first; i < first + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    v = v * 10 + (line[i] - '0');
  }
  *value = v;
  return true;
}

int MonthFromName(const std::string& name) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m) {
    if (name == kMonths[m]) return m + 1;
  }
  return 0;
}

// The token as a number; false for an empty or non-numeric token such as "n.a.".
bool TokenNumber(const std::vector<std::string>& tokens, size_t index, double* value) {
  if (index >= tokens.size()) return false;
  const char* text = tokens[index].c_str();
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (end == text || !std::isfinite(v)) return false;
  while (*end == ' ') ++end;
  if (*end != '\0') return false;
  *value = v;
  return true;
}

std::vector<std::string> SplitAtCommas(const std::string& line) {
  std::vector<std::string> tokens;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    std::string token = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t first = token.find_first_not_of(" \t\r\n");
    const size_t last = token.find_last_not_of(" \t\r\n");
    tokens.push_back(first == std::string::npos ? "" : token.substr(first, last - first + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return tokens;
}

}  // namespace

JPL_REPLY_OPTIONS JplReplyOptionsFor(const ImageContext* context) {
  JPL_REPLY_OPTIONS options;
  if (context == nullptr) return options;
  bool defined = false;
  const OBSERVATORY_INFO info = context->GetObservatoryCopy(&defined);
  if (!defined) return options;
  options.latitude = info.state_lat_north ? -info.latitude : info.latitude;
  options.longitude = info.state_lon_east ? -info.longitude : info.longitude;
  options.height = info.height_in_meters;
  return options;
}

bool ParseJPLDate(const std::string& line, double* t) {
  int year = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  if (!DigitsAt(line, 1, 4, &year) || year < 1600 || year > 3000) return false;
  const int month = line.size() >= 9 ? MonthFromName(line.substr(6, 3)) : 0;
  if (month == 0) return false;
  if (!DigitsAt(line, 10, 2, &day) || day < 1 || day > 31) return false;
  if (!DigitsAt(line, 13, 2, &hour) || !DigitsAt(line, 16, 2, &minute) || !DigitsAt(line, 19, 2, &second)) return false;
  const bool hasMillis = DigitsAt(line, 22, 3, &millis);
  *t = static_cast<double>(MakeUnixTime(year, month, day, hour, minute, second)) + (hasMillis ? millis / 1000.0 : 0.0);
  return true;
}

bool ParseJPLQuantities(const std::string& line, LINE_EPHEMERIS* out, double t, double latitude, double longitude) {
  const std::vector<std::string> tokens = SplitAtCommas(line);
  if (tokens.size() < 21) return false;
  LINE_EPHEMERIS e{};
  e.time = t;
  if (!TokenNumber(tokens, 3, &e.ra) || !TokenNumber(tokens, 4, &e.dec)) return false;
  // The other quantities stay 0 where Horizons has none ("n.a.").
  TokenNumber(tokens, 5, &e.azimuth);
  TokenNumber(tokens, 6, &e.elevation);
  TokenNumber(tokens, 7, &e.magVis);
  TokenNumber(tokens, 10, &e.r);
  TokenNumber(tokens, 12, &e.delta);
  TokenNumber(tokens, 14, &e.psAng);
  TokenNumber(tokens, 15, &e.psAMV);
  TokenNumber(tokens, 16, &e.phase);
  TokenNumber(tokens, 17, &e.pabLon);
  TokenNumber(tokens, 18, &e.pabLat);
  TokenNumber(tokens, 19, &e.motionRate);
  TokenNumber(tokens, 20, &e.motionPA);
  int year = 0, month = 0, day = 0, hh = 0, mm = 0, ss = 0;
  const int64_t whole = FloorUnixSeconds(t);
  SplitUnixTime(whole, &year, &month, &day, &hh, &mm, &ss);
  const double hour = hh + mm / 60.0 + (ss + (t - static_cast<double>(whole))) / 3600.0;
  double jd = 0;
  UnixTimeToJD(&jd, t);
  double ra = 0, dec = 0;
  SunRADec(year, month, day, nullptr, &ra, &dec, hour);
  AltAzFromRADec(&e.sunAlt, &e.sunAz, jd, dec, longitude, ra, latitude);
  MoonRADec(year, month, day, &ra, &dec, hour);
  AltAzFromRADec(&e.moonAlt, &e.moonAz, jd, dec, longitude, ra, latitude);
  *out = e;
  return true;
}

bool ReadJplEphemerisReply(const std::string& path, const JPL_REPLY_OPTIONS& options, const WCS_SOLUTION* wcs,
                           int width, int height, std::vector<LINE_EPHEMERIS>& lines) {
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "r"));
  if (!f) return false;
  char piece[kReadPiece + 1];
  while (fgets(piece, sizeof piece, f.get()) != nullptr) {
    const std::string text(piece, strnlen(piece, sizeof piece));
    double t = 0;
    LINE_EPHEMERIS line{};
    if (!ParseJPLDate(text, &t) || !ParseJPLQuantities(text, &line, t, options.latitude, options.longitude)) continue;
    if (options.tleMode) {
      double jd = 0;
      UnixTimeToJD(&jd, line.time);
      const bool shadow = IsInEarthShadow(options.latitude, options.longitude, options.height, line.ra, line.dec,
                                          line.delta * kKilometresPerAU, jd);
      line.magVis = shadow ? 0.0 : 1.0;
    }
    PlaceEphemerisLine(line, wcs, width, height);
    lines.push_back(line);
  }
  return true;
}
