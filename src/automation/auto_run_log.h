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
// Appends the line to path, deleting the file first when it is larger than the limit. False, with
// *error (the system's reason) when given, when the line could not be written.
bool AppendAutoRunLogLine(const std::string& path, const std::string& line, std::string* error = nullptr);
// Formats the line with the current time and appends it to <app data>/auto_run/log_norvex.txt
// (creating the folder) and, when parentDir is not empty, to parentDir/log_norvex.txt. Calls from
// different threads are serialised. A copy that cannot be written is named once on the standard
// error with the reason; the line is then lost from that copy.
void WriteAutoRunLogLine(const std::string& parentDir, const std::string& text);
// The application-data copy of the log.
std::string AutoRunLogPath();
// Whether the last line written to the log file at path went in (true before the first line).
bool AutoRunLogWritten(const std::string& path);
