// Submitting a report and reading the Center's reply.
#include "reports/report_submission.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "core/form_field.h"
#include "core/format_text.h"
#include "core/https_transfers.h"
#include "core/service_hosts.h"
#include "reports/report_archive.h"
#include "reports/report_sources.h"
#include "reports/settings_send_report.h"

// Turns one report into a multipart POST and judges the reply. SubmitReport drives the rest: it
// has the body built, derives the remote path, posts over port 443, and in normal mode looks for a
// submission ID before it archives the text. Each step depends on the one before, so a failure
// logs its reason and returns a result with both flags still false. The host comes in with the job
// and is not looked up here.
std::string MpcSubmitHost() { return ServiceHost("NORVEX_MPC_HOST", kMpcSubmitHost); }

// A mode other than test gets the plain path, so ADES gives "/submit_psv_test" in test mode and
// "/submit_psv" otherwise. REPORT_FORMAT_IOD has no path and yields the empty string, which
// SubmitReport treats as an unrecognized format.
std::string SubmissionRemotePath(int format, int mode) {
  const char* base = nullptr;
  if (format == REPORT_FORMAT_MPC1992) base = "/submit_obs";
  if (format == REPORT_FORMAT_ADES) base = "/submit_psv";
  if (!base) return {};
  return mode == SEND_REPORT_MODE_TEST ? std::string(base) + "_test" : std::string(base);
}

bool BuildSubmissionBody(const std::vector<std::pair<std::string, std::string>>& fields,
                         const std::string& reportText, std::string& body) {
  FormFieldList list;
  for (const auto& [name, value] : fields) {
    if (!AddFormFieldText(list, name.c_str(), value.c_str())) return false;
  }
  if (!AddFormFieldText(list, "source", reportText.c_str())) return false;
  // Built in a local string so that a part that fails to format leaves the caller's body
  // untouched.
  std::string out;
  for (auto& field : list) {
    if (!FormatFormField(*field, kSendReportBoundary)) return false;
    out += field->part;
  }
  // The closing line carries two more dashes after the boundary. The same boundary constant goes
  // to the POST call and must match the one used here.
  out += FormatText("--%s--\r\n", kSendReportBoundary);
  body = std::move(out);
  return true;
}

std::string WithCrLfLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 40);
  for (size_t i = 0; i < text.size(); ++i) {
    // Only an LF without a CR before it gains one: "a\nb" becomes "a\r\nb", while "a\r\nb" passes
    // unchanged and is not doubled.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// The marker is matched with its exact case, and something must follow it: "Submission ID is: 7f2"
// counts, "Submission ID is" followed by a line end does not.
bool ReplyNamesSubmissionId(const std::string& reply) {
  static constexpr std::string_view kMarker = "Submission ID is";
  const size_t at = reply.find(kMarker);
  if (at == std::string::npos) return false;
  size_t pos = at + kMarker.size();
  while (pos < reply.size() && (reply[pos] == ' ' || reply[pos] == ':')) ++pos;
  return pos < reply.size() && std::isalnum(static_cast<unsigned char>(reply[pos]));
}

ReportSubmissionResult SubmitReport(const ReportSubmissionJob& job, std::time_t now, const SubmissionLog& log) {
  ReportSubmissionResult result;
  std::string body;
  if (job.reportText.empty()) {
    log("Error: No report returned.", true);
    log("Unable to generate content for the request.", true);
    return result;
  }
  if (!BuildSubmissionBody(job.fields, job.reportText, body)) {
    log("Unable to generate content for the request.", true);
    return result;
  }
  if (job.mode == SEND_REPORT_MODE_TEST) {
    log("Content to send:", true);
    log(body, false);
    log("\r\n", false);
  }
  const std::string path = SubmissionRemotePath(job.format, job.mode);
  if (path.empty()) {
    log(FormatText("Unrecognized report format: [%i]", job.format), true);
    return result;
  }
  log(FormatText("Remote path=[%s]", path.c_str()), true);
  log(FormatText("Connecting to [%s]...", job.host.c_str()), true);
  char errText[kHttpErrorTextSize] = {};
  char* reply = HttpPostMultipartToMemory(job.host.c_str(), 443, path.c_str(), body.data(),
                                          static_cast<int>(body.size()), kSendReportBoundary, errText);
  if (!reply) {
    log(errText, true);
    return result;
  }
  // The reply buffer belongs to this function, so it is copied and released before any of the
  // returns below.
  const std::string replyText(reply);
  delete[] reply;
  log("Response received:", true);
  log(replyText, false);
  log("\r\n", false);
  // A test run ends here: getting a reply is enough, and nothing is archived.
  if (job.mode == SEND_REPORT_MODE_TEST) {
    result.succeeded = true;
    return result;
  }
  if (!ReplyNamesSubmissionId(replyText)) {
    log("Submission failed: the reply names no submission ID. Nothing was archived.", true);
    return result;
  }
  result.succeeded = true;
  std::string error;
  // The report is already accepted at this point, so a failed archive clears only archived and
  // leaves succeeded true.
  result.archived = ArchiveReportText(job.archiveDir, job.reportText, now, result.archivePath, error);
  if (result.archived) {
    log(FormatText("Report archived as [%s]", result.archivePath.c_str()), true);
  } else {
    log("Archive failed: " + error, true);
  }
  return result;
}
