// The user's active comparison-star list: the comparison and check stars that every measurement
// calibrates against while the list holds stars (check stars are measured but take no part in the
// zero point). The list owns copies of its stars, so later changes to the catalogue never reach
// it. It lives with the active comparison-star window; all changes run on the main thread, and
// measurement threads read it only through GetCompStarList.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "core/wnd.h"
#include "photometry/comp_star_selection.h"
#include "photometry/comp_star_series.h"
#include "photometry/comp_stars_active_settings.h"

class CGraphCompStarCtrl;
class CompStarsActiveHost;

// Flag of a catalogue star that the list holds (0x80, CATALOG_STAR_CHECK_STAR, marks its check
// stars), so that the image viewer can mark it.
constexpr uint16_t CATALOG_STAR_ACTIVE_COMP = 0x0010;

// Results of AddCompStar.
constexpr int kCompStarAdded = 0;
constexpr int kCompStarRefusedBusy = 1;
constexpr int kCompStarRefusedDuplicate = 2;

// Stars closer than this are one star, arcseconds.
constexpr double kCompStarDuplicateArcsec = 0.5;
// A click finds the catalogue star within this many pixels of image 0.
constexpr double kCompStarPickPixels = 5;

// One entry of the list.
struct COMP_STAR_ACTIVE {
  CATALOG_STAR star{};
  CompStarSeries measurements;  // one per image in image order once data were generated
  bool marked = false;  // selected for the next "Set as" or "Remove" action
};

// One row of the list's table as the window shows it.
struct COMP_STAR_ACTIVE_ROW {
  int num = 0;  // 0-based; shown 1-based
  double ra = 0, dec = 0, mag = 0;
  std::string bv, vr, ident;  // "%7.3f" colours or "---"; the star's name or "---"
  bool checkStar = false;
};

// The table of the window that shows the list.
class CompStarsActiveView {
 public:
  virtual ~CompStarsActiveView() = default;
  // The rows were rebuilt: reload the table; with rows, select rowToSelect alone and scroll it into
  // view, else reset the graph and show "Ready." in it.
  virtual void RowsReloaded(int rowToSelect) = 0;
  // The save panel for "txt" files ("Text files") and the open panel for any file; nullopt when
  // the user cancels.
  virtual std::optional<std::string> ChooseExportPath() = 0;
  virtual std::optional<std::string> ChooseImportPath() = 0;
  // The graph of the window (null before it exists), the selected rows in ascending order, and
  // the Graph and Scaling menus' check marks.
  virtual CGraphCompStarCtrl* Graph() = 0;
  virtual std::vector<int> SelectedRows() = 0;
  virtual void UpdateMenuCheckboxes() = 0;
};

class CCompStarsActiveDlg : public CWnd {
 public:
  explicit CCompStarsActiveDlg(CompStarsActiveHost* host);
  ~CCompStarsActiveDlg() override;

  void SetWnd(CompStarsActiveView* view) { m_view = view; }
  // Reads the settings file; called once after the window has loaded.
  void LoadSettings();
  const SETTINGS_COMP_STARS_ACTIVE& GetSettings() const { return m_settings; }
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // kCompStarAdded, kCompStarRefusedBusy while a measurement series runs, or
  // kCompStarRefusedDuplicate for a star within 0.5 arcseconds of a listed one (each refusal with
  // its message). takeChartId copies the AAVSO chart window's identifier when that window is open.
  // The caller refreshes the table.
  int AddCompStar(const CATALOG_STAR& star, bool takeChartId);
  // Adds an observation's reference stars in order, ignoring refusals; the caller refreshes.
  void AddFromObservation(const CatalogStarList* refStars);
  // Replaces the list by copies of the stars, in order, without the duplicate check, and refreshes;
  // false (list unchanged, after the message) while a measurement series reads the list.
  bool ReplaceList(const CatalogStarList& stars);
  // Appends a copy without any check.
  void AppendCopy(const CATALOG_STAR& star);
  void ClearList();

