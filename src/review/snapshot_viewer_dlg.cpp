// The snapshot viewer: loading a track's six snapshots, the zoom, the blink timer and the drawing
// of the shown picture.
#include "review/snapshot_viewer_dlg.h"

#include <cstdio>
#include <utility>

#include "core/message_box.h"
#include "core/path_utils.h"
#include "review/blink_stacks_dlg.h"
#include "review/settings_snapshot_viewer.h"

namespace {

// Keeps six decoded pictures in one array, the three parts at 2x first and the three at 4x behind
// them, so the zoom and the part together pick a slot. A load, a timer step and a zoom change all
// end in ShowCurrent, which sets the shown pointer and its path before it asks the view to redraw.
// The blink timer belongs to the view, so without a view nothing blinks, though the zoom and part
// can still change.
constexpr const char* kNoImageText = "<No image>";
constexpr const char* kSnapshotFontName = "Menlo";
constexpr double kSnapshotFontSize = 14.0;

}  // namespace

CSnapshotViewerDlg::CSnapshotViewerDlg(SnapshotViewerHost* host) : m_pHost(host) {
  SETTINGS_SNAPSHOT_VIEWER settings{};
  LoadSettingsSnapshotViewer(settings);
  m_iZoomIndex = settings.zoomIndex;
}

CSnapshotViewerDlg::~CSnapshotViewerDlg() = default;

std::string CSnapshotViewerDlg::SnapshotPath(const std::string& folder, int trackNumber, int i) {
  char name[64];
  // Track 7 with i = 4 gives "/tracks/t00007/z04_s01.png": from 3 on, the index means the 4x set
  // and its parts count from 0 again.
  std::snprintf(name, sizeof name, "/tracks/t%05i/%s_s%02i.png", trackNumber, i < kParts ? "z02" : "z04",
                i < kParts ? i : i - kParts);
  return folder + name;
}

bool CSnapshotViewerDlg::LoadTrackSnapshots(IMG_TRACK* track) {
  if (track == nullptr) return false;
  const std::string folder = GetPathDirectory(m_pHost ? m_pHost->GetTrackFilePath() : std::string());
  // Decoding goes into locals and the members change only after all six files succeed, so a failed
  // load cannot free the picture that m_pShown points to.
  std::array<std::unique_ptr<ImageSurface>, 2 * kParts> loaded;
  std::array<std::string, 2 * kParts> paths;
  for (int i = 0; i < 2 * kParts; ++i) {
    paths[i] = SnapshotPath(folder, track->trackNumber, i);
    loaded[i] = ImageSurface::LoadPng(paths[i]);
    if (!loaded[i]) {
      // The pictures held so far stay: the view may be showing one of them.
      const std::string text = "Failed to load '" + paths[i] + "'";
      MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
      return false;
    }
  }
  m_pTrack = track;
  // This frees the old pictures and leaves m_pShown dangling until ShowCurrent sets it again, so
  // nothing may draw in between.
  m_snapshots = std::move(loaded);
  m_paths = std::move(paths);
  ShowCurrent();
  return true;
}

void CSnapshotViewerDlg::ShowCurrent() {
  // Zoom 1 and part 2 give 1 * 3 + 2 = 5, the last slot. Before the first load the slots are
  // empty, so the shown pointer becomes null and the path empty.
  const size_t i = static_cast<size_t>(m_iZoomIndex * kParts + m_iCurSnapshot);
  m_pShown = m_snapshots[i].get();
  m_szShownPath = m_pShown ? m_paths[i] : std::string();
  if (m_pView) m_pView->Refresh();
}

void CSnapshotViewerDlg::UpdateTimer(int rateIndex) {
  StopTimer();
  const int ms = BlinkRateToMs(rateIndex);
  // A rate of 0 ms or less leaves the timer stopped.
  if (ms > 0 && m_pView) m_pView->StartTimer(ms);
}

void CSnapshotViewerDlg::StopTimer() {
  if (m_pView) m_pView->StopTimer();
}

void CSnapshotViewerDlg::OnTimer() {
  m_iCurSnapshot = (m_iCurSnapshot + 1) % kParts;
  ShowCurrent();
}

void CSnapshotViewerDlg::SetZoomIndex(int zoomIndex) {
  m_iZoomIndex = zoomIndex == 1 ? 1 : 0;
  if (m_pView) m_pView->SetZoomChecks(m_iZoomIndex == 0, m_iZoomIndex == 1);
  SETTINGS_SNAPSHOT_VIEWER settings{};
  settings.zoomIndex = m_iZoomIndex;
  SaveSettingsSnapshotViewer(settings);
  ShowCurrent();
}

void CSnapshotViewerDlg::SetView(SnapshotViewerView* view) {
  m_pView = view;
  if (m_pView) m_pView->SetZoomChecks(m_iZoomIndex == 0, m_iZoomIndex == 1);
}

namespace {

void DrawSnapshotContent(cairo_t* cr, double width, double height, const ImageSurface* snapshot) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  // The half-pixel inset puts the one-unit line on whole pixels at scale 1, where it stays sharp.
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_stroke(cr);
  if (snapshot != nullptr && snapshot->IsValid() && snapshot->Width() > 0 && snapshot->Height() > 0) {
    // Each snapshot pixel becomes a block of view pixels: no smoothing between them.
    cairo_save(cr);
    // The scale has to be set before the source, because cairo fixes a source to the
    // transformation in force when it is set. A 150-pixel snapshot in a 600-wide view is drawn at
    // 4 units per pixel.
    cairo_scale(cr, width / snapshot->Width(), height / snapshot->Height());
    cairo_set_source_surface(cr, snapshot->Handle(), 0, 0);
    // The filter belongs to the source pattern, so it can be set only once the snapshot is the
    // source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }
  cairo_select_font_face(cr, kSnapshotFontName, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kSnapshotFontSize);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, kNoImageText, &extents);
  cairo_set_source_rgba(cr, 1, 0, 0, 1);
  // Subtracting the bearings centres the inked area of the text rather than its starting point on
  // the baseline.
  cairo_move_to(cr, (width - extents.width) / 2 - extents.x_bearing,
                (height - extents.height) / 2 - extents.y_bearing);
  cairo_show_text(cr, kNoImageText);
}

}  // namespace

void DrawSnapshotView(cairo_t* context, double width, double height, const ImageSurface* snapshot) {
  if (context == nullptr) return;
  cairo_save(context);
  DrawSnapshotContent(context, width, height, snapshot);
  cairo_restore(context);
}
