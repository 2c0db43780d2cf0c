// The GNSS check of an IOD report: the kind-107 query that matches each observation with a
// navigation satellite, the report written from its answer, and the pair of observations closest
// in time that the satellite matching of the report starts from.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "satellites/artsat_computation.h"
#include "satellites/iod_observations.h"

class CReportIODDlg;

// Limits of a GNSS check: the observations' time span (seconds) and their count.
constexpr double kGNSSCheckMaxSpan = 86400.0;
constexpr int kGNSSCheckMaxCount = 1000;
// Cross-track differences (arcseconds) from this on are left out of the statistics.
constexpr double kGNSSCheckUnmatched = 1000.0;

// One report line of an observation, kept with its observation number for the sort.
struct GNSS_CHECK_LINE {
  int32_t observationNumber = 0;
  std::string text;
};

// Appends the line of the observation with that number (the "No matching satellite found" line
// when label1 is "NOT FOUND"); nothing when no observation has it.
void AddGNSSCheckLine(std::vector<GNSS_CHECK_LINE>& lines, const IODObservations& observations,
                      const std::string& label1, const std::string& label2, const std::string& label3,
                      double crossTrack, double alongTrack, int32_t observationNumber);
// The report's lines, without line ends, from the report's observations and a kind-107 answer (a
// label entry, then a values entry, per observation); link is the last line.
std::vector<std::string> GNSSCheckReportLines(const IODObservations& observations, const ArtSatPosList& results,
                                              const std::string& link);
// Writes the lines, each ending in CR LF, replacing the file; false when it cannot be written.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines);
// The link to the reference of the check's method, the report's last line: the setting
// $NORVEX_GNSS_REFERENCE_LINK, empty when it is not set.
std::string GNSSReferenceLink();
// The report of the dialog's text and the query's answer into GetGNSSCheckFilePath(), then the
// GNSS report window; "Error" / "Unable to open file for writing." when it cannot be written.
void WriteGNSSCheckReport(CReportIODDlg* dlg, const ARTSAT_QUERY& query);

// The worker body of a GNSS check: status lines, the query through runner, on success the query
// handed to its owner with message 32850 (waiting until handled); then the busy flag cleared and
// message 32796 (first parameter 1) posted to the owner.
void RunGNSSQueryJob(std::unique_ptr<ARTSAT_QUERY> query, const ArtSatQueryRunner& runner,
                     const std::shared_ptr<std::atomic<bool>>& busy);

// Two observations of one station closest in time, as the satellite matching takes them.
struct OBSERVATION_PAIR {
  double latitude = 0, longitude = 0, height = 0;  // the station's site: degrees, degrees east, metres
  double time1 = 0, ra1 = 0, dec1 = 0;             // the earlier observation (UNIX seconds, degrees)
  double time2 = 0, ra2 = 0, dec2 = 0;             // the later one
};

// With one observation both points are that observation; otherwise the consecutive pair of one
// station (observations grouped by station, each in time order) with the smallest interval, the
// first on equal intervals. False when there is none.
bool ClosestObservationPair(const IODObservations& observations, OBSERVATION_PAIR* pair);
// ClosestObservationPair over the dialog's text; false after an "Error" message.
bool FindClosestObservationPair(CReportIODDlg* dlg, OBSERVATION_PAIR* pair);
