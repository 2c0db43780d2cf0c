// CVariableStarsDlg, the known variable stars of the first image's field: a load on the pool
// clears the index, scans the offline Gaia file and POSTs the VSX query to the chosen VizieR
// mirror over HTTPS; the reply is written to "vizier_results_variable_stars.txt" and parsed on the
// main thread, and the table rows are rebuilt from the index. A load outlives the window that
// started it: it holds the index and its own copies of the field, and a closed window cancels its
// transfer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "photometry/settings_variable_stars.h"
#include "photometry/variable_star_index.h"

class VariableStarsHost;

// The results file of the VizieR query in the application-data folder.
constexpr const char* kVariableStarsResultsFile = "vizier_results_variable_stars.txt";
// A VizieR reply larger than this ends the load as failed.
constexpr int64_t kVariableStarsReplyLimit = 64ll << 20;
// The table's column identifiers in column order.
extern const char* const kVariableStarColumns[10];

// One table row.
struct MyVariableStar {
  int Num = 0;  // row index in the index's list
  double RA = 0, DE = 0;
  double MagMax = 0, MagMin = 0, Amp = 0;
  double PeriodDays = 0, PeriodHours = 0;
  std::string Type, Name;
  double X = 0, Y = 0;  // pixel position on the first image
};

// The text of a column ("Num", "RA", ... "Name"): Num + 1, "%f" for the position, "%.3f" or
// "---" for exactly 0 for the magnitudes and periods.
std::string VariableStarCellText(const MyVariableStar& row, const std::string& column);
// Sorts the rows by a column, stably; texts compare as text, the rest as numbers.
void SortVariableStarRows(std::vector<MyVariableStar>& rows, const std::string& column, bool ascending);

// The window's side of the variable stars.
class VariableStarsView {
 public:
  virtual ~VariableStarsView() = default;
  virtual void UpdateMenuItems(const SETTINGS_VARIABLE_STARS& settings) = 0;
  virtual void SetWindowTitle(const std::string& title) = 0;
  // Replaces the rows and reloads the table; the rows as the table shows them.
  virtual void ShowRows(std::vector<MyVariableStar> rows) = 0;
  virtual const std::vector<MyVariableStar>& Rows() const = 0;
  // Makes the row the only selected one and scrolls it into view.
  virtual void SelectRow(int row) = 0;
  virtual std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) = 0;
};

class CVariableStarsDlg : public CWnd {
 public:
  explicit CVariableStarsDlg(VariableStarsHost* host);
  // A running load is told to stop its transfer; it ends on its own and touches nothing of this.
  ~CVariableStarsDlg() override;

  // Reads the settings, updates the menu check marks and starts the first load.
  void OnWindowLoaded(VariableStarsView* view);
  // MSG_VARIABLE_STARS_LOADED, lParam 1 for a failed load: the rows are emptied or rebuilt.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Starts a load; refused while one runs.
  void StartLoad();
  void ReloadList() { StartLoad(); }
  void ToggleShowInViewer();
  void SetServer(int server);
  void ShowSettings();
  // Asks for a file and writes the stars as CSV, the chosen path's extension replaced by ".csv".
  void ExportCsv();
  // Writes the CSV file; false after "Unable to open file for writing".
  bool WriteCsv(const std::string& path);
  void CenterViewerOn(double x, double y);
  void ShowStarInfo(double x, double y);

  bool IsShownInViewer() const { return m_settings.showInViewer; }
  // The star nearest to the pixel within 10 pixels, a copy taken under the index's lock.
  std::optional<VARIABLE_STAR_NEAR> FindStarNear(double x, double y) const { return m_index->FindStarNear(x, y); }
  // Selects the table row of the star nearest to the pixel when it lies below 5 pixels; false when
  // no row does.
  bool SelectStarNear(double x, double y);

  const CVariableStarIndex& Index() const { return *m_index; }
  // The index as a running load holds it, for callers that outlive this object.
  std::shared_ptr<const CVariableStarIndex> SharedIndex() const { return m_index; }
  const SETTINGS_VARIABLE_STARS& Settings() const { return m_settings; }
  bool IsBusy() const { return m_index->IsBusy(); }

 private:
  struct LoadJob;
  static void RunLoad(const std::shared_ptr<LoadJob>& job);
  static void FinishTransfer(const std::shared_ptr<LoadJob>& job, bool ok, std::string body);
  static void EndLoad(const std::shared_ptr<LoadJob>& job, bool failed);
  void FillTable();

  VariableStarsHost* m_host;
  VariableStarsView* m_view = nullptr;
  SETTINGS_VARIABLE_STARS m_settings{};
  // Shared with a running load, which may outlive this object.
  std::shared_ptr<CVariableStarIndex> m_index = std::make_shared<CVariableStarIndex>();
  // The running load's stop flag.
  std::shared_ptr<std::atomic<bool>> m_cancel;
};
