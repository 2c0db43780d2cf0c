// Initial-TLE range search window logic.
#include "satellites/initial_tle_dlg.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/format_text.h"
#include "core/message_codes.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"
#include "satellites/graph_multi_range_dlg.h"
#include "satellites/report_iod_dlg.h"

namespace {

// What the search's worker holds: handles of both windows, never their objects.
struct InitialTLESearchJob {
  WndHandle dialog;
  WndHandle report;
  // Shared with the window, so the flag outlives it: the destructor's last store of true still
  // reaches a worker that is between two trials.
  std::shared_ptr<std::atomic<bool>> abort;
  RangeTrialEvaluator evaluate;
  double minRange = 0, maxRange = 0, step = 0;
};

// Runs on the worker. It first takes the text and the pair from the report window, then lets
// RunMultiRangeSearch call back for each trial, stop test and result row. A return before the
// search is harmless to the window, because the caller delivers the end message in either case.
void RunInitialTLESearch(const InitialTLESearchJob& job) {
  // The report's text, copied once on the main thread while its window is still open, and the pair
  // the report window picks from it (its refusals as "Error" message boxes, and no search).
  std::string text;
  RangeSearchPair pair;
  bool picked = false;
  // The lambda fills this function's locals by reference, so the worker has to wait for it before
  // reading them.
  platform::RunOnMainSync([&] {
    // The report may have closed since the button was pressed; picked then stays false and no
    // trial runs.
    if (!job.report.IsAlive()) return;
    auto* report = static_cast<CReportIODDlg*>(job.report.Get());
    text = report->GetReportText();
    picked = report->PickRangeSearchPair(&pair.firstLine, &pair.secondLine, &pair.siteLine);
  });
  if (!picked || !job.dialog.IsAlive()) return;
  MultiRangeSearchCalls calls;
  calls.evaluate = job.evaluate;
  calls.stop = [&job] { return job.abort->load() || !job.dialog.IsAlive() || !job.report.IsAlive(); };
  // Each row is a heap object whose ownership travels with the message; HandleMessage takes it
  // back into a unique_ptr, which frees it.
  calls.deliver = [&job](double range, const RangeTrialResult& result) {
    auto row = std::make_unique<INITIAL_TLE_RESULT>();
    row->range = range;
    row->rmse = result.rmse;
    row->eccentricity = result.eccentricity;
    row->revsPerDay = result.revsPerDay;
    row->line1 = result.line1;
    row->line2 = result.line2;
    job.dialog.Deliver(MessageEnvelope::WithLParam(MSG_LOG_TEXT, 0, MessagePayload::Object(std::move(row))),
                       MessageDelivery::kSend);
  };
  RunMultiRangeSearch(text, pair, job.minRange, job.maxRange, job.step, calls);
}

// The field's text as a number; false for anything else.
bool ParseRangeField(const std::string& text, double* value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(begin, &end);
  // Nothing converted covers an empty field. ERANGE rejects values such as 1e999, and isfinite
  // rejects "inf" and "nan", which strtod accepts as numbers.
  if (end == begin || errno == ERANGE || !std::isfinite(v)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Only blanks and tabs may follow the number: "1.5 " is taken, "1.5x" is not.
  if (*end != '\0') return false;
  *value = v;
  return true;
}

}  // namespace

CInitialTLEDlg::CInitialTLEDlg(InitialTLEView* view, InitialTLEHost* host)
    : m_pView(view), m_pHost(host), m_settings(DefaultInitialTLESettings()) {}

CInitialTLEDlg::~CInitialTLEDlg() { m_abort->store(true); }

void CInitialTLEDlg::HandleMessage(int code, int64_t, int64_t lParam) {
  if (code == MSG_FILES_ADDED) {
    OnSearchComplete();
  } else if (code == MSG_LOG_TEXT) {
    const std::unique_ptr<INITIAL_TLE_RESULT> row = TakeMessageObject<INITIAL_TLE_RESULT>(lParam);
    if (row) OnResultRow(*row);
  }
}

void CInitialTLEDlg::OnWindowLoaded() {
  LoadSettings();
  ShowSettings();
  m_pView->AddLogLine("Ready.", true);
}

void CInitialTLEDlg::LoadSettings() { LoadInitialTLESettings(&m_settings); }

void CInitialTLEDlg::SaveSettings() { SaveInitialTLESettings(m_settings); }

void CInitialTLEDlg::ShowSettings() {
  m_pView->SetRangeFields(FormatText("%.3f", m_settings.minRange), FormatText("%.3f", m_settings.maxRange),
                          FormatText("%.3f", m_settings.step));
}

bool CInitialTLEDlg::ReadSettings() {
  std::string texts[3];
  m_pView->GetRangeFields(&texts[0], &texts[1], &texts[2]);
  double values[3] = {};
  // All three fields are parsed before one is stored, so a bad field leaves both the settings and
  // their file as they were.
  for (int i = 0; i < 3; ++i) {
    if (!ParseRangeField(texts[i], &values[i])) {
      m_pView->AddLogLine("Error: The range limits and the step must be numbers.", false);
      return false;
    }
  }
  m_settings.minRange = values[0];
  m_settings.maxRange = values[1];
  m_settings.step = values[2];
  SaveSettings();
  return true;
}

void CInitialTLEDlg::OnBeginSearch() {
  // The button doubles as Abort. m_bBusy stays set until the end message arrives, so a second
  // worker can't start while the first still reads the shared flag.
  if (m_bBusy) {
    m_abort->store(true);
    return;
  }
  CReportIODDlg* report = m_pHost->GetReportIOD();
  if (report == nullptr) return;
  if (!ReadSettings()) return;
  // Opened before the first row, since OnResultRow only asks for a graph that is already there.
  m_pHost->GetGraphMultiRange(true);
  m_bBusy = true;
  // An aborted search leaves the flag true, which would stop the new one at once; it must be
  // cleared before the dispatch.
  m_abort->store(false);
  ResetResults();
  // The limits are copied into the job, so pressing Defaults during a search doesn't change the
  // trials under way.
  InitialTLESearchJob job{WndHandle(this), WndHandle(report), m_abort, m_pHost->RangeEvaluator(),
                          m_settings.minRange, m_settings.maxRange, m_settings.step};
  platform::DispatchAsync([job = std::move(job)] {
    RunInitialTLESearch(job);
    // The end message; dropped when the window closed meanwhile.
    job.dialog.Deliver(MessageEnvelope::Plain(MSG_FILES_ADDED, 0, 0), MessageDelivery::kPost);
  });
  m_pView->SetSearchTitle("Abort");
}

void CInitialTLEDlg::ResetResults() {
  // A negative RMSE means no result yet; OnResultRow, OnSearchComplete and OnCopy all test for it.
  m_dBestRMSE = -1;
  m_bestLine1 = "???";
  m_bestLine2 = "???";
  m_pView->AddLogLine("Beginning search...", true);
  m_pView->AddLogLine("RMSE (degrees), Range (Earth radii), Ecc, RevsDay", false);
}

void CInitialTLEDlg::OnResultRow(const INITIAL_TLE_RESULT& row) {
  m_pView->AddLogLine(FormatText("%.7f, %.3f, %.7f, %.7f", row.rmse, row.range, row.eccentricity, row.revsPerDay),
                      false);
  // The first row replaces the -1 mark, later ones must be strictly better: after 0.5, a row of
  // 0.7 or another 0.5 is passed over and 0.3 is taken.
  if (m_dBestRMSE < 0 || m_dBestRMSE > row.rmse) {
    m_dBestRMSE = row.rmse;
    m_bestLine1 = row.line1;
    m_bestLine2 = row.line2;
  }
  if (row.rmse >= 0 && row.rmse < kMultiRangeMaxDrawnRMSE) {
    // The graph is fetched anew for each row because its window can be closed during the search;
    // the log and the best TLE go on without it.
    if (CGraphMultiRangeDlg* graph = m_pHost->GetGraphMultiRange(false)) {
      graph->AddPoint(row.line1, row.line2, row.range, row.rmse, row.eccentricity, row.revsPerDay);
      graph->Invalidate();
    }
  }
}

void CInitialTLEDlg::OnSearchComplete() {
  m_bBusy = false;
  if (CGraphMultiRangeDlg* graph = m_pHost->GetGraphMultiRange(false)) {
    graph->OnHorzRangeChanged();
    graph->OnVertRangeChanged();
    graph->Invalidate();
  }
  m_pView->SetSearchTitle("Begin Search");
  m_pView->AddLogLine("Search completed.", true);
  m_pView->AddLogLine(FormatText("Best RMSE=[%.7f] degrees", m_dBestRMSE), false);
  m_pView->AddLogLine(m_bestLine1, false);
  m_pView->AddLogLine(m_bestLine2, false);
  // An aborted search ends here too, so the best TLE found before the stop can still be copied.
  m_pView->EnableCopy(m_dBestRMSE >= 0);
}

void CInitialTLEDlg::OnCopy() {
  if (m_dBestRMSE < 0) return;
  SendTLEToStore(*m_pHost, kRangeSearchTLEName, m_bestLine1, m_bestLine2);
}

void CInitialTLEDlg::OnDefaults() {
  m_settings = DefaultInitialTLESettings();
  ShowSettings();
}
