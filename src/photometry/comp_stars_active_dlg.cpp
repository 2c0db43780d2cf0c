// The active comparison-star list.
#include "photometry/comp_stars_active_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "core/astro_math.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/message_codes.h"
#include "core/message_box.h"
#include "image/img_data.h"
#include "photometry/comp_star_file.h"
#include "photometry/comp_stars_active_host.h"
#include "photometry/graph_comp_star_ctrl.h"

namespace {

// Keeps the user's comparison stars and drives what depends on them: the table, the marks on
// catalogue stars, the star file, the measurement run and the graph. The list owns its entries,
// and after an edit RefreshTable rebuilds the rows and marks from it. A run works on copies of the
// stars and posts progress back to HandleMessage; the last worker's end message moves the results
// into the entries, from which the graph is drawn. Results are matched to entries by row, so
// removing, adding or replacing stars is refused while a run is busy.
constexpr uint16_t kActiveMarks = CATALOG_STAR_ACTIVE_COMP | CATALOG_STAR_CHECK_STAR;

std::string ColourText(double colour) {
  // The catalogue gives 1000 when either band is missing.
  if (colour >= 1000.0) return "---";
  char text[32];
  std::snprintf(text, sizeof text, "%7.3f", colour);
  return text;
}

std::string IdentText(const CATALOG_STAR& star) {
  // The length is bounded by the array, so a name that fills it without a terminating zero is
  // still read correctly.
  const size_t n = strnlen(star.name, sizeof star.name);
  return n == 0 ? "---" : std::string(star.name, n);
}

}  // namespace

CCompStarsActiveDlg::CCompStarsActiveDlg(CompStarsActiveHost* host) : m_host(host) {}

// Does not wait for the workers: they share ownership of the run and read its copies of the stars,
// so clearing the list takes nothing away from them.
CCompStarsActiveDlg::~CCompStarsActiveDlg() {
  // Workers still measuring stop after their current star; their messages are dropped.
  if (m_run) m_run->Cancel();
  std::lock_guard<std::mutex> guard(m_lock);
  m_stars.clear();
}

void CCompStarsActiveDlg::LoadSettings() {
  ReadCompStarsActiveSettings(&m_settings);
  if (m_view == nullptr) return;
  if (CGraphCompStarCtrl* graph = m_view->Graph()) graph->SetClickMode(kCompGraphClickActive);
  m_view->UpdateMenuCheckboxes();
}

void CCompStarsActiveDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_PROGRESS_GENERIC) OnProgress(wParam, lParam);
}

// Shows the message itself, so a caller that gets true only has to return.
bool CCompStarsActiveDlg::RefuseWhileBusy(bool fullStop) const {
  if (!IsBusy()) return false;
  MessageBox("Error", fullStop ? "Please wait for processing to finish." : "Please wait for processing to finish",
             MessageBoxStyle::kCritical);
  return true;
}

bool CCompStarsActiveDlg::IsInList(const CATALOG_STAR& star) const {
  for (const auto& entry : m_stars) {
    const double separation = AngularSeparation(entry->star.ra, entry->star.dec, star.ra, star.dec);
    // A separation that cannot be compared (a NaN position) counts as the same star.
    if (!(separation > kCompStarDuplicateArcsec)) return true;
  }
  return false;
}

// Changes the list but not the table; the caller runs RefreshTable once it has finished adding, as
// AddCompStarAt does.
int CCompStarsActiveDlg::AddCompStar(const CATALOG_STAR& star, bool takeChartId) {
  if (RefuseWhileBusy(true)) return kCompStarRefusedBusy;
  if (IsInList(star)) {
    MessageBox("Error", "Comparison star is already in list.", MessageBoxStyle::kCritical);
    return kCompStarRefusedDuplicate;
  }
  std::string chart;
  // The chart id changes only when the host supplies one; otherwise the earlier id stays.
  if (takeChartId && m_host != nullptr && m_host->GetAAVSOChartId(&chart)) chartId = chart;
  AppendCopy(star);
  return kCompStarAdded;
}

