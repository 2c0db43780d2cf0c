// The photometry sets controller.
#include "lightcurve/photometry_dlg.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "astrometry/catalog_codes.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/ephemeris_result_file.h"
#include "lightcurve/lightcurve_dlg.h"
#include "lightcurve/lightcurve_point_builder.h"
#include "lightcurve/photometry_entry_make.h"
#include "lightcurve/photometry_object_label.h"
#include "lightcurve/photometry_set_metadata.h"
#include "lightcurve/photometry_set_summary.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "photometry/comp_stars_active_dlg.h"
#include "reports/obs_list_ades_dlg.h"

namespace {

// Keeps the table of photometry sets, the current set and the host's measurement rows in step
// while sets are added, merged, split, moved, sorted and deleted. m_sets owns the sets; m_rows and
// m_selectedSets hold plain pointers to them in table and selection order. Operations on selected
// sets begin by turning the view's rows into set pointers through CollectSelection, and those that
// change the list end by rebuilding the table. Sets are removed here through RemoveSets, which
// also clears the pointers to them. Lightcurve and ephemeris work is passed on to helpers, with
// the selection carried in the sets' marks.
void PhotometryDlgError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Only the displayed text is rounded, the set keeps the full value: an offset of 0.127 is shown as
// "0.13".
std::string PhotometryDlgOffsetText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

CPhotometryDlg::CPhotometryDlg(PhotometryHost& host, std::string autoSavePath)
    : m_host(host), m_sets(std::move(autoSavePath)) {
  // Changes that m_sets reports reach the table and the measurement rows through this callback.
  m_sets.SetOnSetsChanged([this] { RefreshSets(); });
}

// Runs in the destructor's body, while m_sets and the other members still exist.
CPhotometryDlg::~CPhotometryDlg() { m_sets.AutoSave(); }

void CPhotometryDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_EPHEMERIS_READY) {
    // The result is loaded first, because OnEphemerisReady rebuilds the table and the points from
    // the sets' data.
    LoadEphemerisResult(GetOnlineFindOrbResultPath());
    OnEphemerisReady();
  } else if (code == MSG_OBS_DOWNLOADED) {
    ShowDownloadedObservations(wParam != 0, lParam);
  }
}

void CPhotometryDlg::AddNewSet() {
  PhotometrySetPtr set = CreateSet(m_sets.GetSetCount() + 1);
  // Taken before the move, which leaves set null. The pointer stays good because the list holds
  // owning pointers, and moving those does not move the set itself.
  PHOTOMETRY_SET* added = set.get();
  AppendSet(std::move(set));
  m_sets.SetCurrentSet(added);
}

// Without a current set the point is dropped. Neither the table nor the measurement rows are
// refreshed here; a caller does that once after its last point, as AddObservations does.
void CPhotometryDlg::AddDataPoint(const OBSERVATORY_INFO* observatory, const char* band,
                                  const OBSERVATION_ENTRY& observation) {
  PHOTOMETRY_SET* current = m_sets.CurrentSet();
  if (current == nullptr) return;
  current->entries.push_back(MakePhotometryEntry(observatory, band, &observation));
}

// The pointers must not be null. The metadata is filled once, after the whole batch, because it is
// taken from the set's first entry; this also resets the metadata of a set that already had
// points.
void CPhotometryDlg::AddObservations(const OBSERVATORY_INFO* observatory,
                                     const std::vector<const OBSERVATION_ENTRY*>& observations) {
  if (m_sets.CurrentSet() == nullptr) return;
  for (const OBSERVATION_ENTRY* entry : observations) {
    AddDataPoint(observatory, GetBandCodeText(entry->bandCode, CATALOG_TEXT_PHOTOMETRY).c_str(), *entry);
  }
  InitSetMetadata(m_sets.CurrentSet());
  RefreshSets();
}

