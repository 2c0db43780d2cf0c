// Placing, unpacking, choosing and interpolating ephemeris lines.
#include "image/line_ephemeris.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/little_endian.h"
#include "core/time_utils.h"
#include "image/wcs_solution.h"

namespace {

// Byte offsets of the doubles of one 376-byte record of the orbit service.
constexpr size_t kRecRa = 168, kRecDec = 176, kRecMag = 184, kRecRate = 192, kRecAngle = 200, kRecDelta = 208,
                 kRecR = 216, kRecPhase = 224, kRecPabLon = 232, kRecPabLat = 240, kRecPsAng = 248, kRecPsAMV = 256,
                 kRecElevation = 264, kRecAzimuth = 272, kRecSunAlt = 280, kRecSunAz = 288, kRecMoonAlt = 296,
                 kRecMoonAz = 304, kRecJD = 312;

// Fields are fetched by byte offset, so the record's order need not match the struct's. The Julian
// date becomes Unix time here; the pixel fields and inImage stay 0 until PlaceEphemerisLine fills
// them.
LINE_EPHEMERIS LineFromRecord(const uint8_t* record) {
  const auto at = [record](size_t offset) { return ReadLE<double>(record + offset); };
  LINE_EPHEMERIS line{};
  line.r = at(kRecR);
  line.delta = at(kRecDelta);
  line.ra = at(kRecRa);
  line.dec = at(kRecDec);
  line.magVis = at(kRecMag);
  line.motionRate = at(kRecRate);
  line.motionPA = at(kRecAngle);
  line.phase = at(kRecPhase);
  line.pabLon = at(kRecPabLon);
  line.pabLat = at(kRecPabLat);
  line.psAng = at(kRecPsAng);
  line.psAMV = at(kRecPsAMV);
  line.elevation = at(kRecElevation);
  line.azimuth = at(kRecAzimuth);
  line.sunAlt = at(kRecSunAlt);
  line.sunAz = at(kRecSunAz);
  line.moonAlt = at(kRecMoonAlt);
  line.moonAz = at(kRecMoonAz);
  JDToUnixTime(&line.time, at(kRecJD));
  return line;
}

// The doubles of a line in field order (the first 21 fields).
constexpr size_t kLineDoubles = 21;
// InterpolateEphemerisLines copies the front of a line as an array of 21 doubles, 168 bytes. A
// field added before reserved must be a double and raise this count, or the build stops here.
static_assert(kLineDoubles * sizeof(double) == offsetof(LINE_EPHEMERIS, reserved));

}  // namespace

void PlaceEphemerisLine(LINE_EPHEMERIS& line, const WCS_SOLUTION* wcs, int width, int height) {
  if (wcs == nullptr) {
    line.pixelX = -1;
    line.pixelY = -1;
    line.inImage = EPH_IN_IMAGE_NO_WCS;
    return;
  }
  const auto xy = WcsSkyToPixel(*wcs, line.ra, line.dec);
  line.pixelX = xy[0];
  line.pixelY = xy[1];
  // The upper bounds are exclusive: at width 100, x = 99.5 is inside and x = 100 is outside. A NaN
  // coordinate fails the comparisons and so counts as outside.
  const bool inside = xy[0] >= 0 && xy[0] < width && xy[1] >= 0 && xy[1] < height;
  line.inImage = inside ? EPH_IN_IMAGE_INSIDE : EPH_IN_IMAGE_OUTSIDE;
}

bool UnpackEphemerisBlock(std::span<const uint8_t> block, std::vector<LINE_EPHEMERIS>& lines,
                          const WCS_SOLUTION* wcs, int width, int height) {
  ByteReader reader(block);
  uint32_t version = 0, count = 0;
  if (!reader.Read(version) || !reader.Read(count)) return false;
  if (version != kEphemerisVersionWord || count < 1 || count > kEphemerisBlockMaxRecords) return false;
  // The division rounds down, so a partial record does not count: 1000 bytes left hold 2 records,
  // and a count of 3 is refused. The checks come before the first push_back, which is why a
  // refused block leaves lines untouched.
  if (reader.Remaining() / kEphemerisBlockRecordSize < count) return false;
  const uint8_t* records = block.data() + reader.Position();
  for (uint32_t i = 0; i < count; ++i) {
    LINE_EPHEMERIS line = LineFromRecord(records + static_cast<size_t>(i) * kEphemerisBlockRecordSize);
    PlaceEphemerisLine(line, wcs, width, height);
    lines.push_back(line);
  }
  return true;
}

