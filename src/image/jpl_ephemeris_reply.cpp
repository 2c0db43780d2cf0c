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
#include "image/jpl_interface_settings.h"
#include "platform/file_ptr.h"

namespace {

constexpr double kKilometresPerAU = 149597870.7;
constexpr size_t kReadPiece = 4094;

// The leading integer of columns [first, first + count) (0-based), as atoi reads it; 0 past the end.
int HorizonsFieldInt(const std::string& line, size_t first, size_t count) {
  if (first >= line.size()) return 0;
  return std::atoi(line.substr(first, count).c_str());
}

bool HorizonsDigitsAt(const std::string& line, size_t first, size_t count) {
  if (line.size() < first + count) return false;
  for (size_t i = first; i < first + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  }
  return true;
}

int HorizonsMonthFromName(const std::string& line) {
  if (line.size() < 9) return 0;
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m) {
    if (line.compare(6, 3, kMonths[m]) == 0) return m + 1;
  }
  return 0;
}

// The pieces between commas; a run of commas is one separator, so empty pieces are not counted.
std::vector<std::string> SplitHorizonsTokens(const std::string& line) {
  std::vector<std::string> tokens;
  size_t start = 0;
  while (start < line.size()) {
    const size_t comma = line.find(',', start);
    const size_t end = comma == std::string::npos ? line.size() : comma;
    if (end > start) tokens.push_back(line.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return tokens;
}

void ReadHorizonsToken(const std::vector<std::string>& tokens, size_t index, double* field) {
  if (index < tokens.size()) *field = std::atof(tokens[index].c_str());
}

}  // namespace

bool GetObserverLocation(const ImageContext* context, JPL_REPLY_OPTIONS* options) {
  *options = JPL_REPLY_OPTIONS{};
  SETTINGS_JPL_INTERFACE settings;
  LoadJPLInterfaceSettings(&settings);
  options->tleMode = settings.targetType == kJplTargetTle;
  if (context == nullptr) return false;
  bool defined = false;
  const OBSERVATORY_INFO info = context->GetObservatoryCopy(&defined);
  if (!defined) return false;
  options->latitude = info.state_lat_north ? -info.latitude : info.latitude;
  options->longitude = info.state_lon_east ? -info.longitude : info.longitude;
  options->height = info.height_in_meters;
  return true;
}

JPL_REPLY_OPTIONS JplReplyOptionsFor(const ImageContext* context) {
  JPL_REPLY_OPTIONS options;
  GetObserverLocation(context, &options);
  return options;
}

bool ParseHorizonsLineTime(const std::string& line, double* t) {
  if (line.size() < 12) return false;
  const int year = HorizonsFieldInt(line, 1, 4);
  if (year < 1600 || year > 3000) return false;
  const int month = HorizonsMonthFromName(line);
  if (month == 0) return false;
  const int day = HorizonsFieldInt(line, 10, 2);
  if (day < 1 || day > 31) return false;
  const int hour = HorizonsFieldInt(line, 13, 2);
  const int minute = HorizonsFieldInt(line, 16, 2);
  int second = 0, millis = 0;
  if (line.size() > 18 && line[18] == ':') {
    second = HorizonsFieldInt(line, 19, 2);
    if (line.size() > 21 && line[21] == '.' && HorizonsDigitsAt(line, 22, 3)) millis = HorizonsFieldInt(line, 22, 3);
  }
  // Whole seconds by the calendar, so the milliseconds are kept exactly.
  *t = static_cast<double>(MakeUnixTime(year, month, day, 0, 0, 0)) + hour * 3600.0 + minute * 60.0 + second +
       millis / 1000.0;
  return true;
}

void FillEphemerisFromHorizonsLine(const std::string& line, LINE_EPHEMERIS* out, double t, double latitude,
                                   double longitude) {
  double jd = 0;
  UnixTimeToJD(&jd, t);
  int year = 0, month = 0;
  double day = 0;
  JDToCalendarDay(&year, &month, &day, jd);
  const int wholeDay = static_cast<int>(std::floor(day));
  const double hour = (day - wholeDay) * 24.0;
  double ra = 0, dec = 0;
  SunRADec(year, month, wholeDay, nullptr, &ra, &dec, hour);
  AltAzFromRADec(&out->sunAlt, &out->sunAz, jd, dec, longitude, ra, latitude);
  MoonRADec(year, month, wholeDay, &ra, &dec, hour);
  AltAzFromRADec(&out->moonAlt, &out->moonAz, jd, dec, longitude, ra, latitude);

  const std::vector<std::string> tokens = SplitHorizonsTokens(line);
  ReadHorizonsToken(tokens, 10, &out->r);
  ReadHorizonsToken(tokens, 12, &out->delta);
  ReadHorizonsToken(tokens, 3, &out->ra);
  ReadHorizonsToken(tokens, 4, &out->dec);
  ReadHorizonsToken(tokens, 14, &out->psAng);
  ReadHorizonsToken(tokens, 15, &out->psAMV);
  ReadHorizonsToken(tokens, 16, &out->phase);
  ReadHorizonsToken(tokens, 17, &out->pabLon);
  ReadHorizonsToken(tokens, 18, &out->pabLat);
  ReadHorizonsToken(tokens, 7, &out->magVis);
  ReadHorizonsToken(tokens, 19, &out->motionRate);
  ReadHorizonsToken(tokens, 20, &out->motionPA);
  ReadHorizonsToken(tokens, 6, &out->elevation);
  ReadHorizonsToken(tokens, 5, &out->azimuth);
}

bool ReadJplEphemerisReply(const std::string& path, const JPL_REPLY_OPTIONS& options, const WCS_SOLUTION* wcs,
                           int width, int height, std::vector<LINE_EPHEMERIS>& lines) {
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "r"));
  if (!f) return false;
  char piece[kReadPiece + 1];
  while (fgets(piece, sizeof piece, f.get()) != nullptr) {
    const std::string text(piece, strnlen(piece, sizeof piece));
    double t = 0;
    if (!ParseHorizonsLineTime(text, &t)) continue;
    LINE_EPHEMERIS line{};
    line.time = t;
    FillEphemerisFromHorizonsLine(text, &line, t, options.latitude, options.longitude);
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
