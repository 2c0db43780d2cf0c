// CSnapshotViewerDlg, the logic of the snapshot viewer: for a track file opened without its images
// it blinks the PNG snapshots an unattended run stored for a track — parts 0 to 2 at zoom 2x and
// the same parts at 4x — and draws the shown one into its view. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/wnd.h"
#include "review/snapshot_viewer_host.h"
#include "review/snapshot_viewer_view.h"
#include "tracking/img_track.h"
#include "ui/image_surface.h"

class CSnapshotViewerDlg : public CWnd {
 public:
  static constexpr int kParts = 3;

  // Reads the zoom from the settings file. The host (not owned; it outlives the window) answers the
  // path of the loaded track file; null: a host without one.
  explicit CSnapshotViewerDlg(SnapshotViewerHost* host);
  ~CSnapshotViewerDlg() override;
  // Takes no messages.
  void HandleMessage(int, int64_t, int64_t) override {}

  // Decodes the six snapshots of the track ("tracks/t%05i/z02_s%02i.png" and "z04_s%02i.png" below
  // the track file's folder) and shows the one of the current zoom and part. A file that cannot be
  // decoded stops the loading with an "Error" alert naming it; the track and pictures held before
  // stay, and the view keeps what it showed. False then.
  bool LoadTrackSnapshots(IMG_TRACK* track);
  // The path of snapshot i (0-2: parts at 2x, 3-5: parts at 4x) of a track in a folder.
  static std::string SnapshotPath(const std::string& folder, int trackNumber, int i);

  // Restarts the blink timer at the rate of the blink list's rate index (none for "None").
  void UpdateTimer(int rateIndex);
  void StopTimer();
  // A timer step: the next part (0, 1, 2, 0, ...) is shown.
  void OnTimer();

  // The zoom boxes: 0 shows the 2x snapshots, 1 the 4x ones; saves the settings.
  void OnZoom2() { SetZoomIndex(0); }
  void OnZoom4() { SetZoomIndex(1); }
  void SetZoomIndex(int zoomIndex);
  int GetZoomIndex() const { return m_iZoomIndex; }
  int GetCurrentIndex() const { return m_iCurSnapshot; }
  void SetCurrentIndex(int index) { m_iCurSnapshot = index % kParts; }
  IMG_TRACK* GetTrack() const { return m_pTrack; }

  // The picture the view shows (null: none); the view draws it.
  const ImageSurface* GetShownSnapshot() const { return m_pShown; }
  // The path the shown picture was read from (empty: none).
  const std::string& GetShownPath() const { return m_szShownPath; }

  void SetView(SnapshotViewerView* view);

 private:
  void ShowCurrent();

  SnapshotViewerHost* m_pHost;  // not owned
  std::array<std::unique_ptr<ImageSurface>, 2 * kParts> m_snapshots;
  std::array<std::string, 2 * kParts> m_paths;
  int m_iCurSnapshot = 0;
  int m_iZoomIndex = 0;
  IMG_TRACK* m_pTrack = nullptr;  // not owned
  const ImageSurface* m_pShown = nullptr;  // one of m_snapshots, or null
  std::string m_szShownPath;
  SnapshotViewerView* m_pView = nullptr;  // not owned: the window owns this object
};

// Draws the viewer's picture on a context of width x height (origin top left): white, framed in
// black, the snapshot stretched over the whole area with nearest-pixel sampling, or without one
// the red text "<No image>" centred. Nothing without a context.
void DrawSnapshotView(cairo_t* cr, double width, double height, const ImageSurface* snapshot);
