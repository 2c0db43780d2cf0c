// CTLEPropagatorDlg, the logic of the TLE propagator window: the TLE store shown as a table with a
// label filter, the TLE text view, the item commands, the attachments of the selected TLEs to the
// dataset, the session planner or the satellite viewer, the online refresh and the step choice.
// Main thread; the propagation and the refresh run as jobs that reach this object only through a
// WndHandle.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/wnd.h"
#include "satellites/artsat_pos.h"
#include "satellites/settings_tle_propagator.h"
#include "satellites/tle_propagator_host.h"
#include "satellites/tle_store.h"

// One row of the table: the item's summary when the row was made and the item's place in the store.
struct TLEPropagatorRow {
  int num = 0;  // rows made before this one
  std::string norad, cospar, name;
  double incl = 0, ecc = 0, raan = 0, revsPerDay = 0;
  bool artSatMatch = false;
  std::size_t storeIndex = 0;
};

// The text of a cell by column identifier: "Num" the row number from 1, the texts as they are,
// the elements with "%.5f", "ArtSatMatch" "Yes" or "No"; another identifier gives nothing.
std::optional<std::string> TLEPropagatorCellText(const TLEPropagatorRow& row, std::string_view column);

// The filter label of a pop-up title: the title cut before the blank that precedes its last '('
// (searched from the end down to the second character), the whole title without one.
std::string FilterLabelOfTitle(const std::string& title);

// The window's controls as the logic sees them.
class TLEPropagatorView {
 public:
  virtual ~TLEPropagatorView() = default;
  // Rebuilds the table from Rows().
  virtual void ReloadTable() = 0;
  // The selected table rows, ascending.
  virtual std::vector<int> SelectedRows() const = 0;
  // Replaces the selection by these rows.
  virtual void SelectRows(const std::vector<int>& rows) = 0;
  virtual void ScrollToLastRow() = 0;
  // The TLE text view as UTF-8.
  virtual std::string GetTLEText() const = 0;
  virtual void SetTLEText(const std::string& text) = 0;
  // The new-label box's text.
  virtual std::string GetNewLabelText() const = 0;
  // The label filter pop-up: its titles and the selected one; the index and title of its choice.
  virtual void SetFilterLabelItems(const std::vector<std::string>& titles, int selected) = 0;
  virtual int GetFilterLabelIndex() const = 0;
  virtual std::string GetFilterLabelTitle() const = 0;
  // The new-label box's list and its selected entry (-1: none); its text is left empty.
  virtual void SetNewLabelItems(const std::vector<std::string>& labels, int selected) = 0;
  // The check mark on the step-size item of that choice alone.
  virtual void UpdateStepMenu(int32_t choice) = 0;
};

// Attach targets of a propagation.
constexpr int kAttachSessionPlanner = 100;
constexpr int kAttachDataset = 101;
// wParam of MSG_REFRESH_LIST that hands over a finished propagation.
constexpr int64_t kPropagationDoneParam = 2;

// A finished propagation as its job hands it over: the query and the target it was started for.
struct TLEPropagationResult {
  ARTSAT_QUERY query;
  int target = 0;
};
// A finished refresh: the query and the store ids its request named.
struct TLERefreshResult {
  ARTSAT_QUERY query;
  std::vector<int> requestedIds;
};

class CTLEPropagatorDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CTLEPropagatorDlg(TLEPropagatorView* view, TLEPropagatorHost* host);
  ~CTLEPropagatorDlg() override;

  // MSG_REFRESH_LIST with wParam 2: a finished propagation (TLEPropagationResult in lParam);
  // MSG_FILES_ADDED: a finished online query (TLERefreshResult); MSG_EPHEMERIS_READY: the orbit
  // service's TLE texts. Everything else is ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Settings, store and table.
  void Initialize();
  void RefreshTable(bool fillFilterLabels, bool fillNewLabels);
  const std::vector<TLEPropagatorRow>& Rows() const { return m_rows; }
  const std::vector<MY_TLE_LIST_ITEM>& Items() const { return m_store.Items(); }
  const std::map<std::string, int>& LabelCounts() const { return m_labelCounts; }
  const std::string& FilterLabel() const { return m_filterLabel; }
  const SETTINGS_TLE_PROPAGATOR& Settings() const { return m_settings; }

  // Adds one TLE at the end of the store: the entry's three lines, or without one the text view's
  // text with the new-label box's text as its label.
  void AddTLE(const ARTSAT_POS* entry);
  void AssignLabel();
  void DeleteSelected();
  void SetArtSatMatch(bool on);
  void ShowTLEText();
  void OnFilterLabelChanged();
  // Records the table selection in the items and saves the list (the delayed selection save).
  void SaveSelection();
  // Records the table selection in the items' selected flags; the number of selected rows.
  int UpdateSelectionFlags();
  void SetStepSize(int32_t choice);

  // Attachments of the selected rows (the window's menus) and of an entry.
  void AttachSelectedToDataset();
  void AttachSelectedToSessionPlanner();
  void SendSelectedToSatelliteViewer();
  void ShowUpcomingPositions();
  void AttachToDataset(const ARTSAT_POS& entry);
  void AttachToSessionPlanner(const ARTSAT_POS& entry);
  void SendToSatelliteViewer(const ARTSAT_POS& entry);
  // Follows a TLE the caller has written to the request file.
  void PropagateForSessionPlanner(bool fastFollow);
  // The TLE files of the selected rows (only the first with firstOnly) into the request file.
  bool WriteSelectedTLEs(bool firstOnly);
  // The entry's three lines, or the text view's text, into the request file.
  bool SaveTLERequestFile(const ARTSAT_POS* entry);

  // Propagates the request file's first TLE to the target's times on a worker; returns at once.
  void StartPropagation(int target, bool fastFollow);
  // The "Refresh TLE" command: the request file of the selected items, then StartTLERefresh.
  void RefreshSelectedTLEs();
  // Runs the kind-105 query for the ids of the last request on a worker; returns at once.
  void StartTLERefresh();
  // The refreshed TLEs into the store.
  void OnTLEResults(const TLERefreshResult& result);
  // The orbit service's TLE texts of a type-103 result into the text view.
  void OnOrbitResultReady();
  void OnPropagationDone(const TLEPropagationResult& result);

  bool IsPropagationBusy() const { return m_propagationBusy->load(); }
  bool IsQueryBusy() const { return m_queryBusy->load(); }
  // For tests: the present time of fast-follow and of the refresh query (UTC seconds).
  void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

 private:
  bool CollectSessionPlannerDates(ARTSAT_QUERY& query);
  void RestoreSelection();
  void UpdateLabelControls(bool fillFilterLabels, bool fillNewLabels);
  void FillFilterLabels();
  void FillNewLabels();
  // The time point of a refresh query: the viewer's reference time, else now.
  double ArtSatQueryTime();
  // The entry's TLE as the text of a TLE file.
  static std::string EntryText(const ARTSAT_POS& entry);

  TLEPropagatorView* m_pView;
  TLEPropagatorHost* m_pHost;
  std::string m_filterLabel;
  std::map<std::string, int> m_labelCounts;
  SETTINGS_TLE_PROPAGATOR m_settings{};
  TleStore m_store;
  std::vector<TLEPropagatorRow> m_rows;
  std::vector<int> m_refreshIds;  // the ids named by the last refresh request
  // Cleared by the jobs, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> m_queryBusy = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<bool>> m_propagationBusy = std::make_shared<std::atomic<bool>>(false);
  std::function<double()> m_clock;
};
