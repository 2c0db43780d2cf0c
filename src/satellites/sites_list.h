// The observing-sites list "tle_plot_sat_sites.txt" in the application-data folder: one site per
// line (station number, observer ID, latitude, east longitude, height in metres, observer name),
// "#" lines are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One accepted site line.
struct SITE_ENTRY {
  std::string line;      // the raw line, at most 255 characters
  std::string number;    // field 1
  std::string id;        // field 2
  std::string observer;  // field 6 (the rest of the line), at most 99 characters; may be empty
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
  double height = 0;     // metres
};

using SiteList = std::vector<SITE_ENTRY>;

std::string GetSitesFilePath();
// Appends every accepted line of the sites file; false (list unchanged) when it cannot be read.
bool LoadSites(SiteList& list);
// Appends the line's entry when it has five fields or more, fields 1 and 2 of at most 10
// characters and fields 3 and 4 each holding a "." and a digit.
void ParseSiteLine(std::string_view line, SiteList& list);
// The first entry whose number equals number exactly; null when none.
const SITE_ENTRY* FindSite(const SiteList& list, std::string_view number);
