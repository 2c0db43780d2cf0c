// The sources of the variable stars of a field and their CSV export.
#include "photometry/variable_star_sources.h"

#include <algorithm>
#include <iterator>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "astrometry/catalog_cells.h"
#include "core/astro_math.h"
#include "core/format_text.h"

namespace {

// Turns two sources into VARIABLE_STAR records and the records into CSV text. The Gaia scan
// decodes fixed-size binary records; the VizieR side builds a query and parses the tab-separated
// answer to it, so the query's column order and the parser's field numbers belong together. Both
// append to the caller's list after testing magnitude and position against the same field. The
// stored max and min stay raw, and whoever shows them splits them into magnitudes and amplitude.
constexpr const char* kGaiaVariableTypes[] = {
    "ACV", "ACYG", "AGN", "BCEP", "BE",  "CEP", "CV", "DSCT", "ECL", "ELL", "EP",         "LPV",   "ML",
    "RCB", "RR",   "RS",  "S",    "SDB", "SN",  "Solar-Like", "SPB", "SYST", "WD", "YSO", "Galaxy"};

// Assembled byte by byte because 23-byte records leave the fields unaligned, and so that the
// result does not depend on the host's byte order. The unsigned casts keep the shift by 24 out of
// the sign bit.
int32_t GaiaLe32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

int16_t GaiaLe16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }

// The size must be at least 1, since size - 1 would wrap at 0; longer text is cut to leave room
// for the terminator.
void CopyCut(char* destination, size_t size, std::string_view text) {
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(destination, text.data(), n);
  destination[n] = '\0';
}

// A number field; text that is not a number reads 0.
double FieldNumber(const std::string& text) { return std::atof(text.c_str()); }

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits a data line into at most eight fields; a run of tabs counts as one separator. False for
// a line that goes on past its eighth field.
bool SplitVizierLine(std::string_view line, std::vector<std::string>* fields) {
  fields->assign(1, std::string());
  for (char c : line) {
    if (c == '\r' || c == '\n') break;
    if (c == '\t') {
      // An empty field is never closed, so leading tabs vanish too, and a blank column holds its
      // place only when it contains spaces.
      if (fields->back().empty()) continue;
      if (fields->size() == 8) return false;
      fields->emplace_back();
      continue;
    }
    // Characters past the 255th of a field are dropped while the line goes on being split.
    if (fields->back().size() < 255) fields->back() += c;
  }
  return true;
}