// Each star is tried by itself, so a duplicate brings up its message and the stars after it are
// still added.
void CCompStarsActiveDlg::AddFromObservation(const CatalogStarList* refStars) {
  if (refStars == nullptr) return;
  for (const CATALOG_STAR& star : *refStars) AddCompStar(star, false);
}

bool CCompStarsActiveDlg::ReplaceList(const CatalogStarList& stars) {
  // Measurement threads of a series read the entries: the list must not be freed under them.
  if (RefuseWhileBusy(true)) return false;
  ClearList();
  for (const CATALOG_STAR& star : stars) AppendCopy(star);
  RefreshTable();
  return true;
}

// The entry is built before the lock is taken, which keeps the locked part short. As the list
// holds pointers, its growth does not move existing entries, and a star address given to the graph
// survives later additions.
void CCompStarsActiveDlg::AppendCopy(const CATALOG_STAR& star) {
  auto entry = std::make_unique<COMP_STAR_ACTIVE>();
  entry->star = star;
  std::lock_guard<std::mutex> guard(m_lock);
  m_stars.push_back(std::move(entry));
}

// The rows go first and the view is told, with -1 for no row, before the entries behind them are
// freed.
void CCompStarsActiveDlg::ClearList() {
  m_rows.clear();
  if (m_view != nullptr) m_view->RowsReloaded(-1);
  std::lock_guard<std::mutex> guard(m_lock);
  m_stars.clear();
}

// Replaces the earlier marking instead of adding to it. Row numbers are used as list indexes,
// which holds because RefreshTable builds the rows in list order; rows out of range are ignored.
void CCompStarsActiveDlg::MarkSelectedRows(const std::vector<int>& rows) {
  for (auto& entry : m_stars) entry->marked = false;
  for (int row : rows) {
    if (row >= 0 && static_cast<size_t>(row) < m_stars.size()) m_stars[static_cast<size_t>(row)]->marked = true;
  }
}

void CCompStarsActiveDlg::RemoveMarked() {
  if (RefuseWhileBusy(false)) return;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    // The lock covers only the erase and is released before RefreshTable. That call reaches out to
    // the host and the view, and a call back into GetCount or GetCompStarList from there would
    // otherwise lock the same mutex twice.
    std::erase_if(m_stars, [](const std::unique_ptr<COMP_STAR_ACTIVE>& entry) { return entry->marked; });
  }
  RefreshTable();
}

void CCompStarsActiveDlg::SetCheckStar(bool isCheck) {
  if (RefuseWhileBusy(false)) return;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& entry : m_stars) {
      if (!entry->marked) continue;
      if (isCheck) {
        entry->star.flags |= CATALOG_STAR_CHECK_STAR;
      } else {
        // The complement is computed as int, so it is cast back to the 16 bits of the flags.
        entry->star.flags &= static_cast<uint16_t>(~CATALOG_STAR_CHECK_STAR);
      }
    }
  }
  RefreshTable();
}

void CCompStarsActiveDlg::ExportList() {
  if (m_view == nullptr) return;
  if (const std::optional<std::string> path = m_view->ChooseExportPath()) WriteCompStarFile(*path);
}

void CCompStarsActiveDlg::ImportList() {
  if (m_view == nullptr) return;
  if (GetCount() > 0 && MessageBox("Caution", "This will reset the current list.\r\nProceed?",
                                   MessageBoxStyle::kYesNo) != MB_RESULT_YES) {
    return;
  }
  if (const std::optional<std::string> path = m_view->ChooseImportPath()) ReadCompStarFile(*path);
}