// Resets the metadata to its defaults, then fills it from the set's first entry, the observatory
// and the report persons. An early return after the reset leaves the defaults in place: a set
// without entries, a first entry without an observation, no observatory, or no catalog settings.
// Values entered by hand before the call are lost.
void CPhotometryDlg::InitSetMetadata(PHOTOMETRY_SET* set) {
  if (set == nullptr || !set->metadata) return;
  if (CCompStarsActiveDlg* compStars = m_host.GetDlgCompStarsActive()) {
    // Copied before the checks below, so the set keeps its chart id even when the metadata cannot
    // be filled; LoadCompStars later hands it back to the comp star window.
    CopyTextBounded(set->chartId, compStars->chartId.c_str(), static_cast<int>(sizeof set->chartId));
  }
  set->hasMetadata = 1;
  *set->metadata = ALCDEF_METADATA{};
  if (set->entries.empty() || set->entries.front()->observation == nullptr) return;
  OBSERVATORY_INFO observatory{};
  if (!m_host.GetObservatory(&observatory)) {
    PhotometryDlgError("No observatory defined.  Please add one in Settings->Observatory.");
    return;
  }
  if (!m_host.StarCatalogSettingsAvailable()) return;
  OBS_PERSONS_INVOLVED persons{};
  m_host.CopyReportPersons(&persons);
  FillSetMetadata(*set->metadata, *set->entries.front()->observation, observatory, persons);
}

// The points shown are those of the current set, which need not be among the rows selected in the
// table.
void CPhotometryDlg::RefreshSets() {
  RebuildSetsTable();
  ShowSetPoints(m_sets.CurrentSet());
}

void CPhotometryDlg::SetCurrentSet(PHOTOMETRY_SET* set) {
  m_sets.SetCurrentSet(set);
  ShowSetPoints(set);
}

// Compares addresses, not contents, so a copy of an entry is not found in place of the original.
// Null when no set holds it.
PHOTOMETRY_SET* CPhotometryDlg::FindSetOfEntry(const PHOTOMETRY_ENTRY* entry) const {
  for (const PhotometrySetPtr& set : m_sets.Sets()) {
    for (const PhotometryEntryPtr& point : set->entries) {
      if (point.get() == entry) return set.get();
    }
  }
  return nullptr;
}

// Ranks the current set's observations by the distance between mid-times; position decides only
// when two distances in time are exactly equal. At 0.001 and 0.002 days the first wins, however
// far away it lies. Squared position differences are enough, since they are only compared with
// each other. Null without a current set or without any observation in it.
const OBSERVATION_ENTRY* CPhotometryDlg::FindClosestObservation(const OBSERVATION_ENTRY& observation) const {
  const PHOTOMETRY_SET* set = m_sets.CurrentSet();
  if (set == nullptr) return nullptr;
  const double middle = (observation.timeFirst + observation.timeLast) / 2;
  const OBSERVATION_ENTRY* closest = nullptr;
  double bestTime = 0, bestPlace = 0;
  for (const PhotometryEntryPtr& point : set->entries) {
    const OBSERVATION_ENTRY* o = point->observation;
    if (o == nullptr) continue;
    const double dt = std::fabs((o->timeFirst + o->timeLast) / 2 - middle);
    const double dRa = o->ra - observation.ra;
    const double dDec = o->dec - observation.dec;
    const double place = dRa * dRa + dDec * dDec;
    // The null test takes the first candidate unconditionally, so the zero start values of
    // bestTime and bestPlace are never compared.
    if (closest == nullptr || dt < bestTime || (dt == bestTime && place < bestPlace)) {
      closest = o;
      bestTime = dt;
      bestPlace = place;
    }
  }
  return closest;
}

// The entry is only compared by address. A set that loses its last entry stays in the list, and
// the host's measurement rows are not rebuilt here.
void CPhotometryDlg::RemoveEntryFromSets(const PHOTOMETRY_ENTRY* entry) {
  for (PhotometrySetPtr& set : m_sets.Sets()) {
    std::erase_if(set->entries, [entry](const PhotometryEntryPtr& point) { return point.get() == entry; });
  }
}

// The number is provisional, since RebuildSetsTable renumbers every set; SplitSetsByJD simply
// passes 0.
PhotometrySetPtr CPhotometryDlg::CreateSet(int32_t number) {
  auto set = std::make_unique<PHOTOMETRY_SET>();
  set->number = number;
  set->hasMetadata = 1;
  return set;
}

void CPhotometryDlg::AppendSet(PhotometrySetPtr set) { m_sets.Sets().push_back(std::move(set)); }

