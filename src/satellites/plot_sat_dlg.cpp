// The satellite viewer's logic.
#include "satellites/plot_sat_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <span>
#include <utility>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/download_helper2.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/sub_satellite_point.h"
#include "core/time_utils.h"
#include "orbits/planner_dates.h"
#include "platform/dispatch.h"
#include "satellites/plot_sat_control_dlg.h"
#include "satellites/plot_sat_heatmap_dlg.h"
#include "satellites/plot_sat_time_grid.h"
#include "satellites/tle_propagation.h"
#include "satellites/view_plot_sat.h"
#include "satellites/world_map_image.h"

namespace {

// Turns a request for satellite positions into a time grid, computes it on a worker and draws the
// answer, while also keeping the display options, the world map image and the animation clock. A
// Start method refuses while m_queryInProgress is set, fills an ARTSAT_QUERY and passes it to
// LaunchQuery; the worker sends it back as MSG_FILES_ADDED, and HandleMessage plots or lists it.
// The plot pulls options, zoom and status text from here when it redraws, so state is changed
// first and RefreshPlot called after. The windows involved may be closed at any time, which is why
// their pointers are fetched anew and checked for null.
constexpr const char* kQueryBusyText = "ArtSat query in progress -- please wait.";
constexpr const char* kDownloadFailedText = "Download failed.";
constexpr int kHeatmapPointCount = 600;

void ShowPlotSatError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// The name of a result entry without one trailing line feed and then one trailing carriage return.
std::string EntryName(const ARTSAT_POS& entry) {
  // strnlen bounds the read, since a name that fills the whole array has no terminating zero.
  std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
  // The line feed has to go first: "ISS\r\n" becomes "ISS", whereas "ISS\n\r" would only lose its
  // carriage return.
  if (!name.empty() && name.back() == '\n') name.pop_back();
  if (!name.empty() && name.back() == '\r') name.pop_back();
  return name;
}

// Computes a query on the worker and hands a successful one to its window, waiting until handled.
void RunPlotSatQuery(std::unique_ptr<ARTSAT_QUERY> query, const OBSERVATORY_INFO* profile,
                     const ArtSatQueryRunner& runner) {
  // The handle is copied out here because the query is moved into the message below and can no
  // longer be read then.
  const WndHandle owner = query->owner;
  // Kind kArtSatViewer is propagated on this thread and accepts a null profile. Other kinds need
  // the online runner, and an empty runner counts as a failed computation.
  const bool ok = query->kind == kArtSatViewer ? PropagateRequestTLEsForViewer(*query, profile)
                                               : runner && runner(*query);
  // A failed computation sends nothing: its status lines tell why.
  if (ok) owner.Deliver(MessageEnvelope::WithLParam(MSG_FILES_ADDED, 0, MessagePayload::Object(std::move(query))),
                        MessageDelivery::kSend);
}

}  // namespace

std::string PlotSatZoomLabel(int zoom) {
  static constexpr const char* kFactors[] = {"0.03125x", "0.0625x", "0.125x", "0.25x", "0.5x", "1x",
                                             "2x",       "4x",      "8x",     "16x",   "32x"};
  const char* factor = "?x";
  // Only exact powers of two match: 32 is 1 << 5 and gives "1x", while 33 keeps "?x".
  for (int k = 0; k <= 10; ++k)
    if (zoom == 1 << k) factor = kFactors[k];
  return std::string("Zoom Factor (") + factor + ")";
}

CPlotSatDlg::CPlotSatDlg(PlotSatView* view, PlotSatViewerHost* host)
    : m_pView(view), m_pHost(host), m_clock([] { return static_cast<double>(std::time(nullptr)); }) {
  // Gives the getters usable values even before Initialize has read the stored record.
  SetPlotSatDefaults(&m_settings);
}

CPlotSatDlg::~CPlotSatDlg() = default;

void CPlotSatDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_FILES_ADDED && lParam != 0) {
    // Ownership passes to this block, which frees the query on leaving it. Whatever the plot or
    // list needs later must be copied during the call.
    const std::unique_ptr<ARTSAT_QUERY> query = TakeMessageObject<ARTSAT_QUERY>(lParam);
    if (query->kind == kArtSatLookup) {
      ShowLookupResults(*query);
    } else {
      PlotQueryResults(*query);
    }
  } else if (code == MSG_DOWNLOAD_DATA) {
    OnMapDownload(wParam, lParam);
  } else if (code == MSG_JOB_FINISHED && wParam == kPlotSatBusyEndParam) {
    SetBusy(false);
  }
}

// Null without a view or once the window closes, so callers test the result at each use instead of
// keeping it.
CViewPlotSat* CPlotSatDlg::Plot() const { return m_pView ? m_pView->GetViewPlotSat() : nullptr; }

int64_t CPlotSatDlg::NowSeconds() const { return static_cast<int64_t>(std::floor(m_clock())); }

// ---- settings and options

void CPlotSatDlg::Initialize() {
  // The settings come first because the check boxes are filled from m_settings.
  LoadSettings();
  UpdateOptionControls();
  LoadWorldMap();
}

void CPlotSatDlg::LoadSettings() { LoadPlotSatSettings(&m_settings); }

void CPlotSatDlg::SaveSettings() { SavePlotSatSettings(m_settings); }

void CPlotSatDlg::UpdateOptionControls() {
  if (m_pView) m_pView->SetOptionChecks(m_settings);
}

// Shared ending of the toggles. The flag must already be changed, since the redraw reads it back
// through GetOptions and the save writes the same record.
void CPlotSatDlg::OnOptionChanged() {
  UpdateOptionControls();
  RefreshPlot();
  SaveSettings();
}

void CPlotSatDlg::ToggleShadow() {
  m_settings.shadow = m_settings.shadow ? 0 : 1;
  OnOptionChanged();
}

void CPlotSatDlg::ToggleTerminator() {
  m_settings.terminator = m_settings.terminator ? 0 : 1;
  OnOptionChanged();
}

void CPlotSatDlg::ToggleHome() {
  m_settings.home = m_settings.home ? 0 : 1;
  OnOptionChanged();
}

void CPlotSatDlg::ToggleObjectLabels() {
  m_settings.objectLabels = m_settings.objectLabels ? 0 : 1;
  OnOptionChanged();
}

void CPlotSatDlg::ToggleSubsatellite() {
  m_settings.subSatellite = m_settings.subSatellite ? 0 : 1;
  OnOptionChanged();
}

void CPlotSatDlg::ClearPlot() {
  if (CViewPlotSat* plot = Plot()) plot->Clear();
  RefreshPlot();
}

void CPlotSatDlg::RefreshPlot() {
  if (m_pView) m_pView->RefreshDisplay();
}

// The mask keeps the shift count within 0 to 31, where the shift is defined. Step 5 gives 32,
// shown as "1x"; step 33 wraps to 1 and gives 2.
void CPlotSatDlg::SetZoomStep(int k) { m_settings.zoom = static_cast<int32_t>(1u << (static_cast<unsigned>(k) & 31u)); }

// ---- queries

void CPlotSatDlg::StartTLEQuery() {
  if (m_queryInProgress->load()) {
    ShowPlotSatError("ArtSat query in progress -- please wait");
    return;
  }
  auto query = std::make_unique<ARTSAT_QUERY>();
  query->owner = WndHandle(this);
  query->kind = kArtSatViewer;
  // The grid is built before the busy text is switched on. If the start time is refused or the
  // control is closed, no job runs, and nothing would ever end that text.
  if (!BuildTLETimeGrid(*query)) return;
  SetBusy(true);
  LaunchQuery(std::move(query));
}

void CPlotSatDlg::StartLookupQuery(int slot, bool atNow) {
  if (m_queryInProgress->load()) {
    ShowPlotSatError(kQueryBusyText);
    return;
  }
  auto query = std::make_unique<ARTSAT_QUERY>();
  query->owner = WndHandle(this);
  query->kind = kArtSatLookup;
  // A lookup asks for a single instant, so it has one time point and never sets the busy state;
  // LaunchQuery accordingly posts no end message for this kind.
  query->pointCount = 1;
  // The query counts filter slots from 1, the callers from 0: slot 2 is sent as 3.
  query->filterSlot = slot + 1;
  // The current time is also the fallback: when the control is closed or its start time is
  // refused, the lookup still runs, for now.
  double time = std::floor(m_clock());
  if (!atNow) {
    double reference = 0;
    if (GetReferenceTime(&reference)) time = reference;
  }
  query->timePoints = {time};
  LaunchQuery(std::move(query));
}

