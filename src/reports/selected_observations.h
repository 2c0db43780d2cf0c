// The file of selected observations: the marked entries of a list as 80-column lines without a
// header, handed to the published-observations and orbit-fit tools.
#pragma once

#include <string>

#include "reports/observation_entry.h"

class ReportHost;

// The name of the file in the application-data folder.
constexpr const char* kSelectedObservationsFile = "obs_selected_mpc1992.txt";
// The kind whose lines all carry the first marked entry's designation (a possible link).
constexpr int kSelectedKindCommonDesignation = 5;

// Writes the marked entries (selected set), in list order, as 80-column lines to path (when not
// empty, through a temporary file renamed into place) and/or to *text (when given, emptied first).
// *first (when given) receives the first marked entry, or null when none is marked. Needs the
// star-catalogue settings and an observatory profile from host; false (after an error box) when
// either is missing or the file could not be written.
bool WriteSelectedObservations(ReportHost* host, const std::string& path, std::string* text,
                               const ObservationList& list, const OBSERVATION_ENTRY** first, int kind);
