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

// Turns the text of a Horizons reply into ephemeris lines. ReadJplEphemerisReply goes through the
// file, takes column positions from a header line when there is one, and treats a line as data
// only if it starts with a valid time. Reply values are then picked by column, while sun and moon
// positions are computed from the time and the observer's place. Header and data lines go through
// the same splitter, which is what makes a header index valid for a data line.
constexpr double kKilometresPerAU = 149597870.7;
// fgets gets one byte more for the NUL. A longer line arrives in several pieces, each of which is
// tested as a line of its own.
constexpr size_t kReadPiece = 4094;

// The leading integer of columns [first, first + count) (0-based), as atoi reads it; 0 past the end.
int HorizonsFieldInt(const std::string& line, size_t first, size_t count) {
  // substr throws when the start lies beyond the end of the string, so short lines are caught
  // here.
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

// Expects the name in columns 6 to 8, spelled exactly as in the table. Returns 1 to 12, or 0 for
// no match or a line too short.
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
    // "a,,b" gives two pieces, but "a, ,b" gives three, since a blank is text. Columns left blank
    // thus keep their place in the count.
    if (end > start) tokens.push_back(line.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return tokens;
}

void ReadHorizonsToken(const std::vector<std::string>& tokens, int index, double* field) {
  // An index of -1 or one past the last piece leaves the field at its former value; text that is
  // not a number reads as 0.
  if (index >= 0 && static_cast<size_t>(index) < tokens.size()) *field = std::atof(tokens[static_cast<size_t>(index)].c_str());
}

// A header name reduced to its lower-case letters and digits: "PAB-LON" and "PABLon" agree.
std::string HorizonsHeaderKey(const std::string& token) {
  std::string key;
  for (char c : token) {
    if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

}  // namespace

bool GetObserverLocation(const ImageContext* context, JPL_REPLY_OPTIONS* options) {
  *options = JPL_REPLY_OPTIONS{};
  SETTINGS_JPL_INTERFACE settings;
  LoadJPLInterfaceSettings(&settings);
  // Set before the context is looked at, so the target type is right even when no location is
  // found and false is returned.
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

// Ignores the result on purpose of the defaults: without a defined observatory the location fields
// keep their initial values.
JPL_REPLY_OPTIONS JplReplyOptionsFor(const ImageContext* context) {
  JPL_REPLY_OPTIONS options;
  GetObserverLocation(context, &options);
  return options;
}

// Reads fixed columns, as in " 2024-Mar-05 12:34:56.789": year at 1, month at 6, day at 10, hour
// at 13, minute at 16, second at 19, milliseconds at 22. That example gives midnight of the day
// plus 45296.789 s. A false return leaves t unchanged and is also how the reader passes over text
// that is not ephemeris data.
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
  // Seconds are optional; a line that stops at the minutes counts as second 0.
  if (line.size() > 18 && line[18] == ':') {
    second = HorizonsFieldInt(line, 19, 2);
    // Milliseconds are taken only when three digits follow the point, as fewer would be read at
    // the wrong scale.
    if (line.size() > 21 && line[21] == '.' && HorizonsDigitsAt(line, 22, 3)) millis = HorizonsFieldInt(line, 22, 3);
  }
  // Whole seconds by the calendar, so the milliseconds are kept exactly.
  *t = static_cast<double>(MakeUnixTime(year, month, day, 0, 0, 0)) + hour * 3600.0 + minute * 60.0 + second +
       millis / 1000.0;
  return true;
}

// Maps column names to piece numbers. columns is written only when the line is a header, so other
// lines do not disturb an earlier mapping.
bool ReadHorizonsHeader(const std::string& line, HORIZONS_COLUMNS* columns) {
  if (line.find("Date__(UT)") == std::string::npos) return false;
  const std::vector<std::string> tokens = SplitHorizonsTokens(line);
  HORIZONS_COLUMNS found;
  int* fields[] = {&found.ra,    &found.dec,   &found.azimuth, &found.elevation, &found.magnitude,
                   &found.r,     &found.delta, &found.psAng,   &found.psAMV,     &found.phase,
                   &found.pabLon, &found.pabLat, &found.motionRate, &found.motionPA};
  // The defaults of HORIZONS_COLUMNS describe the query's own layout, so they are cleared here; a
  // name missing from the header must stay -1 and be skipped, not read from a default place.
  for (int* field : fields) *field = -1;
  // The first column of each name: astrometric places come before apparent ones.
  auto take = [](int* field, int index) {
    if (*field < 0) *field = index;
  };
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string key = HorizonsHeaderKey(tokens[i]);
    const int index = static_cast<int>(i);
    // rfind with position 0 is a test for a prefix: "R.A._(ICRF)" becomes "raicrf" and matches
    // "ra". Short names such as "r" and "delta" are compared whole, so they do not catch longer
    // names.
    if (key.rfind("ra", 0) == 0) take(&found.ra, index);
    if (key.rfind("dec", 0) == 0) take(&found.dec, index);
    if (key.rfind("azi", 0) == 0) take(&found.azimuth, index);
    if (key.rfind("elev", 0) == 0) take(&found.elevation, index);
    if (key == "apmag" || key == "tmag") take(&found.magnitude, index);
    if (key == "r") take(&found.r, index);
    if (key == "delta") take(&found.delta, index);
    if (key == "psang") take(&found.psAng, index);
    if (key == "psamv") take(&found.psAMV, index);
    if (key == "sto") take(&found.phase, index);
    if (key == "pablon") take(&found.pabLon, index);
    if (key == "pablat") take(&found.pabLat, index);
    if (key == "skymotion") take(&found.motionRate, index);
    if (key == "skymotpa") take(&found.motionPA, index);
  }
  *columns = found;
  return true;
}

void FillEphemerisFromHorizonsLine(const std::string& line, LINE_EPHEMERIS* out, double t, double latitude,
                                   double longitude) {
  // A default HORIZONS_COLUMNS stands for the layout used when the reply has no header.
  FillEphemerisFromHorizonsColumns(line, HORIZONS_COLUMNS{}, out, t, latitude, longitude);
}

void FillEphemerisFromHorizonsColumns(const std::string& line, const HORIZONS_COLUMNS& columns, LINE_EPHEMERIS* out,
                                      double t, double latitude, double longitude) {
  double jd = 0;
  UnixTimeToJD(&jd, t);
  int year = 0, month = 0;
  double day = 0;
  JDToCalendarDay(&year, &month, &day, jd);
  // Splits the fractional day for the sun and moon routines: 5.75 becomes day 5 and 18 hours.
  const int wholeDay = static_cast<int>(std::floor(day));
  const double hour = (day - wholeDay) * 24.0;
  double ra = 0, dec = 0;
  SunRADec(year, month, wholeDay, nullptr, &ra, &dec, hour);
  // The sun's position must be converted before MoonRADec puts the moon's into the same ra and
  // dec.
  AltAzFromRADec(&out->sunAlt, &out->sunAz, jd, dec, longitude, ra, latitude);
  MoonRADec(year, month, wholeDay, &ra, &dec, hour);
  AltAzFromRADec(&out->moonAlt, &out->moonAz, jd, dec, longitude, ra, latitude);

  const std::vector<std::string> tokens = SplitHorizonsTokens(line);
  // Fields whose column is absent keep what the caller put in out.
  ReadHorizonsToken(tokens, columns.r, &out->r);
  ReadHorizonsToken(tokens, columns.delta, &out->delta);
  ReadHorizonsToken(tokens, columns.ra, &out->ra);
  ReadHorizonsToken(tokens, columns.dec, &out->dec);
  ReadHorizonsToken(tokens, columns.psAng, &out->psAng);
  ReadHorizonsToken(tokens, columns.psAMV, &out->psAMV);
  ReadHorizonsToken(tokens, columns.phase, &out->phase);
  ReadHorizonsToken(tokens, columns.pabLon, &out->pabLon);
  ReadHorizonsToken(tokens, columns.pabLat, &out->pabLat);
  ReadHorizonsToken(tokens, columns.magnitude, &out->magVis);
  ReadHorizonsToken(tokens, columns.motionRate, &out->motionRate);
  ReadHorizonsToken(tokens, columns.motionPA, &out->motionPA);
  ReadHorizonsToken(tokens, columns.elevation, &out->elevation);
  ReadHorizonsToken(tokens, columns.azimuth, &out->azimuth);
}

// Adds one entry to lines for each data line and does not empty the list first. False means only
// that the file could not be opened; a reply without any data line still returns true.
bool ReadJplEphemerisReply(const std::string& path, const JPL_REPLY_OPTIONS& options, const WCS_SOLUTION* wcs,
                           int width, int height, std::vector<LINE_EPHEMERIS>& lines) {
  std::unique_ptr<FILE, FileCloser> f(fopen(path.c_str(), "r"));
  if (!f) return false;
  char piece[kReadPiece + 1];
  HORIZONS_COLUMNS columns;
  bool headerRead = false;
  while (fgets(piece, sizeof piece, f.get()) != nullptr) {
    const std::string text(piece, strnlen(piece, sizeof piece));
    // A later header replaces the mapping for the lines that follow it.
    if (ReadHorizonsHeader(text, &columns)) {
      headerRead = true;
      continue;
    }
    double t = 0;
    if (!ParseHorizonsLineTime(text, &t)) continue;
    LINE_EPHEMERIS line{};
    line.time = t;
    // Without a header line the reply has the query's own layout.
    if (headerRead) {
      FillEphemerisFromHorizonsColumns(text, columns, &line, t, options.latitude, options.longitude);
    } else {
      FillEphemerisFromHorizonsLine(text, &line, t, options.latitude, options.longitude);
    }
    // For a TLE target the magnitude is replaced by a flag, 0 in the Earth's shadow and 1 outside
    // it. This has to follow the fill step, which supplies ra, dec and delta. delta is in AU and
    // is passed in kilometres: 0.00001 AU is about 1496 km.
    if (options.tleMode) {
      double jd = 0;
      UnixTimeToJD(&jd, line.time);
      const bool shadow = IsInEarthShadow(options.latitude, options.longitude, options.height, line.ra, line.dec,
                                          line.delta * kKilometresPerAU, jd);
      line.magVis = shadow ? 0.0 : 1.0;
    }
    // Done last, when the line's coordinates are filled in, and before the line is copied into the
    // list.
    PlaceEphemerisLine(line, wcs, width, height);
    lines.push_back(line);
  }
  return true;
}