void CPlotSatDlg::StartHeatmapQuery(int slot) {
  if (m_queryInProgress->load()) {
    ShowPlotSatError(kQueryBusyText);
    return;
  }
  auto query = std::make_unique<ARTSAT_QUERY>();
  query->owner = WndHandle(this);
  query->kind = kArtSatHeatMap;
  // The cell array gets its full size here, and PlotQueryResults recognises a heat map answer by
  // exactly this size.
  query->heatMap.assign(kHeatMapCells, 0);
  query->pointCount = kHeatmapPointCount;
  query->filterSlot = slot + 1;
  if (!BuildHeatmapTimeGrid(*query)) return;
  SetBusy(true);
  LaunchQuery(std::move(query));
}

// Asks the control for validated parameters, which also saves its settings. In Now mode the clock
// is used and the reference text ignored. On false, *time is left untouched.
bool CPlotSatDlg::GetReferenceTime(double* time) {
  CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl();
  if (control == nullptr) return false;
  PlotSatTimeParams params;
  if (!control->GetTimeParams(&params)) return false;
  if (params.now) {
    *time = std::floor(m_clock());
    return true;
  }
  int64_t parsed = 0;
  if (!ParseDateTimeText(params.referenceText, &parsed)) return false;
  *time = static_cast<double>(parsed);
  return true;
}

// Converts the reference itself instead of calling GetReferenceTime, because it also needs the
// orbit length and step. Going through both would validate and save the control's settings twice.
bool CPlotSatDlg::BuildTLETimeGrid(ARTSAT_QUERY& query) {
  CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl();
  if (control == nullptr) return false;
  PlotSatTimeParams params;
  if (!control->GetTimeParams(&params)) return false;
  double reference = std::floor(m_clock());
  if (!params.now) {
    int64_t parsed = 0;
    if (!ParseDateTimeText(params.referenceText, &parsed)) return false;
    reference = static_cast<double>(parsed);
  }
  FillTLETimePoints(&query, reference, params.orbitLength, params.stepMinutes);
  return true;
}

bool CPlotSatDlg::BuildHeatmapTimeGrid(ARTSAT_QUERY& query) {
  double reference = 0;
  if (!GetReferenceTime(&reference)) return false;
  FillHeatmapTimePoints(&query, reference);
  return true;
}

// The redraw makes the plot ask for GetStatusText again, so the busy text appears or vanishes at
// once.
void CPlotSatDlg::SetBusy(bool busy) {
  m_busy = busy;
  RefreshPlot();
}

void CPlotSatDlg::LaunchQuery(std::unique_ptr<ARTSAT_QUERY> query) {
  // Everything the job needs from the host is fetched here on the main thread and captured by
  // value, so the worker never touches the host or this object.
  OBSERVATORY_INFO profile{};
  const bool hasProfile = m_pHost->GetObservatory(&profile);
  ArtSatQueryRunner runner = query->kind == kArtSatViewer ? ArtSatQueryRunner() : m_pHost->OnlineQueryRunner();
  // Set before dispatching, so that a second start is refused even if the job has not begun yet.
  m_queryInProgress->store(true);
  // A unique_ptr capture would make the lambda move-only; the shared holder keeps it copyable.
  auto holder = std::make_shared<std::unique_ptr<ARTSAT_QUERY>>(std::move(query));
  platform::DispatchAsync([holder, profile, hasProfile, runner = std::move(runner), flag = m_queryInProgress] {
    // Kind and owner are read before the call below empties the holder.
    const int32_t kind = (*holder)->kind;
    const WndHandle owner = (*holder)->owner;
    RunPlotSatQuery(std::move(*holder), hasProfile ? &profile : nullptr, runner);
    // Cleared only after the results were delivered and handled, so a new query cannot overlap the
    // plotting of the last one. The flag is shared, so this write is valid even if the viewer has
    // been destroyed.
    flag->store(false);
    // The busy text ends on the main thread, and only while the viewer still exists.
    if (kind != kArtSatLookup)
      owner.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, kPlotSatBusyEndParam, 0), MessageDelivery::kPost);
  });
}

