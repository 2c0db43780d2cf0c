// The submission window's logic.
#include "reports/send_report_dlg.h"

#include <cstring>
#include <ctime>

#include "core/file_utils.h"
#include "core/local_time_stamp.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/message_payload.h"
#include "platform/dispatch.h"
#include "reports/report_archive.h"
#include "reports/report_parameters_prompt.h"
#include "reports/report_sources.h"
#include "reports/report_submission.h"
#include "reports/send_report_targets.h"

namespace {

// Runs the submission window: choosing a format loads the settings and fills the view, Send checks
// the report and the fields, and a worker then submits the text. The worker holds its own job and
// a window handle instead of using the dialog's members, and reports back through messages that
// HandleMessage turns into log text and, at the end, an enabled Send button. m_settings is the
// working copy of the fields and goes to the file when a submission starts. SetReportFormat has to
// come before OnSend, because the format starts at -1 and selects the report text.
void DeliverSendLog(const WndHandle& window, const std::string& text, bool timestamped) {
  window.Deliver(MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text(text), timestamped ? 0 : 1),
                 MessageDelivery::kSend);
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Returns a reference, so callers both read the row and store a new one through it. Every format
// other than ADES uses the MPC 1992 row.
int32_t& TargetRowOf(SETTINGS_SEND_REPORT& settings, int format) {
  return format == REPORT_FORMAT_ADES ? settings.target_ades : settings.target_mpc1992;
}

}  // namespace

void SendLogLine(CWnd* window, const std::string& text) { DeliverSendLog(WndHandle(window), text, true); }
CSendReportDlg::CSendReportDlg(SendReportView* view, SendReportHost* host)
    : m_settings(std::make_unique<SETTINGS_SEND_REPORT>()), m_host(MpcSubmitHost()), m_pView(view), m_pHost(host) {
  // Zero bytes give empty texts, row 0 and normal mode until SetReportFormat reads the file.
  std::memset(m_settings.get(), 0, sizeof *m_settings);
}

void CSendReportDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_LOG_TEXT) {
    // The text is taken out of the message before the view is tested, so it is claimed even when
    // there is no view to show it.
    const auto text = TakeMessageText(wParam);
    if (!m_pView || !text) return;
    // DeliverSendLog passes 0 for a stamped line and 1 for raw text. Raw text gets no line end
    // here, so it has to bring its own.
    if (lParam == 0) {
      m_pView->AppendLogText(LocalLogTimeStamp() + text.get() + "\r\n");
    } else {
      m_pView->AppendLogText(text.get());
    }
    m_pView->ScrollLogToEnd();
    return;
  }
  if (code == MSG_OBS_LIST_REFRESH) {
    // The submission ends here, with the list's reset: a second one cannot start before it.
    m_busy = false;
    if (m_pView) {
      m_pView->EnableSend(true);
      m_pView->ScrollLogToEnd();
    }
    // wParam is 1 only after a successful submission in normal mode; a test or a failure leaves
    // the observation list as it is.
    if (wParam == 1 && m_pHost) m_pHost->ResetObsListIfAutoReset();
  }
}

void CSendReportDlg::LogLine(const std::string& text) { SendLogLine(this, text); }

void CSendReportDlg::SetReportFormat(int format) {
  m_reportFormat = format;
  // This replaces the whole working copy, so field changes not yet saved by a submission are lost
  // when the format is set.
  ReadSendReportSettings(*m_settings);
  if (m_pHost) {
    auto persons = std::make_unique<OBS_PERSONS_INVOLVED>();
    m_pHost->CopyReportParameters(*persons);
    TerminateText(persons->email_ac2);
    // An address in the report parameters wins over the stored one; an empty one leaves the stored
    // address in place.
    if (persons->email_ac2[0]) CopyTextBounded(m_settings->ack_email, persons->email_ac2, sizeof m_settings->ack_email);
  }
  std::string message;
  // A stored row outside 0..9 gives no message, and the stored acknowledgement message then stays.
  if (SendReportTargetMessage(format, TargetRowOf(*m_settings, format), std::time(nullptr), message)) {
    CopyTextBounded(m_settings->ack_message, message.c_str(), sizeof m_settings->ack_message);
  }
  LogLine(format == REPORT_FORMAT_ADES ? "Report format: [ADES]" : "Report format: [MPC1992]");
  if (m_pView) {
    std::vector<std::string> items;
    for (int row = 0; row < kSendReportTargetCount; ++row) items.emplace_back(SendReportTargetItem(format, row));
    m_pView->SetTargetItems(items, TargetRowOf(*m_settings, format));
    m_pView->SetModeItems({"Normal", "Test"}, m_settings->mode);
    m_pView->SetAckEmail(m_settings->ack_email);
    m_pView->SetAckMessage(m_settings->ack_message);
  }
  LogLine("Ready.");
}

