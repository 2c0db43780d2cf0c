// TLE fit evaluation window logic and the time-offset search.
#include "satellites/fit_tle_evaluate_dlg.h"

#include <algorithm>
#include <cmath>

#include "core/format_text.h"
#include "core/message_codes.h"

namespace {

// Compares a pasted TLE with the report's observations and, when asked, searches for the shift in
// observation time that brings the two closest. Evaluate gathers the TLE and the sorted
// observations into one local set and hands it to ShowResiduals, which prints a table, runs
// FindTimeOffset and prints a second table at the offset found. The search and the second table
// move the times inside that shared set, so each of them puts the original times back before it
// returns.
constexpr double kOffsetSecondsPerDay = 86400.0;
constexpr double kArcsecondsPerDegree = 3600.0;
// 1e-6 days is 0.0864 seconds. A double near Julian date 2.46 million resolves about 4.7e-10 days,
// so the step stays well above rounding.
constexpr double kOffsetSlopeStep = 1e-6;  // days
constexpr const char* kResidualHeader =
    "Num........dRA.........dDec.......................Observation.............................................";

// The set's times moved by offset days from the times as read, with the site vectors for them.
void ShiftFitSetTimes(TLE_FIT_OBS_SET& set, const std::vector<double>& original, double offset) {
  // original must be a separate copy, not set.times itself, or successive shifts would add up.
  for (int i = 0; i < set.count; ++i) {
    set.times[static_cast<size_t>(i)] = original[static_cast<size_t>(i)] + offset;
    set.records[static_cast<size_t>(i)].julianDate = set.times[static_cast<size_t>(i)];
  }
  // The site vectors depend on the time, so they are recomputed with every shift; otherwise the
  // RMSE would pair new times with old site positions.
  ComputeSiteVectors(set.latitudes.data(), set.longitudes.data(), set.heights.data(), set.count, set.times.data(),
                     set.siteVectors.data(), set.sitePairs.data());
}

double FitSetRMSE(const TLE_RECORD& tle, const TLE_FIT_OBS_SET& set) {
  return ComputeTLERMSE(tle, set.count, set.records.data(), set.siteVectors.data());
}

// An RMSE (degrees) as this window shows it: in arcseconds like the residuals, or the failure of
// a TLE that does not propagate to every observation time.
std::string RMSEText(double degrees) {
  if (degrees >= kTLEFitFailedRMSE) return "RMSE=[none]: the TLE does not propagate to every observation time";
  // An RMSE of 0.01 degrees shows as 36.000 arcseconds.
  return FormatText("RMSE=[%.3f] arcseconds", degrees * kArcsecondsPerDegree);
}

}  // namespace

double FindTimeOffset(const TLE_RECORD& tle, TLE_FIT_OBS_SET& set, const TLEFitLineSink& sink) {
  // Every shift starts from the times as read, so no rounding builds up over the iterations.
  const std::vector<double> original = set.times;
  double a = 0, p = 1e6, best = 1e12, found = 0, q = 1e6, f = 0.5;
  for (int i = 0; i <= 101; ++i) {
    ShiftFitSetTimes(set, original, a);
    const double r = FitSetRMSE(tle, set);
    // Damping for the next step: 0.75 after the RMSE fell, 0.25 after it rose, unchanged on a tie.
    // The first pass has no earlier RMSE and keeps 0.5.
    const double g = i == 0 ? f : q > r ? 0.75 : r > q ? 0.25 : f;
    if (sink) {
      sink(1, FormatText("[%03i]: ", i) + RMSEText(r) +
                  FormatText("  CurTimeOffset=[%f] seconds", a * kOffsetSecondsPerDay));
    }
    // A second RMSE slightly later in time gives the forward-difference slope used below.
    ShiftFitSetTimes(set, original, a + kOffsetSlopeStep);
    const double r2 = FitSetRMSE(tle, set);
    // Restoring here, before any break, means that every way out of the loop leaves the set at its
    // original times.
    ShiftFitSetTimes(set, original, 0);
    if (r < best) found = a;
    q = r;
    const double d = (r2 - r) / kOffsetSlopeStep;
    // A flat slope gives no direction and would divide by zero. The offset of this pass has
    // already been considered for found.
    if (d == 0) break;
    f = g;
    // Newton step towards an RMSE of zero, scaled by the damping. With a=0, r=0.02 degrees, d=2
    // degrees per day and f=0.5, the next offset is -0.005 days, or -432 seconds.
    const double n = a - r / d * f;
    // After the first pass p equals a, so this tests the step length: below 1e-7 days (0.00864
    // seconds) the search has settled.
    if (std::fabs(n - p) < 1e-7) {
      if (sink) sink(1, FormatText("fDelta=[%f] seconds... done.", std::fabs(n - p) * kOffsetSecondsPerDay));
      break;
    }
    best = std::min(best, r);
    p = n;
    a = n;
  }
  // The last step may have been worse than an earlier one, so the result is the best offset whose
  // RMSE was measured, not the final a.
  return found;
}

