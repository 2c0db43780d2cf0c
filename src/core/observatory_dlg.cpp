// The logic behind the observatory settings window.
#include "core/observatory_dlg.h"

#include <algorithm>

#include "core/format_text.h"
#include "core/message_box.h"
#include "core/observatory_profiles.h"
#include "core/telescope_text.h"

namespace {

void ReportNoObservatorySelected() { MessageBox("Error", "No items selected.", MessageBoxStyle::kCritical); }

}  // namespace

CObservatoryDlg::~CObservatoryDlg() {
  // Only MoveSelected starts the timer, so an inactive one means that no reorder is waiting to be
  // written.
  if (!m_saveTimer.IsActive()) return;
  m_saveTimer.Stop();
  Save();
}

bool CObservatoryDlg::Load() { return LoadObservatoryList(m_settings); }

bool CObservatoryDlg::Save() const { return SaveObservatoryList(m_settings); }

std::vector<LIST_ITEM_OBSERVATORY> CObservatoryDlg::BuildRows() {
  std::vector<LIST_ITEM_OBSERVATORY> rows;
  rows.reserve(m_settings.profiles.size());
  for (auto& profile : m_settings.profiles) {
    // The size before push_back is the index of the row being built, so row_index matches the
    // position that ProfileOfRow looks up.
    profile->row_index = static_cast<int>(rows.size());
    LIST_ITEM_OBSERVATORY row;
    // Borrowed from the list: the pointer outlives a reorder, which moves just the owners, but not
    // the removal of the profile.
    row.profile = profile.get();
    row.id = profile->unique_id;
    row.code = profile->mpc_code;
    row.label = profile->label;
    row.telescope = FormatTelescopeText(*profile);
    row.timeReference = FormatTimeReference(*profile);
    row.timeOffset = profile->enable_date_obs_offset ? FormatText("%.2f", profile->date_obs_offset) : "none";
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string CObservatoryDlg::ActiveLabel() {
  const OBSERVATORY_INFO* active = FindActiveObservatory(m_settings, false);
  return active ? active->label : "none";
}

bool CObservatoryDlg::IsActiveRow(const LIST_ITEM_OBSERVATORY& row) const {
  return row.id == m_settings.active_observatory;
}

OBSERVATORY_INFO* CObservatoryDlg::ProfileOfRow(int row) {
  if (row < 0 || static_cast<size_t>(row) >= m_settings.profiles.size()) return nullptr;
  return m_settings.profiles[static_cast<size_t>(row)].get();
}

bool CObservatoryDlg::MarkRows(const std::vector<int>& rows) {
  // Old marks go first, since MoveSelected leaves its marks set and Remove would otherwise delete
  // those profiles too.
  ClearObservatoryMarks(m_settings);
  bool any = false;
  for (int row : rows) {
    // Rows outside the list are skipped, and a repeated row just sets the same mark again.
    if (OBSERVATORY_INFO* profile = ProfileOfRow(row)) profile->marked = any = true;
  }
  return any;
}

bool CObservatoryDlg::MakeActive(const std::vector<int>& selectedRows) {
  OBSERVATORY_INFO* profile = selectedRows.empty() ? nullptr : ProfileOfRow(selectedRows.front());
  if (!profile) {
    ReportNoObservatorySelected();
    return false;
  }
  m_settings.active_observatory = profile->unique_id;
  Save();
  NotifyObservatoryChanged();
  return true;
}

void CObservatoryDlg::Remove(const std::vector<int>& selectedRows) {
  MarkRows(selectedRows);
  RemoveMarkedObservatories(m_settings);
  Save();
  NotifyObservatoryChanged();
}

std::vector<int> CObservatoryDlg::MoveSelected(const std::vector<int>& selectedRows, bool up) {
  if (!MarkRows(selectedRows)) {
    ReportNoObservatorySelected();
    return {};
  }
  // The profiles are collected as pointers before the first move, because each move changes the
  // row numbers.
  std::vector<OBSERVATORY_INFO*> moving;
  for (auto& profile : m_settings.profiles) {
    if (profile->marked) moving.push_back(profile.get());
  }
  // Going down, the lowest profile must move first. For B and C in A B C D, C then B gives A D B
  // C; B then C would swap the two twice and end where it began.
  if (!up) std::reverse(moving.begin(), moving.end());
  for (OBSERVATORY_INFO* profile : moving) MoveObservatoryInList(m_settings, profile, up);

  std::vector<int> newRows;
  // The marks travel with the profiles, so a scan in list order finds the new rows, already
  // ascending.
  for (size_t i = 0; i < m_settings.profiles.size(); ++i) {
    if (m_settings.profiles[i]->marked) newRows.push_back(static_cast<int>(i));
  }
  m_saveTimer.Start(kReorderSaveDelay, false, [this] { Save(); });
  return newRows;
}

bool CObservatoryDlg::RunProfilePass(ObservatorySheetRunner& sheets, OBSERVATORY_INFO* edited) {
  OBSERVATORY_INFO record;
  InitObservatoryInfo(record);
  // The starting values are layered: defaults, then the last finished pass, then the edited
  // profile, which replaces both.
  if (m_lastDetails) record = *m_lastDetails;
  if (edited) record = *edited;
  // The sheets work on a copy, so cancelling either one leaves the list and m_lastDetails as they
  // were.
  if (sheets.RunSiteSheet(record) != 1) return false;
  if (sheets.RunDetailsSheet(record) != 1) return false;
  m_lastDetails = record;
  if (edited) {
    // The identity is put back whatever the sheets did to the record, because active_observatory
    // refers to the profile by it. Assigning into the existing object also keeps pointers to it
    // valid.
    record.unique_id = edited->unique_id;
    *edited = record;
  } else {
    // A profile added to a list without an active one becomes active: with a single profile
    // there is nothing to choose, and reports would otherwise refuse to name a site.
    const bool noneActive = FindActiveObservatory(m_settings, false) == nullptr;
    // The record may carry the identity of an earlier pass; AddObservatoryToList replaces it in
    // its copy.
    OBSERVATORY_INFO* added = AddObservatoryToList(m_settings, record);
    if (added == nullptr) return false;
    if (noneActive) m_settings.active_observatory = added->unique_id;
  }
  Save();
  NotifyObservatoryChanged();
  return true;
}
