// Header texts of observation reports and the magnitude-omission rule.
#include "reports/report_header_texts.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "reports/report_sources.h"

namespace {

// Builds the header pieces of a report from the stored person and observatory records: wrapped
// name lines, the observer names and the location text. Two magnitude rules sit beside them: one
// follows the flags and thresholds, the other the never-report flag alone, so a magnitude can be
// omitted from an entry that does not count as having none.
constexpr size_t kWrappedLineLimit = 73;

// "d m s.s" of a non-negative angle, rounded to a tenth of an arcsecond before it is split, so
// that the seconds never read 60.0.
std::string DegreesMinutesSecondsText(double value) {
  // A degree has 36000 tenths of an arcsecond. For 10.99999167 this rounds to 396000 and prints 11
  // 0 0.0. The sign is lost, so the caller has to state the hemisphere.
  const long long tenths = std::llround(std::fabs(value) * 36000.0);
  char text[64];
  std::snprintf(text, sizeof text, "%lld %lld %.1f", tenths / 36000, (tenths / 600) % 60,
                static_cast<double>(tenths % 600) / 10.0);
  return text;
}

}  // namespace

bool IsMagnitudeOmitted(const OBSERVATION_ENTRY& entry, const OBS_PERSONS_INVOLVED& parameters) {
  if ((entry.flags & OBS_FLAG_NEVER_REPORT_MAG) != 0) return true;
  if ((entry.flags & OBS_FLAG_MAG_FROM_PHOTOMETRY) == 0) return false;
  // Both comparisons are strict, so a flux or deviation equal to its threshold keeps the
  // magnitude.
  const bool lowFlux = parameters.omit_flux != 0 && parameters.omit_flux_threshold > entry.flux;
  const bool farFromMedian = parameters.omit_median_mag != 0 &&
                             entry.magDeviation > parameters.omit_median_mag_threshold;
  return lowFlux || farFromMedian;
}

bool HasNoMagnitude(const OBSERVATION_ENTRY& entry) { return (entry.flags & OBS_FLAG_NEVER_REPORT_MAG) != 0; }

std::vector<std::string> SplitHeaderNames(const char* names) {
  const std::string text(names, std::strcspn(names, "\r\n"));
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const size_t first = text.find_first_not_of(' ', start);
    // The bound on first keeps a blank item from taking the text after the next comma. Blanks at
    // an item's end stay.
    if (first != std::string::npos && first < end) items.push_back(text.substr(first, end - first));
    start = end + 1;
  }
  return items;
}

void WriteWrappedHeaderLine(std::string& out, const char* keyword, const char* names) {
  std::string line;
  for (const std::string& item : SplitHeaderNames(names)) {
    if (line.empty()) {
      line = item;  // an over-long item still gets a line of its own
    } else if (line.size() + item.size() < kWrappedLineLimit) {
      line += ", " + item;
    } else {
      out += std::string(keyword) + " " + line + "\r\n";
      line = item;
    }
  }
  if (!line.empty()) out += std::string(keyword) + " " + line + "\r\n";
}

std::string GetObserverNames(const OBS_PERSONS_INVOLVED& parameters) {
  std::string names(parameters.observers, strnlen(parameters.observers, sizeof parameters.observers));
  if (parameters.override_observer == 0) return names;
  std::string value;
  // An empty value read here keeps the record's names; the image header is asked only when this
  // read fails.
  if (ReadRunDoneValue("OBSERVER", value)) {
    if (!value.empty()) names = value;
  } else if (ReadFirstImageHeaderValue("OBSERVER", value) && !value.empty()) {
    names = value;
  }
  return names;
}

double EastLongitude360(const OBSERVATORY_INFO& observatory) {
  // Against the field's name, 1 marks a west longitude here: 70 becomes 290.
  return observatory.state_lon_east == 1 ? 360.0 - observatory.longitude : observatory.longitude;
}

std::string FormatLocationComment(const OBSERVATORY_INFO& observatory) {
  char text[320];
  std::snprintf(text, sizeof text, "Long. %s E, Lat. %s %c, Alt. %.0fm, Google Earth",
                DegreesMinutesSecondsText(EastLongitude360(observatory)).c_str(),
                DegreesMinutesSecondsText(observatory.latitude).c_str(),
                observatory.state_lat_north == 1 ? 'S' : 'N', observatory.height_in_meters);
  return text;
}
