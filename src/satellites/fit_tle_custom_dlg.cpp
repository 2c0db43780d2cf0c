// Custom TLE fit window logic and its search thread.
#include "satellites/fit_tle_custom_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "core/app_data_paths.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/settings_file.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"
#include "satellites/equinoctial_elements.h"
#include "satellites/iod_text.h"
#include "satellites/tle_least_squares_fit.h"
#include "satellites/tle_writer.h"

namespace {

// Searches a grid of orbital elements around a synced TLE on a thread of its own and shows the
// outcome in the window. OnSyncTLE has to succeed before OnStart, which copies settings, elements
// and observations into a FitTLECustomSearchJob. The job answers through messages that
// HandleMessage unpacks on the window's side. Window and job share the abort flag; SetRunning
// clears it before the thread starts and again when the closing MSG_RESET_VIEW arrives.
// OnFitResult keeps the result line, which OnSyncCurrentResult can make the next input.
constexpr double kFitCustomRadToDeg = 57.29577951308232;
constexpr double kFitCustomTwoPi = 6.283185307179586476925286766559;

// The six mean elements of a TLE record in settings order, and back.
void FitCustomElementsOf(const TLE_RECORD& tle, double* v) {
  v[kFitIncl] = tle.inclination;
  v[kFitRAAN] = tle.node;
  v[kFitEcc] = tle.eccentricity;
  v[kFitArgPeri] = tle.arg_perigee;
  v[kFitMeanAnom] = tle.mean_anomaly;
  v[kFitRevsDay] = tle.mean_motion;
}

// Mirror of FitCustomElementsOf; the two must use the same indices. Only these six fields change,
// so a copied record keeps the rest of its TLE.
void FitCustomSetElements(TLE_RECORD* tle, const double* v) {
  tle->inclination = v[kFitIncl];
  tle->node = v[kFitRAAN];
  tle->eccentricity = v[kFitEcc];
  tle->arg_perigee = v[kFitArgPeri];
  tle->mean_anomaly = v[kFitMeanAnom];
  tle->mean_motion = v[kFitRevsDay];
}

// Cocoa-style field values: the leading number of the text, 0 when there is none.
int FitCustomFieldInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }
double FitCustomFieldDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Adding 14400 degrees, 40 full turns, brings negative angles into 0..360: -10 degrees gives 350.
double FitCustomResultDegrees(double radians) { return std::fmod(radians * kFitCustomRadToDeg + 14400.0, 360.0); }

}  // namespace

// What the search thread owns: copies of everything it reads, and the window only as a handle.
struct FitTLECustomSearchJob {
  // The window can close while the search runs, so the job holds a handle to ask whether it is
  // alive and no plain pointer.
  WndHandle dialog;
  // Shared ownership keeps the flag valid for the thread after the window that set it is gone.
  std::shared_ptr<std::atomic<bool>> abort;
  SETTINGS_FIT_TLE_CUSTOM settings;
  TLE_RECORD tle;
  TLE_FIT_OBS_SET set;
  // Results of earlier searches as they stood at the start; the job only logs them.
  bool haveBest, havePrevious;
  double rmseBest, rmsePrevious;
  int processorCount;

  void Log(const std::string& text) const {
    // The 1 arrives as wParam, which HandleMessage passes on as the request for a time stamp.
    dialog.Deliver(MessageEnvelope::WithLParam(MSG_LOG_TEXT, 1, MessagePayload::Text(text)), MessageDelivery::kSend);
  }

