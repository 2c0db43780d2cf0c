// TLE_TEXT_ENTRY, one element set read back from a text of TLEs (the propagator's request file),
// and the reader that splits such a text into entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TLE_TEXT_ENTRY {
  // The lines as the text had them, line ends included (each under 100 characters).
  std::string nameLine, line1, line2;
  // Line 1 columns 3-8 (catalogue number and classification), blanks replaced by '0'.
  std::string catalogText;
  // At most 31 characters of the name line, after a leading "0 "; a shorter name keeps the line
  // end of its line.
  std::string name;
  // Summary values, filled only for the satellite viewer (ReadTLELine1Info, ReadTLELine2Info).
  int launchYear = 0;
  std::string designator;
  double epochTime = 0;
  double inclination = 0, eccentricity = 0, revsPerDay = 0, node = 0;
  int catalogNumber = 0;
};

// The entries of a text of TLEs in text order. Lines of 100 characters or more (line end
// included) are skipped. A "1 " line starts an entry, a "2 " line completes it; the line two
// before the "2 " line is its name line unless that is itself a "1 " or "2 " line. A "2 " line
// without a "1 " line gives an entry with an empty line 1.
std::vector<TLE_TEXT_ENTRY> ReadTLETextEntries(std::string_view text);
// The same for a file; false when it cannot be read.
bool ReadTLETextEntriesFile(const std::string& path, std::vector<TLE_TEXT_ENTRY>* entries);
