// The snapshot viewer's logic: which file each zoom and part shows, the blink order, a missing file,
// the settings file against hand-written bytes, and the drawing (picture nearest-pixel, or the red
// text on white).
#include "review/snapshot_viewer_dlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "review/settings_snapshot_viewer.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

// Drives the snapshot viewer without a real window: a host supplies the track file path, a
// recording view keeps the calls it gets, and small one-colour PNGs stand for the snapshots. The
// colour tells which file is shown, as pictures are numbered by zoom times three plus part. The
// dialog looks for the pictures in folders beside the track file, so they must be written before a
// track is loaded. The drawing is tested separately on in-memory surfaces.
class SnapshotTrackFolderHost : public SnapshotViewerHost {
 public:
  explicit SnapshotTrackFolderHost(std::string trackFile) : trackFile_(std::move(trackFile)) {}
  std::string GetTrackFilePath() override { return trackFile_; }

 private:
  std::string trackFile_;
};

// Timer and zoom calls are kept in order as text; refreshes are only counted, so they do not
// disturb the comparisons of events.
class RecordingSnapshotView : public SnapshotViewerView {
 public:
  void StartTimer(int ms) override { events.push_back("start " + std::to_string(ms)); }
  void StopTimer() override { events.push_back("stop"); }
  void SetZoomChecks(bool zoom2, bool zoom4) override {
    events.push_back(std::string("zoom ") + (zoom2 ? "2" : "-") + (zoom4 ? "4" : "-"));
  }
  void Refresh() override { ++refreshes; }
  std::vector<std::string> events;
  int refreshes = 0;
};

// Snapshot i of a track is a 2 x 2 picture whose red component is 40 * (i + 1).
SurfacePixel SnapshotColour(int i) { return {static_cast<uint8_t>(40 * (i + 1)), 10, 200, 255}; }

// Writes pictures 0 to count - 1, so a count below six leaves the last ones missing. A failed
// ASSERT leaves only this helper, not the test that called it.
void WriteTrackSnapshotPngs(const fs::path& folder, int trackNumber, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string path = CSnapshotViewerDlg::SnapshotPath(folder.string(), trackNumber, i);
    fs::create_directories(fs::path(path).parent_path());
    ImageSurface picture(2, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, SnapshotColour(i));
    }
    ASSERT_TRUE(picture.WritePng(path)) << path;
  }
}

class SnapshotViewerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    track_.trackNumber = 7;
    WriteTrackSnapshotPngs(dir_.path(), 7, 6);
  }
  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  // Uses dir_, so it must be declared after it: members are initialised in order of declaration.
  SnapshotTrackFolderHost host_{(dir_ / "track_list_all.trk").string()};
  RecordingSnapshotView view_;
  IMG_TRACK track_{};
};

TEST_F(SnapshotViewerDlgTest, SnapshotPathsFollowZoomAndPart) {
  // Listed by index, zoom times three plus part: index 4 is the second zoom's part 1, z04_s01.png.
  const char* names[] = {"z02_s00.png", "z02_s01.png", "z02_s02.png", "z04_s00.png", "z04_s01.png", "z04_s02.png"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(CSnapshotViewerDlg::SnapshotPath("/run/set_o", 12, i), std::string("/run/set_o/tracks/t00012/") + names[i]);
  }
}

