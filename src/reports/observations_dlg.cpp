// The observations window's logic.
#include "reports/observations_dlg.h"

#include <cstring>

#include "core/date_texts.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/sky_motion.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/object_ident.h"
#include "reports/observations_host.h"
#include "reports/report_text_utils.h"

namespace {

// Midpoint of the two time stamps, without the exposures that ObservationMidTime adds: stamps 100
// and 160 give 130.
double ObservationsMidTime(const OBSERVATION_ENTRY& e) { return (e.timeFirst + e.timeLast) / 2.0; }

}  // namespace

std::vector<std::string> ObservationsRowCells(const OBSERVATIONS_ROW& row) {
  // Both values stay at -1 in the first row, which then shows dashes; a speed of 0 still counts as
  // motion.
  const bool motion = row.speed >= 0 || row.pa >= 0;
  return {FormatText("%i", row.obs),
          FormatText("%i", row.imgStart),
          FormatText("%i", row.imgStop),
          row.mpcDate,
          row.ra,
          row.dec,
          row.mag > -100 ? FormatText("%5.2f", row.mag) : std::string("---"),
          motion ? FormatText("%f", row.speed) : std::string("---"),
          motion ? FormatText("%f", row.pa) : std::string("---")};
}

CObservationsDlg::CObservationsDlg() { ReadObsDlgSettings(m_settings); }

CObservationsDlg::~CObservationsDlg() = default;

OBSERVATION_ENTRY* CObservationsDlg::AppendObservation(const OBSERVATION_ENTRY& entry) {
  m_observations.emplace_back(NewObservationCopy(entry));
  // The new record is not in the observation list yet, so CountUnsavedObservations counts the
  // whole list again, earlier records included.
  m_bAllListed = false;
  RebuildRows();
  // The entry has its own allocation, so the pointer survives growth of the vector and ends with
  // the entry's deletion or a reset.
  return m_observations.back().get();
}

// Rows hold raw pointers and list positions, so they have to be rebuilt after each change to
// m_observations.
void CObservationsDlg::RebuildRows() {
  m_rows.clear();
  const MID_EXPOSURE_RULE rule = m_pHost ? m_pHost->GetMidExposureRule() : MID_EXPOSURE_RULE{};
  for (size_t n = 0; n < m_observations.size(); ++n) {
    OBSERVATION_ENTRY& e = *m_observations[n];
    OBSERVATIONS_ROW row;
    row.entry = &e;
    row.obs = static_cast<int>(n);
    row.imgStart = e.frameFirst;
    row.imgStop = e.frameLast;
    char date[kDateTextSize] = "";
    FormatMPCDate(rule, date, e.timeFirst, e.timeLast, e.exposureFirst, e.exposureLast);
    row.mpcDate = date;
    row.ra = e.raText;
    row.dec = e.decText;
    // A stored magnitude of 0 counts as none; -100 makes ObservationsRowCells show dashes.
    row.mag = e.mag == 0 ? -100 : e.mag;
    // Motion is taken from the preceding list position, which is the order of appending and not of
    // time.
    if (n > 0) {
      const OBSERVATION_ENTRY& previous = *m_observations[n - 1];
      SpeedAndPA(&row.speed, &row.pa, previous.ra, previous.dec, e.ra, e.dec,
                 ObservationsMidTime(e) - ObservationsMidTime(previous));
    }
    m_rows.push_back(std::move(row));
  }
}

void CObservationsDlg::DeleteSelected(const std::vector<int>& rows) {
  // Marking first and erasing afterwards keeps the row indexes valid through the loop; a row given
  // twice is harmless and one out of range is skipped.
  for (const int row : rows) {
    if (row >= 0 && row < static_cast<int>(m_rows.size())) m_rows[row].entry->flags |= OBS_FLAG_MARKED_FOR_DELETION;
  }
  std::erase_if(m_observations,
                [](const ObservationPtr& e) { return (e->flags & OBS_FLAG_MARKED_FOR_DELETION) != 0; });
  // Rows of erased entries point to freed memory until this call.
  RebuildRows();
}

void CObservationsDlg::ShowObservation() {
  // Deleting rows does not adjust m_currentIndex, so it can lie past the end here.
  if (m_pHost == nullptr || m_currentIndex < 0 || m_currentIndex >= static_cast<int>(m_observations.size())) return;
  m_pHost->ShowObservationInViewer(*m_observations[static_cast<size_t>(m_currentIndex)]);
}

void CObservationsDlg::ResetList() {
  ClearObservationList(m_observations);
  m_rows.clear();
}

void CObservationsDlg::ToggleAutoReset() {
  m_settings.auto_reset = m_settings.auto_reset ? 0 : 1;
  WriteObsDlgSettings(m_settings);
}

bool CObservationsDlg::AddToADESList() {
  if (m_observations.empty()) {
    MessageBox("Error", "No observations to be added", MessageBoxStyle::kCritical);
    return false;
  }
  if (m_pHost == nullptr) return false;
  char permID[kObsTextSize] = {}, provID[kObsTextSize] = {}, trkSub[kObsTextSize] = {};
  std::string number, name;
  const bool known = m_pHost->GetNavigatorKnownObject(&number, &name);
  // For an unknown object the three texts stay empty when the dialog opens.
  if (known) NormalizeObjectIdent(number.c_str(), name.c_str(), permID, provID, kObsTextSize);
  if (!m_pHost->RunLabelADESDialog(permID, provID, trkSub, false)) return false;
  CObsListADESDlg* list = m_pHost->ShowObsListADES();
  if (list == nullptr) return false;
  std::vector<const OBSERVATION_ENTRY*> records;
  for (const ObservationPtr& e : m_observations) records.push_back(e.get());
  // A false result leaves before any record has been relabelled or added.
  if (!m_pHost->ListInViewerOverlay(records, permID, provID, trkSub)) return false;
  for (const ObservationPtr& e : m_observations) {
    // The designation is written before AddEntry, so the entry handed over already carries it.
    SetFieldText(e->permID, permID);
    SetFieldText(e->provID, provID);
    SetFieldText(e->trkSub, trkSub);
    list->AddEntry(*e, known);
  }
  list->RefreshTable();
  m_bAllListed = true;
  // The reset frees the records, so it has to follow the loop that reads them.
  if (GetAutoReset()) ResetList();
  return true;
}
