// TLE fit observation set.
#include "satellites/tle_fit_obs_set.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/time_utils.h"
#include "satellites/observer_site.h"
#include "satellites/report_iod_dlg.h"

// Turns the report window's IOD observations into the parallel arrays a TLE fit reads. The
// report's list is read and summed up in log lines, then every array is sized to it and filled in
// one pass. The site vectors come last because they are computed from the finished times and site
// coordinates. Index i means the same observation throughout, except that siteVectors holds three
// doubles for each, starting at 3 * i. Both loading functions clear their output first, so a
// failure does not leave older observations behind.
void TLE_FIT_OBS_SET::Clear() {
  times.clear();
  latitudes.clear();
  longitudes.clear();
  heights.clear();
  sitePairs.clear();
  siteVectors.clear();
  records.clear();
  count = 0;
}

void ComputeSiteVectors(const double* latitudes, const double* longitudes, const double* heights, int count,
                        const double* julianDates, double* positions, SITE_PAIR* pairs) {
  for (int i = 0; i < count; ++i) {
    double dpt[2] = {0, 0};
    ComputeObserverPosition(positions + 3 * i, dpt, latitudes[i], longitudes[i], heights[i], julianDates[i]);
    // The angles come back longitude first, while the call takes latitude first.
    pairs[i] = {dpt[0], dpt[1]};
  }
}

bool BuildTLEFitObsSet(const IODObservations& observations, TLE_FIT_OBS_SET& set) {
  set.Clear();
  if (observations.empty()) return false;
  const size_t n = observations.size();
  set.times.resize(n);
  set.latitudes.resize(n);
  set.longitudes.resize(n);
  set.heights.resize(n);
  set.sitePairs.resize(n);
  set.siteVectors.resize(3 * n);
  set.records.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const IOD_OBSERVATION& obs = observations[i];
    TLE_FIT_OBS& record = set.records[i];
    UnixTimeToJD(&record.julianDate, obs.time);
    record.rightAscension = obs.ra;
    record.declination = obs.dec;
    const size_t length = std::min(obs.line.size(), sizeof record.text - 1);
    // The resize after Clear made every record zeroed, so the byte behind the copied part is
    // already the terminator. A line of 2000 characters gives 1023 copied bytes, and text[1023]
    // stays 0.
    std::memcpy(record.text, obs.line.data(), length);
    set.times[i] = record.julianDate;
    set.latitudes[i] = obs.siteLatitude;
    set.longitudes[i] = obs.siteLongitude;
    set.heights[i] = obs.siteHeight;
  }
  set.count = static_cast<int32_t>(n);
  ComputeSiteVectors(set.latitudes.data(), set.longitudes.data(), set.heights.data(), set.count, set.times.data(),
                     set.siteVectors.data(), set.sitePairs.data());
  return true;
}

bool LoadFitObservationList(CReportIODDlg* report, const FitLogSink& sink, int arcIndent,
                            IODObservations& observations) {
  observations.clear();
  if (!report) {
    sink("Error: IOD report window must be open.");
    return false;
  }
  std::vector<SITE_POSITION> sites;
  std::string error;
  if (!report->GetObservationsWithSites(observations, sites, &error, false)) {
    sink(error);
    return false;
  }
  char line[256];
  std::snprintf(line, sizeof line, "Found [%i] observations across [%i] site(s).",
                static_cast<int>(observations.size()), static_cast<int>(sites.size()));
  sink(line);
  const auto [earliest, latest] = std::minmax_element(
      observations.begin(), observations.end(),
      [](const IOD_OBSERVATION& a, const IOD_OBSERVATION& b) { return a.time < b.time; });
  const double arc = latest->time - earliest->time;
  // Both limits are exclusive: 5400 s prints as 1.50 hours, exactly 3600 s as 60.00 minutes and
  // exactly 60 s as 60.00 seconds.
  if (arc > 3600) {
    std::snprintf(line, sizeof line, "Observation arc=[%.2f] hours", arc / 3600);
  } else if (arc > 60) {
    std::snprintf(line, sizeof line, "Observation arc=[%.2f] minutes", arc / 60);
  } else {
    std::snprintf(line, sizeof line, "Observation arc=[%.2f] seconds", arc);
  }
  // A negative indent would become a huge size_t, hence the floor of 0.
  sink(std::string(static_cast<size_t>(std::max(arcIndent, 0)), ' ') + line);
  return true;
}

bool LoadFitObservations(CReportIODDlg* report, const FitLogSink& sink, int arcIndent, TLE_FIT_OBS_SET& set) {
  set.Clear();
  IODObservations observations;
  // A failed load skips the build, so the caller gets the set cleared above, with count 0.
  return LoadFitObservationList(report, sink, arcIndent, observations) && BuildTLEFitObsSet(observations, set);
}