  // The window's row actions: mark the selected rows (ascending row numbers), then remove them or
  // set or clear their check-star flag. Both refuse, with a message, while a series runs.
  void MarkSelectedRows(const std::vector<int>& rows);
  void RemoveMarked();
  void SetCheckStar(bool isCheck);

  // File menu: "Export..." writes the list through the save panel; "Import..." asks before
  // replacing a list that holds stars, then reads the chosen file.
  void ExportList();
  void ImportList();
  // Writes the list and its chart identifier; false after "Unable to open file for writing.".
  bool WriteCompStarFile(const std::string& path);
  // Replaces the list (and, for the element form, the chart identifier) by the file's stars and
  // refreshes. An unreadable file, or a series reading the list (after the message), leaves the
  // list as it was and gives false.
  bool ReadCompStarFile(const std::string& path);

  // Graph menu. "Generate Data" measures every listed star on every image (refused while a series
  // runs or without images); the graph kind and scaling are stored and replotted.
  void GenerateData();
  void SetGraphKind(int kind);
  void SetScaling(int scaling);
  // Plots the first selected row by the graph kind; nothing while a series runs, without a
  // selection or without an open image viewer.
  void RefreshGraph();
  // The measurement series of row `row` (empty when there is none).
  const CompStarSeries& GetSeries(size_t row) const;
  // The running or last series, for callers that wait for its workers.
  std::weak_ptr<CompStarSeriesRun> CurrentRun() const { return m_run; }

  // Rebuilds the rows and the catalogue marks, asks the viewer to redraw and the view to reload.
  void RefreshTable();
  const std::vector<COMP_STAR_ACTIVE_ROW>& GetRows() const { return m_rows; }
  // Sets 0x10 (and 0x80 for check stars) on the catalogue's photometric stars that the list holds,
  // after clearing both on all of them; nothing without a catalogue, image 0 or photometric stars.
  void MarkCatalogStars();

  // A copy of the listed stars for a measurement on any thread; empty when the list is.
  CompStarList GetCompStarList() const;
  size_t GetCount() const;

  // The AAVSO chart identifier of the list (empty at start).
  std::string chartId;

  // A measurement series reading the list; while one runs, the list refuses changes.
  void BeginBusyJob() { ++m_busyJobs; }
  void EndBusyJob() { --m_busyJobs; }
  bool IsBusy() const { return m_busyJobs.load() > 0; }

 private:
  bool IsInList(const CATALOG_STAR& star) const;
  void StartMeasurements();
  void OnProgress(int64_t wParam, int64_t lParam);
  void CollectMeasurements();
  void PlotStarSeries(const COMP_STAR_ACTIVE& entry, CGraphCompStarCtrl& graph) const;
  void PlotComparison(int kind, CGraphCompStarCtrl& graph) const;
  void SetGraphTitles(CGraphCompStarCtrl& graph) const;
  // Shows "Please wait for processing to finish" (with or without the full stop) while a series
  // runs; true when it refused.
  bool RefuseWhileBusy(bool fullStop) const;

  CompStarsActiveHost* m_host;
  CompStarsActiveView* m_view = nullptr;
  SETTINGS_COMP_STARS_ACTIVE m_settings{};
  std::atomic<int> m_busyJobs{0};
  mutable std::mutex m_lock;  // the entries, against measurement threads copying them
  std::vector<std::unique_ptr<COMP_STAR_ACTIVE>> m_stars;
  std::vector<COMP_STAR_ACTIVE_ROW> m_rows;
  // The series being measured; its workers hold it too, so it outlives this object.
  std::shared_ptr<CompStarSeriesRun> m_run;
  double m_workTotal = 0, m_workDone = 0;
};

// Adds the catalogue star within five pixels of image 0 at (ra, dec) to the list, opening the
// comparison-star window when needed; true when a star was added. Without such a star: "There is
// no catalog star at this location" and false; without a window, or refused: false.
bool AddCompStarAt(CompStarsActiveHost& host, double ra, double dec);