// Leaves the entries alone and gives the destination its own copy of the metadata, so that editing
// one set does not change the other. When the source's flag is 0 or its pointer is null, the
// destination gets neither, which keeps its flag and pointer in agreement.
void CPhotometryDlg::CopySetHeader(PHOTOMETRY_SET& destination, const PHOTOMETRY_SET& source) {
  destination.magOffset = source.magOffset;
  destination.medianMeasured = source.medianMeasured;
  destination.medianAbsolute = source.medianAbsolute;
  destination.reservedDouble = source.reservedDouble;
  destination.mark = source.mark;
  if (source.hasMetadata != 0 && source.metadata) {
    destination.metadata = std::make_unique<ALCDEF_METADATA>(*source.metadata);
    destination.hasMetadata = source.hasMetadata;
  } else {
    destination.metadata.reset();
    destination.hasMetadata = 0;
  }
  destination.number = source.number;
  std::memcpy(destination.chartId, source.chartId, sizeof destination.chartId);
  std::memcpy(destination.reservedText1, source.reservedText1, sizeof destination.reservedText1);
  std::memcpy(destination.reservedText2, source.reservedText2, sizeof destination.reservedText2);
}

// Appends without regard to time; ShowSetPoints puts the entries in order when the set is
// displayed.
void CPhotometryDlg::AddEntriesToSet(PHOTOMETRY_SET& set, PhotometryEntryList entries) {
  for (PhotometryEntryPtr& entry : entries) set.entries.push_back(std::move(entry));
}

void CPhotometryDlg::RebuildSetsTable() {
  // Must come before m_rows is cleared: the view reports row numbers, which have a meaning only
  // against the rows it was last given.
  CollectSelection();
  m_rows.clear();
  int32_t number = 0;
  for (PhotometrySetPtr& set : m_sets.Sets()) {
    // Numbers follow the list order from 1, so a move, sort or deletion changes them.
    set->number = ++number;
    UpdateSetSummary(*set);
    set->medianMeasured = ComputeSetMedian(*set, false);
    set->medianAbsolute = ComputeSetMedian(*set, true);
    m_rows.push_back(set.get());
  }
  // Up to here the work is done without a view too, so numbers, summaries and medians are current
  // either way.
  if (m_view == nullptr) return;
  m_view->RowsReloaded(m_rows);
  std::vector<int> rows;
  for (PHOTOMETRY_SET* set : m_selectedSets) {
    // The selection is restored by set and not by row: a set that moved from row 3 to row 2 stays
    // selected.
    if (const int row = RowOf(set); row >= 0) rows.push_back(row);
  }
  std::sort(rows.begin(), rows.end());
  m_view->SelectRows(rows);
}

// Refreshes m_selectedSets from the view's rows and returns a reference to that member, so the
// next call changes what the caller sees. Callers that remove sets or rebuild the table while
// still using the selection take a copy. Without a view the selection is empty.
const std::vector<PHOTOMETRY_SET*>& CPhotometryDlg::CollectSelection() {
  m_selectedSets.clear();
  if (m_view == nullptr) return m_selectedSets;
  for (const int row : m_view->SelectedRows()) {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) continue;
    PHOTOMETRY_SET* set = m_rows[static_cast<size_t>(row)];
    // RemoveSets leaves null in the rows of removed sets until the next rebuild; the test drops
    // those.
    if (IsInList(set)) m_selectedSets.push_back(set);
  }
  return m_selectedSets;
}

void CPhotometryDlg::OnSelectionChanged() {
  CollectSelection();
  // Clearing the selection keeps the current set and its points on display.
  if (m_selectedSets.empty()) return;
  SetCurrentSet(m_selectedSets.front());
}

