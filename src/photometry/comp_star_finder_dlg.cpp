// The comparison-star finder: the search, its filter and fit, and the finder's controls.
#include "photometry/comp_star_finder_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "astrometry/catalog_bands.h"
#include "astrometry/star_catalog.h"
#include "astrometry/star_measurement.h"
#include "astrometry/star_peak.h"
#include "core/astro_math.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "photometry/comp_star_finder_host.h"
#include "photometry/create_observation.h"
#include "photometry/graph_comp_star_ctrl.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

constexpr double kMissingColour = 99;  // colours above this are missing
// Both radii are in tenths of an arcminute, so 15.0 and 90.0 arcminutes. They bind the slider
// only; OnRadiusText accepts up to 999.
constexpr int kDefaultRadiusTenths = 150;
constexpr int kMaxRadiusTenths = 900;

using Flag = uint8_t SETTINGS_COMP_STAR_FINDER::*;

}  // namespace

// Accumulates the least-squares sums in one pass. For (instMag, mag) pairs (-10, 12) and (-8, 14)
// the denominator is 2 * 164 - 324 = 4, the slope (-464 + 468) / 4 = 1 and the intercept (26 + 18)
// / 2 = 22. The outlier and rejected flags must be final before the call.
CompStarFit FitCompStars(const std::vector<CSF_COMP_STAR>& candidates) {
  CompStarFit fit;
  double n = 0, sx = 0, sy = 0, sxy = 0, sxx = 0;
  ValueList diffs;
  for (const CSF_COMP_STAR& c : candidates) {
    if (c.outlier || c.rejected) continue;
    n += 1;
    sx += c.instMag;
    sy += c.mag;
    sxy += c.instMag * c.mag;
    sxx += c.instMag * c.instMag;
    diffs.push_back(c.magDiff);
  }
  if (n == 0) return fit;
  const double denominator = n * sxx - sx * sx;
  // A zero denominator means all instMag values are equal, a single star included. The slope then
  // keeps its 0 and the division is avoided.
  if (denominator != 0) fit.slope = (n * sxy - sx * sy) / denominator;
  fit.intercept = (sy - fit.slope * sx) / n;
  ListMeanStdDev(diffs, &fit.mean, &fit.spread, false);
  return fit;
}

// The quartiles are taken by truncated index, without interpolation. Sorted differences 20, 21,
// 22, 23, 24, 25, 26, 40 give q1 = 22 (index 2), q3 = 26 (index 6) and d = 6, so only 40 falls
// outside 16 to 32. The rejected flag is not consulted, so filter limits do not shift the
// quartiles.
void MarkCompStarOutliers(std::vector<CSF_COMP_STAR>& candidates) {
  if (candidates.empty()) return;
  std::vector<double> sorted;
  for (const CSF_COMP_STAR& c : candidates) sorted.push_back(c.magDiff);
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  const double q1 = sorted[static_cast<size_t>(0.25 * static_cast<double>(n))];
  const double q3 = sorted[std::min(n - 1, static_cast<size_t>(0.75 * static_cast<double>(n)))];
  const double d = 1.5 * (q3 - q1);
  // The comparisons are strict: when the quartiles coincide d is 0, and values equal to them still
  // stay in.
  for (CSF_COMP_STAR& c : candidates) c.outlier = c.magDiff > q3 + d || c.magDiff < q1 - d;
}

