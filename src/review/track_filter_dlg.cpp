// The track filter window's logic.
#include "review/track_filter_dlg.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "core/message_box.h"
#include "core/text_values.h"
#include "review/track_filter_host.h"

namespace {

// Holds the filter list in one state record and turns the window's actions into changes of it,
// each followed by a write of the whole file. Rows are addressed by position: selecting filters
// marks them and sets the current one, and the criteria methods then work on that current filter,
// so a filter must be selected first. Removal acts on the marks left by the last selection. The
// host is told to filter again only when a filter is applied or switched off, not when filters or
// criteria are edited. The table methods turn the same state into text cells.
constexpr const char* kLevelNames[] = {"None", "Low", "Medium", "High"};
constexpr const char* kAttributeNames[] = {"Speed", "PA", "X", "Y", "Confidence"};

std::string LevelName(int32_t level) { return level >= 0 && level <= 3 ? kLevelNames[level] : "<?>"; }

// Prints six decimals, so 1.5 becomes "1.500000"; a number too long for the buffer is cut, not
// overrun.
std::string Fixed(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// The calendar fields count years from 1900 and months from 0, hence the additions; 0 seconds
// gives "1970-01-01 00:00:00".
std::string UtcText(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%i-%02i-%02i %02i:%02i:%02i", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

// Works for filters and criteria alike, since both carry a selected mark. The items kept stay in
// their order, and pointers into the list are no longer valid afterwards.
template <class T>
void EraseMarked(std::vector<T>& items) {
  items.erase(std::remove_if(items.begin(), items.end(), [](const T& item) { return item.selected != 0; }),
              items.end());
}

}  // namespace

bool CTrackFilterDlg::LoadFilters(TRACK_FILTER_CRITERION& edit, std::vector<TRACK_FILTER>& filters, int& current,
                                  uint8_t& active) {
  TRACK_FILTER_SETTINGS settings;
  const bool read = LoadTrackFilterSettings(settings);
  edit = settings.edit;
  filters = std::move(settings.filters);
  current = settings.current;
  active = settings.active;
  return read;
}

void CTrackFilterDlg::OnLoad() {
  LoadFilters(m_state.edit, m_state.filters, m_state.current, m_state.active);
  for (auto& filter : m_state.filters) filter.selected = 0;
  // Marks the current filter so that the marks agree with the current position; a stored position
  // outside the list marks nothing.
  if (TRACK_FILTER* filter = CurrentFilter()) filter->selected = 1;
}

bool CTrackFilterDlg::SaveFilters() const { return SaveTrackFilterSettings(m_state); }

bool CTrackFilterDlg::OnAddFilter(const std::string& label, int64_t now) {
  if (label.empty()) {
    MessageBox("Error", kTrackFilterNoLabelText, MessageBoxStyle::kCritical);
    return false;
  }
  TRACK_FILTER filter;
  // Cuts to the 255 bytes the file can hold, so the label in memory equals the one read back
  // later.
  filter.label = label.substr(0, kTrackFilterLabelBytes - 1);
  filter.created = now;
  m_state.filters.push_back(std::move(filter));
  std::vector<int> last = {static_cast<int>(m_state.filters.size()) - 1};
  // Selecting the new last row also clears the marks on the other filters, so a following removal
  // takes only this one.
  SelectFilters(last);
  SaveFilters();
  return true;
}

bool CTrackFilterDlg::OnAddCriteria(const std::string& minText, const std::string& maxText) {
  TRACK_FILTER* filter = CurrentFilter();
  if (filter == nullptr) return false;
  TRACK_FILTER_CRITERION& edit = m_state.edit;
  if (IsNumericAttribute(edit.attribute)) {
    const double min = TextDoubleValue(minText), max = TextDoubleValue(maxText);
    // PA is exempt because a minimum above the maximum is a valid range through 0 degrees there,
    // such as 350 to 10. Equal bounds pass for every attribute.
    if (edit.attribute != kTrackFilterPA && min > max) {
      MessageBox("Error", kTrackFilterInvertedText, MessageBoxStyle::kCritical);
      return false;
    }
    // The editor's bounds change only after the check, so a rejected range leaves the previous
    // ones in place.
    edit.min = min;
    edit.max = max;
  } else if (edit.confidenceMax < edit.confidenceMin) {
    MessageBox("Error", kTrackFilterInvertedText, MessageBoxStyle::kCritical);
    return false;
  }
  TRACK_FILTER_CRITERION added = edit;
  // The editor's record can carry a mark read from the file; a copy that kept it would go with the
  // next removal of criteria.
  added.selected = 0;
  filter->criteria.push_back(added);
  SaveFilters();
  return true;
}

void CTrackFilterDlg::OnRemoveFilters() {
  EraseMarked(m_state.filters);
  // Positions shift when filters are erased, so the selection is rebuilt from row 0. That row is
  // then marked, and removing again without a new selection takes it too.
  SelectFilters(m_state.filters.empty() ? std::vector<int>{} : std::vector<int>{0});
  SaveFilters();
}

void CTrackFilterDlg::OnRemoveCriteria() {
  TRACK_FILTER* filter = CurrentFilter();
  if (filter == nullptr) return;
  EraseMarked(filter->criteria);
  SaveFilters();
}

void CTrackFilterDlg::OnApplySelected() {
  // The flag is set and saved before the host is called, so filtering again sees the new state.
  m_state.active = 1;
  SaveFilters();
  Reapply();
}

void CTrackFilterDlg::OnNoFilter() {
  m_state.active = 0;
  SaveFilters();
  Reapply();
}

void CTrackFilterDlg::Reapply() {
  if (m_pHost != nullptr) m_pHost->ReapplyNavigatorFilter();
}

void CTrackFilterDlg::SelectFilters(const std::vector<int>& rows) {
  for (auto& filter : m_state.filters) filter.selected = 0;
  int first = -1;
  for (int row : rows) {
    if (TRACK_FILTER* filter = FindTrackFilter(m_state.filters, row)) {
      filter->selected = 1;
      // Keeps the smallest valid row whatever order the rows arrive in: rows 4 and 2 make 2
      // current. Rows outside the list are skipped.
      if (first < 0 || row < first) first = row;
    }
  }
  m_state.current = first;
}

// The old marks are cleared even when no given row is valid, so false also means that nothing is
// left marked.
bool CTrackFilterDlg::SelectCriteria(const std::vector<int>& rows) {
  TRACK_FILTER* filter = CurrentFilter();
  if (filter == nullptr) return false;
  for (auto& criterion : filter->criteria) criterion.selected = 0;
  bool any = false;
  for (int row : rows) {
    if (row >= 0 && static_cast<size_t>(row) < filter->criteria.size()) {
      filter->criteria[static_cast<size_t>(row)].selected = 1;
      any = true;
    }
  }
  return any;
}

// Not const, because filling the table stores each row's number in its filter.
std::vector<std::vector<std::string>> CTrackFilterDlg::FilterRows() {
  std::vector<std::vector<std::string>> rows;
  int number = 1;
  for (auto& filter : m_state.filters) {
    filter.number = number++;
    rows.push_back({std::to_string(filter.number), filter.label, UtcText(filter.created),
                    std::to_string(filter.criteria.size())});
  }
  return rows;
}

std::vector<std::vector<std::string>> CTrackFilterDlg::CriteriaRows() {
  std::vector<std::vector<std::string>> rows;
  TRACK_FILTER* filter = CurrentFilter();
  if (filter == nullptr) return rows;
  int number = 1;
  for (auto& c : filter->criteria) {
    c.number = number++;
    const bool levels = c.attribute == kTrackFilterConfidence;
    // The attribute can come from the file, so it is checked before it indexes the name table.
    const std::string attribute =
        c.attribute >= 0 && c.attribute <= kTrackFilterConfidence ? kAttributeNames[c.attribute] : "<?>";
    rows.push_back({std::to_string(c.number), c.type == kTrackFilterInclude ? "Include" : "Exclude", attribute,
                    levels ? LevelName(c.confidenceMin) : Fixed(c.min),
                    levels ? LevelName(c.confidenceMax) : Fixed(c.max)});
  }
  return rows;
}