  void RunSearch() {
    const int count = set.count;
    if (count <= 0) {
      Log("Please provide at least one observation");
      return;
    }
    if (count >= 100) {
      Log("Please provide not more than 99 observations");
      return;
    }
    const double rmseInput = ComputeTLERMSE(tle, count, set.records.data(), set.siteVectors.data());
    // The check and the write run together on the main thread, because the member belongs to the
    // window. Capturing the local by reference relies on this call waiting for the block to
    // finish.
    platform::RunOnMainSync([&] {
      if (dialog.IsAlive()) static_cast<CFitTLECustomDlg*>(dialog.Get())->m_dRmseInput = rmseInput;
    });
    Log(FormatText("      RMSE of Input TLE=[%f] degrees", rmseInput));
    if (haveBest) Log(FormatText("    RMSE of best result=[%f] degrees", rmseBest));
    if (havePrevious) Log(FormatText("RMSE of Previous Search=[%f] degrees", rmsePrevious));

    TleGridSearchCalls calls;
    // Each call works on its own copy of the record, so one trial leaves nothing behind for the
    // next.
    calls.cost = [this, count](const double* values) {
      TLE_RECORD candidate = tle;
      FitCustomSetElements(&candidate, values);
      return ComputeTLERMSE(candidate, count, set.records.data(), set.siteVectors.data());
    };
    // A closed window ends the search just as the Abort button does.
    calls.abortRequested = [this] { return abort->load() || !dialog.IsAlive(); };
    calls.progress = [this](const TLE_FIT_PROGRESS& p) {
      dialog.Deliver(MessageEnvelope::WithWParam(MSG_FIT_PROGRESS,
                                                 MessagePayload::Object(std::make_unique<TLE_FIT_PROGRESS>(p)), 0),
                     MessageDelivery::kSend);
    };
    // The final 0 tells HandleMessage that the payload is a result; the times below carry 1.
    // Number and payload type must change together, since the receiver chooses the type by the
    // number alone.
    calls.result = [this](const double* values, double cost) {
      auto record = std::make_unique<FIT_TLE_CUSTOM_RESULT>();
      record->rmse = cost;
      record->tle = tle;
      FitCustomSetElements(&record->tle, values);
      dialog.Deliver(MessageEnvelope::WithWParam(MSG_PROGRESS_GENERIC, MessagePayload::Object(std::move(record)), 0),
                     MessageDelivery::kPost);
    };
    calls.times = [this](double totalMs, double computeMs) {
      auto record = std::make_unique<FIT_TLE_CUSTOM_TIMES>(FIT_TLE_CUSTOM_TIMES{totalMs, computeMs});
      dialog.Deliver(MessageEnvelope::WithWParam(MSG_PROGRESS_GENERIC, MessagePayload::Object(std::move(record)), 1),
                     MessageDelivery::kPost);
    };
    calls.processorCount = processorCount;
    double elements[kFitElementCount];
    FitCustomElementsOf(tle, elements);
    TleGridSearch search;
    // The search reads the job's own settings, so editing the fields meanwhile does not affect it.
    search.Run(&settings, elements, calls);
    search.Release();
  }
};

FitElementKind FitElementKindOf(int element) {
  if (element == kFitEcc) return FitElementKind::kEccentricity;
  if (element == kFitRevsDay) return FitElementKind::kMeanMotion;
  return FitElementKind::kAngle;
}

// An override of 0 or more replaces the value before the conversion; a negative one leaves it in
// force. Angles get four full turns added before the remainder, so -0.5 rad, or -28.65 degrees, is
// shown as about 331.35.
std::string FormatElementValue(double value, FitElementKind kind, double override) {
  double x = override >= 0 ? override : value;
  switch (kind) {
    case FitElementKind::kAngle:
      x = std::fmod(x * kFitCustomRadToDeg + 1440.0, 360.0);
      break;
    case FitElementKind::kMeanMotion:
      x = RadPerMinToRevsPerDay(x);
      if (x < 0) x = 0;
      break;
    case FitElementKind::kEccentricity:
      // Keeps the shown eccentricity below 1, within the range of closed orbits.
      x = std::clamp(x, 0.0, 0.98);
      break;
  }
  return FormatText("%f", x);
}

// The unit changes at exactly 60 and 3600 seconds: 90 gives "1.5" min and 5400 gives "1.50" hrs.
std::string FormatFitDuration(const char* label, double seconds) {
  if (seconds < 60) return FormatText("%s=[%.0f] sec", label, seconds);
  if (seconds < 3600) return FormatText("%s=[%.1f] min", label, seconds / 60);
  return FormatText("%s=[%.2f] hrs", label, seconds / 3600);
}

std::string FitProgressText(int pass, double elapsedMs, double percent) {
  const double s = elapsedMs / 1000;
  const std::string elapsed = FormatFitDuration("Elapsed", s);
  // Scales the elapsed time to 100 percent and takes off what has passed: 30 s at 25 percent gives
  // 120 - 30 = 90 s. Below 0.01 percent dots are shown, which also avoids dividing by zero.
  const std::string remaining = percent >= 0.01 ? FormatFitDuration("Remaining", s / percent * 100 - s) : "...";
  return FormatText("Pass %i/%i; %.1f%%; %s; %s", pass, 1, percent, elapsed.c_str(), remaining.c_str());
}

