// CTrackFilterDlg, the logic of the track filter window: the filters of "track_filter_conf.dat",
// the current filter and the criterion editor's values; every added or removed filter or criterion
// and every Apply Selected / No Filter is saved at once. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "review/track_filter.h"

class TrackFilterHost;

constexpr const char* kTrackFilterNoLabelText = "Please specify a label for the filter";
constexpr const char* kTrackFilterInvertedText = "Min value must not exceed max value for this attribute";

class CTrackFilterDlg : public CWnd {
 public:
  explicit CTrackFilterDlg(TrackFilterHost* host) : m_pHost(host) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Resets the outputs to the defaults, then reads the file; false when it is missing, of another
  // version or damaged (the defaults stay).
  static bool LoadFilters(TRACK_FILTER_CRITERION& edit, std::vector<TRACK_FILTER>& filters, int& current,
                          uint8_t& active);
  static const TRACK_FILTER* FindFilter(const std::vector<TRACK_FILTER>& filters, int position) {
    return FindTrackFilter(filters, position);
  }
  static bool IsNumericAttribute(int32_t attribute) { return IsNumericTrackFilterAttribute(attribute); }

  // Reads the file into the dialog's state.
  void OnLoad();
  // Writes the whole file; false when it cannot be written.
  bool SaveFilters() const;

  // A new filter with the label, created `now` (UNIX seconds), made current; false (with the
  // message) for an empty label.
  bool OnAddFilter(const std::string& label, int64_t now);
  // Appends the edit criterion, its bounds read from the texts for Speed, PA, X and Y, to the
  // current filter; false with the message for an inverted range, false without a current filter.
  bool OnAddCriteria(const std::string& minText, const std::string& maxText);
  // Removes the marked filters; the first left becomes current (none when the list is empty).
  void OnRemoveFilters();
  // Removes the current filter's marked criteria.
  void OnRemoveCriteria();
  void OnApplySelected();
  void OnNoFilter();

  // The filter table's selection (row positions): marks them, the first in list order becomes
  // current (none without a selection).
  void SelectFilters(const std::vector<int>& rows);
  // The criteria table's selection; true when at least one criterion is marked.
  bool SelectCriteria(const std::vector<int>& rows);

  void SetEditType(int32_t type) { m_state.edit.type = type; }
  void SetEditAttribute(int32_t attribute) { m_state.edit.attribute = attribute; }
  void SetEditConfidenceMin(int32_t level) { m_state.edit.confidenceMin = level; }
  void SetEditConfidenceMax(int32_t level) { m_state.edit.confidenceMax = level; }

  const TRACK_FILTER_SETTINGS& State() const { return m_state; }
  TRACK_FILTER* CurrentFilter() { return FindTrackFilter(m_state.filters, m_state.current); }
  const TRACK_FILTER* CurrentFilter() const { return FindTrackFilter(m_state.filters, m_state.current); }

  // The cells of the two tables: Num, Label, Created (UTC), Criteria; Num, Type, Attr, Min, Max.
  // Filling a table renumbers its rows from 1.
  std::vector<std::vector<std::string>> FilterRows();
  std::vector<std::vector<std::string>> CriteriaRows();

 private:
  void Reapply();

  TrackFilterHost* m_pHost;
  TRACK_FILTER_SETTINGS m_state;
};