CFitTLEEvaluateDlg::CFitTLEEvaluateDlg(FitTLETextView* view, FitTLEHost* host) : m_pView(view), m_pHost(host) {}

void CFitTLEEvaluateDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_LOG_TEXT) return;
  // The unique_ptr takes over the text carried by the message and frees it on return.
  const std::unique_ptr<char[]> text = TakeMessageText(lParam);
  if (text) m_pView->AddLogLine(text.get(), wParam == 0);
}

void CFitTLEEvaluateDlg::OnWindowLoaded() { m_pView->AddLogLine("Ready.", true); }

void CFitTLEEvaluateDlg::OnReset() { m_pView->ClearLog(); }

void CFitTLEEvaluateDlg::Evaluate(bool findOffset) {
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
  IODObservations observations;
  // Observations are loaded as a list rather than straight into a set, because they must be sorted
  // before the set is built.
  if (!LoadFitObservationList(report, log, 0, observations)) return;
  // The table follows the lines of the report's text, not the stations.
  std::stable_sort(observations.begin(), observations.end(),
                   [](const IOD_OBSERVATION& a, const IOD_OBSERVATION& b) {
                     return a.observationNumber < b.observationNumber;
                   });
  TLE_FIT_OBS_SET set;
  if (!BuildTLEFitObsSet(observations, set)) return;
  ShowResiduals(tle, set, findOffset);
}

void CFitTLEEvaluateDlg::ShowGeneratedTLE(const std::string& tleText) {
  // Evaluate reads the TLE back from the input field, so the field has to be filled first.
  m_pView->SetInputTLE(tleText);
  Evaluate(false);
  SendMessage(MSG_LOG_TEXT, 1,
              MessagePayload::Text("TLE Analysis > Refine TLE - Automatic starts from this TLE."));
}

void CFitTLEEvaluateDlg::ShowTable(const TLE_RECORD& tle, const TLE_FIT_OBS_SET& set) {
  const TLEFitLineSink lines = TLEFitWindowSink(WndHandle(this), MSG_LOG_TEXT);
  lines(1, kResidualHeader);
  // This overload also writes the rows through lines, so the header has to go out before it.
  const double rmse = ComputeTLERMSE(lines, tle, set.count, set.records.data(), set.siteVectors.data());
  lines(1, "Overall " + RMSEText(rmse));
}

void CFitTLEEvaluateDlg::ShowResiduals(const TLE_RECORD& tle, TLE_FIT_OBS_SET& set, bool findOffset) {
  const TLEFitLineSink lines = TLEFitWindowSink(WndHandle(this), MSG_LOG_TEXT);
  lines(1, "------ Residuals (in arcseconds) ------");
  ShowTable(tle, set);
  if (!findOffset) return;
  const double offset = FindTimeOffset(tle, set, lines);
  lines(1, FormatText("Found time offset=[%.3f] seconds", offset * kOffsetSecondsPerDay));
  // FindTimeOffset has put the times back, so this copy holds the unshifted ones.
  const std::vector<double> original = set.times;
  ShiftFitSetTimes(set, original, offset);
  lines(1, FormatText("------ With time offset=[%.3f] seconds ------", offset * kOffsetSecondsPerDay));
  ShowTable(tle, set);
  ShiftFitSetTimes(set, original, 0);
}