// Saves the chart id and the star records only; measurements are not written and have to be
// generated again after an import.
bool CCompStarsActiveDlg::WriteCompStarFile(const std::string& path) {
  CatalogStarList stars;
  for (const auto& entry : m_stars) stars.push_back(entry->star);
  const std::string text = FormatCompStarFile(chartId, stars);
  if (!WriteFileAtomic(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()})) {
    MessageBox("Error", "Unable to open file for writing.", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}

bool CCompStarsActiveDlg::ReadCompStarFile(const std::string& path) {
  if (RefuseWhileBusy(true)) return false;
  std::string text;
  // The list is emptied only once the file has been read, so a bad choice loses nothing.
  if (!ReadTextFile(path, text)) return false;
  CompStarFileContent content = ParseCompStarFile(text);
  if (!content.problem.empty()) {
    MessageBox("Error", ("Unable to read the comparison stars of '" + path + "': " + content.problem).c_str(),
               MessageBoxStyle::kCritical);
    return false;
  }
  ClearList();
  // A file without a chart id leaves the present one in place.
  if (content.hasChartId) chartId = content.chartId;
  for (const CATALOG_STAR& star : content.stars) AppendCopy(star);
  RefreshTable();
  return true;
}

// Rebuilds all rows from the list; numbering starts at 0 because the size is read before the row
// is added. The catalogue marks are set before the viewer is asked to reload its stars, so that it
// finds the new marks. The view is given the last row, or -1 for an empty list.
void CCompStarsActiveDlg::RefreshTable() {
  m_rows.clear();
  for (const auto& entry : m_stars) {
    COMP_STAR_ACTIVE_ROW row;
    row.num = static_cast<int>(m_rows.size());
    row.ra = entry->star.ra;
    row.dec = entry->star.dec;
    row.mag = entry->star.magnitude;
    row.bv = ColourText(CatalogStarColorBV(entry->star));
    row.vr = ColourText(CatalogStarColorVR(entry->star));
    row.ident = IdentText(entry->star);
    row.checkStar = (entry->star.flags & CATALOG_STAR_CHECK_STAR) != 0;
    m_rows.push_back(std::move(row));
  }
  MarkCatalogStars();
  if (m_host != nullptr) m_host->RefreshViewerStars();
  if (m_view != nullptr) m_view->RowsReloaded(static_cast<int>(m_rows.size()) - 1);
}

void CCompStarsActiveDlg::MarkCatalogStars() {
  if (m_host == nullptr) return;
  StarCatalog* catalog = m_host->GetStarCatalog();
  const CImgData* first = m_host->GetFirstImage();
  if (catalog == nullptr || first == nullptr || catalog->GetPhotometricStars().empty()) return;
  const CatalogStarRefs& photometric = catalog->GetPhotometricStars();
  // Both marks are cleared on all photometric stars first; otherwise a star removed from the list,
  // or no longer a check star, would keep its old mark.
  for (CATALOG_STAR* star : photometric) star->flags &= static_cast<uint16_t>(~kActiveMarks);
  for (const auto& entry : m_stars) {
    // The list holds copies, so the catalogue's own record has to be found again by position. An
    // entry with no match there simply sets no mark.
    CATALOG_STAR* found = FindNearestCatalogStar(photometric, entry->star.ra, entry->star.dec, first->GetPixelScale());
    if (found == nullptr) continue;
    found->flags |= CATALOG_STAR_ACTIVE_COMP;
    if ((entry->star.flags & CATALOG_STAR_CHECK_STAR) != 0) found->flags |= CATALOG_STAR_CHECK_STAR;
  }
}

CompStarList CCompStarsActiveDlg::GetCompStarList() const {
  std::lock_guard<std::mutex> guard(m_lock);
  CompStarList copy;
  copy.reserve(m_stars.size());
  for (const auto& entry : m_stars) {
    COMP_STAR s;
    s.star = entry->star;
    // The copy is measured afresh on each image.
    s.star.flags &= static_cast<uint16_t>(~CATALOG_STAR_MEASURED_HERE);
    copy.push_back(s);
  }
  return copy;
}

size_t CCompStarsActiveDlg::GetCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_stars.size();
}

