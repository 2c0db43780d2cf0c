// The IOD report file "observations_iod_format.txt": a station block for the active observatory
// and one IOD line per observation entry.
#pragma once

#include <string>

#include "reports/observation_entry.h"

class ReportHost;
struct SETTINGS_REPORT_IOD;
struct REPORT_SETUP;

// The fixed two-letter observer ID of the station line.
constexpr const char* kIODReportObserverId = "XX";

// The report text (CR LF lines). The list is put in track order first; filterKind 0 takes every
// entry, 1 the selected ones, 2 the others.
std::string FormatIODReport(ObservationList& entries, int filterKind, const SETTINGS_REPORT_IOD& settings,
                            const REPORT_SETUP& setup);
// Writes the report to path with the stored IOD settings and the host's observatory; with
// showWindow the IOD report window then shows it. False, with an alert, when the star-catalogue
// settings or the observatory are missing or the file cannot be written, and when the window
// cannot be had.
bool WriteIODReportFile(ReportHost* host, int filterKind, ObservationList& entries, const std::string& path,
                        bool showWindow);
