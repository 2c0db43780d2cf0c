// The MPC 1992 report: header lines, one 80-column line per observation and the closing line;
// and the single-line writer for entries without a header.
#pragma once

#include <string>

#include "reports/observation_entry.h"
#include "reports/report_setup.h"

// Which entries a report takes.
constexpr int REPORT_SELECT_ALL = 0;
constexpr int REPORT_SELECT_KNOWN = 1;
constexpr int REPORT_SELECT_UNKNOWN = 2;

// The station of lines written without a report header: code and kind (3 roving, else the
// observatory status) with the site texts of the roving second line.
struct LINE80_STATION {
  std::string code;
  int kind = 0;
  std::string longitude;  // east longitude "%8.4f"
  std::string latitude;   // "+%07.4f" / "-%07.4f"
  std::string altitude;   // "%i" metres
};
// The station the callers of WriteEntryLine80 use: "247" with kind 3 while a code is applied for
// (status 1 or 2), else the profile's code with its status as kind.
LINE80_STATION EntryLineStation(const OBSERVATORY_INFO& observatory);

// Whether the list holds an entry the selection takes.
bool ReportHasEntries(const ObservationList& list, int selection);

// The report text. The list is put in track order first (and keeps it); selection is one of
// REPORT_SELECT_*; temporaryOnly makes every designation field from trkSub alone.
std::string FormatMPC1992Report(ObservationList& list, int selection, bool temporaryOnly,
                                const REPORT_SETUP& setup);
// Writes the report to path (through a temporary file) with the setup from host; with openWindow
// the MPC 1992 report window then shows it. False, with an alert, when the star-catalogue settings
// or the observatory profile are missing or the file could not be written, and when the window
// could not be had (the file is written then).
bool WriteMPC1992Report(ReportHost* host, ObservationList& list, int selection, const std::string& path,
                        bool temporaryOnly, bool openWindow);

// Appends one observation's line (and the roving second line for kind 3) to out. The designation
// comes from designationEntry when given, else from the entry.
void WriteEntryLine80(std::string& out, const OBSERVATION_ENTRY& entry,
                      const OBSERVATION_ENTRY* designationEntry, const LINE80_STATION& station,
                      const REPORT_SETUP& setup);
