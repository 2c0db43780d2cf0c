// The repository view's logic.
#include "reports/repository_view_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/file_utils.h"
#include "core/time_utils.h"
#include "orbits/object_repositories.h"
#include "reports/obs_file_reader.h"

// Summarizes the object files of a folder as table rows. Open reads every matching file through
// MakeRepoViewItem and keeps the items; BuildRows later turns them into texts without touching the
// files again. An item's row number equals its position in m_items, which is what View uses to
// find the path.
REPO_VIEW_ITEM MakeRepoViewItem(const std::string& path) {
  REPO_VIEW_ITEM item;
  // An unreadable or empty file returns with these zeros, so its arc is 0 and its row shows "---".
  std::memset(&item, 0, sizeof item);
  CopyTextBounded(item.path, path.c_str(), sizeof item.path);
  ObsFileLineList list;
  if (!ReadObservationFile(path, list)) return item;
  item.numObs = static_cast<int32_t>(list.size());
  if (list.empty()) return item;
  // The first and last dates come from the ends of the list, so it must be in time order whatever
  // the file's order; equal times keep their file order.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->unixTime < b->unixTime; });
  const OBS_FILE_LINE& first = *list.front();
  const OBS_FILE_LINE& last = *list.back();
  // Drops the fraction of the second, so two observations within the same whole second give an arc
  // of 0.
  const auto whole = [](const OBS_FILE_LINE& o) {
    return MakeUnixTime(o.year, o.month, o.day, o.hour, o.minute, static_cast<int>(std::floor(o.second)));
  };
  item.timeFirst = whole(first);
  item.timeLast = whole(last);
  // Seconds to days: 43200 seconds apart gives 0.5.
  item.arc = std::fabs(static_cast<double>(item.timeLast - item.timeFirst)) / 86400.0;
  item.yearFirst = first.year;
  item.monthFirst = first.month;
  item.dayFirst = first.day;
  item.yearLast = last.year;
  item.monthLast = last.month;
  item.dayLast = last.day;
  return item;
}

MyRepoItem MakeRepoItemRow(const REPO_VIEW_ITEM& item) {
  MyRepoItem row;
  row.Item = item.row;
  row.Filename = item.path;
  row.NumObs = item.numObs;
  // An exact comparison works because the arc comes from a difference of whole seconds. A single
  // observation also ends up here.
  if (item.arc == 0) {
    row.Arc = row.DateFirst = row.DateLast = "---";
    return row;
  }
  char text[64];
  std::snprintf(text, sizeof text, "%f", item.arc);
  row.Arc = text;
  std::snprintf(text, sizeof text, "%i-%02i-%02i", item.yearFirst, item.monthFirst, item.dayFirst);
  row.DateFirst = text;
  std::snprintf(text, sizeof text, "%i-%02i-%02i", item.yearLast, item.monthLast, item.dayLast);
  row.DateLast = text;
  return row;
}

void CRepositoryViewDlg::Open(int mode, const std::string& folder) {
  m_mode = mode;
  m_folder = folder.substr(0, 4095);
  m_items.clear();
  for (const std::string& name : GetDirectoryContents(m_folder, true)) {
    const std::string path = m_folder + "/" + name;
    if (!IsRepositoryObjectPath(path)) continue;
    REPO_VIEW_ITEM item = MakeRepoViewItem(path);
    // Numbered after the filter, so skipped directory entries leave no gaps.
    item.row = static_cast<int32_t>(m_items.size());
    m_items.push_back(item);
  }
  // Runs last, when mode, folder and items are all in place for the window to read.
  if (m_onOpened) m_onOpened();
}

std::vector<MyRepoItem> CRepositoryViewDlg::BuildRows() const {
  std::vector<MyRepoItem> rows;
  for (const REPO_VIEW_ITEM& item : m_items) rows.push_back(MakeRepoItemRow(item));
  return rows;
}

void CRepositoryViewDlg::View(int row, bool fitOrbit) {
  if (row < 0 || row >= static_cast<int>(m_items.size())) return;
  m_host.ShowInExistingObservations(m_items[static_cast<size_t>(row)].path, fitOrbit);
}
