// The text of a JPL Horizons batch job: the target command, the observer, the times and the
// quantities of an observer table, every line ended by CR LF.
#pragma once

#include <string>
#include <vector>

struct JPL_JOB_OBSERVER {
  std::string profileName;  // "JPL_SATELLITE_<centre>" in it makes the centre the observer
  double latitude = 0;      // degrees, north positive
  double longitude = 0;     // degrees, east positive
  double heightMeters = 0;
};

// The COMMAND lines of the target of the given type (0 major body, 1 number, 2 name,
// 3 designation, 4 two-line elements in tle). Text that would leave its quotes is refused, so
// neither a typed target nor a reply can add lines to the job. False with the lines to log in
// *log.
bool BuildJplTargetCommand(int type, const std::string& target, const std::string& tle, std::string* command,
                           std::vector<std::string>* log);
// The record number of a record table, surrounding blanks aside; empty when it is not all digits.
std::string CleanJplRecordNumber(const std::string& text);

std::string JplObserverLines(const JPL_JOB_OBSERVER& observer);
// "START_TIME", "STOP_TIME" and "STEP_SIZE" lines.
std::string JplTimeRangeLines(const std::string& start, const std::string& stop, int stepMinutes);
// "TLIST_TYPE=JD" and the Julian dates four to a "TLIST=" line; the last date one second later
// when it equals the first.
std::string JplTimeListFromJDs(const std::vector<double>& jds);
// The same for image times (seconds since 1970), followed by a grid from the first to the last
// time (60, 600 or 3600 s by the span, at most 601 points).
std::string JplTimeListFromImages(const std::vector<double>& times);
// The whole job around the target command, observer and time lines.
std::string BuildJplJob(const std::string& command, const std::string& observer, const std::string& times);
// The job of the major-body lookup.
std::string JplMajorBodyJob();
