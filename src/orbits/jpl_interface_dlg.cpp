// The JPL Horizons window's logic.
#include "orbits/jpl_interface_dlg.h"

#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/app_data_paths.h"
#include "core/https_transfers.h"
#include "core/local_time_stamp.h"
#include "core/message_box.h"
#include "image/horizons_target_name.h"
#include "orbits/session_planner_dlg.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

// Turns the window's target and times into a batch job, posts it to Horizons on a worker and
// routes the reply by request kind. Query gathers everything on the main thread, StartRequest
// writes the job file and launches the worker, and OnJobFinished reads the reply file back on the
// main thread. m_busy stays set until that last step, so a window has one request under way at a
// time. When a reply lists several records, OnRecordSelected repeats the remembered query with the
// chosen number.
CJPLInterfaceDlg* g_activeJplInterface = nullptr;

// The index is the target type, so the order must match the cases of BuildJplTargetCommand.
const char* const kJplTypeTitles[] = {"Major-body (including spacecraft)", "Asteroid or comet number",
                                      "Asteroid or comet name", "Asteroid or comet designation",
                                      "Two-line element (TLE)"};

std::string JplAppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

// Binary mode keeps the CR LF pairs as they are. An empty file gives an empty text and true; only
// a file that cannot be opened gives false.
bool ReadWholeJplFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return true;
}

