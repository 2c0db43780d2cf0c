// RESIDUAL_ENTRY, one residual row of the quality analysis, and its line form in "qa_resids.txt"
// of the application-data folder: eight comma-separated fields (self, track id, MPC date, RA,
// Dec, residual RA, residual Dec, station), one row per CR LF line, no header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr const char* kQualityResidualsFileName = "qa_resids.txt";
// Each text field keeps at most 49 bytes and its terminator.
constexpr int kResidualTextSize = 50;

struct RESIDUAL_ENTRY {
  char trackId[kResidualTextSize];
  char mpcDate[kResidualTextSize];
  char ra[kResidualTextSize];
  char dec[kResidualTextSize];
  double residualRA;   // arcseconds
  double residualDec;  // arcseconds
  double maxResidual;  // the larger of the two, set when the row is read
  char station[kResidualTextSize];
  bool self;  // an observation of the user's own track
};

// A row of these values, each text cut to 49 bytes at a character boundary; the max residual is
// the larger of the two.
RESIDUAL_ENTRY MakeResidualEntry(bool self, std::string_view trackId, std::string_view mpcDate, std::string_view ra,
                                 std::string_view dec, double residualRA, double residualDec,
                                 std::string_view station);
// The row of one line (which ends at its first NUL, CR or LF); false unless it has exactly eight
// comma-separated fields (empty ones count).
bool ParseResidualEntryLine(std::string_view line, RESIDUAL_ENTRY& out);
// The row's line with its CR LF: "%c,%s,%s,%s,%s,%f,%f,%s\r\n", the first field '0' or '1'.
std::string FormatResidualEntryLine(const RESIDUAL_ENTRY& row);
// The rows of the file, in file order; lines of another field count are skipped, a line longer
// than 4095 characters is read in pieces of that length. A missing file gives no rows.
std::vector<RESIDUAL_ENTRY> ReadResidualEntries(const std::string& path);
// Replaces the file with the rows' lines; false when it could not be written (the old file stays).
bool WriteResidualEntries(const std::string& path, const std::vector<RESIDUAL_ENTRY>& rows);
// The results file in the application-data folder.
std::string QualityResidualsPath();
