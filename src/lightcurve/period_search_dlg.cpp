// The period search window's logic.
#include "lightcurve/period_search_dlg.h"

#include <algorithm>
#include <cstring>

#include "core/app_data_paths.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/text_values.h"
#include "lightcurve/circumstances_dlg.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/curve_extents.h"
#include "lightcurve/fourier_series.h"
#include "lightcurve/lc_graph_settings_dlg.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/phase_bin_model.h"
#include "lightcurve/period_list_dlg.h"
#include "lightcurve/period_manager_dlg.h"
#include "lightcurve/periodogram_dlg.h"
#include "lightcurve/phased_fourier_fit.h"
#include "lightcurve/photometry_param.h"
#include "lightcurve/period_units.h"
#include "lightcurve/select_best_period.h"

namespace {

// Connects the period search engine with the window's fields and with the light curve,
// periodogram, period list and period manager. A search runs from OnFindPeriod through StartSearch
// to the worker threads, whose callbacks post messages; HandleMessage then shows the progress or
// evaluates the trials in OnSearchComplete. Found, typed, nudged and list-selected periods all
// pass through SetPeriod, which renews the shared solution and redraws. The range in the settings
// is in the chosen time unit, while the solution's period and the engine work in days, so values
// are converted where the two meet.
std::string SettingsPath() { return GetAppDataDir() + "/" + kPeriodSearchSettingsFile; }

// Copies text into a 64-byte field, cut at 63 characters.
void CopyParamText(char (&field)[64], const std::string& text) {
  const size_t n = std::min(text.size(), sizeof field - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The earliest and latest time of the points (days); false for no points.
bool CurveTimes(const LcPointList* points, double* first, double* last) {
  // Without points there is no extreme point to read below, and the caller's values stay
  // untouched.
  if (points == nullptr || points->empty()) return false;
  PHOTOMETRY_PARAM extents;
  ComputeCurveExtents(*points, extents);
  *first = extents.leastTime->time;
  *last = extents.greatestTime->time;
  return true;
}

// A text field of PERIOD_SEARCH_PARAMS read up to its terminator or its end.
std::string ParamText(const char* text) { return text != nullptr ? std::string(text, strnlen(text, 63)) : std::string(); }

}  // namespace

CPeriodSearchDlg::CPeriodSearchDlg(PeriodSearchHost& host, PeriodSearchView* view) : m_host(host), m_view(view) {}

CPeriodSearchDlg::~CPeriodSearchDlg() {
  // The workers use this object's callbacks: they stop and return before anything here goes.
  m_search.Abort();
  m_search.Wait();
}

// The engine calls back on its worker threads, so those callbacks just post this message and the
// view is updated from here. A wParam of 1 reports progress, 0 the end of the search.
void CPeriodSearchDlg::HandleMessage(int code, int64_t wParam, int64_t) {
  if (code != MSG_PERIOD_SEARCH_PROGRESS) return;
  if (wParam == 1) {
    ShowProgress();
  } else {
    OnSearchComplete();
  }
}

void CPeriodSearchDlg::OnInitDialog() {
  // Needed before the settings are loaded, which takes the count as an argument, and later as the
  // upper limit of the thread number.
  m_processorCount = std::max(1, m_host.GetProcessorCount());
  LoadPeriodSearchSettings(SettingsPath(), m_processorCount, &m_settings);
  ShowSettings();
  if (m_view != nullptr) {
    m_view->SetProgress(0);
    m_view->SetPhaseSlider(0);
    m_view->SetShiftPhaseTitle(FormatText("Shift Phase (%.2f)", m_phaseShift));
  }
}

void CPeriodSearchDlg::ShowSettings() {
  if (m_view == nullptr) return;
  ShowRange();
  m_view->SetFieldText(PeriodSearchField::kMinAmp, FormatText("%.3f", m_settings.minAmplitude));
  m_view->SetFieldText(PeriodSearchField::kMaxAmp, FormatText("%.3f", m_settings.maxAmplitude));
  m_view->SetFieldText(PeriodSearchField::kSteps, FormatText("%i", m_settings.steps));
  m_view->SetFieldText(PeriodSearchField::kPeriod,
                       FormatText("%f", PeriodFromDays(m_settings.timeUnit, m_solution.period)));
  ShowStepSize();
  // The list of orders counts from 0: order 4 is entry 3. OnPopUpFitOrder adds the 1 again.
  m_view->SetFitOrderIndex(m_settings.fitOrder - 1);
  m_view->SetTimeUnitIndex(m_settings.timeUnit);
  m_view->SetAmpThreshold(m_settings.ampThreshold != 0);
  m_view->SetAmpLimitsEnabled(m_settings.ampThreshold != 0);
}

void CPeriodSearchDlg::ShowRange() {
  if (m_view == nullptr) return;
  m_view->SetFieldText(PeriodSearchField::kStart, FormatText("%.3f", m_settings.start));
  m_view->SetFieldText(PeriodSearchField::kStop, FormatText("%.3f", m_settings.stop));
}

void CPeriodSearchDlg::ShowStepSize() {
  if (m_view == nullptr) return;
  // A range of 1 to 5 with 1000 steps shows 0.004; a step count below 1 shows 0 instead of
  // dividing by it.
  const double step = m_settings.steps < 1 ? 0.0 : (m_settings.stop - m_settings.start) / m_settings.steps;
  m_view->SetFieldText(PeriodSearchField::kStepSize, FormatText("%f", step));
}

void CPeriodSearchDlg::ShowPeriodText() {
  if (m_view != nullptr) {
    m_view->SetFieldText(PeriodSearchField::kPeriod,
                         FormatText("%f", PeriodFromDays(m_settings.timeUnit, m_solution.period)));
  }
}

void CPeriodSearchDlg::OnFieldChanged(PeriodSearchField field) {
  if (m_view == nullptr) return;
  const std::string text = m_view->FieldText(field);
  switch (field) {
    case PeriodSearchField::kStart: m_settings.start = TextDoubleValue(text); break;
    case PeriodSearchField::kStop: m_settings.stop = TextDoubleValue(text); break;
    case PeriodSearchField::kSteps: m_settings.steps = TextIntValue(text); break;
    // A typed period leaves the range alone, so it returns without renewing the step size. The
    // amplitude limits are not handled here either; StartSearch reads them.
    case PeriodSearchField::kPeriod: OnPeriodTextChanged(); return;
    default: return;
  }
  ShowStepSize();
}

// An index of -1 would give order 0 and is raised to 1.
void CPeriodSearchDlg::OnPopUpFitOrder(int index) { m_settings.fitOrder = std::clamp(index + 1, 1, 100); }

// Also moves the selector in the view, for a unit that was not picked there, then takes the same
// path as a user's choice.
void CPeriodSearchDlg::SelectTimeUnit(int unit) {
  if (unit < 0 || unit > 5) return;
  if (m_view != nullptr) m_view->SetTimeUnitIndex(unit);
  OnTimeUnit(unit);
}

void CPeriodSearchDlg::OnTimeUnit(int unit) {
  // A unit without a conversion would turn the range into zeros: it is not taken.
  if (unit < 0 || unit > 5) return;
  // Both ends are converted from the unit in force so far, so it is saved before being replaced.
  // From hours (2) to days (3), a start of 12 becomes 0.5. The solution's period is in days and
  // needs a new text only.
  const int old = m_settings.timeUnit;
  m_settings.timeUnit = unit;
  m_settings.start = ConvertPeriodUnit(m_settings.start, old, unit);
  m_settings.stop = ConvertPeriodUnit(m_settings.stop, old, unit);
  ShowRange();
  ShowStepSize();
  if (CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve()) {
    lightcurve->Refresh(true, true, true);
    lightcurve->ApplyTimeUnit(unit);
  }
  // Without a solution the windows below keep their unit; the periodogram and the list get the
  // current one when a search completes.
  if (!m_solution.hasSolution) return;
  ShowPeriodText();
  if (CPeriodogramDlg* periodogram = m_host.GetDlgPeriodogram()) {
    periodogram->SetTimeUnit(unit);
    periodogram->Refresh();
  }
  if (CPeriodListDlg* list = m_host.GetDlgPeriodList()) {
    // The list converts a selected row back to days with its own unit, so that unit has to follow
    // this one.
    list->SetTimeUnit(unit);
    list->Refresh();
  }
  if (CPeriodManagerDlg* manager = m_host.GetDlgPeriodManager()) {
    manager->SetTimeUnit(unit);
    manager->RefreshTable();
  }
}

// One button drives three states: idle starts a search, running asks it to stop, and aborting
// ignores further clicks. OnSearchComplete brings the state back to idle, after an abort too.
void CPeriodSearchDlg::OnFindPeriod() {
  if (m_state == State::kIdle) {
    StartSearch();
  } else if (m_state == State::kRunning) {
    m_state = State::kAborting;
    if (m_view != nullptr) m_view->SetFindButton("Aborting...", false);
    m_search.Abort();
  }
}

void CPeriodSearchDlg::ReadAmpLimits() {
  if (m_view == nullptr) return;
  m_settings.minAmplitude = TextDoubleValue(m_view->FieldText(PeriodSearchField::kMinAmp));
  m_settings.maxAmplitude = TextDoubleValue(m_view->FieldText(PeriodSearchField::kMaxAmp));
}

void CPeriodSearchDlg::SaveSettings() { SavePeriodSearchSettings(SettingsPath(), m_settings); }

void CPeriodSearchDlg::StartSearch() {
  // The state stays busy until the completion message is handled, which is later than the engine's
  // own end. A start in that gap would throw away results not yet taken.
  if (m_state != State::kIdle) {
    MessageBox("Error", "Period search in progress -- please wait.", MessageBoxStyle::kCritical);
    return;
  }
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr) return;
  const LcPointList* points = lightcurve->GetPoints();
  double last = 0;
  // A curve without points starts no search. The earliest time becomes the epoch of the trials and
  // is kept for the fits made later.
  if (!CurveTimes(points, &m_epoch, &last)) return;

  PeriodSearchRun run;
  run.method = m_settings.method;
  // The engine expects days: a start of 6 hours goes in as 0.25.
  run.start = PeriodToDays(m_settings.timeUnit, m_settings.start);
  run.stop = PeriodToDays(m_settings.timeUnit, m_settings.stop);
  run.steps = m_settings.steps;
  run.fitOrder = m_settings.fitOrder;
  // On 8 processors a setting of 16 runs 8 workers, and 0 runs one.
  run.threads = std::clamp(m_settings.threads, 1, m_processorCount);
  run.samples = kSamples;
  run.epoch = m_epoch;
  // Read just before saving, so that limits typed since the last search are stored too.
  ReadAmpLimits();
  SaveSettings();

  // Reset before Start, since from then on the workers write it.
  m_percentShown = 0;
  if (m_view != nullptr) {
    m_view->SetFindButton("Abort", true);
    m_view->SetProgress(0);
  }
  m_state = State::kRunning;
  m_search.Start(
      *points, run,
      [this](int percent) {
        // The percentage travels in this member and not in the message, so a message handled late
        // shows the newest value.
        m_percentShown = percent;
        PostMessage(MSG_PERIOD_SEARCH_PROGRESS, 1, 0);
      },
      [this] { PostMessage(MSG_PERIOD_SEARCH_PROGRESS, 0, 0); });
}

void CPeriodSearchDlg::ShowProgress() {
  if (m_view != nullptr) m_view->SetProgress(m_percentShown);
}

void CPeriodSearchDlg::OnSearchComplete() {
  m_state = State::kIdle;
  if (m_view != nullptr) m_view->SetFindButton("Find Period", true);
  // Taken before the check of the light-curve window, so the engine gives up its trials even when
  // nobody can use them. After an abort this is the part that was finished, and it is evaluated
  // like a full search.
  LcPointList trials = m_search.TakeResults();
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  m_percentShown = 0;
  if (m_view != nullptr) m_view->SetProgress(0);
  if (lightcurve == nullptr) return;
  const LcPointList* points = lightcurve->GetPoints();

  if (m_host.GetDlgPeriodogram() == nullptr) m_host.ShowWndPeriodogram();
  // Asked for again after the attempt to open it, and still checked for null below. The list is
  // treated the same way.
  CPeriodogramDlg* periodogram = m_host.GetDlgPeriodogram();
  if (periodogram != nullptr) periodogram->GetPoints() = trials;
  if (m_host.GetDlgPeriodList() == nullptr) m_host.ShowWndPeriodList();
  CPeriodListDlg* list = m_host.GetDlgPeriodList();
  LcPeriodList scratch;
  // Choosing a period needs somewhere to put the candidates, even without a list window. With one,
  // its own list is filled and Refresh below shows it.
  LcPeriodList* candidates = list != nullptr ? &list->GetCandidates() : &scratch;
  PeriodChoiceInput input;
  // The switch is read at the end of the search, the limits at its start: ticking the box while a
  // search runs still counts, typing new limits does not.
  input.ampThreshold = m_settings.ampThreshold != 0;
  input.minAmplitude = m_settings.minAmplitude;
  input.maxAmplitude = m_settings.maxAmplitude;
  input.fitOrder = m_settings.fitOrder;
  double first = 0, last = 0;
  if (CurveTimes(points, &first, &last)) {
    input.pointCount = points->size();
    // In days, like the trial periods.
    input.span = last - first;
  }
  const PeriodChoice choice = SelectBestPeriod(trials, input, candidates);
  m_solution.error = choice.error;
  if (periodogram != nullptr) {
    periodogram->SetTimeUnit(m_settings.timeUnit);
    periodogram->Refresh();
  }
  if (list != nullptr) {
    list->SetTimeUnit(m_settings.timeUnit);
    list->Refresh();
  }
  m_solution.stepSize =
      m_settings.steps < 1 ? 0.0 : (m_settings.stop - m_settings.start) / m_settings.steps;
  // Kept beside the step because a later change of unit converts the range but not this step.
  m_solution.stepUnit = m_settings.timeUnit;
  SetPeriod(true, choice.period, choice.rmse);
}

// Takes the period in days and the RMSE in hundredths of a magnitude, as the list and the engine's
// trials hold it. Without the light-curve window nothing changes, not even the stored solution.
void CPeriodSearchDlg::SetPeriod(bool updateText, double periodDays, double rmse) {
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr) return;
  const LcPointList* points = lightcurve->GetPoints();
  double last = 0;
  // Before any search the phases count from the curve's earliest point, as the plot's do.
  if (m_epoch == 0.0) CurveTimes(points, &m_epoch, &last);
  SetPeriodSolution(&m_solution, points != nullptr ? *points : LcPointList{}, m_settings.method,
                    m_settings.fitOrder, m_epoch, kSamples, periodDays, rmse);
  // False while the user types the period: rewriting the field would turn a half-typed "0." into
  // "0.000000".
  if (updateText) ShowPeriodText();
  // A curve without a period cannot be phased: the plot stays as it is.
  if (m_solution.hasSolution) lightcurve->ShowPhasedIfRaw();
  lightcurve->Refresh(true, true, true);
  if (CCircumstancesDlg* circumstances = m_host.GetDlgCircumstances()) circumstances->Refresh();
}