TEST_F(SnapshotViewerDlgTest, ZoomAndIndexPickTheShownFileAndTheTimerBlinksTheParts) {
  CSnapshotViewerDlg dlg(&host_);
  dlg.SetView(&view_);
  // Zoom 1 and part 2 select picture 1 * 3 + 2 = 5, whose red is 40 * 6 = 240.
  dlg.SetZoomIndex(1);
  dlg.SetCurrentIndex(2);
  ASSERT_TRUE(dlg.LoadTrackSnapshots(&track_));
  EXPECT_EQ(dlg.GetShownPath(), (dir_ / "tracks" / "t00007" / "z04_s02.png").string());
  ASSERT_NE(dlg.GetShownSnapshot(), nullptr);
  EXPECT_EQ(dlg.GetShownSnapshot()->PixelAt(1, 1), SnapshotColour(5));
  // The timer goes on with part 0 of the same zoom, then 1; the 2x box shows the 2x picture.
  dlg.OnTimer();
  EXPECT_EQ(dlg.GetShownPath(), (dir_ / "tracks" / "t00007" / "z04_s00.png").string());
  dlg.OnTimer();
  EXPECT_EQ(dlg.GetShownSnapshot()->PixelAt(0, 0), SnapshotColour(4));
  dlg.OnZoom2();
  // The part is kept when the zoom changes: part 1 was showing, so the 2x picture is number 1 and
  // not 0.
  EXPECT_EQ(dlg.GetShownSnapshot()->PixelAt(0, 0), SnapshotColour(1));
  EXPECT_EQ(dlg.GetZoomIndex(), 0);
  EXPECT_EQ(view_.events.back(), "zoom 2-");
  // At least one refresh each for the load, the two timer ticks and the zoom change.
  EXPECT_GE(view_.refreshes, 4);
}

TEST_F(SnapshotViewerDlgTest, AMissingFileIsNamedAndTheShownPictureStays) {
  CSnapshotViewerDlg dlg(&host_);
  ASSERT_TRUE(dlg.LoadTrackSnapshots(&track_));
  const ImageSurface* shown = dlg.GetShownSnapshot();
  IMG_TRACK other{};
  other.trackNumber = 8;
  WriteTrackSnapshotPngs(dir_.path(), 8, 4);  // z04_s01.png and z04_s02.png are missing
  testsupport::RecordingMessageBox box;
  EXPECT_FALSE(dlg.LoadTrackSnapshots(&other));
  // Pictures 4 and 5 are both missing, yet there is one message: loading stops at the first
  // failure.
  ASSERT_EQ(box.Count(), 1u);
  const MessageBoxRequest alert = box.Alerts()[0].request;
  EXPECT_EQ(alert.caption, "Error");
  EXPECT_EQ(alert.text, "Failed to load '" + (dir_ / "tracks" / "t00008" / "z04_s01.png").string() + "'");
  // The same pointer as before: a set that fails part way must not replace the pictures or the
  // track already held.
  EXPECT_EQ(dlg.GetShownSnapshot(), shown);
  EXPECT_EQ(dlg.GetShownSnapshot()->PixelAt(0, 0), SnapshotColour(0));
  EXPECT_EQ(dlg.GetTrack(), &track_);
}

TEST_F(SnapshotViewerDlgTest, TheTimerRunsAtTheBlinkRateUnlessNone) {
  CSnapshotViewerDlg dlg(&host_);
  dlg.SetView(&view_);
  // Drops whatever attaching the view has recorded, so the list below holds only the three calls
  // that follow.
  view_.events.clear();
  dlg.UpdateTimer(7);  // "400 ms"
  dlg.UpdateTimer(0);  // "None"
  dlg.StopTimer();
  // Each update stops the running timer before it may start a new one; "None" adds only the stop.
  EXPECT_EQ(view_.events, (std::vector<std::string>{"stop", "start 400", "stop", "stop"}));
}

// Version 0x1FFFF, zoom index 1: eight little-endian bytes.
const std::string kStoredZoom4("\xff\xff\x01\x00\x01\x00\x00\x00", 8);