// Takes the catalogue star nearest to the position and adds it with the chart id, opening the list
// first if it is closed. The table is refreshed only after the star was really added.
bool AddCompStarAt(CompStarsActiveHost& host, double ra, double dec) {
  const StarCatalog* catalog = host.GetStarCatalog();
  const CImgData* first = host.GetFirstImage();
  // Without image 0 there is no pixel scale to search with.
  if (first == nullptr) return false;
  CATALOG_STAR* found = nullptr;
  if (catalog != nullptr) {
    CatalogStarRefs all;
    // The search takes pointers to non-const records, hence the cast; the record found is only
    // read and copied here.
    for (const CATALOG_STAR& star : catalog->GetReducedStars()) all.push_back(const_cast<CATALOG_STAR*>(&star));
    found = FindNearestCatalogStar(all, ra, dec, first->GetPixelScale());
  }
  if (found == nullptr) {
    MessageBox("Error", "There is no catalog star at this location", MessageBoxStyle::kCritical);
    return false;
  }
  // Copied before the list may be opened, so the star no longer depends on the catalogue's memory
  // while the dialog is created.
  const CATALOG_STAR star = *found;
  CCompStarsActiveDlg* dlg = host.GetDlgCompStarsActive();
  if (dlg == nullptr) {
    host.ShowCompStarsActive(true);
    dlg = host.GetDlgCompStarsActive();
    if (dlg == nullptr) return false;
  }
  if (dlg->AddCompStar(star, true) != kCompStarAdded) return false;
  dlg->RefreshTable();
  return true;
}

// Explains to the user why nothing can start; StartMeasurements repeats the busy and host checks
// but returns silently.
void CCompStarsActiveDlg::GenerateData() {
  if (IsBusy()) {
    MessageBox("Error", "Processing in progress; please wait.", MessageBoxStyle::kCritical);
    return;
  }
  if (m_host == nullptr || m_host->GetImages().empty()) {
    MessageBox("Error", "This feature only works when image data is available.", MessageBoxStyle::kCritical);
    return;
  }
  StartMeasurements();
}

void CCompStarsActiveDlg::StartMeasurements() {
  if (IsBusy() || m_host == nullptr) return;
  COMP_STAR_SERIES_INPUT input;
  if (!m_host->GetObservationContext(&input.context) || input.context.reference == nullptr) return;
  input.images = m_host->GetImages();
  input.stars = GetCompStarList();
  input.astrometryPixels = m_host->GetReferenceMedianStack();
  input.apertureRadius = m_host->GetApertureRadius();
  // Results are appended later, so series of an earlier run must be emptied or the two would be
  // joined.
  for (auto& entry : m_stars) entry->measurements.clear();
  const int workers = CompStarSeriesWorkerCount(m_host->GetProcessorCount());
  // The counters are set before the workers start, because an end message has to find the full
  // number of jobs to count down from.
  m_busyJobs = workers;
  // The sizes are read before the input is moved into the run; afterwards they would be those of
  // emptied vectors.
  m_workTotal = static_cast<double>(input.stars.size() * input.images.size());
  m_workDone = 0;
  m_run = std::make_shared<CompStarSeriesRun>(std::move(input), workers, this);
  CompStarSeriesRun::Start(m_run);
}

void CCompStarsActiveDlg::OnProgress(int64_t wParam, int64_t lParam) {
  CGraphCompStarCtrl* graph = m_view != nullptr ? m_view->Graph() : nullptr;
  if (wParam != 0) {
    // A worker's opening message carries 0 and only brings up the progress display. With 4 stars
    // on 50 images the total is 200, so 30 finished measurements show as 15 percent.
    m_workDone += static_cast<double>(lParam);
    // An empty list has no work to count: it shows as done.
    const int percent = m_workTotal > 0 ? static_cast<int>(m_workDone / m_workTotal * 100) : 100;
    if (graph) graph->SetProgress(true, percent, true);
    return;
  }
  // fetch_sub returns the value before the subtraction: with 3 workers the first two end messages
  // see 3 and 2 and return, and the third sees 1 and goes on to collect.
  if (m_busyJobs.fetch_sub(1) > 1) return;
  m_busyJobs = 0;
  CollectMeasurements();
  if (graph) graph->SetProgress(false, 0, false);
  RefreshTable();
}