bool IsCompStarRejected(const SETTINGS_COMP_STAR_FINDER& s, const CSF_COMP_STAR& c, double separationArcmin) {
  if (!s.applyFilter) return false;
  if ((s.useMagMin && s.magMin > c.mag) || (s.useMagMax && c.mag > s.magMax)) return true;
  if ((s.useAduMin && c.adu < s.aduMin) || (s.useAduMax && c.adu > s.aduMax)) return true;
  // A missing colour is stored as 1000, which would satisfy a minimum limit by itself. Testing for
  // it separately makes either colour limit, minimum or maximum, reject a star without that
  // colour.
  const bool noBv = c.bv > kMissingColour, noVr = c.vr > kMissingColour;
  if ((s.useBvMin && (noBv || c.bv < s.bvMin)) || (s.useBvMax && (noBv || c.bv > s.bvMax))) return true;
  if ((s.useVrMin && (noVr || c.vr < s.vrMin)) || (s.useVrMax && (noVr || c.vr > s.vrMax))) return true;
  if ((s.useVisMin && c.vis < s.visMin) || (s.useVisMax && c.vis > s.visMax)) return true;
  if ((s.useSnrMin && c.snr < s.snrMin) || (s.useSnrMax && c.snr > s.snrMax)) return true;
  // A negative separation means no centre is known, and then the radius limit rejects nothing.
  return s.useRadius && separationArcmin >= 0 && separationArcmin > s.radius;
}

// With four images whose block peaks are 1200, 1500, none and 1300, vis becomes 75 and adu 1300.
// Each non-null pixel buffer is indexed with the given width, so it must share the layout of the
// image that width and height came from.
void MeasureCompStarVisibility(const std::vector<const CImgData*>& images, int width, int height, int x, int y,
                               double* vis, int32_t* adu) {
  *vis = 0;
  *adu = 0;
  if (images.empty()) return;
  int seen = 0;
  ValueList peaks;
  // The whole 3 × 3 block must fit, so a star on the outermost row or column counts as unseen in
  // every image.
  const bool inside = x - 1 >= 0 && y - 1 >= 0 && x + 1 < width && y + 1 < height;
  for (const CImgData* image : images) {
    const uint16_t* pixels = image ? image->GetPixels() : nullptr;
    // A skipped image adds no peak but still counts in the divisor below, which lowers the
    // visibility.
    if (!inside || pixels == nullptr) continue;
    int peak = -1;
    for (int j = y - 1; j <= y + 1; ++j) {
      for (int i = x - 1; i <= x + 1; ++i) {
        const int v = pixels[static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)];
        // Pixels below 2 mark missing data.
        if (v >= 2) peak = std::max(peak, v);
      }
    }
    // The peak is still -1 when no pixel of the block reached 2, so this image does not see the
    // star.
    if (peak < 0) continue;
    ++seen;
    peaks.push_back(peak);
  }
  *vis = 100.0 * seen / static_cast<double>(images.size());
  double median = 0;
  ListMedian(peaks, &median);
  *adu = static_cast<int32_t>(median);
}

// What a search reads, taken on the main thread when it starts.
struct CCompStarFinderDlg::SearchJob {
  // Runs parallel to starCopies: index i names the same star in both. The search only passes these
  // pointers on as identities and reads the copies, so it does not touch the live records.
  std::vector<CATALOG_STAR*> stars;      // the catalogue's photometric stars
  std::vector<CATALOG_STAR> starCopies;  // their records as the search reads them
  const CImgData* first = nullptr;
  std::vector<const CImgData*> images;
  OBSERVATION_CONTEXT context;
  int bandCode = -1;
  SETTINGS_COMP_STAR_FINDER settings;
  bool hasCentre = false;
  double centreRa = 0, centreDec = 0;
  WndHandle receiver;

  void Run(std::vector<CSF_COMP_STAR>* out, CompStarFit* fit) const;
};