LINE_EPHEMERIS LineFromSatellitePoint(const SATELLITE_EPHEMERIS_POINT& point, const WCS_SOLUTION* wcs, int width,
                                      int height) {
  // The point has no distances, phase data or Sun and Moon azimuths, so zeroing the line first
  // gives those fields their 0.
  LINE_EPHEMERIS line{};
  line.time = point.time;
  line.ra = point.ra;
  line.dec = point.dec;
  line.elevation = point.elevation;
  line.azimuth = point.azimuth;
  line.sunAlt = point.sunAlt;
  line.moonAlt = point.moonAlt;
  line.motionRate = point.motionRate;
  line.motionPA = point.motionPA;
  line.magVis = point.eclipsed ? 0.0 : 1.0;
  PlaceEphemerisLine(line, wcs, width, height);
  return line;
}

int NearestEphemerisLine(std::span<const LINE_EPHEMERIS> lines, double t) {
  int best = -1;
  double bestDistance = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double distance = std::fabs(lines[i].time - t);
    // The list need not be sorted, as the whole of it is scanned. The strict comparison keeps the
    // lower index on a tie.
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

bool InterpolateEphemerisLines(std::span<const LINE_EPHEMERIS> lines, double t, LINE_EPHEMERIS* out) {
  // Looking a minute to either side usually picks two different lines when they are closely
  // spaced. With lines at 0, 60 and 120 s and t = 90, the search at 30 ties and takes 0, and the
  // search at 150 takes 120.
  const int ia = NearestEphemerisLine(lines, t - 60);
  const int ib = NearestEphemerisLine(lines, t + 60);
  if (ia < 0 || ib < 0) return false;
  const LINE_EPHEMERIS& a = lines[static_cast<size_t>(ia)];
  const LINE_EPHEMERIS& b = lines[static_cast<size_t>(ib)];
  const double da = std::fabs(a.time - t);
  const double db = std::fabs(b.time - t);
  // Both distances are 0 when the chosen lines lie exactly at t, as with a single line at that
  // time; the weight below would then be 0 / 0.
  if (da + db == 0) {
    *out = a;
    return true;
  }
  // The nearer line weighs more: for times 0 and 120 with t = 90, w = 1 - 90 / 120 = 0.25, and the
  // blended time is 0.25 * 0 + 0.75 * 120 = 90. Weights stay within 0 and 1, so nothing is
  // extrapolated; if both searches find the same line, its own time is kept, not t.
  const double w = 1 - da / (da + db);
  double fa[kLineDoubles], fb[kLineDoubles], fo[kLineDoubles];
  std::memcpy(fa, &a, sizeof fa);
  std::memcpy(fb, &b, sizeof fb);
  for (size_t i = 0; i < kLineDoubles; ++i) fo[i] = fa[i] * w + fb[i] * (1 - w);
  LINE_EPHEMERIS result{};
  std::memcpy(&result, fo, sizeof fo);
  result.reserved = 0;
  // A flag cannot be blended, so it comes from the heavier line; equal weights take B's.
  result.inImage = w > 1 - w ? a.inImage : b.inImage;
  *out = result;
  return true;
}

std::string FormatEphemerisDay(const LINE_EPHEMERIS* line) {
  if (line == nullptr) return "---";
  const int64_t whole = FloorUnixSeconds(line->time);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(whole, &year, &month, &day, &hour, &minute, &second);
  // The split works on whole seconds, so the part of a second it drops is added back here.
  const double seconds = second + (line->time - static_cast<double>(whole));
  char text[64];
  // The time of day becomes a fraction of the day: the 15th at 18:00:00 prints as 15.750000. Six
  // decimals resolve about 0.09 s.
  std::snprintf(text, sizeof text, "%i %i %f", year, month, day + hour / 24.0 + minute / 1440.0 + seconds / 86400.0);
  return text;
}
