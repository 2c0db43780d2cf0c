// CApplyTransforms, the transform engine: reads untransformed observations in the AAVSO extended
// format from "temp_transform_obs_file.txt", the coefficients (file or embedded), downloads the
// VSP charts of the comparison stars one after another, solves each observation onto the standard
// system and writes "transform_results.txt".
#pragma once

#include <array>
#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "transforms/apply_transforms_host.h"
#include "transforms/settings_apply_transforms.h"
#include "transforms/transform_records.h"
#include "transforms/transform_solvers.h"

constexpr const char* kTransformObsFile = "temp_transform_obs_file.txt";
constexpr const char* kChartResponseFile = "response_aavso_chart_data.txt";
constexpr const char* kChartPath = "/vsp/api/chart";
// The chart host's built-in value; $NORVEX_VSP_HOST overrides it.
constexpr const char* kDefaultVspHost = "app.aavso.org";
// Longest chart id that is requested (the current chart id field holds 99 characters).
constexpr size_t kMaxChartIdLength = 99;

// The host of the VSP chart interface: $NORVEX_VSP_HOST or kDefaultVspHost.
std::string VspChartHost();
// True for a chart id that may stand in a request path: 1 to 99 letters and digits.
bool IsRequestableChartId(const std::string& id);

class CApplyTransforms {
 public:
  explicit CApplyTransforms(ApplyTransformsHost* host = nullptr);
  ~CApplyTransforms();
  CApplyTransforms(const CApplyTransforms&) = delete;
  CApplyTransforms& operator=(const CApplyTransforms&) = delete;

  // The window logic that receives MSG_JOB_FINISHED (not owned).
  CWnd* m_pWndNotify = nullptr;

  SETTINGS_APPLY_TRANSFORMS& Settings() { return m_settings; }
  bool LoadSettings();
  bool SaveSettings();

  // First phase: delimiter, counting, coefficients, then the chart downloads; true when they were
  // started. Refused while a run is in progress.
  bool Start(const SETTINGS_APPLY_TRANSFORMS& settings);
  // Second phase, after the downloads: reading, transforming, writing, results window.
  void Process();
  // The next chart download, or MSG_JOB_FINISHED 1 when none is left.
  void DownloadNextChart();
  // Starts the download of one chart unless one is in progress.
  void DownloadChart(const std::string& id);
  // True from Start until Process has ended or a download failed.
  bool IsRunning() const;
  bool IsDownloading() const { return m_download->busy; }

  // The comparison star (never null on success) and check star (may be null) of an observation.
  bool FindCompStars(const TRANSFORM_OBS& obs, const VSP_CHART_STAR** comp, const VSP_CHART_STAR** check);
  // The observation of a band whose date is nearest (ties: the earlier); null for an empty band.
  const TRANSFORM_OBS* FindNearestObservation(int band, double date) const;

  // The reading passes, public for the window's checks and the tests.
  static bool FindDelimiter(const std::string& path, std::string* delimiter);
  bool CountObservations(const std::string& path, int* transformed, int* untransformed);
  bool ReadCoefficients();
  bool ReadCoefficientsFile(const std::string& path);
  bool ReadEmbeddedCoefficients(const std::string& path);
  bool ReadObservations(const std::string& path);
  // Transforms one observation with its nearest partners; nothing for bands other than U..I.
  void TransformObservation(TRANSFORM_OBS& obs);
  void ParseHeaderLine(const std::string& line);

  const std::string& Delimiter() const { return m_delimiter; }
  const TransformCoefTable& Coefficients() const { return m_coefficients; }
  const std::map<std::string, int>& ChartIds() const { return m_chartIds; }
  const VspChartTable& Charts() const { return m_charts; }
  const TRANSFORM_HEADER_VALUES& HeaderValues() const { return m_header; }
  const std::vector<TRANSFORM_OBS*>& Observations() const { return m_observationList; }
  void SetChartHost(const std::string& host) { m_chartHost = host; }
  // Frees the observations of a reading pass (Process does so at its end).
  void FreeObservations();

 private:
  // What a queued download step uses; shared with the worker so that neither the engine nor the
  // window need outlive it.
  struct DownloadShared {
    std::atomic<bool> busy{false};
    std::atomic<bool> failed{false};
  };
  struct DownloadJob {
    std::string host, path, chartId, responseFile;
    std::unique_ptr<VSP_CHART> chart;
  };

  enum class RowUse { kCount, kRead };
  // The data-row rules; returns 1 for a row not yet transformed, 0 for one already transformed,
  // -1 for a row ignored. With kRead a record is built and kept.
  int ParseRow(const std::string& line, const std::string& delimiter, RowUse use);
  VSP_CHART& ChartOf(const std::string& id);
  void AttachHeaderReferences(const TRANSFORM_OBS& obs);
  void TakeFinishedDownload();
  void DumpChartIds();
  void DumpCharts();
  void PrintArrayFilter();
  std::string ObsFilePath() const;

  ApplyTransformsHost* m_pHost = nullptr;
  VSP_CHART_STAR m_notesComp{};
  VSP_CHART_STAR m_notesCheck{};
  std::list<std::string> m_pendingChartIds;
  std::string m_chartPath = kChartPath;
  std::string m_chartHost;
  std::string m_currentChartId;
  std::shared_ptr<DownloadShared> m_download = std::make_shared<DownloadShared>();
  std::shared_ptr<DownloadJob> m_job;
  bool m_running = false;
  TRANSFORM_HEADER_VALUES m_header{};
  std::string m_delimiter = "<?>";
  std::map<std::string, int> m_chartIds;
  VspChartTable m_charts;
  TransformCoefTable m_coefficients;
  SETTINGS_APPLY_TRANSFORMS m_settings;

  // Per-band date tables of the reading pass (bands 0 to 9 occur) and the list in file order.
  std::array<std::map<double, std::unique_ptr<TRANSFORM_OBS>>, kTransformFilterCount> m_byBand;
  std::vector<TRANSFORM_OBS*> m_observationList;
  // The parsed record of the row ParseRow just read (kRead).
  std::unique_ptr<TRANSFORM_OBS> m_lastRow;
};
