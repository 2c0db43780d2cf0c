// CPlotSatDlg, the logic of the satellite viewer: its display options and zoom, the world map
// (downloaded once when missing), the satellite position queries (kind 102 propagated here, kinds
// 103 and 104 through the online computation service) and their hand-over to the plot or the
// satellite list, the services the plot asks of the viewer and the animation clock. Main thread;
// a query runs as a job on the global pool that reaches this object only through a WndHandle.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/wnd.h"
#include "satellites/artsat_pos.h"
#include "satellites/plot_sat_host.h"
#include "satellites/plot_sat_viewer_host.h"
#include "satellites/settings_plot_sat.h"

class CViewPlotSat;

// The viewer window as its logic sees it.
class PlotSatView {
 public:
  virtual ~PlotSatView() = default;
  // The plot model; null once the window closes.
  virtual CViewPlotSat* GetViewPlotSat() = 0;
  // Redraws the plot (background and overlay).
  virtual void RefreshDisplay() = 0;
  // The cursor read-out for the pointer's present place.
  virtual void RefreshCursorInfo() = 0;
  // The five option check boxes from the record's flags.
  virtual void SetOptionChecks(const SETTINGS_PLOT_SAT& settings) = 0;
  virtual void SetCursorText(const std::string& text) = 0;
  // One zoom step in (true) or out, as the zoom slider takes it.
  virtual void AdjustZoom(bool zoomIn) = 0;
};

// The zoom slider's label, "Zoom Factor (%s)" with "0.03125x" to "32x" for the zoom values 1 to
// 1024 and "?x" for any other value.
std::string PlotSatZoomLabel(int zoom);

// wParam of the MSG_JOB_FINISHED that a finished kind-102 or kind-103 job posts to end the busy text.
constexpr int64_t kPlotSatBusyEndParam = 102;

class CPlotSatDlg : public CWnd, public PlotSatHost {
 public:
  CPlotSatDlg(PlotSatView* view, PlotSatViewerHost* host);
  ~CPlotSatDlg() override;

  // MSG_FILES_ADDED: a finished query (owned, in lParam); MSG_DOWNLOAD_DATA: the world map download.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Settings, option check boxes and the world map.
  void Initialize();
  void LoadSettings();
  void SaveSettings();
  void UpdateOptionControls();
  const SETTINGS_PLOT_SAT& GetSettings() const { return m_settings; }
  void ToggleShadow();
  void ToggleTerminator();
  void ToggleHome();
  void ToggleObjectLabels();
  void ToggleSubsatellite();
  void ClearPlot();
  void RefreshPlot();
  // zoom := 1 << (k modulo 32).
  void SetZoomStep(int k);

  // Queries; each returns at once and refuses to start while another runs.
  void StartTLEQuery();
  // slot is 0-based; atNow takes the current time, else the plot control's reference time.
  void StartLookupQuery(int slot, bool atNow);
  void StartHeatmapQuery(int slot);
  bool IsQueryInProgress() const { return m_queryInProgress->load(); }
  bool IsBusy() const { return m_busy; }
  // The plot control's reference time (the current time in its Now mode); false, after the
  // control's message when its start time is refused, or when the control is not open.
  bool GetReferenceTime(double* time);
  // The hand-overs of a finished query, on the main thread while its job waits.
  void PlotQueryResults(const ARTSAT_QUERY& query);
  void ShowLookupResults(const ARTSAT_QUERY& query);
  void SetBusy(bool busy);

  // World map: the file "plot_sat/world_map.tif" of the application-data folder (create makes the
  // folder first).
  static std::string GetWorldMapPath(bool create);
  void LoadWorldMap();
  void ShowWorldMap();
  // A download message: wParam the body (a new[] buffer this object frees) or 0, lParam its
  // length, or the bytes received so far, or -1 for a failure.
  void OnMapDownload(int64_t wParam, int64_t lParam);
  bool IsDownloading() const { return m_downloading; }

  // Animation and plot time.
  void OnAnimationTick();
  void FoldAnimationOffset();
  void ResetAnimation();
  void SetTimeFraction(double fraction);
  void ShowTime(double time);
  void SetTopView();
  void SetSideView();
  double AnimationOffset() const { return m_animationOffset; }
  int64_t AnimationMark() const { return m_animationMark; }

  // For tests: the present time (UTC seconds) of the queries and the animation clock.
  void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

  // PlotSatHost.
  int GetZoom() override { return m_settings.zoom; }
  void GetCentre(int* x, int* y) override;
  void SetCentre(int x, int y) override;
  void SetMapSize(int width, int height) override;
  PlotSatOptions GetOptions() override;
  bool HasPlotControl() override;
  int GetPlotKind() override;
  void SelectPlotKind(int kind) override;
  void GetHeatmapCountRange(int* minCount, int* maxCount) override;
  std::string GetStatusText() override;
  void ShowTimeFraction(double fraction) override;
  void AdjustZoom(int step) override;
  void UpdateCursorInfo(const std::string& text) override;
  bool GetHomeSite(double* latitude, double* longitude) override;
  std::string GetWorldMapPath() override { return GetWorldMapPath(false); }
  void CloseSatelliteComparison() override;
  CPlotSatCompareDlg* ShowSatelliteComparison() override { return m_pHost->ShowSatelliteComparison(); }
  double GetPresentTime() override { return m_clock(); }

 private:
  bool BuildTLETimeGrid(ARTSAT_QUERY& query);
  bool BuildHeatmapTimeGrid(ARTSAT_QUERY& query);
  // Marks the query in progress and runs it on the global pool.
  void LaunchQuery(std::unique_ptr<ARTSAT_QUERY> query);
  void OnOptionChanged();
  void SetStatusText(const std::string& text);
  // The world map body: kept (written under a temporary name, then renamed) only when it decodes.
  void StoreDownloadedMap(const char* data, size_t length);
  int64_t NowSeconds() const;
  CViewPlotSat* Plot() const;

  PlotSatView* m_pView;
  PlotSatViewerHost* m_pHost;
  double m_animationOffset = 0;
  int64_t m_animationMark = 0;  // UNIX seconds; 0 = not set
  std::string m_statusText;
  bool m_busy = false;
  bool m_downloading = false;
  // Cleared by the query's job, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> m_queryInProgress = std::make_shared<std::atomic<bool>>(false);
  int m_mapWidth = 0, m_mapHeight = 0;
  int m_centreX = 0, m_centreY = 0;
  SETTINGS_PLOT_SAT m_settings{};
  std::function<double()> m_clock;
};