// Quotes inside a quoted text are doubled: a"b becomes "a""b", while text without special
// characters passes unchanged.
std::string VariableStarCsvText(const char* text) {
  const std::string_view view(text);
  if (view.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(view);
  std::string quoted = "\"";
  for (char c : view) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

const char* GaiaVariableTypeText(int code) {
  // Codes start at 1, so 1 gives "ACV" and 25 "Galaxy"; the order of the table is part of the file
  // format.
  if (code < 1 || code > static_cast<int>(std::size(kGaiaVariableTypes))) return "";
  return kGaiaVariableTypes[code - 1];
}

void ScanGaiaVariableStars(std::span<const uint8_t> bytes, const VARIABLE_STAR_FIELD& field,
                           std::vector<VARIABLE_STAR>* stars) {
  const size_t count = bytes.size() / kGaiaVariableRecordSize;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* record = bytes.data() + i * kGaiaVariableRecordSize;
    // Stored in thousandths of a magnitude. The limit is applied here to the value kept as min,
    // whereas the VizieR parser applies it to max.
    const double magnitude = GaiaLe16(record + 12) / 1000.0;
    if (field.useLimitMag && magnitude > field.limitMag) continue;
    const double ra = GaiaLe32(record) / 1000.0 / 3600.0;
    // Positions are in thousandths of an arcsecond, the declination counted from the south pole:
    // 324000000 is 90 degrees, which becomes 0.
    const double dec = GaiaLe32(record + 4) / 1000.0 / 3600.0 - 90.0;
    // The larger side of the field serves as the radius. Half the diagonal is at most 0.71 of that
    // side, so no corner is lost, and distant records are dropped before the projection.
    if (AngularSeparation(field.centerRa, field.centerDec, ra, dec) / 60.0 > field.fieldArcmin) continue;
    const auto pixel = WcsSkyToPixel(field.wcs, ra, dec);
    if (pixel[0] < 0 || pixel[0] > field.width || pixel[1] < 0 || pixel[1] > field.height) continue;
    // Zero initialisation leaves the period at 0, which stands for unknown.
    VARIABLE_STAR star{};
    star.ra = ra;
    star.dec = dec;
    star.x = pixel[0];
    star.y = pixel[1];
    star.max = GaiaLe16(record + 10) / 1000.0;
    star.min = magnitude;
    CopyCut(star.type, sizeof star.type, GaiaVariableTypeText(record[22]));
    CopyCut(star.name, sizeof star.name, "Gaia");
    stars->push_back(star);
  }
}

std::string VsxQueryBody(int radiusArcmin, double ra, double dec) {
  // The order of the -out columns is what ParseVizierVariableStars reads as fields 0 to 7; a
  // column added or moved here must be changed there too.
  return FormatText(
      "-source=B/vsx/vsx/\n-out=_r _RAJ2000 _DEJ2000 max min Period Type Name\n-c.u=arcmin\n-c.r=%i\n"
      "-c.geom=b\n-c.eq=J2000\n-out.max=unlimited\n-c=%f %f\n",
      radiusArcmin, ra, dec);
}

void ParseVizierVariableStars(std::string_view text, const VARIABLE_STAR_FIELD& field,
                              std::vector<VARIABLE_STAR>* stars) {
  bool inData = false;
  std::vector<std::string> fields;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Only the first 4095 bytes of a line are parsed, but the next start still lies behind its
    // real end.
    std::string_view line = text.substr(start, std::min<size_t>(end - start, 4095));
    start = end + 1;
    if (line.find("----") != std::string_view::npos) {
      inData = true;
      continue;
    }
    if (!inData || !SplitVizierLine(line, &fields)) continue;
    // Short lines are padded with empty fields, which read as 0 or as an empty name and are turned
    // away by the tests below.
    fields.resize(8);
    const double distance = FieldNumber(fields[0]);
    double ra = FieldNumber(fields[1]);
    const double dec = FieldNumber(fields[2]);
    const double max = FieldNumber(fields[3]);
    const double min = FieldNumber(fields[4]);
    const double period = FieldNumber(fields[5]);
    const std::string type = TrimBlanks(fields[6]);
    const std::string& name = fields[7];
    if (name.size() < 2 || distance < 0.001 || distance > 2000) continue;
    if (field.useLimitMag && max > field.limitMag) continue;
    // The added 720 makes moderately negative input positive, as fmod keeps the sign of its
    // dividend: -10 becomes 710, then 350.
    ra = std::fmod(ra + 720.0, 360.0);
    ra = std::fmod(ra + 720.0, 360.0);
    const auto pixel = WcsSkyToPixel(field.wcs, ra, dec);
    // Rounds to the nearest pixel before the edge test: -0.4 falls in column 0 and stays, -0.6 in
    // column -1 and is dropped.
    const double column = std::floor(pixel[0] + 0.5), row = std::floor(pixel[1] + 0.5);
    if (column < 0 || column >= field.width || row < 0 || row >= field.height) continue;
    if (!IsPixelAtSkyPosition(field.wcs, ra, dec, pixel[0], pixel[1])) continue;
    const VariableStarMagnitudes mags = SplitVariableStarMagnitudes(max, min);
    // The split serves only as a check here: max 13 with min 12 gives amplitude -1, and the star
    // is dropped.
    if (mags.magMax < 0 || mags.amplitude < 0) continue;
    VARIABLE_STAR star{};
    star.ra = ra;
    star.dec = dec;
    star.x = pixel[0];
    star.y = pixel[1];
    star.max = max;
    star.min = min;
    star.period = period;
    // The type is cut to 9 characters, shorter than its field would allow.
    CopyCut(star.type, 10, type);
    CopyCut(star.name, sizeof star.name, name);
    stars->push_back(star);
  }
}

std::string VariableStarsCsv(const std::vector<VARIABLE_STAR>& stars) {
  std::string text = "Num,RA,Dec,MagMax,MagMin,Amp,PeriodDays,PeriodHours,Type,Name\r\n";
  int num = 1;
  for (const VARIABLE_STAR& star : stars) {
    const VariableStarMagnitudes mags = SplitVariableStarMagnitudes(star.max, star.min);
    // Numbers follow the list's order from 1, the same numbers the table shows in its Num column.
    text += FormatText("%i,%f,%f,%f,%f,%f,%f,%f,", num++, star.ra, star.dec, mags.magMax, mags.magMin, mags.amplitude,
                       star.period, star.period * 24);
    text += VariableStarCsvText(star.type) + "," + VariableStarCsvText(star.name) + "\r\n";
  }
  return text;
}
