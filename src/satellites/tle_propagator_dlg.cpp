// The TLE propagator's logic.
#include "satellites/tle_propagator_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "image/ephemeris_result_file.h"
#include "orbits/session_planner_dlg.h"
#include "platform/dispatch.h"
#include "satellites/artsat_paths.h"
#include "satellites/orbit_result_texts.h"
#include "satellites/propagation_times.h"
#include "satellites/tle_propagation.h"

namespace {

// Drives the TLE propagator window between its view, the TLE store and the host. m_rows is the
// filtered picture of the store that the view shows; actions on rows first copy the view's
// selection into the store's flags and then work on the flagged items. For a propagation the TLE
// is written to the request file, the time points are collected, and a background job reads that
// file and sends its result back as a message. Refreshing TLEs runs in a similar job with its own
// busy flag, so the two may run side by side.
std::string FieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

std::string ItemLabel(const MY_TLE_LIST_ITEM& item) { return FieldText(item.label, sizeof item.label); }

std::string FormatElement(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", value);
  return text;
}

void ShowError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

bool WriteRequestText(const std::string& text) {
  return WriteFileAtomic(GetTLEPropagatorFilePath(), {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Moves a job's result into a message for its window, which takes it over (or drops it with the
// message when the window has closed).
template <class Result>
void HandOver(std::unique_ptr<Result> result, int code, int64_t wParam) {
  // The owner is copied out first, because result is empty once it has been moved into the
  // message.
  const WndHandle owner = result->query.owner;
  owner.Deliver(MessageEnvelope::WithLParam(code, wParam, MessagePayload::Object(std::move(result))),
                MessageDelivery::kSend);
}

}  // namespace

std::optional<std::string> TLEPropagatorCellText(const TLEPropagatorRow& row, std::string_view column) {
  if (column == "Num") return std::to_string(row.num + 1);
  if (column == "NORAD") return row.norad;
  if (column == "COSPAR") return row.cospar;
  if (column == "Name") return row.name;
  if (column == "Incl") return FormatElement(row.incl);
  if (column == "Ecc") return FormatElement(row.ecc);
  if (column == "RAAN") return FormatElement(row.raan);
  if (column == "RevsPerDay") return FormatElement(row.revsPerDay);
  if (column == "ArtSatMatch") return std::string(row.artSatMatch ? "Yes" : "No");
  return std::nullopt;
}

std::string FilterLabelOfTitle(const std::string& title) {
  // Searches from the end, so only the count is cut off: "LEO (old) (12)" gives "LEO (old)". The
  // cut at i - 1 also drops the blank before the bracket, and stopping at index 1 keeps that from
  // going below 0. A title without a bracket is returned whole.
  for (std::size_t i = title.size(); i-- > 1;) {
    if (title[i] == '(') return title.substr(0, i - 1);
  }
  return title;
}

CTLEPropagatorDlg::CTLEPropagatorDlg(TLEPropagatorView* view, TLEPropagatorHost* host)
    : m_pView(view), m_pHost(host), m_clock([] { return static_cast<double>(std::time(nullptr)); }) {
  SetTLEPropagatorDefaults(&m_settings);
}

CTLEPropagatorDlg::~CTLEPropagatorDlg() = default;

void CTLEPropagatorDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  // lParam carries no type, so code and wParam must name exactly the type that HandOver packed for
  // them: MSG_REFRESH_LIST a propagation result, MSG_FILES_ADDED a refresh result.
  if (code == MSG_REFRESH_LIST && wParam == kPropagationDoneParam && lParam != 0) {
    OnPropagationDone(*TakeMessageObject<TLEPropagationResult>(lParam));
  } else if (code == MSG_FILES_ADDED && wParam == kArtSatRefresh && lParam != 0) {
    OnTLEResults(*TakeMessageObject<TLERefreshResult>(lParam));
  } else if (code == MSG_EPHEMERIS_READY) {
    OnOrbitResultReady();
  }
}

void CTLEPropagatorDlg::Initialize() {
  LoadTLEPropagatorSettings(&m_settings);
  m_store.Load();
  RefreshTable(true, true);
  m_pView->UpdateStepMenu(m_settings.stepChoice);
}

void CTLEPropagatorDlg::RefreshTable(bool fillFilterLabels, bool fillNewLabels) {
  m_rows.clear();
  const std::vector<MY_TLE_LIST_ITEM>& items = m_store.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MY_TLE_LIST_ITEM& item = items[i];
    if (!m_filterLabel.empty() && ItemLabel(item) != m_filterLabel) continue;
    TLEPropagatorRow row;
    // num counts the rows shown and storeIndex the items in the store. With a filter that matches
    // items 2 and 5, the rows are 0 and 1 with store indices 2 and 5; mixing the two up would act
    // on the wrong TLE.
    row.num = static_cast<int>(m_rows.size());
    row.norad = FieldText(item.catalogue_number, sizeof item.catalogue_number);
    row.cospar = FieldText(item.designator, sizeof item.designator);
    row.name = FieldText(item.name, sizeof item.name);
    row.incl = item.inclination;
    row.ecc = item.eccentricity;
    row.raan = item.node;
    row.revsPerDay = item.mean_motion;
    row.artSatMatch = item.artsat_match != 0;
    row.storeIndex = i;
    m_rows.push_back(std::move(row));
  }
  m_pView->ReloadTable();
  RestoreSelection();
  if (!m_rows.empty()) m_pView->ScrollToLastRow();
  UpdateLabelControls(fillFilterLabels, fillNewLabels);
}

void CTLEPropagatorDlg::RestoreSelection() {
  std::vector<int> selected;
  for (const TLEPropagatorRow& row : m_rows)
    if (m_store.Items()[row.storeIndex].selected != 0) selected.push_back(row.num);
  m_pView->SelectRows(selected);
}

void CTLEPropagatorDlg::UpdateLabelControls(bool fillFilterLabels, bool fillNewLabels) {
  m_labelCounts.clear();
  // Counts over the whole store, not over the filtered rows, so the filter list still offers the
  // other labels.
  for (const MY_TLE_LIST_ITEM& item : m_store.Items()) {
    std::string label = ItemLabel(item);
    if (!label.empty()) ++m_labelCounts[std::move(label)];
  }
  if (fillFilterLabels) FillFilterLabels();
  if (fillNewLabels) FillNewLabels();
}

void CTLEPropagatorDlg::FillFilterLabels() {
  std::vector<std::string> titles{"All (" + std::to_string(m_store.Items().size()) + ")"};
  int selected = 0;
  for (const auto& [label, count] : m_labelCounts) {
    // titles.size() is the index this label is about to get; index 0 is the entry for all items,
    // which stays selected when no label matches the filter.
    if (label == m_filterLabel) selected = static_cast<int>(titles.size());
    titles.push_back(label + " (" + std::to_string(count) + ")");
  }
  m_pView->SetFilterLabelItems(titles, selected);
}

void CTLEPropagatorDlg::FillNewLabels() {
  std::vector<std::string> labels;
  int selected = -1;
  for (const auto& [label, count] : m_labelCounts) {
    if (label == m_filterLabel) selected = static_cast<int>(labels.size());
    labels.push_back(label);
  }
  // -1 is left only for an empty list; otherwise the first label stands in when the filter label
  // is not found.
  if (!labels.empty() && selected < 0) selected = 0;
  m_pView->SetNewLabelItems(labels, selected);
}

void CTLEPropagatorDlg::OnFilterLabelChanged() {
  const int index = m_pView->GetFilterLabelIndex();
  // Index 0 is the entry for all items and a negative index no choice; both clear the filter. The
  // label lists are not refilled, as the labels in the store have not changed.
  m_filterLabel = index <= 0 ? std::string() : FilterLabelOfTitle(m_pView->GetFilterLabelTitle());
  RefreshTable(false, false);
}

std::string CTLEPropagatorDlg::EntryText(const ARTSAT_POS& entry) {
  if (!entry.tleInfo) return {};
  const ARTSAT_TLE_INFO& info = *entry.tleInfo;
  return TLEFileText(FieldText(info.nameLine, sizeof info.nameLine), FieldText(info.line1, sizeof info.line1),
                     FieldText(info.line2, sizeof info.line2));
}

// A null entry means the text and label typed into the window; a given entry brings its own TLE
// and gets an empty label.
void CTLEPropagatorDlg::AddTLE(const ARTSAT_POS* entry) {
  std::string text;
  std::string label;
  if (entry != nullptr) {
    text = EntryText(*entry);
  } else {
    text = m_pView->GetTLEText();
    if (text.empty()) {
      ShowError("Please specify a TLE to be added to the list.");
      return;
    }
    label = m_pView->GetNewLabelText();
  }
  switch (m_store.Add(text, label)) {
    // This case ends without a message here. Both failures return before the text field is
    // cleared, so the typed TLE stays in it.
    case TleStore::AddResult::kNotWritten: return;
    case TleStore::AddResult::kRejected: ShowError("Failed to load TLE"); return;
    case TleStore::AddResult::kAdded: break;
  }
  if (entry == nullptr) m_pView->SetTLEText("");
  RefreshTable(true, true);
}

int CTLEPropagatorDlg::UpdateSelectionFlags() {
  std::vector<std::size_t> indices;
  // The view's rows become store indices through m_rows; row numbers outside the current table are
  // dropped. Callers that need a selection treat a result below 1 as nothing selected.
  for (int row : m_pView->SelectedRows()) {
    if (row >= 0 && static_cast<std::size_t>(row) < m_rows.size()) indices.push_back(m_rows[row].storeIndex);
  }
  return m_store.SetSelection(indices);
}

void CTLEPropagatorDlg::AssignLabel() {
  const std::string label = m_pView->GetNewLabelText();
  if (UpdateSelectionFlags() < 1) {
    ShowError("Please select one or more items to assign a label");
    return;
  }
  m_store.AssignLabelToSelected(label);
  RefreshTable(true, true);
}

void CTLEPropagatorDlg::DeleteSelected() {
  UpdateSelectionFlags();
  m_store.DeleteSelected();
  RefreshTable(true, true);
}

void CTLEPropagatorDlg::SetArtSatMatch(bool on) {
  UpdateSelectionFlags();
  m_store.SetArtSatMatchOfSelected(on);
  // No label changes here, so the label lists keep their contents.
  RefreshTable(false, false);
}

void CTLEPropagatorDlg::ShowTLEText() {
  UpdateSelectionFlags();
  if (std::optional<std::string> text = m_store.FirstSelectedText()) m_pView->SetTLEText(*text);
}

void CTLEPropagatorDlg::SaveSelection() {
  UpdateSelectionFlags();
  SaveTLEList(m_store.Items());
}

void CTLEPropagatorDlg::SetStepSize(int32_t choice) {
  m_settings.stepChoice = choice;
  m_pView->UpdateStepMenu(choice);
  SaveTLEPropagatorSettings(m_settings);
}

bool CTLEPropagatorDlg::WriteSelectedTLEs(bool firstOnly) {
  if (UpdateSelectionFlags() < 1) {
    ShowError("Please select a TLE for propagation.");
    return false;
  }
  return m_store.WriteSelectedRequest(firstOnly);
}

bool CTLEPropagatorDlg::SaveTLERequestFile(const ARTSAT_POS* entry) {
  return WriteRequestText(entry != nullptr ? EntryText(*entry) : m_pView->GetTLEText());
}

void CTLEPropagatorDlg::AttachSelectedToDataset() {
  // Only the first selected TLE is asked for, because PropagateRequestTLE reads just the first
  // entry. A missing selection or a failed write starts nothing.
  if (WriteSelectedTLEs(true)) StartPropagation(kAttachDataset, false);
}

void CTLEPropagatorDlg::AttachSelectedToSessionPlanner() {
  if (WriteSelectedTLEs(true)) StartPropagation(kAttachSessionPlanner, false);
}

void CTLEPropagatorDlg::SendSelectedToSatelliteViewer() {
  // The viewer is opened before the request file is written, so without a viewer the file stays as
  // it was. All selected TLEs go in, unlike for the other two targets.
  if (!m_pHost->OpenSatelliteViewer()) {
    ShowError("Satellite viewer not opened.\r\nGo to Satellites->Satellite Viewer");
    return;
  }
  if (WriteSelectedTLEs(false)) m_pHost->StartViewerTLEQuery();
}

void CTLEPropagatorDlg::ShowUpcomingPositions() {
  if (!WriteSelectedTLEs(true)) return;
  // Must come before StartPropagation, which reads the planner's time range. A missing planner is
  // reported there.
  if (CSessionPlannerDlg* planner = m_pHost->GetSessionPlanner(true)) planner->ResetTimesToNow();
  StartPropagation(kAttachSessionPlanner, false);
}

void CTLEPropagatorDlg::AttachToDataset(const ARTSAT_POS& entry) {
  if (!SaveTLERequestFile(&entry)) {
    ShowError("Failed to save ArtSat to custom file (1)");
    return;
  }
  StartPropagation(kAttachDataset, false);
}

void CTLEPropagatorDlg::AttachToSessionPlanner(const ARTSAT_POS& entry) {
  if (!SaveTLERequestFile(&entry)) {
    ShowError("Failed to save ArtSat to custom file (2)");
    return;
  }
  StartPropagation(kAttachSessionPlanner, false);
}

void CTLEPropagatorDlg::SendToSatelliteViewer(const ARTSAT_POS& entry) {
  if (!SaveTLERequestFile(&entry)) {
    ShowError("Failed to save ArtSat to custom file (3)");
    return;
  }
  m_pHost->StartViewerTLEQuery();
}

// Writes no request: the file is propagated as it stands, with the times the planner has now.
void CTLEPropagatorDlg::PropagateForSessionPlanner(bool fastFollow) { StartPropagation(kAttachSessionPlanner, fastFollow); }

bool CTLEPropagatorDlg::CollectSessionPlannerDates(ARTSAT_QUERY& query) {
  CSessionPlannerDlg* planner = m_pHost->GetSessionPlanner(true);
  if (planner == nullptr) {
    ShowError("Session planner not opened.\r\nGo to Tools->Session Planner");
    return false;
  }
  int64_t start = 0, stop = 0;
  int stepMinutes = 0;
  if (!planner->GetTimeRange(&start, &stop, &stepMinutes)) return false;
  planner->SetShowSeconds(true);
  // The planner's own time list wins over fast follow, and fast follow over the range with its
  // step. The range is read before that in each case, so a range the planner refuses stops all
  // three.
  if (planner->IsTimeListMode()) {
    planner->GetRowTimes(&query.timePoints);
  } else if (query.fastFollow != 0) {
    query.timePoints = FastFollowTimePoints(m_clock());
  } else {
    query.timePoints = PlannerTimePoints(static_cast<double>(start), static_cast<double>(stop),
                                         PropagationStepSeconds(m_settings.stepChoice, stepMinutes));
  }
  return true;
}

void CTLEPropagatorDlg::StartPropagation(int target, bool fastFollow) {
  if (m_propagationBusy->load()) {
    ShowError("Computation in progress -- please wait");
    return;
  }
  auto job = std::make_unique<TLEPropagationResult>();
  job->target = target;
  job->query.kind = kArtSatPropagate;
  job->query.fastFollow = fastFollow ? 1 : 0;
  job->query.owner = WndHandle(this);
  if (target == kAttachSessionPlanner) {
    if (!CollectSessionPlannerDates(job->query)) return;
  } else if (target == kAttachDataset) {
    if (!CollectImageDates(m_pHost->ArtSat(), &job->query.timePoints)) return;
  } else {
    return;
  }
  job->query.pointCount = static_cast<int32_t>(job->query.timePoints.size());
  OBSERVATORY_INFO profile{};
  const bool hasProfile = m_pHost->GetObservatory(&profile);
  // Set only after every early return, since it is the job that clears it again.
  m_propagationBusy->store(true);
  // The shared_ptr around the unique_ptr keeps the lambda copyable. The profile is copied and the
  // flag is held by the job, so the worker does not reach into the dialog for them.
  auto holder = std::make_shared<std::unique_ptr<TLEPropagationResult>>(std::move(job));
  platform::DispatchAsync([holder, profile, hasProfile, busy = m_propagationBusy] {
    // A failed propagation hands over an empty result; the receivers report that.
    PropagateRequestTLE((*holder)->query, hasProfile ? &profile : nullptr);
    HandOver(std::move(*holder), MSG_REFRESH_LIST, kPropagationDoneParam);
    // The send in HandOver waits for the window's handler, so the flag still reads busy while
    // OnPropagationDone runs.
    busy->store(false);
  });
}

void CTLEPropagatorDlg::OnPropagationDone(const TLEPropagationResult& result) {
  const ArtSatPosList& results = result.query.results;
  if (result.target == kAttachDataset) {
    std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>> points;
    for (const ARTSAT_POS& pos : results) {
      std::vector<SATELLITE_EPHEMERIS_POINT>& line = points.emplace_back();
      // Times and points are paired by index, and the shorter list sets the length.
      const std::size_t n = std::min(pos.times.size(), pos.ephPoints.size());
      for (std::size_t i = 0; i < n; ++i) {
        const ARTSAT_EPH_POINT& p = pos.ephPoints[i];
        line.push_back({pos.times[i], p.ra, p.dec, p.altitude, p.azimuth, p.sunAlt, p.moonAlt, p.rate, p.pa,
                        p.inShadow == 1});
      }
    }
    m_pHost->GenerateDatasetEphemeris(points);
  } else if (result.target == kAttachSessionPlanner) {
    CSessionPlannerDlg* planner = m_pHost->GetSessionPlanner(false);
    if (planner == nullptr) return;
    planner->SetShowSeconds(true);
    PlannerSatPositions positions;
    positions.fastFollow = result.query.fastFollow != 0;
    for (const ARTSAT_POS& pos : results) positions.sets.push_back({pos.times, pos.ephPoints});
    // positions is a local passed by address, so it can be used only during this call.
    planner->LoadEphemeris("", EPH_SOURCE_SATELLITE, &positions);
  }
}

void CTLEPropagatorDlg::RefreshSelectedTLEs() {
  if (UpdateSelectionFlags() < 1) return;
  if (!m_store.WriteRefreshRequest(&m_refreshIds)) {
    ShowError("Unable to open file for writing.");
    return;
  }
  StartTLERefresh();
}

double CTLEPropagatorDlg::ArtSatQueryTime() {
  double time = 0;
  // The viewer's reference time takes precedence; without one the current time is cut to a whole
  // second.
  if (m_pHost->GetViewerReferenceTime(&time)) return time;
  return std::floor(m_clock());
}

void CTLEPropagatorDlg::StartTLERefresh() {
  if (m_queryBusy->load()) {
    ShowError("ArtSat query in progress -- please wait.");
    return;
  }
  auto job = std::make_unique<TLERefreshResult>();
  job->query.kind = kArtSatRefresh;
  job->query.timePoints = {ArtSatQueryTime()};
  job->query.pointCount = 1;
  job->query.owner = WndHandle(this);
  // The job keeps its own copy of the ids, so a later request that rewrites m_refreshIds does not
  // change what this result is matched with.
  job->requestedIds = m_refreshIds;
  m_queryBusy->store(true);
  auto holder = std::make_shared<std::unique_ptr<TLERefreshResult>>(std::move(job));
  platform::DispatchAsync([holder, run = m_pHost->OnlineQueryRunner(), busy = m_queryBusy] {
    AddStatus("Refreshing TLE...", true);
    // A failed query has told why in its own status line; the store stays as it is.
    if (run && run((*holder)->query)) {
      AddStatus("TLE refresh complete.", true);
      HandOver(std::move(*holder), MSG_FILES_ADDED, kArtSatRefresh);
    }
    busy->store(false);
  });
}

void CTLEPropagatorDlg::OnTLEResults(const TLERefreshResult& result) {
  // A query can succeed and still bring nothing; the store is then left alone.
  if (result.query.results.empty()) {
    ShowError("No TLEs returned");
    return;
  }
  m_store.ApplyRefreshResults(result.query.results, result.requestedIds);
  RefreshTable(true, true);
}

void CTLEPropagatorDlg::OnOrbitResultReady() {
  // When no text comes back, the field keeps what it has.
  if (std::optional<std::string> text = ReadOrbitResultTexts(GetOnlineFindOrbResultPath())) m_pView->SetTLEText(*text);
}