// Projects each star onto the first image, refines its position, measures it and then derives the
// flags and the fit. Stars that do not land on the image yield no candidate. Without a first image
// the list is empty and the fit is left untouched.
void CCompStarFinderDlg::SearchJob::Run(std::vector<CSF_COMP_STAR>* out, CompStarFit* fit) const {
  out->clear();
  if (first == nullptr) return;
  const int width = first->GetWidth(), height = first->GetHeight();
  const uint16_t* pixels = first->GetPixels();
  int lastPercent = -1;
  for (size_t i = 0; i < starCopies.size(); ++i) {
    // Progress is posted only when the whole percentage changes: 1000 stars cause a post about
    // every tenth star instead of one per star.
    const int percent = static_cast<int>(static_cast<double>(i) / static_cast<double>(starCopies.size()) * 100);
    if (percent != lastPercent) {
      receiver.Deliver(MessageEnvelope::Plain(MSG_PROGRESS_GENERIC, 1, percent), MessageDelivery::kPost);
      lastPercent = percent;
    }
    const CATALOG_STAR& star = starCopies[i];
    CSF_COMP_STAR c;
    c.pStar = stars[i];
    c.ra = star.ra;
    c.dec = star.dec;
    c.mag = StarCatalog::GetStarMagnitude(star, bandCode);
    c.bv = CatalogStarColorBV(star);
    c.vr = CatalogStarColorVR(star);
    double fx = 0, fy = 0;
    if (pixels == nullptr || !first->SkyToPixel(star.ra, star.dec, &fx, &fy)) continue;
    // The plate solution counts from 1 at the first pixel's centre; x, y here are pixel indices.
    const double x = fx - 1, y = fy - 1;
    // Written as a negated range test so that a NaN coordinate, which fails every comparison, is
    // skipped too.
    if (!(x >= 0 && x < width && y >= 0 && y < height)) continue;
    int px = static_cast<int>(x + 0.5), py = static_cast<int>(y + 0.5);
    // Keeps the projected position before ClimbToPeak moves px and py. Visibility is measured
    // there, at the same pixel in every image, while the aperture follows the peak found in the
    // first one.
    const int startX = px, startY = py;
    ClimbToPeak(pixels, width, height, 1, &px, &py);
    STAR_MEASUREMENT m{};
    bool fitted = false;
    // The centre of the peak pixel serves as the aperture position unless the box measurement
    // succeeds and supplies a finer one.
    double cx = px + 0.5, cy = py + 0.5;
    if (MeasureStarInBox(pixels, width, height, px, py, 7, &m, &fitted) > 0) {
      cx = m.x;
      cy = m.y;
    }
    APERTURE_RESULT r{};
    MeasureAperture(pixels, context.aperture, context.observatory, context.sky, width, height, cx, cy, &r, 1);
    // The floor of 1 keeps the logarithm defined for zero or negative flux; such a star gets
    // instMag 0. A flux of 10000 gives -10, and with mag 12 a magDiff of 22.
    c.instMag = FluxToMagnitude(std::max(1.0, r.flux));
    c.magDiff = c.mag - c.instMag;
    c.snr = r.snr;
    MeasureCompStarVisibility(images, width, height, startX, startY, &c.vis, &c.adu);
    out->push_back(c);
  }
  // The order matters: outliers are judged over all candidates, then the filter sets rejected, and
  // FitCompStars reads both flags.
  MarkCompStarOutliers(*out);
  for (CSF_COMP_STAR& c : *out) {
    // The division by 60 turns arcseconds into the arcminutes the radius limit uses; -1 tells the
    // filter there is no centre.
    const double separation = hasCentre ? AngularSeparation(centreRa, centreDec, c.ra, c.dec) / 60.0 : -1;
    c.rejected = IsCompStarRejected(settings, c, separation);
  }
  *fit = FitCompStars(*out);
}

CCompStarFinderDlg::CCompStarFinderDlg(CompStarFinderHost* host) : m_host(host) {}

// A search still running holds its own reference to this flag and checks it on the main thread
// before publishing. The flag is a plain bool, so the finder must also be destroyed on the main
// thread.
CCompStarFinderDlg::~CCompStarFinderDlg() { *m_alive = false; }

void CCompStarFinderDlg::Attach(CompStarFinderView* view) {
  m_view = view;
  ReadCompStarFinderSettings(&m_settings);
  if (CGraphCompStarCtrl* graph = m_view ? m_view->Graph() : nullptr) {
    graph->SetClickMode(kCompGraphClickFinder);
    graph->SetSelectionCallback(this, &CCompStarFinderDlg::SelectRowOf);
  }
  ShowSettings();
}