// Makes a single trial fit at the given period to get the RMSE that SetPeriod needs. The fit
// returns magnitudes, so 0.02 is passed on as 2.0; its amplitude is not used.
void CPeriodSearchDlg::FitAndSetPeriod(bool updateText, double periodDays) {
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr) return;
  const LcPointList* points = lightcurve->GetPoints();
  double rmse = 0, amplitude = 0;
  if (points != nullptr) {
    FitTrialPeriod(*points, m_settings.method, kSamples, m_settings.fitOrder, periodDays, m_epoch, &rmse,
                   &amplitude);
  }
  SetPeriod(updateText, periodDays, 100.0 * rmse);
}

void CPeriodSearchDlg::OnPeriodTextChanged() {
  if (m_view == nullptr) return;
  FitAndSetPeriod(false, PeriodToDays(m_settings.timeUnit, TextDoubleValue(m_view->FieldText(PeriodSearchField::kPeriod))));
}

void CPeriodSearchDlg::NudgePeriod(double delta) {
  const int unit = m_settings.timeUnit;
  // The change is in the displayed unit: in hours, 0.25 days is 6, a nudge of 0.001 makes it
  // 6.001, and about 0.250042 days is fitted.
  FitAndSetPeriod(true, PeriodToDays(unit, PeriodFromDays(unit, m_solution.period) + delta));
}