std::string FormatCandidateCount(double count) {
  // From 10000 on two significant digits are enough: 25000 is shown as 2.5e+04.
  return count < 10000 ? FormatText("%.0f", count) : FormatText("%.2g", count);
}

CFitTLECustomDlg::CFitTLECustomDlg(FitTLECustomView* view, FitTLEHost* host)
    : m_pView(view),
      m_pHost(host),
      m_pSettings(std::make_unique<SETTINGS_FIT_TLE_CUSTOM>(DefaultFitTLECustomSettings())) {}

// Tells a search still running to stop; its job holds the flag too, so the flag outlives this
// object.
CFitTLECustomDlg::~CFitTLECustomDlg() { m_abort->store(true); }

void CFitTLECustomDlg::Log(const std::string& text, bool stamp) {
  SendMessage(MSG_LOG_TEXT, stamp ? 1 : 0, MessagePayload::Text(text));
}

void CFitTLECustomDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_FIT_PROGRESS: {
      // Taking the object moves ownership out of the message, so it is freed at the end of the
      // case.
      const std::unique_ptr<TLE_FIT_PROGRESS> p = TakeMessageObject<TLE_FIT_PROGRESS>(wParam);
      if (p) ShowFitProgress(p->pass, p->elapsedMs, p->percent);
      break;
    }
    case MSG_LOG_TEXT: {
      const std::unique_ptr<char[]> text = TakeMessageText(lParam);
      if (text) m_pView->AddLogLine(text.get(), wParam != 0);
      break;
    }
    // The thread posts this after RunSearch returns, also when the observation count was refused,
    // so the button goes back to Start either way.
    case MSG_RESET_VIEW:
      m_bSearching = false;
      ResetProgress();
      SetRunning(false);
      break;
    case MSG_PROGRESS_GENERIC:
      if (lParam == 0) {
        const auto record = TakeMessageObject<FIT_TLE_CUSTOM_RESULT>(wParam);
        if (record) OnFitResult(*record);
      } else if (lParam == 1) {
        const auto record = TakeMessageObject<FIT_TLE_CUSTOM_TIMES>(wParam);
        if (record) OnFitTimes(*record);
      }
      break;
    default:
      break;
  }
}

// The order matters: the controls are filled from the loaded settings, and the candidate count is
// then read back from the controls.
void CFitTLECustomDlg::Initialize() {
  LoadSettings();
  SettingsToControls();
  UpdateEnables();
  ResetProgress();
}

void CFitTLECustomDlg::LoadSettings() {
  *m_pSettings = DefaultFitTLECustomSettings();
  // The defaults are put in first, so nothing of an earlier state remains when the file supplies
  // no values.
  ReadSettingsFile(GetAppDataDir() + "/" + kFitTLECustomSettingsFile, kFitTLECustomSettingsVersion, *m_pSettings);
}

void CFitTLECustomDlg::SaveSettings() {
  WriteSettingsFile(GetAppDataDir() + "/" + kFitTLECustomSettingsFile, kFitTLECustomSettingsVersion, *m_pSettings);
}

void CFitTLECustomDlg::SettingsToControls() {
  for (int k = 0; k < kFitElementCount; ++k)
    m_pView->SetElementFields(k, FormatText("%f", m_pSettings->reference[k][0]),
                              FormatText("%f", m_pSettings->reference[k][1]), FormatText("%d", m_pSettings->steps[k]));
  // Has to follow the loop, because the count is computed from the step fields in the view.
  UpdateIterations();
}

void CFitTLECustomDlg::ControlsToSettings() {
  for (int k = 0; k < kFitElementCount; ++k) {
    std::string reference, range, steps;
    m_pView->GetElementFields(k, &reference, &range, &steps);
    m_pSettings->reference[k][0] = FitCustomFieldDouble(reference);
    m_pSettings->reference[k][1] = FitCustomFieldDouble(range);
    const int n = FitCustomFieldInt(steps);
    // An empty, non-numeric, zero or negative entry becomes 1, a single step. StepsField applies
    // the same rule, so the count shown agrees with what is searched.
    m_pSettings->steps[k] = n < 2 ? 1 : n;
  }
  m_pSettings->applied = 1;
}

void CFitTLECustomDlg::UpdateEnables() {
  for (int k = 0; k < kFitElementCount; ++k) {
    m_pView->SetElementChecked(k, m_pSettings->enabled[k] != 0);
    m_pView->EnableElementFields(k, m_pSettings->enabled[k] != 0);
  }
}