void CPlotSatDlg::ShowLookupResults(const ARTSAT_QUERY& query) {
  // The list copies the entries; without a list the answer is dropped.
  m_pHost->ShowSatelliteList(query.results);
}

// Replaces the plotted tracks with those of the query. It works without the plot control, which
// only receives the span, but does nothing without a plot.
void CPlotSatDlg::PlotQueryResults(const ARTSAT_QUERY& query) {
  CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl();
  CViewPlotSat* plot = Plot();
  if (plot == nullptr) return;
  plot->ClearSatellites();
  if (query.heatMap.size() == kHeatMapCells) plot->SetHeatmap(reinterpret_cast<const uint8_t*>(query.heatMap.data()));

  const int32_t length = query.orbitLength;
  // Guards against a point count that is negative or larger than the time list; each track is
  // further limited by its own number of view points.
  const size_t pointCount = std::min(query.timePoints.size(), static_cast<size_t>(std::max(query.pointCount, 0)));
  double span = -1;
  bool referenceReached = false;
  double referenceTime = 0;
  for (const ARTSAT_POS& entry : query.results) {
    const std::string name = EntryName(entry);
    const size_t n = std::min(pointCount, entry.viewPoints.size());
    double reached = -1;  // time of the reference point once this track has passed it
    double gap = 0;
    bool anyGap = false;
    for (size_t i = 0; i < n; ++i) {
      const double t = query.timePoints[i];
      const ARTSAT_VIEW_POINT& p = entry.viewPoints[i];
      gap = t - reached;
      anyGap = true;
      // While reached is -1 the reference point has not been passed, and a nonzero length does not
      // end the track. After it, length is a limit in minutes: with 90, a point 5400 s later is
      // kept and one at 5460 s (91 minutes) ends the track. Length 0 ends it at the first point
      // with a nonzero revolution count, before or after the reference.
      if (reached > 0) {
        if (length != 0 ? gap / 60.0 > length : p.revolutions != 0) break;
      } else if (length == 0 && p.revolutions != 0) {
        break;
      }
      double jd = 0, latitude = 0, longitude = 0, height = 0;
      UnixTimeToJD(&jd, t);
      SubSatellitePoint(&latitude, &longitude, &height, p.x, p.y, p.z, jd);
      // i == 0 tells the plot that a new track starts, and current marks the point at the
      // reference time.
      const bool current = static_cast<int32_t>(i) == query.referenceIndex;
      plot->AddSatellitePoint(i == 0, p.inShadow != 0, current, name.c_str(), p.x, p.y, p.z, latitude, longitude, p.ra,
                              p.dec, p.rate, p.pa, p.altitude, p.azimuth, t);
      if (current) {
        reached = t;
        referenceReached = true;
        referenceTime = t;
      }
    }
    if (anyGap) span = std::max(span, gap);
  }
  if (control != nullptr) control->SetSpan(span);
  // If no track reached the reference point, for instance because the result is empty, the plot
  // time falls back to the first grid point.
  if (referenceReached) {
    plot->SetTime(referenceTime);
  } else if (!query.timePoints.empty()) {
    plot->SetTime(query.timePoints.front());
  }
  // The old offset was relative to the previous reference time. With mark 0 the next tick starts
  // the clock afresh.
  m_animationOffset = 0;
  m_animationMark = 0;
  plot->Invalidate();
  plot->CompareSatellites();
}

// ---- world map

std::string CPlotSatDlg::GetWorldMapPath(bool create) {
  const std::string folder = GetAppDataDir() + "/plot_sat";
  if (create) CreateDir(folder);
  return folder + "/world_map.tif";
}

void CPlotSatDlg::SetStatusText(const std::string& text) {
  m_statusText = text;
  RefreshPlot();
}