void CPeriodSearchDlg::OnPhaseSlider(int value) {
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr) return;
  // The shift is a fraction of a period: the slider's end gives 1.00, its middle 0.50.
  m_phaseShift = static_cast<double>(value) / kSliderMax;
  if (m_view != nullptr) m_view->SetShiftPhaseTitle(FormatText("Shift Phase (%.2f)", m_phaseShift));
  // Unlike a new period, a shift leaves both axes as they are.
  lightcurve->Refresh(true, false, false);
}

void CPeriodSearchDlg::OnChkAmpThreshold(bool checked) {
  m_settings.ampThreshold = checked ? 1 : 0;
  if (m_view != nullptr) m_view->SetAmpLimitsEnabled(checked);
}

// Copies the range and limits as the texts now in the fields, so a later load shows them as typed.
// Without a view those texts stay empty, while the numbers still come from the settings.
void CPeriodSearchDlg::GetSearchParams(PERIOD_SEARCH_PARAMS* params) {
  *params = PERIOD_SEARCH_PARAMS{};
  if (m_view != nullptr) {
    CopyParamText(params->start, m_view->FieldText(PeriodSearchField::kStart));
    CopyParamText(params->stop, m_view->FieldText(PeriodSearchField::kStop));
    CopyParamText(params->minAmplitude, m_view->FieldText(PeriodSearchField::kMinAmp));
    CopyParamText(params->maxAmplitude, m_view->FieldText(PeriodSearchField::kMaxAmp));
  }
  params->ampThreshold = m_settings.ampThreshold;
  params->steps = m_settings.steps;
  params->fitOrder = m_settings.fitOrder;
  // Marks the record as filled; the period manager refuses to load one without it.
  params->valid = 1;
}

