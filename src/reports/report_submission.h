// One report submission to the Minor Planet Center, as run on a worker: the multipart body, the
// remote path of the format and mode, the POST, the reading of the reply and the archiving of a
// report the Center accepted.
#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The fixed boundary of submission bodies.
constexpr const char* kSendReportBoundary = "---------------------------3e61ab0832fab610";
// The built-in submission host; $NORVEX_MPC_HOST overrides it (mirrors, tests).
constexpr const char* kMpcSubmitHost = "minorplanetcenter.net";
std::string MpcSubmitHost();

// Everything a submission needs, taken on the main thread when it starts.
struct ReportSubmissionJob {
  int format = 0;  // REPORT_FORMAT_*
  int mode = 0;    // SEND_REPORT_MODE_*
  std::string host;
  std::string reportText;
  std::vector<std::pair<std::string, std::string>> fields;  // in body order, before "source"
  std::string archiveDir;
};

struct ReportSubmissionResult {
  bool succeeded = false;  // the Center accepted the report
  bool archived = false;
  std::string archivePath;
};

// Writes a log line (timestamped = true) or a text appended unchanged (false).
using SubmissionLog = std::function<void(const std::string& text, bool timestamped)>;

// "/submit_obs" or "/submit_psv", with "_test" in test mode; empty for an unknown format.
std::string SubmissionRemotePath(int format, int mode);
// The body: one part per field, then "source" with the report text, then the closing line. False
// when a field name or value cannot stand in its part (a line break in a name) — nothing built.
bool BuildSubmissionBody(const std::vector<std::pair<std::string, std::string>>& fields,
                         const std::string& reportText, std::string& body);
// The text with every line end as CR LF, the line ends the report writers use: the report
// windows' text views keep only the LF.
std::string WithCrLfLineEnds(const std::string& text);
// True when the Center's reply names the submission ID it gave the report.
bool ReplyNamesSubmissionId(const std::string& reply);
// Runs the submission (body, POST, reply, archive in normal mode) and logs every step.
ReportSubmissionResult SubmitReport(const ReportSubmissionJob& job, std::time_t now, const SubmissionLog& log);