// Clears the host's rows even for a null set, which is how the display is emptied. The set's own
// entries are reordered by jd, not a copy of them, so positions in set->entries can change;
// entries with equal jd keep their order.
void CPhotometryDlg::ShowSetPoints(PHOTOMETRY_SET* set) {
  m_host.ClearMeasurementRows();
  if (set == nullptr) return;
  std::stable_sort(set->entries.begin(), set->entries.end(),
                   [](const PhotometryEntryPtr& a, const PhotometryEntryPtr& b) { return a->jd < b->jd; });
  const PHOTOMETRY_ENTRY* first = set->entries.empty() ? nullptr : set->entries.front().get();
  const PHOTOMETRY_ENTRY* previous = nullptr;
  for (PhotometryEntryPtr& entry : set->entries) {
    // jd counts days of 1440 minutes. Entries at 0, 0.01 and 0.03 days after the first get 0, 14.4
    // and 43.2 elapsed minutes, and 0, 14.4 and 28.8 minutes since the previous one. first is null
    // only for an empty set, where this loop does not run.
    entry->elapsedMin = (entry->jd - first->jd) * 1440;
    entry->deltaMin = previous != nullptr ? (entry->jd - previous->jd) * 1440 : 0;
    previous = entry.get();
    m_host.AddMeasurementRow(entry.get());
  }
  m_host.MeasurementRowsComplete();
}

void CPhotometryDlg::SelectAll() {
  if (m_view == nullptr) return;
  std::vector<int> rows(m_rows.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  m_view->SelectRows(rows);
}

void CPhotometryDlg::SelectNone() {
  if (m_view != nullptr) m_view->SelectRows({});
}

// Updates just the offset cells instead of rebuilding the table, so its rows and selection stay
// untouched.
void CPhotometryDlg::SetMagOffset(double value) {
  for (PHOTOMETRY_SET* set : CollectSelection()) {
    set->magOffset = value;
    if (m_view != nullptr) m_view->SetMagOffsetCell(RowOf(set), PhotometryDlgOffsetText(value));
  }
}

// Gives each further selected set the offset that brings its median to that of the first, whose
// own offset stays. A reference of 14.20 and a median of 14.35 give -0.15. The medians are the
// ones stored in the sets, which RebuildSetsTable computes, and at least two sets are needed.
void CPhotometryDlg::AutoMagOffset(bool absolute) {
  const std::vector<PHOTOMETRY_SET*>& selected = CollectSelection();
  if (selected.size() < 2) return;
  const double reference = absolute ? selected.front()->medianAbsolute : selected.front()->medianMeasured;
  for (size_t i = 1; i < selected.size(); ++i) {
    PHOTOMETRY_SET* set = selected[i];
    set->magOffset = reference - (absolute ? set->medianAbsolute : set->medianMeasured);
    if (m_view != nullptr) m_view->SetMagOffsetCell(RowOf(set), PhotometryDlgOffsetText(set->magOffset));
  }
}

void CPhotometryDlg::MergeSelectedSets() {
  // A copy, because RemoveSets and RebuildSetsTable both change the member that CollectSelection
  // returns by reference.
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  if (selected.empty()) return;
  PHOTOMETRY_SET* target = selected.front();
  if (selected.size() > 1) {
    for (size_t i = 1; i < selected.size(); ++i) {
      // Copied while the source sets still exist; RemoveSets drops them below. The target keeps
      // its own header and metadata.
      for (const PhotometryEntryPtr& entry : selected[i]->entries) target->entries.push_back(CopyPhotometryEntry(*entry));
    }
    RemoveSets({selected.begin() + 1, selected.end()});
  }
  // Has to follow RemoveSets, which leaves no current set when the old one was merged away.
  m_sets.SetCurrentSet(target);
  if (selected.size() > 1) RebuildSetsTable();
  ShowSetPoints(target);
}

// Replaces each selected set by one set per run of entries with the same whole Julian day:
// 2460000.9, 2460001.1 and 2460001.4 give two sets, with one and two entries. Only neighbouring
// entries are compared, so one set per day presupposes entries in time order. Julian days begin at
// noon, so midnight UT does not cut a night in two.
void CPhotometryDlg::SplitSetsByJD() {
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  if (selected.empty()) return;
  PhotometrySetList& sets = m_sets.Sets();
  // The new sets wait here until the loop is done, since appending to sets while walking it would
  // invalidate the iteration.
  PhotometrySetList made;
  for (PhotometrySetPtr& set : sets) {
    if (std::find(selected.begin(), selected.end(), set.get()) == selected.end()) continue;
    PHOTOMETRY_SET* group = nullptr;
    int64_t groupDay = 0;
    for (PhotometryEntryPtr& entry : set->entries) {
      const auto day = static_cast<int64_t>(entry->jd);
      if (group == nullptr || day != groupDay) {
        made.push_back(CreateSet(0));
        group = made.back().get();
        // Each group starts with its own copy of the header, so the offset and metadata of the
        // split set carry over; the copied number is replaced when RefreshSets renumbers the list.
        CopySetHeader(*group, *set);
        groupDay = day;
      }
      group->entries.push_back(std::move(entry));
    }
    set->entries.clear();
  }
  RemoveSets(selected);
  for (PhotometrySetPtr& set : made) sets.push_back(std::move(set));
  // A selected set without entries yields no group and disappears, so the list can be empty at
  // this point.
  m_sets.SetCurrentSet(sets.empty() ? nullptr : sets.front().get());
  RefreshSets();
}

// Moves each selected set by one place, wrapping at the ends. Going up, the first selected set
// moves first; going down, the last one does, so neighbours do not swap back past each other. With
// A B C D and B, C selected, up gives B A C D and then B C A D. This relies on the selection being
// in table order.
void CPhotometryDlg::MoveSelectedSets(bool up) {
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  if (selected.empty()) return;
  PhotometrySetList& sets = m_sets.Sets();
  auto indexOf = [&sets](const PHOTOMETRY_SET* set) {
    return static_cast<size_t>(std::find_if(sets.begin(), sets.end(),
                                            [set](const PhotometrySetPtr& s) { return s.get() == set; }) -
                               sets.begin());
  };
  auto moveOne = [&](PHOTOMETRY_SET* set) {
    const size_t at = indexOf(set);
    if (up) {
      if (at == 0) {
        // The top set wraps to the end and the others close up: A B C becomes B C A. Swapping the
        // ends would give C B A and disturb the rest.
        std::rotate(sets.begin(), sets.begin() + 1, sets.end());
      } else {
        std::swap(sets[at], sets[at - 1]);
      }
    } else if (at + 1 == sets.size()) {
      // The mirror case at the bottom: A B C becomes C A B.
      std::rotate(sets.begin(), sets.end() - 1, sets.end());
    } else {
      std::swap(sets[at], sets[at + 1]);
    }
  };
  if (up) {
    for (PHOTOMETRY_SET* set : selected) moveOne(set);
  } else {
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) moveOne(*it);
  }
  RebuildSetsTable();
}

