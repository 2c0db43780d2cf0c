// Observation sets of an IOD report text: its accepted IOD lines in time order, each station's
// position from the text's station block or from the sites list, the pair of observations that
// starts a range search, and the request file of observations for the online service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One accepted IOD line of a text.
struct IOD_LINE_RECORD {
  std::string line;     // without line end
  std::string station;  // columns 17-20
  double time = 0;      // UNIX seconds
  double magnitude = 0;
  double ra = 0, dec = 0;  // degrees, J2000
  int64_t lineIndex = 0;   // IOD lines accepted before it in the text
};

// One observation of a set, with its site.
struct IOD_OBSERVATION {
  std::string line;  // at most 1023 characters
  double time = 0;
  double magnitude = 0;
  double ra = 0, dec = 0;
  double siteLatitude = 0, siteLongitude = 0, siteHeight = 0;  // degrees, degrees east, metres
  int32_t observationNumber = 0;  // lineIndex of its record
  int32_t siteIndex = 0;          // from 0, in station order
};

struct SITE_POSITION {
  double latitude = 0, longitude = 0, height = 0;
};

using IODLineRecords = std::vector<IOD_LINE_RECORD>;
using IODObservations = std::vector<IOD_OBSERVATION>;

// The IOD lines of text, sorted by time (stable). Lines that have the form of an observation but
// whose angles cannot be taken are left out; problems (may be null) gets one text for each,
// "line N: <why>" with N the line's number in the text from 1.
void ParseIODObservations(std::string_view text, IODLineRecords& records,
                          std::vector<std::string>* problems = nullptr);
// Whether every record has the station of the first (true for none).
bool AllSameStation(const IODLineRecords& records);
// The station's line from the text's station block, else the raw line of the sites list's entry;
// false and an empty line when neither has it.
bool FindSiteLine(std::string_view text, std::string_view station, std::string* siteLine);
// The observations of text grouped by station (byte order; each station's in time order) with
// their sites' positions. On failure the outputs are empty and errorText (may be null) holds the
// message; an observation line whose angles cannot be taken fails the set, naming the line.
bool ObservationsWithSites(std::string_view text, IODObservations& observations,
                           std::vector<SITE_POSITION>& sites, std::string* errorText);

// The target interval (seconds) after the first observation of a range search for a rate in
// arcseconds per minute.
double RangeSearchTargetInterval(double rate);
// Index of the observation paired with the first (records in time order, at least two): the
// one whose time after the first lies nearest the target interval of its own rate; the earliest
// wins ties.
size_t PickRangeSearchSecond(const IODLineRecords& records);

// The request file of observations: "131071" LF, an empty CR LF line, the count, then one
// "###OBS###" line per observation in list order. span := latest minus earliest time.
std::string FormatObservationsRequest(const IODObservations& observations, double* span);