// Shows the stored map if the file exists, else starts a download whose progress and body arrive
// later through OnMapDownload.
void CPlotSatDlg::LoadWorldMap() {
  if (FileExists(GetWorldMapPath(true))) {
    ShowWorldMap();
    return;
  }
  // Must be set before the status text, because GetStatusText returns m_statusText only while this
  // flag is on. It stays on after a failure, which keeps the failure text visible.
  m_downloading = true;
  SetStatusText("Starting map download...");
  const std::string url = m_pHost->WorldMapUrl();
  if (url.empty() || !DownloadFileAsync(this, url.c_str(), "", "")) SetStatusText(kDownloadFailedText);
}

void CPlotSatDlg::ShowWorldMap() {
  if (CViewPlotSat* plot = Plot()) plot->LoadWorldMap();
  RefreshPlot();
}

void CPlotSatDlg::OnMapDownload(int64_t wParam, int64_t lParam) {
  // No body means a progress report or, with a negative lParam, a failure.
  if (wParam == 0) {
    if (lParam < 0) {
      SetStatusText(kDownloadFailedText);
      return;
    }
    char text[96];
    // The shifts drop the fraction: 1023 shows as bytes, 1536 as 1 KB and 1048576 as 1 MB.
    if (lParam < 1024) {
      std::snprintf(text, sizeof text, "Downloading map...%lli bytes received", static_cast<long long>(lParam));
    } else if (lParam > 1048575) {
      std::snprintf(text, sizeof text, "Downloading map...%lli MB received", static_cast<long long>(lParam >> 20));
    } else {
      std::snprintf(text, sizeof text, "Downloading map...%lli KB received", static_cast<long long>(lParam >> 10));
    }
    SetStatusText(text);
    return;
  }
  // Takes over the buffer, which is freed on return. Clamping the length stops a negative value
  // from turning into a huge size_t.
  const std::unique_ptr<char[]> data = TakeMessageText(wParam);
  StoreDownloadedMap(data.get(), static_cast<size_t>(std::max<int64_t>(lParam, 0)));
}

void CPlotSatDlg::StoreDownloadedMap(const char* data, size_t length) {
  const std::string path = GetWorldMapPath(true);
  const std::string temporary = path + ".download";
  if (!WriteFileAtomic(temporary, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), length))) {
    ShowPlotSatError("Unable to open file for writing.");
    return;
  }
  // A body that is no image (an error page, a cut-off transfer) is not kept, so that the next
  // opening of the viewer downloads the map again.
  RgbaBitmap probe;
  if (!DecodeWorldMapTiff(temporary, probe)) {
    DeleteFileIfExists(temporary);
    SetStatusText(kDownloadFailedText);
    return;
  }
  std::error_code error;
  // The final name appears only after the image has decoded, so the existence test in LoadWorldMap
  // does not pick up a partial download. The error_code overload reports failure without throwing.
  std::filesystem::rename(temporary, path, error);
  if (error) {
    DeleteFileIfExists(temporary);
    ShowPlotSatError("Unable to open file for writing.");
    return;
  }
  // Cleared before ShowWorldMap redraws, or the plot would still be given the download status.
  m_downloading = false;
  m_statusText.clear();
  ShowWorldMap();
}

// ---- services to the plot

void CPlotSatDlg::GetCentre(int* x, int* y) {
  *x = m_centreX;
  *y = m_centreY;
}

void CPlotSatDlg::SetCentre(int x, int y) {
  m_centreX = x;
  m_centreY = y;
}

// A new map size moves the centre back to the middle, rounding down for odd sizes: width 1025
// gives 512. A centre chosen earlier is lost.
void CPlotSatDlg::SetMapSize(int width, int height) {
  m_mapWidth = width;
  m_mapHeight = height;
  m_centreX = width / 2;
  m_centreY = height / 2;
}

PlotSatOptions CPlotSatDlg::GetOptions() {
  PlotSatOptions options;
  options.shadow = m_settings.shadow != 0;
  options.terminator = m_settings.terminator != 0;
  options.home = m_settings.home != 0;
  options.objectLabels = m_settings.objectLabels != 0;
  options.subSatellite = m_settings.subSatellite != 0;
  return options;
}

bool CPlotSatDlg::HasPlotControl() { return m_pHost->GetDlgPlotSatControl() != nullptr; }

