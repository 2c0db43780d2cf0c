// The archive of submitted reports: "reports_archived/YYYY/MM/YYYY-MM-DD_hhmmss.txt" in the
// application-data folder, and the duplicate check of a report against it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

constexpr const char* kReportArchiveFolderName = "reports_archived";

// <application data>/reports_archived
std::string ReportArchiveDir();

// Writes text + CR LF under archiveDir/YYYY/MM (local time `now`), creating the folders. The file is
// "YYYY-MM-DD_hhmmss.txt"; when that name is taken (a second archive in the same second) it gets
// "_2", "_3", ... before ".txt", so no archived report is ever replaced. The written path, or no
// value with `error` saying what failed.
bool ArchiveReportText(const std::string& archiveDir, std::string_view text, std::time_t now, std::string& path,
                       std::string& error);

// Date field "YYYY MM DD." at columns 16 to 26 of an 80-column observation line.
bool IsMPCObservationLine(std::string_view line);
// An ISO 8601 date and time "YYYY-MM-DDThh?mm:ss" anywhere in the line.
bool IsADESObservationLine(std::string_view line);
// The lines of text (cut at LF, pieces of at most 4094 characters, line ends removed) that pass
// either observation-line test.
std::vector<std::string> ObservationLinesOf(std::string_view text);
// True when an observation line of the report equals one of a file lying exactly three levels
// below archiveDir (archiveDir/*/*/file, hidden entries included).
bool IsPossibleDuplicate(std::string_view reportText, const std::string& archiveDir);