void CPeriodSearchDlg::SetSearchParams(const char* start, const char* stop, int steps, int order, bool ampThreshold,
                                       const char* minAmplitude, const char* maxAmplitude) {
  // A null text counts as empty, and at most 63 characters are read, so a field without a
  // terminator is not overrun.
  const std::string texts[] = {ParamText(start), ParamText(stop), ParamText(minAmplitude), ParamText(maxAmplitude)};
  m_settings.start = TextDoubleValue(texts[0]);
  m_settings.stop = TextDoubleValue(texts[1]);
  m_settings.minAmplitude = TextDoubleValue(texts[2]);
  m_settings.maxAmplitude = TextDoubleValue(texts[3]);
  m_settings.steps = steps;
  m_settings.fitOrder = std::clamp(order, 1, 100);
  m_settings.ampThreshold = ampThreshold ? 1 : 0;
  // The settings are complete at this point, so a search without a view uses the loaded values
  // too.
  if (m_view == nullptr) return;
  // The fields get the texts themselves, not the parsed numbers formatted again.
  m_view->SetFieldText(PeriodSearchField::kStart, texts[0]);
  m_view->SetFieldText(PeriodSearchField::kStop, texts[1]);
  m_view->SetFieldText(PeriodSearchField::kMinAmp, texts[2]);
  m_view->SetFieldText(PeriodSearchField::kMaxAmp, texts[3]);
  m_view->SetFieldText(PeriodSearchField::kSteps, FormatText("%i", steps));
  m_view->SetFitOrderIndex(m_settings.fitOrder - 1);
  m_view->SetAmpThreshold(ampThreshold);
  m_view->SetAmpLimitsEnabled(ampThreshold);
  // Comes last, as it works from the start, stop and step count set above.
  ShowStepSize();
}

