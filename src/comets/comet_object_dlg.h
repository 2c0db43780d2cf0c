// CCometObjectDlg, the logic of the COBS lookup window: asks the COBS observation list for one
// comet designation and page on a worker, keeps the answer in "result_comet_object.txt", and
// shows its observations latest first with every field of the selected one.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/wnd.h"

constexpr const char* kCometObjectResultFile = "result_comet_object.txt";

// One observation of the answer.
struct COBS_OBS_ENTRY {
  double time = 0;  // UTC seconds since 1970, from obs_date
  double magnitude = 0;
  std::string observer;  // ICQ name
  std::string comet;     // full name
  int index = 0;         // position after sorting
  std::vector<std::pair<std::string, std::string>> details;  // the 38 key/value pairs
};

// One row of the measurement table.
struct CometObjectRow {
  int num = 0;
  double dateValue = 0;
  std::string date;  // "%i-%02i-%02i %02i:%02i:%02i"
  double magValue = 0;
  std::string observer;
  const COBS_OBS_ENTRY* entry = nullptr;
};

// The window's controls as the logic sees them.
class CometObjectView {
 public:
  virtual ~CometObjectView() = default;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void EnablePrevNext(bool prev, bool next) = 0;
  virtual void SetMeasurementRows(const std::vector<CometObjectRow>& rows) = 0;
  virtual void SetDetailRows(const std::vector<std::pair<std::string, std::string>>& rows) = 0;
};

// What the lookup tells the program.
class CometObjectHost {
 public:
  virtual ~CometObjectHost() = default;
  // A lookup ended, however: the comet lookup window's Download button comes back.
  virtual void OnLookupFinished() = 0;
};

class CCometObjectDlg : public CWnd {
 public:
  // Neither is owned; both outlive this object.
  CCometObjectDlg(CometObjectHost* host, CometObjectView* view);
  ~CCometObjectDlg() override;

  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void OnInitDialog();
  void SetCometName(const std::string& name);
  void SetPage(int page) { m_requestedPage = page; }
  void Lookup() { StartLookup(m_designation, m_requestedPage); }
  // Main thread: refused with a message while a lookup runs.
  void StartLookup(const std::string& designation, int page);
  // Main thread: shows the answer the worker left, then ends the lookup.
  void OnCobsResult();
  // Parses an answer into the entries; false when it is not JSON or the service refused.
  bool ParseResult(const std::string& text);
  void ShowDetails(int row);
  void OnPrev();
  void OnNext();

  bool IsBusy() const;
  const std::vector<CometObjectRow>& GetRows() const { return m_rows; }
  const std::string& GetDesignation() const { return m_designation; }
  int GetPage() const { return m_page; }
  int GetPages() const { return m_pages; }

 private:
  struct LookupState;
  void ShowCobsResult();
  void AddEntry(const nlohmann::json& object);
  void AddRows();
  void ClearTables();

  CometObjectHost* m_pHost;
  CometObjectView* m_pView;
  std::string m_designation;
  int m_requestedPage = 1;
  std::shared_ptr<LookupState> m_state;  // shared with the worker
  int m_recordsTotal = 0, m_start = 0, m_end = 0, m_page = 1, m_pages = 1;
  std::vector<std::unique_ptr<COBS_OBS_ENTRY>> m_entries;
  std::vector<CometObjectRow> m_rows;
};