void CSendReportDlg::OnSelChangeTargetType(int row) {
  TargetRowOf(*m_settings, m_reportFormat) = row;
  std::string message;
  // The row is already stored at this point; without a message for it, the message field keeps its
  // text.
  if (!SendReportTargetMessage(m_reportFormat, row, std::time(nullptr), message)) return;
  CopyTextBounded(m_settings->ack_message, message.c_str(), sizeof m_settings->ack_message);
  if (m_pView) m_pView->SetAckMessage(m_settings->ack_message);
}

void CSendReportDlg::OnSelChangeMode(int mode) {
  m_settings->mode = mode == SEND_REPORT_MODE_TEST ? SEND_REPORT_MODE_TEST : SEND_REPORT_MODE_NORMAL;
}

void CSendReportDlg::OnSend() {
  const std::optional<std::string> report = m_pHost ? m_pHost->GetReportText(m_reportFormat) : std::nullopt;
  if (!report || report->empty()) {
    MessageBox("Error", "Report must not be empty", MessageBoxStyle::kCritical);
    return;
  }
  if (m_pHost && !ConfirmReportTextPeople(*m_pHost, *report)) return;
  const std::string email = m_pView ? m_pView->GetAckEmail() : std::string(m_settings->ack_email);
  const std::string message = m_pView ? m_pView->GetAckMessage() : std::string(m_settings->ack_message);
  // Both go into header lines of the report or the form: a line break would start a new one.
  if (HasLineBreak(email) || HasLineBreak(message)) {
    MessageBox("Error", "Acknowledgement email and message must be single lines", MessageBoxStyle::kCritical);
    return;
  }
  CopyTextBounded(m_settings->ack_email, email.c_str(), sizeof m_settings->ack_email);
  CopyTextBounded(m_settings->ack_message, message.c_str(), sizeof m_settings->ack_message);
  // Blankness is tested on the stored copies, which are what the report receives. Only an empty
  // text counts as blank; one made of spaces passes.
  if (!m_settings->ack_email[0]) {
    MessageBox("Error", "Acknowledgement email must not be blank", MessageBoxStyle::kCritical);
    return;
  }
  if (!m_settings->ack_message[0]) {
    MessageBox("Error", "Acknowledgement message must not be blank", MessageBoxStyle::kCritical);
    return;
  }
  std::vector<std::pair<std::string, std::string>> fields;
  if (m_reportFormat == REPORT_FORMAT_ADES) {
    fields = {{"ack", m_settings->ack_message},
              {"ac2", m_settings->ack_email},
              {"obj_type", GetADESObjType(m_settings->target_ades)}};
  } else if (m_pHost) {
    // An ADES report carries these values as form fields, while an MPC 1992 report carries them in
    // its own header. That changes the report window's text, so StartSubmission has to fetch the
    // report again after this.
    m_pHost->SetMpcReportHeaderLine("ACK ", m_settings->ack_message);
    m_pHost->SetMpcReportHeaderLine("AC2 ", m_settings->ack_email);
  }
  StartSubmission(std::move(fields));
}

void CSendReportDlg::StartSubmission(std::vector<std::pair<std::string, std::string>> fields) {
  if (m_busy) {
    LogLine("Submission in progress -- please wait.");
    return;
  }
  std::optional<std::string> report = m_pHost ? m_pHost->GetReportText(m_reportFormat) : std::nullopt;
  if (report) report = WithCrLfLineEnds(*report);
  const std::string archiveDir = ReportArchiveDir();
  // The question comes before the button, the settings file and m_busy are touched, so answering
  // No needs nothing undone.
  if (report && IsPossibleDuplicate(*report, archiveDir) &&
      MessageBox("Warning", "Possible duplicate submission.  Continue?", MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return;
  }
  if (m_pView) m_pView->EnableSend(false);
  WriteSendReportSettings(*m_settings);
  LogLine("Submitting report...");
  m_busy = true;
  ReportSubmissionJob job;
  job.format = m_reportFormat;
  job.mode = m_settings->mode;
  job.host = m_host;
  job.reportText = report.value_or(std::string());
  job.fields = std::move(fields);
  job.archiveDir = archiveDir;
  // The job is moved into the closure, so later edits in the window do not affect a running
  // submission.
  platform::DispatchAsync([job = std::move(job), notify = WndHandle(this)] {
    const ReportSubmissionResult result = SubmitReport(
        job, std::time(nullptr), [&notify](const std::string& text, bool stamped) { DeliverSendLog(notify, text, stamped); });
    const bool reset = result.succeeded && job.mode == SEND_REPORT_MODE_NORMAL;
    // Posted whatever the result, because its handler is the only place that clears m_busy and
    // enables Send again.
    notify.Deliver(MessageEnvelope::Plain(MSG_OBS_LIST_REFRESH, reset ? 1 : 0, 0), MessageDelivery::kPost);
  });
}