void CPeriodSearchDlg::SetSearchParams(const PERIOD_SEARCH_PARAMS& params) {
  SetSearchParams(params.start, params.stop, params.steps, params.fitOrder, params.ampThreshold != 0,
                  params.minAmplitude, params.maxAmplitude);
}

// The slider's fraction is turned into a time on each call, so it follows the current period.
double CPeriodSearchDlg::GetPhaseShiftTime() const { return PhaseShiftTime(m_phaseShift, m_solution.period); }

// Fits the current period to the given points and writes the model value at each point's phase
// into its aux. The fit and the evaluation must use the same epoch and shift, or the values would
// slide along the phase. Without a positive period, or when the fit fails, aux keeps its old
// values.
void CPeriodSearchDlg::ComputeModelValues(LcPointList* points, double epoch, double shiftTime) {
  const double period = m_solution.period;
  if (points == nullptr || !(period > 0.0)) return;
  if (m_settings.method == 1) {
    CPhaseBinModel model;
    if (!FitPhaseBinModel(&model, *points, m_settings.fitOrder, period, shiftTime, epoch)) return;
    for (LC_POINT& p : *points) p.aux = model.Evaluate(ComputePhase(p.time, epoch, period, shiftTime));
  } else {
    CFourierSeries series;
    if (!FitPhasedSeries(&series, *points, m_settings.fitOrder, period, shiftTime, epoch)) return;
    for (LC_POINT& p : *points) p.aux = series.Evaluate(ComputePhase(p.time, epoch, period, shiftTime));
  }
}

std::string CPeriodSearchDlg::FormatPeriodText() const {
  // The leading colons pick the free function, which the member of the same name would otherwise
  // hide. Step and display units are passed separately, as they differ once the user has changed
  // the unit after a search.
  return ::FormatPeriodText(m_solution.period, m_solution.error, m_solution.stepSize, m_solution.stepUnit,
                            m_settings.timeUnit);
}

std::string CPeriodSearchDlg::FormatAmplitudeText() const { return ::FormatAmplitudeText(m_solution.amplitude); }

double CPeriodSearchDlg::GetPeriodUncertainty() const {
  // The free function fills both values in one call; this method and GetStepSize each return one
  // of them.
  double uncertainty = 0, step = 0;
  ::GetPeriodUncertainty(m_solution, &uncertainty, &step);
  return uncertainty;
}

double CPeriodSearchDlg::GetStepSize() const {
  double uncertainty = 0, step = 0;
  ::GetPeriodUncertainty(m_solution, &uncertainty, &step);
  return step;
}