void CCompStarsActiveDlg::CollectMeasurements() {
  if (!m_run) return;
  const size_t count = m_run->ImageCount();
  const size_t stars = m_run->StarCount();
  std::vector<std::optional<COMP_STAR_MEASUREMENT>> results = m_run->TakeResults();
  // Relies on the list still having the order it had when the run took its copies; the second
  // bound guards against a list that is shorter than the run's.
  for (size_t s = 0; s < stars && s < m_stars.size(); ++s) {
    for (size_t i = 0; i < count; ++i) {
      // Slots left empty are skipped, so the series stays in image order but its index need not
      // equal the image index; the record's own imageIndex tells the image.
      if (const auto& m = results[s * count + i]) m_stars[s]->measurements.push_back(*m);
    }
  }
}

// A row out of range gets a shared empty series, so the returned reference is valid in both cases.
// A reference to a real series lasts only as long as its entry.
const CompStarSeries& CCompStarsActiveDlg::GetSeries(size_t row) const {
  static const CompStarSeries kNone;
  return row < m_stars.size() ? m_stars[row]->measurements : kNone;
}

// The choice is saved even when RefreshGraph returns early, for example with no row selected or
// during a run.
void CCompStarsActiveDlg::SetGraphKind(int kind) {
  m_settings.graphKind = kind;
  if (m_view) m_view->UpdateMenuCheckboxes();
  RefreshGraph();
  WriteCompStarsActiveSettings(m_settings);
}

void CCompStarsActiveDlg::SetScaling(int scaling) {
  m_settings.scaling = scaling;
  if (m_view) m_view->UpdateMenuCheckboxes();
  RefreshGraph();
  WriteCompStarsActiveSettings(m_settings);
}

void CCompStarsActiveDlg::RefreshGraph() {
  if (IsBusy() || m_view == nullptr || m_host == nullptr) return;
  CGraphCompStarCtrl* graph = m_view->Graph();
  const std::vector<int> rows = m_view->SelectedRows();
  // Only the first selected row counts; it decides which star the viewer is centred on and which
  // series the single-star graphs show.
  if (graph == nullptr || rows.empty() || rows[0] < 0 || static_cast<size_t>(rows[0]) >= m_stars.size()) return;
  const COMP_STAR_ACTIVE& entry = *m_stars[static_cast<size_t>(rows[0])];
  if (!m_host->IsImgViewerOpen()) return;
  m_host->GotoRADec(entry.star.ra, entry.star.dec);
  graph->Reset();
  graph->SetCurrentStar(&entry.star);
  const int kind = m_settings.graphKind;
  if (kind == kCompGraphAgainstAverage || kind == kCompGraphAgainstMedian) {
    // The comparison graphs draw all listed stars, one series for each, whichever row is selected.
    graph->SetMultiSeries(true);
    graph->SetSeriesCount(static_cast<int>(m_stars.size()));
    PlotComparison(kind, *graph);
  } else {
    graph->SetMultiSeries(false);
    PlotStarSeries(entry, *graph);
  }
  // The fixed spans of one or two magnitudes make no sense for SNR, so that graph and kinds out of
  // range scale themselves whatever the setting says.
  if (kind == kCompGraphSnr || kind > kCompGraphAgainstMedian || kind < 0) {
    graph->SetScaling(true, 0);
  } else if (m_settings.scaling == kCompScaleAuto) {
    graph->SetScaling(true, 0);
  } else if (m_settings.scaling == kCompScaleOneMag) {
    graph->SetScaling(false, 1);
  } else if (m_settings.scaling == kCompScaleTwoMag) {
    graph->SetScaling(false, 2);
  }
  SetGraphTitles(*graph);
  graph->Redraw();
}

