// The ADES report in pipe-separated form ("# version=2022"): header blocks for the observatory,
// the people, the telescope and the software, the column line and one row per observation.
#pragma once

#include <string>

#include "reports/observation_entry.h"
#include "reports/report_setup.h"

constexpr const char* kADESReportFileName = "observations_ades.txt";

// The report text. The list is put in track order first (and keeps it).
std::string FormatADESReport(ObservationList& list, const REPORT_SETUP& setup);
// Writes "observations_ades.txt" in the application-data folder (through a temporary file), with
// the setup from host, and
// shows it in the ADES report window. False, with an alert and no window, when the star-catalogue
// settings or the observatory profile are missing or the file could not be written.
bool WriteADESReport(ReportHost* host, ObservationList& list);
