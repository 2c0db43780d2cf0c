// Observation sets of IOD report texts.
#include "satellites/iod_observations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/astro_math.h"
#include "satellites/iod_line.h"
#include "satellites/iod_text.h"
#include "satellites/sites_list.h"

namespace {

// Turns report text into observation sets and into the data derived from them.
// ParseIODObservations delivers records in time order; ObservationsWithSites regroups them by
// station and gives each one a position through FindSiteLine, which prefers the text's own station
// lines to the sites list. PickRangeSearchSecond needs the records still in time order, because it
// measures intervals from the first one. FormatObservationsRequest turns a finished set into text.
// These functions keep no state of their own between calls.
constexpr size_t kMaxObservationLine = 1023;

}  // namespace

void ParseIODObservations(std::string_view text, IODLineRecords& records, std::vector<std::string>* problems) {
  records.clear();
  if (problems) problems->clear();
  int lineNumber = 0;
  ForEachTextLine(text, [&](std::string_view line) {
    ++lineNumber;
    IOD_LINE_RECORD record;
    char code = 0;
    std::string problem;
    if (!ParseIODLine(line, &code, &record.station, &record.time, &record.ra, &record.dec, &record.magnitude,
                      &problem)) {
      if (problems && !problem.empty()) problems->push_back("line " + std::to_string(lineNumber) + ": " + problem);
      return;
    }
    record.line = std::string(line);
    // Taken before the sort, so it keeps the place among the accepted lines of the text; refused
    // lines do not count, and after sorting it may differ from the record's index.
    record.lineIndex = static_cast<int64_t>(records.size());
    records.push_back(std::move(record));
  });
  std::stable_sort(records.begin(), records.end(),
                   [](const IOD_LINE_RECORD& a, const IOD_LINE_RECORD& b) { return a.time < b.time; });
}

bool AllSameStation(const IODLineRecords& records) {
  // For an empty list the lambda never runs, so front() is not called on it.
  return std::all_of(records.begin(), records.end(),
                     [&](const IOD_LINE_RECORD& r) { return r.station == records.front().station; });
}

bool FindSiteLine(std::string_view text, std::string_view station, std::string* siteLine) {
  siteLine->clear();
  bool found = false;
  ForEachTextLine(text, [&](std::string_view line) {
    // Returning ends only this line's callback, not the walk, so the flag is what keeps a later
    // line of the same station from replacing the first match.
    if (found) return;
    bool isStation = false;
    std::string number;
    // The heading of a station block also makes ParseStationLine return true, hence the separate
    // isStation test.
    if (ParseStationLine(line, &isStation, &number) && isStation && number == station) {
      *siteLine = line;
      found = true;
    }
  });
  if (found) return true;
  // Reached only when the text has no line for the station; the list is loaded anew for each such
  // station.
  SiteList sites;
  LoadSites(sites);
  if (const SITE_ENTRY* site = FindSite(sites, station)) {
    *siteLine = site->line;
    return true;
  }
  return false;
}

