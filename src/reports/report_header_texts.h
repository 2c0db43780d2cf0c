// Texts of observation report headers and the rule that leaves a doubtful magnitude out of a
// report.
#pragma once

#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "reports/obs_persons_involved.h"
#include "reports/observation_entry.h"

// True when the entry's magnitude is never reported (flag 2), or when it comes from photometry
// (flag 1) and either its flux is below the omit-flux threshold or its distance from its track's
// median magnitude is above the omit-median threshold, each while its switch is on.
bool IsMagnitudeOmitted(const OBSERVATION_ENTRY& entry, const OBS_PERSONS_INVOLVED& parameters);

// An observation without a magnitude: none could be calibrated (flag 2). The ADES report says so
// in its remarks and the observation list in its magnitude cell; the MPC 80-column line has no
// note for it and leaves its magnitude columns blank.
bool HasNoMagnitude(const OBSERVATION_ENTRY& entry);
inline constexpr const char* kNoMagnitudeRemark = "no magnitude";

// Appends "KEY names\r\n" lines: the names text (up to its first NUL, CR or LF) split at commas
// into items, blanks at an item's start skipped and empty items dropped; items are joined by ", "
// while the line so far and the item together stay below 73 characters, else a new line starts.
// Nothing is appended for a text without items.
void WriteWrappedHeaderLine(std::string& out, const char* keyword, const char* names);
// The items of a names text as WriteWrappedHeaderLine finds them.
std::vector<std::string> SplitHeaderNames(const char* names);

// The observer names of report headers: the record's, or with its override switch the "OBSERVER"
// value of the current dataset's done.txt when that file can be read, else the first loaded
// image's "OBSERVER" keyword, each when present.
std::string GetObserverNames(const OBS_PERSONS_INVOLVED& parameters);

// "Long. d m s.s E, Lat. d m s.s N, Alt. hm, Google Earth" of the observatory, with an east
// longitude (a west one l as 360 - l).
std::string FormatLocationComment(const OBSERVATORY_INFO& observatory);
// The east longitude of the observatory, 0 ... 360 (a west longitude l as 360 - l).
double EastLongitude360(const OBSERVATORY_INFO& observatory);