void CCompStarFinderDlg::ShowSettings() {
  if (m_view == nullptr) return;
  const SETTINGS_COMP_STAR_FINDER& s = m_settings;
  // The order of these thirteen texts must match the one OnRefresh reads back by index.
  m_view->ShowSettingTexts({FormatText("%.1f", s.magMin), FormatText("%.1f", s.magMax), FormatText("%i", s.aduMin),
                            FormatText("%i", s.aduMax), FormatText("%.2f", s.bvMin), FormatText("%.2f", s.bvMax),
                            FormatText("%.2f", s.vrMin), FormatText("%.2f", s.vrMax), FormatText("%.1f", s.visMin),
                            FormatText("%.1f", s.visMax), FormatText("%.2f", s.snrMin), FormatText("%.2f", s.snrMax),
                            FormatText("%.1f", s.radius)});
  m_view->SetRadiusSlider(static_cast<int>(std::lround(10 * s.radius)));
  m_view->UpdateControls(m_settings);
}

// Here wParam selects the stage and lParam carries the percentage for stage 1. Run posts stage 1
// from the pool, while Publish calls this directly for stages 2 and 0. Without a graph every stage
// is ignored, the viewer refresh of stage 2 included.
void CCompStarFinderDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_PROGRESS_GENERIC || m_view == nullptr) return;
  CGraphCompStarCtrl* graph = m_view->Graph();
  if (graph == nullptr) return;
  switch (wParam) {
    case 0: graph->SetProgress(false, 0, true); break;
    case 1: graph->SetProgress(true, static_cast<int>(lParam), true); break;
    case 2:
      if (m_host) m_host->RefreshViewerStars();
      graph->SetStatus(true, "Populating list control...");
      break;
    case 3: graph->SetStatus(true, "Ready."); break;
    default: break;
  }
}

void CCompStarFinderDlg::StartSearch() {
  if (IsBusy()) {
    MessageBox("Error", "Processing in progress; please wait.", MessageBoxStyle::kCritical);
    return;
  }
  StarCatalog* catalog = m_host ? m_host->GetStarCatalog() : nullptr;
  if (catalog == nullptr) return;
  if (!catalog->HasStars()) {
    MessageBox("Error", "Please load star catalog.", MessageBoxStyle::kCritical);
    return;
  }
  auto job = std::make_shared<SearchJob>();
  // The host is known to be non-null from here on, since a catalogue could only come from it.
  job->images = m_host->GetImages();
  job->first = job->images.empty() ? nullptr : job->images[0];
  m_host->GetObservationContext(&job->context);
  if (job->first != nullptr) job->bandCode = catalog->GetImageCatalogBandCode(job->first->GetCatalogBand());
  // Both the pointer and a copy of the record are taken here, on the main thread, so that later
  // catalogue changes do not reach the running search.
  for (CATALOG_STAR* star : catalog->GetPhotometricStars()) {
    job->stars.push_back(star);
    job->starCopies.push_back(*star);
  }
  job->settings = m_settings;
  double mx = 0, my = 0;
  // Without a plate solution or a marker centre hasCentre stays false, and the radius limit has no
  // effect in this search.
  if (job->first != nullptr && job->first->HasWCS() && m_host->GetMarkerCentre(&mx, &my)) {
    job->hasCentre = job->first->PixelCentreToSky(mx, my, &job->centreRa, &job->centreDec);
  }
  job->receiver = WndHandle(this);
  m_candidates.clear();
  if (m_view) {
    m_view->FillTable(nullptr);
    if (CGraphCompStarCtrl* graph = m_view->Graph()) {
      graph->Reset();
      graph->SetStatus(true, "Loading...");
    }
  }
  *m_busy = true;
  // The lambda owns shared references to the job and both flags, so they outlast the finder. It
  // may use this only after alive has been checked on the main thread. Busy is cleared last, after
  // the publishing step.
  platform::DispatchAsync([this, job, busy = m_busy, alive = m_alive] {
    auto candidates = std::make_shared<std::vector<CSF_COMP_STAR>>();
    CompStarFit fit;
    job->Run(candidates.get(), &fit);
    // Results reach the finder on the main thread, and only while it still exists.
    platform::RunOnMainSync([this, candidates, fit, alive] {
      if (*alive) Publish(std::move(*candidates), fit);
    });
    *busy = false;
  });
}