bool ObservationsWithSites(std::string_view text, IODObservations& observations,
                           std::vector<SITE_POSITION>& sites, std::string* errorText) {
  observations.clear();
  sites.clear();
  const auto fail = [&](std::string message) {
    observations.clear();
    sites.clear();
    if (errorText) *errorText = std::move(message);
    return false;
  };
  if (errorText) errorText->clear();
  IODLineRecords records;
  std::vector<std::string> problems;
  ParseIODObservations(text, records, &problems);
  if (!problems.empty()) return fail("The IOD observation of " + problems.front() + ".");
  if (records.empty()) return fail("At least one observation is required.");
  // Must be stable: the records arrive in time order, and each station's group has to keep it.
  // Grouping also lets the loop below detect a new station by comparing with the last one alone.
  std::stable_sort(records.begin(), records.end(),
                   [](const IOD_LINE_RECORD& a, const IOD_LINE_RECORD& b) { return a.station < b.station; });
  std::vector<std::string> stations;
  for (const IOD_LINE_RECORD& record : records) {
    if (stations.empty() || stations.back() != record.station) stations.push_back(record.station);
    IOD_OBSERVATION obs;
    obs.line = record.line.substr(0, kMaxObservationLine);
    obs.time = record.time;
    obs.magnitude = record.magnitude;
    obs.ra = record.ra;
    obs.dec = record.dec;
    obs.observationNumber = static_cast<int32_t>(record.lineIndex);
    // Index of the station just seen: records of stations 1111, 1111, 2222 get 0, 0, 1. The sites
    // are appended in the same order below, so this index also selects the position.
    obs.siteIndex = static_cast<int32_t>(stations.size() - 1);
    observations.push_back(std::move(obs));
  }
  for (const std::string& station : stations) {
    std::string siteLine;
    if (!FindSiteLine(text, station, &siteLine)) {
      return fail("Could not identify site with designation [" + station + "]\r\nVerify sites.txt file.");
    }
    SITE_POSITION site;
    // This needs five fields, while a station line is recognised from four, so a line without a
    // height is found but fails here.
    if (!ParseSiteLatLonAlt(siteLine, &site.latitude, &site.longitude, &site.height)) {
      return fail("Could not extract lat/lon/alt information from site [" + station + "]");
    }
    sites.push_back(site);
  }
  for (IOD_OBSERVATION& obs : observations) {
    const SITE_POSITION& site = sites[static_cast<size_t>(obs.siteIndex)];
    obs.siteLatitude = site.latitude;
    obs.siteLongitude = site.longitude;
    obs.siteHeight = site.height;
  }
  return true;
}

double RangeSearchTargetInterval(double rate) {
  constexpr struct {
    double rateBelow, interval;
  } kTargets[] = {{400, 1800}, {800, 900}, {1600, 450}, {3200, 225}, {6400, 112}, {12800, 56}, {25600, 28}};
  for (const auto& target : kTargets) {
    // The bound is exclusive: a rate of 399 gives 1800 s, 400 gives 900 s, and 25600 or more falls
    // through to 14 s.
    if (rate < target.rateBelow) return target.interval;
  }
  return 14;
}

size_t PickRangeSearchSecond(const IODLineRecords& records) {
  const IOD_LINE_RECORD& first = records.front();
  size_t choice = 1;
  for (size_t i = 2; i < records.size(); ++i) {
    const double dt = records[i].time - first.time;
    double separation = 0, rate = 0;
    SeparationAndRate(&separation, &rate, dt, first.ra, first.dec, records[i].ra, records[i].dec);
    const double target = RangeSearchTargetInterval(rate);
    const double chosenDt = records[choice].time - first.time;
    // Both distances use the target of record i's rate. With record 1 at 600 s and record 2 at
    // 1700 s moving at 300, the target is 1800 s, and 100 < 1200 selects record 2. The strict
    // comparison keeps the earlier record on a tie.
    if (std::fabs(dt - target) < std::fabs(chosenDt - target)) choice = i;
  }
  return choice;
}

std::string FormatObservationsRequest(const IODObservations& observations, double* span) {
  std::string out = "131071\n\r\n" + std::to_string(observations.size()) + "\r\n";
  double earliest = 0, latest = 0;
  char line[512];
  for (size_t i = 0; i < observations.size(); ++i) {
    const IOD_OBSERVATION& o = observations[i];
    std::snprintf(line, sizeof line, "###OBS###,%i,%i,%i,%.9f,%.9f,%.9f,%.9f,%.12f,%.12f,%.9f\r\n",
                  static_cast<int>(i), o.observationNumber, o.siteIndex, o.time, o.siteLatitude,
                  o.siteLongitude, o.siteHeight, o.ra, o.dec, o.magnitude);
    out += line;
    // Zero doubles as "not set yet", so observations with time 0 do not count for the span; an
    // empty list gives a span of 0.
    if (o.time != 0 && (earliest == 0 || o.time < earliest)) earliest = o.time;
    if (o.time != 0 && (latest == 0 || o.time > latest)) latest = o.time;
  }
  if (span) *span = latest - earliest;
  return out;
}