int CFitTLECustomDlg::StepsField(int element) const {
  std::string reference, range, steps;
  m_pView->GetElementFields(element, &reference, &range, &steps);
  const int value = FitCustomFieldInt(steps);
  return value < 2 ? 1 : value;
}

void CFitTLECustomDlg::UpdateIterations() {
  // The product of the enabled elements' steps: 10, 10 and 5 give 500, and none enabled gives 1. A
  // double holds products that would overflow an int.
  double count = 1;
  for (int k = 0; k < kFitElementCount; ++k)
    if (m_pSettings->enabled[k]) count *= StepsField(k);
  m_pView->SetIterationsText(FormatCandidateCount(count));
}

void CFitTLECustomDlg::ToggleElement(int element) {
  m_pSettings->enabled[element] = m_pSettings->enabled[element] ? 0 : 1;
  UpdateEnables();
  UpdateIterations();
}

void CFitTLECustomDlg::OnStepsChanged() {
  // Stores the steps of disabled elements too, so they are still there when an element is enabled
  // again.
  for (int k = 0; k < kFitElementCount; ++k) m_pSettings->steps[k] = StepsField(k);
  UpdateIterations();
}

void CFitTLECustomDlg::ShowReferenceValues() {
  double v[kFitElementCount];
  FitCustomElementsOf(m_tle, v);
  for (int k = 0; k < kFitElementCount; ++k) {
    std::string reference, range, steps;
    // Range and steps are read only to be written back unchanged, because the view sets the three
    // fields together.
    m_pView->GetElementFields(k, &reference, &range, &steps);
    m_pView->SetElementFields(k, FormatElementValue(v[k], FitElementKindOf(k)), range, steps);
  }
}

void CFitTLECustomDlg::ResetElement(int element) {
  double v[kFitElementCount];
  FitCustomElementsOf(m_tle, v);
  const FitElementKind kind = FitElementKindOf(element);
  // The override of 0 gives a zero range in the element's own format; with one step the element
  // adds no further candidates.
  m_pView->SetElementFields(element, FormatElementValue(v[element], kind), FormatElementValue(v[element], kind, 0),
                            "1");
  UpdateIterations();
}

void CFitTLECustomDlg::OnSyncTLE() {
  // Cleared first and set only at the end, so each failed return leaves the window unsynced and
  // OnStart refuses to run.
  m_bSynced = false;
  if (!ExtractTLELines(m_pView->GetInputTLE(), &m_syncLine1, &m_syncLine2)) {
    Log("Error: Please specify an input TLE.");
    return;
  }
  // Parsed into a local, so m_tle keeps its former elements when the lines cannot be used.
  TLE_RECORD parsed{};
  if (ParseTLE(m_syncLine1, m_syncLine2, &parsed) < 0) {
    Log(TLEUnusableText(m_syncLine1, m_syncLine2));
    return;
  }
  m_tle = parsed;
  ShowReferenceValues();
  m_bSynced = true;
}

void CFitTLECustomDlg::OnSyncCurrentResult() {
  if (m_resultLine2.empty()) {
    Log("Error: No result available.");
    return;
  }
  // The result has only a second line, so the synced first line completes it. Going through
  // OnSyncTLE makes the result the reference of the next search.
  m_pView->SetInputTLE("0 SYNC_RESULT\r\n" + m_syncLine1 + "\r\n" + m_resultLine2 + "\r\n");
  OnSyncTLE();
}

