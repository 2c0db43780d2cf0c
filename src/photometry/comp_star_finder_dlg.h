// CCompStarFinderDlg, the comparison-star finder: measures the catalogue's photometric stars on the
// first image, finds how many of the loaded images see each star, keeps those that pass the
// filter, and fits catalogue magnitude against instrumental magnitude over the kept stars. A
// search runs on the pool and publishes its results on the main thread; a search outlives the
// finder that started it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "core/wnd.h"
#include "photometry/comp_star_finder_settings.h"

class CGraphCompStarCtrl;
class CImgData;
class CompStarFinderHost;

// Flag of a catalogue star that the finder rejected.
constexpr uint16_t CATALOG_STAR_FINDER_REJECTED = 0x0008;

// One candidate.
struct CSF_COMP_STAR {
  CATALOG_STAR* pStar = nullptr;  // the catalogue's star, not owned
  uint32_t color = 0;             // 0xFFBBGGRR
  double ra = 0, dec = 0;
  double mag = 0;      // catalogue magnitude in image 0's band
  double instMag = 0;  // -2.5 log10(flux)
  double bv = 1000, vr = 1000;  // 1000: a magnitude of the pair is missing
  double vis = 0;      // percent of the loaded images that see the star
  double snr = 0;
  double magDiff = 0;  // mag - instMag
  bool outlier = false;
  bool rejected = false;
  int32_t adu = 0;     // median over the images of the highest pixel near the star
  int32_t num = 0;     // table row
};

// The fitted line over the candidates that are neither outliers nor rejected: least squares of
// mag on instMag; with fewer than two distinct instMag values the slope is 0 and the intercept
// the mean mag; with none both 0.
struct CompStarFit {
  double slope = 0, intercept = 0;
  double mean = 0, spread = 0;  // mean and population standard deviation of magDiff
};
CompStarFit FitCompStars(const std::vector<CSF_COMP_STAR>& candidates);
// Marks as outliers the candidates whose magDiff lies beyond 1.5 interquartile ranges of all.
void MarkCompStarOutliers(std::vector<CSF_COMP_STAR>& candidates);
// Whether the filter rejects the candidate; `separationArcmin` is its distance from the markers'
// centre, or negative without a centre. Values equal to a limit pass.
bool IsCompStarRejected(const SETTINGS_COMP_STAR_FINDER& s, const CSF_COMP_STAR& c, double separationArcmin);
// The visibility and peak level of a star at whole pixel (x, y) over the images: the share (in
// percent) of images whose 3 × 3 block round it lies inside and holds a pixel of 2 or more, and the
// median of those blocks' highest pixels.
void MeasureCompStarVisibility(const std::vector<const CImgData*>& images, int width, int height, int x, int y,
                               double* vis, int32_t* adu);

// The window's side of the finder.
class CompStarFinderView {
 public:
  virtual ~CompStarFinderView() = default;
  // The thirteen texts of the limits in settings order (magMin, magMax, aduMin, aduMax, bvMin,
  // bvMax, vrMin, vrMax, visMin, visMax, snrMin, snrMax, radius).
  virtual void ShowSettingTexts(const std::vector<std::string>& texts) = 0;
  virtual std::vector<std::string> SettingTexts() = 0;
  // Check boxes and enabling from the record; the radius slider's value (tenths of arcminutes).
  virtual void UpdateControls(const SETTINGS_COMP_STAR_FINDER& settings) = 0;
  virtual void SetRadiusSlider(int tenths) = 0;
  // Replaces the table's rows (null: empty).
  virtual void FillTable(const std::vector<CSF_COMP_STAR>* rows) = 0;
  virtual CGraphCompStarCtrl* Graph() = 0;
  // The axis-range controls get range and handles.
  virtual void SetAxisRanges(double xMin, double xMax, double yMin, double yMax) = 0;
  // Candidate numbers (num) of the selected rows in ascending row order; selecting one row alone.
  virtual std::vector<int> SelectedNums() = 0;
  virtual void SelectNumAlone(int num) = 0;
};

class CCompStarFinderDlg : public CWnd {
 public:
  explicit CCompStarFinderDlg(CompStarFinderHost* host);
  ~CCompStarFinderDlg() override;

  // Reads the settings, attaches the graph (finder click mode, row selection on a point click)
  // and shows the settings; called once the window has loaded.
  void Attach(CompStarFinderView* view);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Starts a search: refused while one runs ("Processing in progress; please wait.") or with an
  // empty catalogue ("Please load star catalog.").
  void StartSearch();
  // Reads the fields, clamps and shows them, saves the settings and searches.
  void OnRefresh();
  void OnDefaults();
  // Flips a switch (a member of the record) and updates the controls.
  void Toggle(uint8_t SETTINGS_COMP_STAR_FINDER::*flag);
  // Radius slider (tenths of arcminutes; a double click resets to 15.0) and the radius text.
  void OnRadiusSlider(int tenths, bool doubleClick);
  void OnRadiusText(const std::string& text);
  // The table's selection: centres the viewer on the first selected candidate.
  void OnSelectionChanged();
  // "Add to Active Comp Stars" for the selected rows, until one is not added.
  void AddSelectedToActive();

  bool IsBusy() const { return m_busy->load(); }
  // The busy flag as a running search holds it, for callers that wait for a search to end.
  std::shared_ptr<const std::atomic<bool>> BusyFlag() const { return m_busy; }
  const SETTINGS_COMP_STAR_FINDER& Settings() const { return m_settings; }
  const std::vector<CSF_COMP_STAR>& Candidates() const { return m_candidates; }
  const CompStarFit& Fit() const { return m_fit; }

 private:
  struct SearchJob;
  void ShowSettings();
  void Publish(std::vector<CSF_COMP_STAR> candidates, const CompStarFit& fit);
  void FillGraph();
  static void SelectRowOf(void* self, const struct COMP_STAR_GRAPH_POINT* point);

  CompStarFinderHost* m_host;
  CompStarFinderView* m_view = nullptr;
  SETTINGS_COMP_STAR_FINDER m_settings{};
  CompStarFit m_fit;
  std::vector<CSF_COMP_STAR> m_candidates;
  // Shared with a running search: the busy flag, and whether this object still exists.
  std::shared_ptr<std::atomic<bool>> m_busy = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