// Reorders the selected sets only among the places they already hold, so unselected sets do not
// move. Selected sets at places 1 and 3 with session dates 2460005 and 2460002 trade places in
// ascending order.
void CPhotometryDlg::SortSelectedSetsByDate(bool descending) {
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  if (selected.empty()) return;
  PhotometrySetList& sets = m_sets.Sets();
  // Each set is marked with its position; the selected ones are marked apart and their places
  // are refilled in date order.
  std::vector<size_t> places;
  PhotometrySetList sorted;
  for (size_t i = 0; i < sets.size(); ++i) {
    const bool isSelected = std::find(selected.begin(), selected.end(), sets[i].get()) != selected.end();
    sets[i]->mark = isSelected ? -1 : static_cast<int32_t>(i);
    if (isSelected) {
      places.push_back(i);
      // The move leaves a null pointer at this place, so the list must not be walked again until
      // the places are refilled below.
      sorted.push_back(std::move(sets[i]));
    }
  }
  // A set without metadata compares as 0.0, ahead of any positive date when ascending and behind
  // it when descending.
  auto sessionJd = [](const PhotometrySetPtr& set) { return set->metadata ? set->metadata->sessionJd : 0.0; };
  // Both directions use a strict comparison, so sets with equal dates keep their present order
  // either way.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const PhotometrySetPtr& a, const PhotometrySetPtr& b) {
    return descending ? sessionJd(a) > sessionJd(b) : sessionJd(a) < sessionJd(b);
  });
  for (size_t k = 0; k < places.size(); ++k) sets[places[k]] = std::move(sorted[k]);
  RebuildSetsTable();
}

void CPhotometryDlg::DeleteSelectedSets() {
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  if (selected.empty()) return;
  RemoveSets(selected);
  PhotometrySetList& sets = m_sets.Sets();
  m_sets.SetCurrentSet(sets.empty() ? nullptr : sets.front().get());
  // Runs after the removal and the choice of a new current set, so the lightcurve is made from the
  // remaining sets.
  m_host.RebuildLightcurve();
  RefreshSets();
}