void CFitTLECustomDlg::OnStart() {
  // The same button starts and aborts. Aborting only raises the flag; m_bRunning stays set until
  // the thread's last message arrives, so a second search cannot start in between.
  if (m_bRunning) {
    m_abort->store(true);
    m_pView->SetProgressText("Aborting...");
    return;
  }
  if (!m_bSynced) {
    Log("Error:");
    Log(" (1) Please supply an input TLE");
    Log(" (2) Perform \"Sync from TLE\".");
    return;
  }
  std::string line1, line2;
  if (!ExtractTLELines(m_pView->GetInputTLE(), &line1, &line2)) {
    Log("Error: Please specify an input TLE.");
    return;
  }
  // The reference fields and m_tle come from the synced lines, so a TLE edited since then would
  // not be the one searched.
  if (line1 != m_syncLine1 || line2 != m_syncLine2) {
    Log("Error:");
    Log(" (1) Input TLE does not match sync'd TLE");
    Log(" (2) Perform \"Sync from TLE\".");
    return;
  }
  if (!LoadFitObservations(m_pHost->GetReportIOD(), [this](const std::string& line) { Log(line); }, 8, m_obsSet))
    return;
  if (m_obsSet.count >= 100) {
    Log("Please supply no more than 99 observations.");
    return;
  }
  // The fields must reach the settings before the job below copies them.
  ControlsToSettings();
  SaveSettings();
  // Clears the abort flag, so it must come before the thread starts; later it could erase a fresh
  // abort request.
  SetRunning(true);
  m_pView->SetProgressText("Initializing...");
  m_bSearching = true;
  auto job = std::make_shared<FitTLECustomSearchJob>(
      FitTLECustomSearchJob{WndHandle(this), m_abort, *m_pSettings, m_tle, m_obsSet, m_bHaveBest, m_bHavePrevious,
                            m_dRmseBest, m_dRmsePrevious, m_pHost->GetProcessorCount()});
  // Its own thread: the search waits for the batch workers of the pool.
  platform::StartThread([job] {
    job->RunSearch();
    // The lambda's shared pointer keeps the job alive up to this message, after the search has
    // finished with the callbacks that point into it.
    job->dialog.Deliver(MessageEnvelope::Plain(MSG_RESET_VIEW, 0, 0), MessageDelivery::kPost);
  });
}

void CFitTLECustomDlg::ShowFitProgress(int pass, double elapsedMs, double percent) {
  m_pView->SetProgress(percent);
  // Progress can still arrive after an abort; the check keeps it from replacing the "Aborting..."
  // text.
  m_pView->SetProgressText(m_abort->load() ? "Aborting..." : FitProgressText(pass, elapsedMs, percent));
}

void CFitTLECustomDlg::ResetProgress() {
  m_pView->SetProgress(0);
  m_pView->SetProgressText("Ready.");
}

void CFitTLECustomDlg::SetRunning(bool on) {
  m_pView->SetStartTitle(on ? "Abort" : "Start");
  m_bRunning = on;
  // Cleared in both directions, so an abort of one search does not stop the next one at once.
  m_abort->store(false);
}

void CFitTLECustomDlg::OnFitResult(const FIT_TLE_CUSTOM_RESULT& result) {
  Log(FormatText(" RMSE of Current Search=[%f] degrees", result.rmse));
  Log("------ Results ------");
  const TLE_RECORD& t = result.tle;
  Log(FormatText("    Incl=[%.4f]", FitCustomResultDegrees(t.inclination)), false);
  Log(FormatText("    RAAN=[%.4f]", FitCustomResultDegrees(t.node)), false);
  Log(FormatText("     Ecc=[%f]", t.eccentricity), false);
  Log(FormatText(" ArgPeri=[%.4f]", FitCustomResultDegrees(t.arg_perigee)), false);
  Log(FormatText("MeanAnom=[%.4f]", FitCustomResultDegrees(t.mean_anomaly)), false);
  Log(FormatText(" RevsDay=[%f]", RadPerMinToRevsPerDay(t.mean_motion)), false);
  // The angles are wrapped in a copy for WriteTLE; the logged values above come from the search's
  // own numbers.
  TLE_RECORD wrapped = t;
  for (double* angle : {&wrapped.inclination, &wrapped.node, &wrapped.arg_perigee, &wrapped.mean_anomaly}) {
    *angle = std::fmod(*angle, kFitCustomTwoPi);
    // fmod keeps the sign, so -0.5 stays -0.5 and becomes about 5.783 here.
    if (*angle < 0) *angle += kFitCustomTwoPi;
  }
  // WriteTLE works on a copy, because OnStart compares the input with m_syncLine2 as it was
  // synced.
  std::string line2 = m_syncLine2;
  WriteTLE(wrapped, &line2);
  Log("Line2=[" + line2 + "]", false);
  m_resultLine2 = line2;
  Log("---------------------");
  m_dRmsePrevious = result.rmse;
  m_bHavePrevious = true;
  // The best value carries over from search to search; an equal RMSE does not replace it.
  if (!m_bHaveBest || result.rmse < m_dRmseBest) {
    m_dRmseBest = result.rmse;
    m_bHaveBest = true;
  }
}

void CFitTLECustomDlg::OnFitTimes(const FIT_TLE_CUSTOM_TIMES& times) {
  Log(FormatText("total time(ms)=[%.1f]", times.totalMs));
  Log(FormatText("total kernel time(ms)=[%.1f]", times.computeMs));
}