TEST_F(SnapshotViewerDlgTest, SettingsFileRoundTripAndForeignFiles) {
  const std::string file = appData_.File("snapshot_viewer_conf.dat");
  WriteBinaryFile(file, kStoredZoom4);
  // A new dialog reads the file in its constructor, so a temporary one is enough to see what was
  // stored.
  EXPECT_EQ(CSnapshotViewerDlg(&host_).GetZoomIndex(), 1);
  CSnapshotViewerDlg dlg(&host_);
  dlg.OnZoom2();
  // The zoom is saved as soon as it is chosen, without closing the dialog.
  EXPECT_EQ(ReadBinaryFile(file), std::string("\xff\xff\x01\x00\x00\x00\x00\x00", 8));
  dlg.OnZoom4();
  EXPECT_EQ(ReadBinaryFile(file), kStoredZoom4);
  const std::string foreign[] = {
      std::string("\x00\x00\x02\x00\x01\x00\x00\x00", 8),  // version 0x20000
      std::string("\xff\xff\x01\x00\x01\x00\x00", 7),      // one byte short
      std::string("\xff\xff\x01\x00\x02\x00\x00\x00", 8),  // no third zoom
  };
  for (const std::string& bytes : foreign) {
    WriteBinaryFile(file, bytes);
    SETTINGS_SNAPSHOT_VIEWER settings{};
    LoadSettingsSnapshotViewer(settings);
    EXPECT_EQ(settings.zoomIndex, 0) << bytes.size();
    EXPECT_EQ(CSnapshotViewerDlg(&host_).GetZoomIndex(), 0) << bytes.size();
  }
}

TEST(SnapshotViewDrawing, SnapshotIsStretchedNearestPixel) {
  ImageSurface picture(2, 1);
  picture.SetPixel(0, 0, {255, 255, 0, 255});
  picture.SetPixel(1, 0, {0, 0, 255, 255});
  ImageSurface target(40, 20);
  const CairoContextPtr cr(cairo_create(target.Handle()));
  DrawSnapshotView(cr.get(), 40, 20, &picture);
  // cairo may still hold drawing back; the surface must be flushed before its pixels are read
  // directly.
  cairo_surface_flush(target.Handle());
  // Each picture pixel fills its half exactly, with no blend at the seam.
  for (const int x : {1, 10, 19}) EXPECT_EQ(target.PixelAt(x, 10), (SurfacePixel{255, 255, 0, 255})) << x;
  // The samples at 19 and 20 lie on either side of the seam, where smoothing would mix yellow and
  // blue.
  for (const int x : {20, 30, 38}) EXPECT_EQ(target.PixelAt(x, 10), (SurfacePixel{0, 0, 255, 255})) << x;
}

TEST(SnapshotViewDrawing, WithoutAPictureRedTextOnWhite) {
  ImageSurface target(200, 100);
  const CairoContextPtr cr(cairo_create(target.Handle()));
  DrawSnapshotView(cr.get(), 200, 100, nullptr);
  cairo_surface_flush(target.Handle());
  const SurfacePixel white{255, 255, 255, 255};
  EXPECT_EQ(target.PixelAt(0, 0), (SurfacePixel{0, 0, 0, 255}));  // the frame
  EXPECT_EQ(target.PixelAt(5, 5), white);
  EXPECT_EQ(target.PixelAt(194, 94), white);
  // The text's red ink lies about the centre, and only there.
  int left = 200, right = -1, top = 100, bottom = -1;
  // Leaves out the outermost pixels, where the black frame would be taken for text.
  for (int y = 1; y < 99; ++y) {
    for (int x = 1; x < 199; ++x) {
      const SurfacePixel p = target.PixelAt(x, y);
      if (p == white) continue;
      EXPECT_GT(p.red, 200) << x << "," << y;
      // Red blended into white lowers green and blue equally, about (255, 128, 128) at half cover,
      // so a difference would mean another colour.
      EXPECT_EQ(p.green, p.blue) << x << "," << y;
      if (p.green > 100) continue;  // an anti-aliased edge
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // The box starts inside out, with right -1 and left 200, so this fails when no solid red pixel
  // was found.
  ASSERT_GE(right, left) << "no red text";
  EXPECT_GT(right - left, 40);
  // The middle of the ink, not of each letter: ink from 60 to 139 gives 99.5, within the 4 pixels
  // allowed.
  EXPECT_NEAR((left + right) / 2.0, 100, 4);
  EXPECT_NEAR((top + bottom) / 2.0, 50, 4);
}

}  // namespace
