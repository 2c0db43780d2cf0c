// The auto-run log "log_norvex.txt": one UTC-stamped CR LF line per call, appended to the copy in
// the application-data folder's "auto_run" folder and to the one beside the dataset folder. A file
// that has reached 2 MiB is started again.
#pragma once

#include <ctime>
#include <string>

constexpr const char* kAutoRunLogName = "log_norvex.txt";
// A log file larger than this many bytes is deleted before the next line.
constexpr long long kAutoRunLogLimit = 2097151;

// "[Y/MM/DD hh:mm:ss]: text" and CR LF, the time in UTC; the text is written as it stands.
std::string FormatAutoRunLogLine(const std::string& text, const std::tm& utc);
// Appends the line to path, deleting the file first when it is larger than the limit. A file that
// cannot be opened is skipped.
void AppendAutoRunLogLine(const std::string& path, const std::string& line);
// Formats the line with the current time and appends it to <app data>/auto_run/log_norvex.txt
// (creating the folder) and, when parentDir is not empty, to parentDir/log_norvex.txt. Calls from
// different threads are serialised.
void WriteAutoRunLogLine(const std::string& parentDir, const std::string& text);