// Uses only the first selected row, and takes the comp stars from the observation of that set's
// first entry. The checks follow the chain of pointers, so each missing link gets its own message
// before anything is read through it.
void CPhotometryDlg::LoadCompStars() {
  // Read from the view directly, because CollectSelection drops stale rows and would not tell them
  // apart from an empty selection.
  const std::vector<int> rows = m_view != nullptr ? m_view->SelectedRows() : std::vector<int>{};
  if (rows.empty()) {
    PhotometryDlgError("No selection.");
    return;
  }
  const int row = rows.front();
  PHOTOMETRY_SET* set = row >= 0 && static_cast<size_t>(row) < m_rows.size() ? m_rows[static_cast<size_t>(row)] : nullptr;
  if (set == nullptr || !IsInList(set)) {
    PhotometryDlgError("Invalidate photometry set.");
    return;
  }
  if (set->entries.empty()) {
    PhotometryDlgError("There are no user-created data points in this photometry set.");
    return;
  }
  const OBSERVATION_ENTRY* observation = set->entries.front()->observation;
  if (observation == nullptr) {
    PhotometryDlgError("No user-defined observations found for this photometry set.");
    return;
  }
  if (observation->refStars == nullptr) {
    PhotometryDlgError("No comp stars were defined for this photometry set.");
    return;
  }
  CCompStarsActiveDlg* compStars = m_host.GetDlgCompStarsActive();
  if (compStars == nullptr) {
    m_host.ShowCompStarsActive();
    // Asked for again, since showing the window may have made it available.
    compStars = m_host.GetDlgCompStarsActive();
  }
  if (compStars == nullptr) return;
  // When the list is not replaced, the chart id stays as well, so the window's id and stars keep
  // belonging together. A set without a chart id leaves the window's id unchanged.
  if (!compStars->ReplaceList(*observation->refStars)) return;
  if (set->chartId[0] != '\0') compStars->chartId = FixedText(set->chartId);
}

// Only the first selected set decides which object is asked for. The call passes this dialog
// along, whose HandleMessage deals with MSG_OBS_DOWNLOADED. A busy downloader is reported before
// the selection is looked at.
void CPhotometryDlg::DownloadObservations() {
  CExistingObservations* downloader = m_host.GetExistingObservations();
  if (downloader == nullptr) return;
  if (downloader->IsBusy()) {
    PhotometryDlgError("Download in progress -- please wait.");
    return;
  }
  const std::vector<PHOTOMETRY_SET*>& selected = CollectSelection();
  if (selected.empty()) return;
  const std::string object = ObservationDownloadObject(*selected.front());
  if (object.empty()) {
    PhotometryDlgError(
        "The object must have either a number or an MPC designation.\r\nYou can edit the metadata and specify the "
        "OBJECTNUMBER or MPCDESIG field.");
    return;
  }
  downloader->BeginDownload(object, this, 0, false, false);
}

// Prefers the object number and falls back to the designation: "0" with "2020 AB1" gives "2020
// AB1". The result is empty without metadata or when both fields are empty, which
// DownloadObservations reports.
std::string CPhotometryDlg::ObservationDownloadObject(const PHOTOMETRY_SET& set) {
  if (!set.metadata) return {};
  std::string number(FixedText(set.metadata->objectNumber));
  // A new set's metadata says "0" for an object without a permanent number.
  if (number == "0") number.clear();
  return !number.empty() ? number : std::string(FixedText(set.metadata->mpcDesig));
}

void CPhotometryDlg::ShowDownloadedObservations(bool success, int64_t tag) {
  if (!success) {
    PhotometryDlgError("Download failed.");
    return;
  }
  m_host.ShowDownloadedObservations(tag);
}

// The list window is opened before the selection is read, so it appears even with nothing
// selected. Entries without an observation are skipped, and the message comes only when no
// selected set contributed a row.
void CPhotometryDlg::ViewObservations() {
  CObsListADESDlg* list = m_host.ShowObsListADES();
  if (list == nullptr) return;
  const std::vector<PHOTOMETRY_SET*>& selected = CollectSelection();
  if (selected.empty()) return;
  int added = 0;
  for (const PHOTOMETRY_SET* set : selected) {
    for (const PhotometryEntryPtr& entry : set->entries) {
      if (entry->observation == nullptr) continue;
      list->AddEntry(*entry->observation, entry->observation->known != 0);
      ++added;
    }
  }
  list->RefreshTable();
  if (added == 0) PhotometryDlgError("No observations available for the selected photometry sets.");
}

