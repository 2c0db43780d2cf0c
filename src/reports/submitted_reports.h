// The archived reports as the submitted-reports browser lists them: every file at any depth below
// the archive folder, its date and time read from the archive name, newest first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SUBMITTED_REPORT_MPC {
  char path[4096];
  int64_t time;  // the name's date and time read as UTC, seconds since 1970
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  int32_t minute;
  int32_t second;
  int32_t unused;  // always 0
};

// Fills the date fields of the record from a file name "YYYY-MM-DD_hhmmss..." by fixed positions;
// a piece that is no number, or lies beyond the name, gives 0.
void ParseSubmittedReportName(const std::string& fileName, SUBMITTED_REPORT_MPC& record);
// Every file below archiveDir (any depth, hidden entries included), sorted newest first; equal
// times keep the order of the walk (entries sorted by name in each folder).
std::vector<SUBMITTED_REPORT_MPC> ListSubmittedReports(const std::string& archiveDir);
// "YYYY-MM-DD hh:mm:ss" of the parsed fields.
std::string SubmittedReportDateText(const SUBMITTED_REPORT_MPC& record);
