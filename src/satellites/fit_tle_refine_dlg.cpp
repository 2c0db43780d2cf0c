// Automatic TLE refinement window logic.
#include "satellites/fit_tle_refine_dlg.h"

#include "core/format_text.h"
#include "core/message_codes.h"
#include "satellites/iod_text.h"
#include "satellites/report_iod_dlg.h"
#include "satellites/tle_orbit_check.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_writer.h"

bool ReadFitInputTLE(const std::string& text, std::string* line1, std::string* line2, TLE_RECORD* tle,
                     const FitLogSink& sink) {
  if (!ExtractTLELines(text, line1, line2)) {
    sink("Error: Please specify an input TLE.");
    return false;
  }
  if (ParseTLE(*line1, *line2, tle) < 0) {
    sink(TLEUnusableText(*line1, *line2));
    return false;
  }
  return true;
}

CFitTLERefineDlg::CFitTLERefineDlg(FitTLETextView* view, FitTLEHost* host) : m_pView(view), m_pHost(host) {}

void CFitTLERefineDlg::HandleMessage(int code, int64_t, int64_t lParam) {
  if (code != MSG_LOG_TEXT) return;
  const std::unique_ptr<char[]> text = TakeMessageText(lParam);
  // wParam is ignored, so a line sent as a message is always stamped; lines without a stamp must
  // go to the view directly.
  if (text) m_pView->AddLogLine(text.get(), true);
}

void CFitTLERefineDlg::OnWindowLoaded() {
  m_pView->EnableCopy(false);
  // The refinement starts from the TLE generated last from the report's observations.
  if (const CReportIODDlg* report = m_pHost->GetReportIOD();
      report != nullptr && !report->LastGeneratedTLE().empty() && m_pView->GetInputTLE().empty())
    m_pView->SetInputTLE(report->LastGeneratedTLE());
  m_pView->AddLogLine("Ready.", true);
}

void CFitTLERefineDlg::OnStart() {
  // The previous result is dropped before anything can fail, so after an early return Copy stays
  // disabled and OnCopy finds nothing to send.
  m_pView->EnableCopy(false);
  m_refinedLine1.clear();
  m_refinedLine2.clear();
  const FitLogSink log = [this](const std::string& line) {
    SendMessage(MSG_LOG_TEXT, 0, MessagePayload::Text(line));
  };
  CReportIODDlg* report = m_pHost->GetReportIOD();
  if (report == nullptr) {
    log("Error: IOD report window must be open.");
    return;
  }
  std::string line1, line2;
  TLE_RECORD tle{};
  if (!ReadFitInputTLE(m_pView->GetInputTLE(), &line1, &line2, &tle, log)) return;
  TLE_FIT_OBS_SET set;
  if (!LoadFitObservations(report, log, 0, set)) return;
  log(FormatText("Current RMSE=[%f] degrees",
                 ComputeTLERMSE(tle, set.count, set.records.data(), set.siteVectors.data())));
  double eccentricity = 0, revsPerDay = 0, bestRms = 0;
  // The fit works in place on tle and line2, starting from the pasted values.
  const bool ok = FitTLELeastSquares(TLEFitWindowSink(WndHandle(this), MSG_LOG_TEXT), &tle, &line2,
                                     set.siteVectors.data(), 1e-5, set.records.data(), set.count, 100,
                                     &eccentricity, &revsPerDay, &bestRms);
  if (!ok) return;
  WriteTLE(tle, &line2);
  // A fit can succeed numerically and still describe no orbit around the Earth, so this check
  // comes before the lines are stored and Copy is enabled.
  if (const std::string reason = NonPhysicalOrbitReason(tle); !reason.empty()) {
    log("Error: The refined TLE is not an orbit around the Earth (" + reason +
        "); it is not offered to the TLE store.");
    return;
  }
  ShowRefinedTLE(line1, line2);
}

void CFitTLERefineDlg::ShowRefinedTLE(const std::string& line1, const std::string& line2) {
  // Written straight to the view without a stamp, so the two TLE lines stand in the log exactly as
  // they are.
  m_pView->AddLogLine("---- Refined TLE ----", false);
  m_pView->AddLogLine(line1, false);
  m_pView->AddLogLine(line2, false);
  m_refinedLine1 = line1;
  m_refinedLine2 = line2;
  m_pView->EnableCopy(true);
}

void CFitTLERefineDlg::OnCopy() {
  // Empty until a refinement has succeeded since the last OnStart.
  if (m_refinedLine1.empty()) return;
  SendTLEToStore(*m_pHost, kRefinedTLEName, m_refinedLine1, m_refinedLine2);
}

void CFitTLERefineDlg::OnReset() {
  // Only the button and the log are reset; the stored lines stay until the next OnStart.
  m_pView->EnableCopy(false);
  m_pView->ClearLog();
}