// Marks the selected sets before the window opens and prefills it from the first of them. The
// three texts stay empty when nothing is selected or that set has no metadata.
void CPhotometryDlg::OpenApplyObjectData() {
  const std::vector<PHOTOMETRY_SET*>& selected = MarkSelectedSets();
  std::string number, name, desig;
  if (!selected.empty() && selected.front()->metadata) {
    const ALCDEF_METADATA& m = *selected.front()->metadata;
    number = std::string(FixedText(m.objectNumber));
    name = std::string(FixedText(m.objectName));
    desig = std::string(FixedText(m.mpcDesig));
  }
  m_host.ShowApplyObjectData(number, name, desig);
}

void CPhotometryDlg::OnEphemerisReady() {
  ShowWindow(true);
  // Also refreshes m_selectedSets through CollectSelection, so the next line works with the
  // selection as it is now.
  RebuildSetsTable();
  ShowSetPoints(m_selectedSets.empty() ? nullptr : m_selectedSets.front());
  m_host.SetProgressText("Ready");
}

// Clears every mark first, so that exactly the selected sets carry 1. The field is shared: sorting
// by date and CopySetHeader write it too, so code that depends on the marks sets them again right
// before use.
const std::vector<PHOTOMETRY_SET*>& CPhotometryDlg::MarkSelectedSets() {
  const std::vector<PHOTOMETRY_SET*>& selected = CollectSelection();
  for (PhotometrySetPtr& set : m_sets.Sets()) set->mark = 0;
  for (PHOTOMETRY_SET* set : selected) set->mark = 1;
  return selected;
}

// Not a plain query: counting also rewrites the marks of all sets.
int CPhotometryDlg::CountSelectedSets() { return static_cast<int>(MarkSelectedSets().size()); }

void CPhotometryDlg::GetEphemerisRequests(std::vector<EPHEMERIS_REQUEST>* requests) {
  m_objectData.GetEphemerisRequests(TargetsOfSets(MarkSelectedSets()), requests);
}

// Changes only the number and name; the designation stays as it was, and sets without metadata are
// skipped. The field sizes are passed along to bound the copied text.
void CPhotometryDlg::ApplyObjectIdentity(const std::string& number, const std::string& name) {
  for (PHOTOMETRY_SET* set : CollectSelection()) {
    if (!set->metadata) continue;
    CopyTextBounded(set->metadata->objectNumber, number.c_str(), static_cast<int>(sizeof set->metadata->objectNumber));
    CopyTextBounded(set->metadata->objectName, name.c_str(), static_cast<int>(sizeof set->metadata->objectName));
  }
}

bool CPhotometryDlg::LoadEphemerisResult(const std::string& path) { return m_objectData.LoadEphemerisResult(path); }

void CPhotometryDlg::ResetObjectData() {
  const std::vector<PHOTOMETRY_SET*> selected = CollectSelection();
  if (selected.empty()) return;
  m_objectData.ResetObjectData(TargetsOfSets(selected));
  ShowSetPoints(selected.front());
  // Recomputes the summaries and medians from the entries as the reset left them.
  RebuildSetsTable();
}

void CPhotometryDlg::FillEphemerisRequests(EPHEMERIS_JOB& job) { GetEphemerisRequests(&job.requests); }

void CPhotometryDlg::SetSelectedSetsObject(const std::string& number, const std::string& name) {
  ApplyObjectIdentity(number, name);
}

bool CPhotometryDlg::AllSetsHaveLtc(const PHOTOMETRY_PARAM& param) {
  return LightcurvePointBuilder(m_sets.Sets()).AllSetsHaveLtc(param);
}

void CPhotometryDlg::BuildLightcurvePoints(LcPointList* points, LightcurveLegend* legend, PHOTOMETRY_PARAM& param) {
  // The builder receives only the list of sets and not the view's selection, so the marks have to
  // be current before it runs.
  MarkSelectedSets();
  LightcurvePointBuilder(m_sets.Sets()).BuildLightcurvePoints(points, legend, param);
}