int CPlotSatDlg::GetPlotKind() {
  CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl();
  return control ? control->GetPlotType() : PLOT_KIND_WORLD_MAP;
}

void CPlotSatDlg::SelectPlotKind(int kind) {
  if (CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl()) control->SelectPlotType(kind);
}

void CPlotSatDlg::GetHeatmapCountRange(int* minCount, int* maxCount) {
  // With the heat map window closed the range is 1 to 10, the same values its reset buttons set.
  if (CPlotSatHeatmapDlg* heatmap = m_pHost->GetDlgPlotSatHeatmap()) {
    heatmap->GetCountRange(minCount, maxCount);
    return;
  }
  *minCount = 1;
  *maxCount = 10;
}

std::string CPlotSatDlg::GetStatusText() {
  // Download messages take precedence over the busy text; an empty string means there is nothing
  // to report.
  if (m_downloading) return m_statusText;
  if (m_busy) return "Refreshing plot...";
  return {};
}

void CPlotSatDlg::ShowTimeFraction(double fraction) {
  if (CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl()) control->SetSliderFraction(fraction);
}

void CPlotSatDlg::AdjustZoom(int step) {
  // Only the sign of step counts: positive zooms in, zero or negative zooms out, by one step
  // either way.
  if (m_pView) m_pView->AdjustZoom(step > 0);
}

void CPlotSatDlg::UpdateCursorInfo(const std::string& text) {
  if (m_pView) m_pView->SetCursorText(text);
}

bool CPlotSatDlg::GetHomeSite(double* latitude, double* longitude) { return m_pHost->GetHomeSite(latitude, longitude); }

void CPlotSatDlg::CloseSatelliteComparison() { m_pHost->CloseSatelliteComparison(); }

// ---- animation and plot time

void CPlotSatDlg::OnAnimationTick() {
  CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl();
  if (control == nullptr) return;
  const double speed = control->GetAnimationSpeed();
  const int64_t now = NowSeconds();
  // The first tick after a reset only records the starting second, so the animation begins without
  // a jump.
  if (m_animationMark == 0) {
    m_animationMark = now;
    return;
  }
  // The offset is derived from the mark and not added up per tick, so late or missed ticks do not
  // distort it. With a stored offset of 120, speed 60 and 3 seconds elapsed it is 300.
  const double offset = m_animationOffset + speed * static_cast<double>(now - m_animationMark);
  CViewPlotSat* plot = Plot();
  if (plot == nullptr) return;
  plot->Animate(control->IsAnimateNow(), offset);
  if (m_pView) m_pView->RefreshCursorInfo();
  plot->Invalidate();
}

// Moves the time run so far into m_animationOffset and restarts the mark. Call it before a speed
// change, while GetAnimationSpeed still returns the old speed, or the elapsed seconds are counted
// at the new one. Ten seconds at speed 60 add 600; an unset mark adds nothing but starts the
// clock.
void CPlotSatDlg::FoldAnimationOffset() {
  CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl();
  if (control == nullptr) return;
  const int64_t now = NowSeconds();
  const double elapsed = m_animationMark != 0 ? static_cast<double>(now - m_animationMark) : 0.0;
  m_animationOffset += elapsed * control->GetAnimationSpeed();
  m_animationMark = now;
}

void CPlotSatDlg::ResetAnimation() {
  m_animationOffset = 0;
  m_animationMark = 0;
}

void CPlotSatDlg::SetTimeFraction(double fraction) {
  if (CViewPlotSat* plot = Plot()) plot->SeekFraction(fraction);
  RefreshPlot();
}

void CPlotSatDlg::ShowTime(double time) {
  if (CViewPlotSat* plot = Plot()) plot->JumpToTime(time);
  RefreshPlot();
  // Without this, the next tick could pass the follow-the-clock flag to Animate again and leave
  // the chosen time.
  if (CPlotSatControlDlg* control = m_pHost->GetDlgPlotSatControl()) control->StopAnimateNow();
}

void CPlotSatDlg::SetTopView() {
  if (CViewPlotSat* plot = Plot()) plot->SetTopView();
}

void CPlotSatDlg::SetSideView() {
  if (CViewPlotSat* plot = Plot()) plot->SetSideView();
}