std::string UtcText(std::time_t t) {
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[40];
  std::snprintf(text, sizeof text, "%04i-%02i-%02i %02i:%02i:%02i", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

// Each part ends with a line break because the next boundary must start on a line of its own. The
// closing boundary, with two more dashes, is added by the worker.
std::string MultipartField(const char* name, const std::string& value) {
  return std::string("--") + kJplBoundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
         "\r\n";
}

}  // namespace

CJPLInterfaceDlg::CJPLInterfaceDlg(JplInterfaceView* view, JplInterfaceHost* host) : m_pView(view), m_pHost(host) {
  g_activeJplInterface = this;
}

CJPLInterfaceDlg::~CJPLInterfaceDlg() {
  // A window made later may have taken the pointer over already; it must not be cleared by the
  // older one's end.
  if (g_activeJplInterface == this) g_activeJplInterface = nullptr;
}

CJPLInterfaceDlg* CJPLInterfaceDlg::Active() { return g_activeJplInterface; }

const char* const* JplTargetTypeTitles() { return kJplTypeTitles; }

void CJPLInterfaceDlg::Init() {
  LoadJPLTargetHistory(m_history);
  LoadJPLInterfaceSettings(&m_settings);
  // The stored type comes from a file, so a value outside 0 to 4 is replaced before it selects a
  // popup entry.
  if (m_settings.targetType < 0 || m_settings.targetType > 4) m_settings.targetType = kJplTargetDesignation;
  m_pView->SelectTargetType(m_settings.targetType);
  RefillHistory();
  // Comes after RefillHistory, which may have replaced the type with that of the first history
  // entry.
  m_pView->SetTleMode(m_settings.targetType == kJplTargetTle);
  LogLine("Ready.");
}

void CJPLInterfaceDlg::RefillHistory() {
  std::vector<std::string> texts;
  for (const JPL_TARGET_ID& entry : m_history) texts.push_back(entry.target);
  m_pView->SetHistoryItems(texts);
  if (m_history.empty()) return;
  m_pView->SetTargetText(m_history.front().target);
  const int type = m_history.front().targetType;
  // An entry with an unknown type still supplies its text, but the current type stays.
  if (type >= 0 && type <= 4) {
    m_settings.targetType = type;
    m_pView->SelectTargetType(type);
  }
}

bool CJPLInterfaceDlg::WriteTargetCommand(std::string* command) {
  const std::string target = m_pView->GetTargetText();
  std::vector<std::string> log;
  const int type = m_settings.targetType;
  // The command is built before the history is touched, so a refused target is never remembered.
  // The builder's messages go to the log.
  if (!BuildJplTargetCommand(type, target, m_pView->GetTleText(), command, &log)) {
    for (const std::string& line : log) LogLine(line);
    return false;
  }
  // Element sets stay out of the history, which holds a target text and its type.
  if (type != kJplTargetTle) {
    AddJPLTargetHistory(m_history, target, type);
    SaveJPLTargetHistory(m_history);
    RefillHistory();
  }
  return true;
}

void CJPLInterfaceDlg::Query(int kind, const std::string& start, const std::string& stop, int stepMinutes,
                             bool reissue) {
  if (IsBusy()) {
    LogLine("Query in progress -- please wait.");
    return;
  }
  // A repeat after a record choice must keep the remembered values. An empty start or stop, as
  // AttachToDataset passes, leaves the earlier text in place.
  if (!reissue) {
    m_rememberedKind = kind;
    if (!start.empty()) m_rememberedStart = start;
    if (!stop.empty()) m_rememberedStop = stop;
    m_rememberedStep = stepMinutes;
  }
  JPL_JOB_OBSERVER observer;
  // A null host ends the query here, so the code below uses m_pHost without another test.
  if (m_pHost == nullptr || !m_pHost->GetObserver(&observer)) {
    MessageBox("Error", "Please specify Observatory information\r\nSettings->Observatory", MessageBoxStyle::kCritical);
    return;
  }
  // Must precede WriteTargetCommand, which takes the type from m_settings and not from the view.
  m_settings.targetType = m_pView->GetTargetTypeIndex();
  std::string command;
  if (!WriteTargetCommand(&command)) return;
  std::string times;
  const CSessionPlannerDlg* planner = CSessionPlannerDlg::Active();
  if (planner != nullptr && planner->IsTimeListMode()) {
    // The planner's own times take the place of any range or image list.
    std::vector<double> jds;
    planner->GetRowJDs(&jds);
    times = JplTimeListFromJDs(jds);
  } else if (kind == 1) {
    const std::vector<double> imageTimes = m_pHost->GetImageTimes();
    if (imageTimes.empty()) {
      LogLine("Dataset must contain at least one image.");
      return;
    }
    times = JplTimeListFromImages(imageTimes);
  } else {
    times = JplTimeRangeLines(start, stop, stepMinutes);
  }
  SaveJPLInterfaceSettings(m_settings);
  StartRequest(BuildJplJob(command, JplObserverLines(observer), times), kind);
}

void CJPLInterfaceDlg::QueryMajorBodies() {
  if (IsBusy()) {
    LogLine("Query in progress -- please wait.");
    return;
  }
  // Goes past Query, so the remembered kind, range and step stay as they were and no observatory
  // is needed.
  StartRequest(JplMajorBodyJob(), 0);
}

void CJPLInterfaceDlg::CheckObject() {
  const std::time_t now = std::time(nullptr);
  // The range runs from now to 259200 seconds later, which is three days, in steps of 60 minutes.
  // OnJobFinished has no branch for kind 3, so the reply is only logged unless it lists records.
  Query(3, UtcText(now), UtcText(now + 259200), 60, false);
}

void CJPLInterfaceDlg::AttachToSessionPlanner() {
  CSessionPlannerDlg* planner = CSessionPlannerDlg::Active();
  if (planner == nullptr) {
    MessageBox("Error", "Session planner not opened.\r\nGo to Tools->Session Planner", MessageBoxStyle::kCritical);
    return;
  }
  std::string start, stop;
  int step = 0;
  if (!planner->GetWindowTexts(&start, &stop, &step)) return;
  Query(2, start, stop, step, false);
}

void CJPLInterfaceDlg::OnTargetTypeChanged() {
  m_settings.targetType = m_pView->GetTargetTypeIndex();
  m_pView->SetTleMode(m_settings.targetType == kJplTargetTle);
}

void CJPLInterfaceDlg::OnTargetIDChanged(int index) {
  if (index < 0 || index >= static_cast<int>(m_history.size())) return;
  const int type = m_history[static_cast<size_t>(index)].targetType;
  if (type < 0 || type > 4) return;
  m_settings.targetType = type;
  m_pView->SelectTargetType(type);
  m_pView->SetTleMode(type == kJplTargetTle);
}

// Only fills in the target and its type; the query itself is left to a later call.
void CJPLInterfaceDlg::ApplyMajorBody(int identifier) {
  m_pView->SetTargetText(std::to_string(identifier));
  m_settings.targetType = kJplTargetMajorBody;
  m_pView->SelectTargetType(kJplTargetMajorBody);
  m_pView->SetTleMode(false);
}

void CJPLInterfaceDlg::OnRecordSelected(const std::string& recordNumber) {
  if (m_pHost) m_pHost->ShowJplWindow("WndJPLSelectRecord", false);
  // The number comes from the reply: only digits go into the job's command.
  const std::string number = CleanJplRecordNumber(recordNumber);
  if (number.empty()) {
    LogLine("Invalid record number.");
    return;
  }
  m_settings.targetType = kJplTargetNumber;
  m_pView->SelectTargetType(kJplTargetNumber);
  m_pView->SetTleMode(false);
  m_pView->SetTargetText(number + ";");
  Query(m_rememberedKind, m_rememberedStart, m_rememberedStop, m_rememberedStep, true);
}

void CJPLInterfaceDlg::LogLine(const std::string& text) {
  m_pView->AppendLog(LocalLogTimeStamp() + text + "\r\n", false);
}

void CJPLInterfaceDlg::LogText(const std::string& text) { m_pView->AppendLog(text, true); }

void CJPLInterfaceDlg::StartRequest(const std::string& job, int kind) {
  if (m_pHost == nullptr) return;
  if (IsBusy()) {
    LogLine("Query in progress -- please wait.");
    return;
  }
  const std::string jobPath = JplAppDataFile(kJplJobFile);
  {
    // The inner block closes the stream, so the job is flushed to disk before the worker opens the
    // file.
    std::ofstream out(jobPath, std::ios::binary | std::ios::trunc);
    out << job;
  }
  m_requestKind = kind;
  // Set on the calling thread before the dispatch; setting it in the worker would leave a gap in
  // which a second request could start.
  m_busy->store(true);
  const std::string host = m_pHost->GetHorizonsHost();
  const std::string replyPath = JplAppDataFile(kJplReplyFile);
  // The window may be destroyed while the worker runs. The worker therefore works on copies, holds
  // the flag by shared pointer, and uses this only on the main thread after alive.lock() succeeds.
  platform::DispatchAsync([this, alive = std::weak_ptr<int>(m_alive), busy = m_busy, jobPath, host, replyPath] {
    const auto log = [&](const std::string& text) {
      // Waiting for the main thread keeps the lines in order and keeps the text captured by
      // reference alive until it is shown.
      platform::RunOnMainSync([&] {
        if (alive.lock()) LogLine(text);
      });
    };
    std::string jobText;
    if (!ReadWholeJplFile(jobPath, &jobText)) {
      log("Error: No file returned.");
      log("Unable to generate content for the request.");
      busy->store(false);
      return;
    }
    const std::string body =
        MultipartField("format", "text") + MultipartField("input", jobText) + "--" + kJplBoundary + "--\r\n";
    log("Connecting to [" + host + "]...");
    char errText[1024] = {};
    // The HTTPS helper joins host and path with a '/' of its own.
    const bool ok = HttpPostMultipart(host.c_str(), 443, kJplRemotePath + 1, body.data(), static_cast<int>(body.size()),
                                      kJplBoundary, replyPath.c_str(), errText);
    if (!ok) {
      log(errText);
      // OnJobFinished does not run after a failure, so the flag has to be cleared here or no
      // further query could start.
      busy->store(false);
      return;
    }
    // The request ends on the main thread in the step that reads its reply, so no second request
    // can start in between and have its reply taken for this one.
    platform::RunOnMain([this, alive, busy] {
      // Cleared even when the window is gone, since the flag is shared; IsBusy is already false
      // while OnJobFinished runs.
      busy->store(false);
      if (alive.lock()) OnJobFinished();
    });
  });
}

// A list of records takes precedence over the request kind: the reply is then a question, and the
// routing waits for the repeated query. m_pHost is not null here because StartRequest returns
// early without a host.
void CJPLInterfaceDlg::OnJobFinished() {
  const std::string replyPath = JplAppDataFile(kJplReplyFile);
  std::string reply;
  if (!ReadWholeJplFile(replyPath, &reply)) {
    LogLine("Response file not found.");
    return;
  }
  LogLine("Response received:");
  LogText(reply + "\r\n");
  m_records.clear();
  ReadRecordTable(replyPath, m_records);
  if (!m_records.empty()) {
    // Closing first makes the window start afresh with the new records instead of keeping those of
    // an earlier reply.
    m_pHost->ShowJplWindow("WndJPLSelectRecord", false);
    m_pHost->ShowJplWindow("WndJPLSelectRecord", true);
    return;
  }
  m_pHost->ShowJplWindow("WndJPLSelectRecord", false);
  if (m_requestKind == 0) {
    m_pHost->ShowJplWindow("WndJPLMajorBody", true);
  } else if (m_requestKind == 1) {
    StoreTargetNameFromReply(replyPath);
    m_pHost->AttachEphemeris(replyPath);
  } else if (m_requestKind == 2) {
    if (CSessionPlannerDlg::Active() == nullptr) m_pHost->ShowJplWindow("WndSessionPlanner", true);
    // Looked up again because the planner may have been opened just above, and opening it may not
    // have produced one.
    if (CSessionPlannerDlg* planner = CSessionPlannerDlg::Active()) {
      planner->LoadEphemeris(replyPath, kPlannerSourceHorizons, nullptr);
    }
  }
  LogLine("Ready.");
}