void CPhotometryDlg::ComputeDualPeriodCurves(const PHOTOMETRY_PARAM& param) {
  LightcurvePointBuilder(m_sets.Sets()).StoreModelMagnitudes(param);
}

bool CPhotometryDlg::GetObjectLabel(const PHOTOMETRY_PARAM& param, std::string* label) const {
  // The leading :: picks the free function; without it the name would resolve to this method.
  return ::GetObjectLabel(m_sets.Sets(), param, label);
}

// doomed must not be m_selectedSets itself, since that list is trimmed here; callers pass a copy
// or a fresh list. The current set is cleared before the erase, so m_sets does not go on pointing
// to a removed set. After the erase the pointers in doomed are only compared. Choosing a new
// current set and rebuilding the table is left to the caller.
void CPhotometryDlg::RemoveSets(const std::vector<PHOTOMETRY_SET*>& doomed) {
  PhotometrySetList& sets = m_sets.Sets();
  if (std::find(doomed.begin(), doomed.end(), m_sets.CurrentSet()) != doomed.end()) m_sets.SetCurrentSet(nullptr);
  std::erase_if(sets, [&doomed](const PhotometrySetPtr& set) {
    return std::find(doomed.begin(), doomed.end(), set.get()) != doomed.end();
  });
  std::erase_if(m_selectedSets, [&doomed](PHOTOMETRY_SET* set) {
    return std::find(doomed.begin(), doomed.end(), set) != doomed.end();
  });
  // Rows of freed sets stay in the table until the next rebuild, without their set.
  for (PHOTOMETRY_SET*& row : m_rows) {
    // Setting null instead of erasing keeps the row numbers in line with what the view still
    // shows.
    if (std::find(doomed.begin(), doomed.end(), row) != doomed.end()) row = nullptr;
  }
}

// Compares addresses without reading through set, so a null row simply gives false.
bool CPhotometryDlg::IsInList(const PHOTOMETRY_SET* set) const {
  const PhotometrySetList& sets = m_sets.Sets();
  return std::any_of(sets.begin(), sets.end(), [set](const PhotometrySetPtr& s) { return s.get() == set; });
}

// Counts in m_rows, so the answer matches the table as of its last rebuild; -1 for a set that has
// no row.
int CPhotometryDlg::RowOf(const PHOTOMETRY_SET* set) const {
  const auto it = std::find(m_rows.begin(), m_rows.end(), set);
  return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

void CPhotometryDlg::PlotSets(bool all) {
  // The marks tell the lightcurve code which sets are selected, so they are brought up to date
  // before its window is shown.
  MarkSelectedSets();
  m_host.ShowWindowByName("WndLightcurve");
  CLightcurveDlg* lightcurve = m_host.GetDlgLightcurve();
  if (lightcurve == nullptr) return;
  lightcurve->SetPlotAllSets(all);
  lightcurve->SetPlotType(0);
  // Light-time corrected times and reduced magnitudes exactly when every plotted set has them.
  LightcurvePointBuilder(m_sets.Sets()).ChooseTimeBase(lightcurve->GetPhotometryParam());
  lightcurve->UpdateMenuChecks();
  // Comes last, once the choice of sets, the plot type and the time base are all in place.
  lightcurve->FullRefresh();
}

void CPhotometryDlg::OpenMetadataEditor() {
  if (CollectSelection().empty()) return;
  m_host.ShowWindowByName("WndPhotoMetadata");
}

void CPhotometryDlg::OpenLightcurveSearch() { m_host.ShowWindowByName("WndALCDEFBrowser"); }

// Without a view no file can be asked for, and the caller gets none, the same answer it must
// handle when no file is chosen.
std::optional<std::string> CPhotometryDlg::ChooseOpenFile(const std::string& extension, const std::string& title) {
  return m_view != nullptr ? m_view->ChooseOpenFile(extension, title) : std::nullopt;
}

std::optional<std::string> CPhotometryDlg::ChooseSaveFile(const std::string& extension, const std::string& title) {
  return m_view != nullptr ? m_view->ChooseSaveFile(extension, title) : std::nullopt;
}