void CCompStarsActiveDlg::PlotStarSeries(const COMP_STAR_ACTIVE& entry, CGraphCompStarCtrl& graph) const {
  if (entry.measurements.empty()) return;
  // Times count from the first record even if that measurement failed, since failed records keep
  // their time.
  const double t0 = entry.measurements.front().time;
  for (const COMP_STAR_MEASUREMENT& m : entry.measurements) {
    double y = 0;
    switch (m_settings.graphKind) {
      // Failed measurements are plotted here as an SNR of 0, unlike in the magnitude graphs, which
      // leave them out.
      case kCompGraphSnr: y = m.snr; break;
      case kCompGraphRawMagnitude:
      case kCompGraphComputedMagnitude:
        // A failed measurement has no magnitude: 0 would read as a very bright star.
        if (!m.measured || !(m.flux > 0)) continue;
        y = m_settings.graphKind == kCompGraphRawMagnitude ? FluxToMagnitude(m.flux) : m.mag;
        break;
      default: break;
    }
    graph.AddPoint(-1, m.time - t0, y, m.ra, m.dec);
  }
}

void CCompStarsActiveDlg::PlotComparison(int kind, CGraphCompStarCtrl& graph) const {
  std::vector<const CATALOG_STAR*> stars;
  std::vector<const CompStarSeries*> series;
  for (const auto& entry : m_stars) {
    // Both vectors are filled in list order, so index r means the same star in each and also
    // serves as the graph's series number.
    stars.push_back(&entry->star);
    series.push_back(&entry->measurements);
  }
  const COMP_STAR_ENSEMBLE ensemble = ComputeEnsembleZeroPoints(stars, series);
  if (ensemble.average.empty()) return;
  // Time runs from the earliest first measurement of the stars that have one.
  double t0 = 0;
  bool haveT0 = false;
  for (const CompStarSeries* s : series) {
    if (s->empty()) continue;
    t0 = haveT0 ? std::min(t0, s->front().time) : s->front().time;
    haveT0 = true;
  }
  // The ensemble is as long as the longest series, so the index j used below is always inside it.
  const std::vector<double>& centre = kind == kCompGraphAgainstAverage ? ensemble.average : ensemble.median;
  for (size_t r = 0; r < series.size(); ++r) {
    for (size_t j = 0; j < series[r]->size(); ++j) {
      const COMP_STAR_MEASUREMENT& m = (*series[r])[j];
      double z = 0;
      if (!MeasurementZeroPoint(*stars[r], m, &z)) continue;
      // Zero points of 20.0, 20.1 and 20.5 on one image average 20.2 and plot as -0.2, -0.1 and
      // 0.3. A dimming shared by all stars shifts them and the average alike and cancels out, so a
      // star that drifts by itself stands out. Against the median, 20.1, the same stars give -0.1,
      // 0 and 0.4.
      graph.AddPoint(static_cast<int>(r), m.time - t0, z - centre[j], m.ra, m.dec);
    }
  }
}

void CCompStarsActiveDlg::SetGraphTitles(CGraphCompStarCtrl& graph) const {
  struct Titles {
    const char* title;
    const char* yTitle;
    bool invertY;
  };
  // The graph kind is used directly as the index, so the order must follow the kCompGraph values,
  // and a new kind needs both a row here and a wider range check below.
  static const Titles kTitles[] = {
      {"SNR vs Time", "SNR", false},
      {"Raw Magnitude vs Time", "Raw Magnitude", true},
      {"Computed Mag vs Time", "Computed Magnitude", true},
      {"Comp Star Comparison (Avg)", "Delta Magnitude", true},
      {"Comp Star Comparison (Median)", "Delta Magnitude", true},
  };
  const int kind = m_settings.graphKind;
  if (kind < 0 || kind > kCompGraphAgainstMedian) return;
  const Titles& t = kTitles[kind];
  graph.SetTitle(t.title);
  graph.SetYTitle(t.yTitle);
  graph.SetXTitle("Time (s)");
  // Smaller magnitudes are brighter, so the magnitude graphs turn the axis round to put brighter
  // values on top; SNR keeps the usual direction.
  graph.SetInvertY(t.invertY);
}
