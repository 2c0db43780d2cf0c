// CAAVSOChartDlg, the AAVSO chart comparison stars: asks the variable star plotter for a chart of
// the field, reads the chart identifier from the page, downloads that chart's photometry as XML,
// keeps the stars inside the first image and makes them the star catalogue's photometric stars in
// place of the catalogue's own stars at the same places. The two downloads run on the pool, one at
// a time; parsing, the merge and the window run on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "photometry/aavso_chart_settings.h"

class AAVSOChartHost;
class CImgData;
class StarCatalog;

constexpr int kChartBandSlots = 20;

// One star of a chart.
struct STD_CHART_STAR {
  char auid[30];
  char label[34];
  double mag[kChartBandSlots];  // by band slot; 0 when the chart gives none
  double err[kChartBandSlots];
  double ra, dec;  // degrees
};
static_assert(std::is_trivially_copyable_v<STD_CHART_STAR>);

// The slot of a band name of the chart XML (exact, case-sensitive): U 0, B 1, V 2, R/Rc 3, I/Ic 4,
// SU 5, SG 6, SR 7, SI 8, SZ 9; -1 for any other name.
int ChartBandSlot(const std::string& name);
// The request paths of the chart page (the chart field is 4 × fov held to fovLimit) and of a
// chart's photometry.
std::string ChartPagePath(double ra, double dec, double fov, double fovLimit, double magLimit);
std::string ChartTablePath(const std::string& chartId);
// The chart identifier of a chart page: the text after "Report this sequence as <strong>" up to
// "</strong>", taken only when it is 1 to 255 letters and digits (it becomes part of a request
// path); false otherwise.
bool ExtractChartId(const std::string& page, std::string* chartId);

struct ChartParseResult {
  std::vector<STD_CHART_STAR> stars;  // inside the first image, in the order of the XML
  int inside = 0, outside = 0;
  bool counted = false;  // the XML held stars and the image a plate solution
};
// The chart stars of the photometry XML that lie inside the plate-solved first image.
ChartParseResult ParseChartStars(const std::string& xml, const CImgData* first);
// The band slot whose magnitude becomes each chart star's catalogue magnitude: from `band`, or
// with band 0 from the first image's filter band code.
int ChartMagnitudeSlot(int band, int imageFilterBand);
// Makes the chart stars the catalogue's photometric stars: removes the stars of an earlier chart
// and, when there are chart stars, every catalogue star within 11 pixels (pixelScale arcseconds
// per pixel; arcseconds when the scale is not above 0.001) of one; clears the photometric flag of
// the rest and appends the chart stars (flags 0x47 with B and V, else 0x43).
void MergeChartStars(StarCatalog& catalog, const std::vector<STD_CHART_STAR>& chart, int slot, double pixelScale);

// The window's side of the chart.
class AAVSOChartView {
 public:
  virtual ~AAVSOChartView() = default;
  virtual void ShowChartId(const std::string& chartId) = 0;
  virtual std::string ChartIdText() = 0;
  virtual void ShowLimits(double magLimit, double fovLimit) = 0;
  virtual void FillTable(const std::vector<STD_CHART_STAR>& stars) = 0;
};

class CAAVSOChartDlg : public CWnd {
 public:
  explicit CAAVSOChartDlg(AAVSOChartHost* host);
  ~CAAVSOChartDlg() override;

  // Reads the settings and shows the limits; called once the window has loaded.
  void Attach(AAVSOChartView* view);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Asks for the chart of the field centred on (ra, dec) with the field diagonal fov (arcmin).
  void RequestChart(double ra, double dec, double fov);
  // The window's refresh: the typed limits are stored and saved, then the last request repeated.
  void OnRefresh(const std::string& magLimitText, const std::string& fovLimitText);
  // The identifier the window shows; false without a window.
  bool GetChartID(std::string* chartId) const;
  // The window's row selection: centres the viewer on that chart star.
  void OnSelectRow(int row);

  const SETTINGS_AAVSO_CHART& Settings() const { return m_settings; }
  const std::vector<STD_CHART_STAR>& ChartStars() const { return m_chartStars; }
  const std::string& ChartId() const { return m_chartId; }
  double Fov() const { return m_fov; }
  bool IsBusy() const { return m_chartBusy || m_tableBusy; }

 private:
  // Runs one download on the pool: `busy` is set until its MSG_JOB_FINISHED (step, 0 success /
  // 1 failure) reaches this object.
  void StartDownload(int step, const std::string& path, const std::string& file, bool* busy);
  void OnChartPage();
  void OnChartTable();

  AAVSOChartHost* m_host;
  AAVSOChartView* m_view = nullptr;
  SETTINGS_AAVSO_CHART m_settings{};
  std::vector<STD_CHART_STAR> m_chartStars;
  std::string m_chartId;
  double m_fov = 0, m_dec = 0, m_ra = 0;
  // Set and cleared on the main thread only.
  bool m_chartBusy = false;
  bool m_tableBusy = false;
};