// The steps build on each other: flags go onto the catalogue's stars before stage 2 refreshes the
// viewer, and rows are numbered before the table is filled, since selections are matched by
// number.
void CCompStarFinderDlg::Publish(std::vector<CSF_COMP_STAR> candidates, const CompStarFit& fit) {
  m_fit = fit;
  m_candidates = std::move(candidates);
  // The rejection mark goes on the catalogue's stars as they are now: a star the catalogue has
  // dropped since the search began is skipped.
  StarCatalog* catalog = m_host ? m_host->GetStarCatalog() : nullptr;
  std::unordered_set<const CATALOG_STAR*> current;
  if (catalog != nullptr) current.insert(catalog->GetPhotometricStars().begin(), catalog->GetPhotometricStars().end());
  for (CSF_COMP_STAR& c : m_candidates) {
    if (m_host) {
      // 0x00RRGGBB to 0xFFBBGGRR.
      const uint32_t rgb = m_host->StarColorForBV(c.bv);
      // Swaps red and blue and sets full alpha: 0x00FF8040 becomes 0xFF4080FF.
      c.color = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    // Only the pointer value is compared, so a dropped star's record is not read. The candidate
    // loses its pointer but keeps its measurements and can still get a table row.
    if (current.count(c.pStar) == 0) {
      c.pStar = nullptr;
      continue;
    }
    // Only the finder's own bit changes. Clearing it for accepted stars removes a mark left by an
    // earlier search.
    c.pStar->flags = static_cast<uint16_t>(c.rejected ? (c.pStar->flags | CATALOG_STAR_FINDER_REJECTED)
                                                      : (c.pStar->flags & ~CATALOG_STAR_FINDER_REJECTED));
  }
  HandleMessage(MSG_PROGRESS_GENERIC, 2, 0);
  int num = 0;
  std::vector<CSF_COMP_STAR> rows;
  for (CSF_COMP_STAR& c : m_candidates) {
    // Rejected candidates keep the default num 0, which is also the first row's number. Every
    // lookup by num must therefore test rejected as well.
    if (c.rejected) continue;
    c.num = num++;
    rows.push_back(c);
  }
  if (m_view) m_view->FillTable(&rows);
  FillGraph();
  HandleMessage(MSG_PROGRESS_GENERIC, 0, 0);
}

void CCompStarFinderDlg::FillGraph() {
  CGraphCompStarCtrl* graph = m_view ? m_view->Graph() : nullptr;
  if (graph == nullptr) return;
  graph->Reset();
  for (const CSF_COMP_STAR& c : m_candidates) {
    // Plots just the stars that entered the fit. Outliers are left out here although they do have
    // table rows.
    if (!c.outlier && !c.rejected) graph->AddPoint(-1, c.instMag, c.mag, c.ra, c.dec);
  }
  graph->SetLine(m_fit.slope, m_fit.intercept);
  graph->SetXTitle("Instrument Magnitude");
  graph->SetYTitle("True Magnitude");
  graph->SetTitle(FormatText("Slope: %.3f   Std: %.3f mag", m_fit.slope, m_fit.spread));
  graph->SetXLabelFormat("%.1f");
  // The ranges are read last, once the points and the line are in the graph.
  m_view->SetAxisRanges(graph->GetXMin(), graph->GetXMax(), graph->GetYMin(), graph->GetYMax());
}

void CCompStarFinderDlg::OnRefresh() {
  if (IsBusy()) {
    MessageBox("Error", "Processing in progress; please wait.", MessageBoxStyle::kCritical);
    return;
  }
  if (m_view != nullptr) {
    const std::vector<std::string> t = m_view->SettingTexts();
    if (t.size() == 13) {
      SETTINGS_COMP_STAR_FINDER& s = m_settings;
      // Maps text index to field; the null entries at 2 and 3 are the integer ADU limits, read
      // separately below. Text that is not a number reads as 0.
      double* reals[] = {&s.magMin, &s.magMax, nullptr, nullptr, &s.bvMin, &s.bvMax, &s.vrMin,
                         &s.vrMax,  &s.visMin, &s.visMax, &s.snrMin, &s.snrMax, &s.radius};
      for (size_t i = 0; i < t.size(); ++i) {
        if (reals[i] != nullptr) *reals[i] = std::atof(t[i].c_str());
      }
      s.aduMin = std::atoi(t[2].c_str());
      s.aduMax = std::atoi(t[3].c_str());
    }
  }
  // Clamping comes before showing and saving, so the fields, the stored settings and the search
  // all use the same values.
  ClampCompStarFinderSettings(&m_settings);
  ShowSettings();
  WriteCompStarFinderSettings(m_settings);
  StartSearch();
}

// Resets the switches along with the limits. Nothing is saved or searched until OnRefresh runs.
void CCompStarFinderDlg::OnDefaults() {
  m_settings = SETTINGS_COMP_STAR_FINDER{};
  ShowSettings();
}

// Takes a pointer to member, so one method serves every switch. The candidates are not filtered
// again here; the new state takes effect with the next search.
void CCompStarFinderDlg::Toggle(Flag flag) {
  m_settings.*flag = m_settings.*flag ? 0 : 1;
  if (m_view) m_view->UpdateControls(m_settings);
}

void CCompStarFinderDlg::OnRadiusSlider(int tenths, bool doubleClick) {
  if (doubleClick) tenths = kDefaultRadiusTenths;
  tenths = std::clamp(tenths, 0, kMaxRadiusTenths);
  m_settings.radius = tenths / 10.0;
  if (m_view) {
    m_view->SetRadiusSlider(tenths);
    // Reads the current texts back and replaces just the radius, so limits typed but not yet
    // applied are preserved.
    std::vector<std::string> texts = m_view->SettingTexts();
    if (texts.size() == 13) {
      texts[12] = FormatText("%.1f", m_settings.radius);
      m_view->ShowSettingTexts(texts);
    }
  }
  if (m_host) m_host->RefreshImgViewer();
}

void CCompStarFinderDlg::OnRadiusText(const std::string& text) {
  double radius = std::atof(text.c_str());
  // A negative radius becomes 0.1, while 0 is kept. The slider is updated but the text is not
  // rewritten.
  if (radius < 0) radius = 0.1;
  if (radius > 999) radius = 999;
  m_settings.radius = radius;
  if (m_view) m_view->SetRadiusSlider(static_cast<int>(std::lround(10 * radius)));
  if (m_host) m_host->RefreshImgViewer();
}

void CCompStarFinderDlg::OnSelectionChanged() {
  // Busy is still set while Publish fills the table, so selection changes raised by that are
  // ignored.
  if (IsBusy() || m_view == nullptr || m_host == nullptr) return;
  const std::vector<int> nums = m_view->SelectedNums();
  if (nums.empty()) return;
  for (const CSF_COMP_STAR& c : m_candidates) {
    if (!c.rejected && c.num == nums[0]) {
      m_host->GotoRADec(c.ra, c.dec);
      return;
    }
  }
}

void CCompStarFinderDlg::SelectRowOf(void* self, const COMP_STAR_GRAPH_POINT* point) {
  auto* dlg = static_cast<CCompStarFinderDlg*>(self);
  if (point == nullptr || dlg->m_view == nullptr) return;
  int found = -1;
  for (const CSF_COMP_STAR& c : dlg->m_candidates) {
    // Exact comparison of the doubles works because FillGraph handed these same values to the
    // graph. If several candidates share a position, the last one wins.
    if (!c.rejected && c.ra == point->ra && c.dec == point->dec) found = c.num;
  }
  if (found >= 0) dlg->m_view->SelectNumAlone(found);
}

void CCompStarFinderDlg::AddSelectedToActive() {
  if (m_view == nullptr || m_host == nullptr) return;
  for (int num : m_view->SelectedNums()) {
    for (const CSF_COMP_STAR& c : m_candidates) {
      if (c.rejected || c.num != num) continue;
      // One failed addition ends the whole operation; stars added before it stay added.
      if (!m_host->AddCompStarAt(c.ra, c.dec)) return;
      break;
    }
  }
}
