// The marker appearance record and its logic: the file's bytes, foreign files, the packed colour of
// the colour panel, and the delayed save that a burst of changes writes once while the viewer
// follows each change.
#include "viewer/marker_settings_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/settings_marker.h"
#include "marker_test_host.h"
#include "viewer_fixture.h"

namespace viewertest {
namespace {

// Fires only when the test says so.
class ManualSaveTimer : public MarkerSaveTimer {
 public:
  // The counter belongs to the test and must outlive the timer, which the dialog owns.
  explicit ManualSaveTimer(int* starts) : starts_(starts) {}
  void Start(double seconds, std::function<void()> fire) override {
    EXPECT_DOUBLE_EQ(seconds, 0.5);
    ++*starts_;
    // A new start replaces the waiting callback, so a burst of starts leaves one save to fire.
    fire_ = std::move(fire);
  }
  void Stop() override { fire_ = nullptr; }
  static void Fire(ManualSaveTimer* timer) {
    // The callback is taken out and the member cleared before the call, so a callback that starts
    // the timer again keeps its new entry. The explicit nullptr is needed because a moved-from
    // std::function has no specified content. Firing with nothing waiting does nothing.
    auto fire = std::move(timer->fire_);
    timer->fire_ = nullptr;
    if (fire) fire();
  }
  std::function<void()> fire_;

 private:
  int* starts_;
};

class MarkerSettingsTest : public ViewerTest {
 protected:
  std::string FilePath() const { return appData_.File(kMarkerSettingsFile); }
};

TEST_F(MarkerSettingsTest, FileBytesAreTheVersionWordAndTheRecord) {
  // The small numbers all differ from each other, as do the colours, so two swapped fields would
  // change the bytes. Nine fields of 4 bytes after the 4-byte version word make 40 bytes.
  SETTINGS_MARKER s{0xFF0000FFu, 3, 0xFF00FF00u, 1, 2, 55, 6, 0xFFFF0000u, 0};
  ASSERT_TRUE(SaveMarkerSettings(s));
  std::vector<uint8_t> expected(40, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x1FFFF);
  testsupport::PutBytesAt<uint32_t>(expected, 4, 0xFF0000FFu);
  testsupport::PutBytesAt<int32_t>(expected, 8, 3);
  testsupport::PutBytesAt<uint32_t>(expected, 12, 0xFF00FF00u);
  testsupport::PutBytesAt<int32_t>(expected, 16, 1);
  testsupport::PutBytesAt<int32_t>(expected, 20, 2);
  testsupport::PutBytesAt<int32_t>(expected, 24, 55);
  testsupport::PutBytesAt<int32_t>(expected, 28, 6);
  testsupport::PutBytesAt<uint32_t>(expected, 32, 0xFFFF0000u);
  testsupport::PutBytesAt<int32_t>(expected, 36, 0);
  EXPECT_EQ(testsupport::ReadBytes(FilePath()), expected);

  SETTINGS_MARKER back{};
  ASSERT_TRUE(LoadMarkerSettings(back));
  EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
  // The viewer reads it when it is made.
  CImgViewerDlg viewer(&host_);
  EXPECT_EQ(viewer.GetMarkerSettings().size, 55);
  EXPECT_EQ(viewer.GetMarkerSettings().shape1, 3);
}

TEST_F(MarkerSettingsTest, ForeignOrShortFilesKeepTheDefaults) {
  struct Case {
    uint32_t version;
    size_t bodySize;
  };
  // In turn: a higher version word with a full body, the right word with 20 of the 36 bytes, and a
  // lower word with a full body. The short body covers the first five fields, none of which may be
  // kept.
  const Case cases[] = {{0x20000, 36}, {0x1FFFF, 20}, {0x1FFFE, 36}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(4 + c.bodySize, 0x11);
    testsupport::PutBytesAt<uint32_t>(bytes, 0, c.version);
    testsupport::WriteBytes(FilePath(), bytes);
    SETTINGS_MARKER s{};
    // A refused file returns false but still fills the record: it starts as zeros here and must
    // end with the defaults, not with the 0x11 filler.
    EXPECT_FALSE(LoadMarkerSettings(s));
    // Marker 1 a green circle, marker 2 an orange diamond, radius 7, both visibilities conditional.
    EXPECT_EQ(s.color1, 0xFF00FF80u);
    EXPECT_EQ(s.shape1, 0);
    EXPECT_EQ(s.color2, 0xFF0EC9FFu);
    EXPECT_EQ(s.shape2, 2);
    EXPECT_EQ(s.size, 7);
    EXPECT_EQ(s.displayMode, 1);
    EXPECT_EQ(s.lineMode, 1);
  }
}

// Alpha is fixed at 0xFF, blue takes bits 16 to 23, green 8 to 15 and red the lowest 8. Components
// are scaled by 255 and cut off, so 0.5 becomes 127 or 0x7F, where rounding would give 0x80.
TEST_F(MarkerSettingsTest, PanelColoursArePackedRedInTheLowByte) {
  EXPECT_EQ(PackMarkerColor(0, 0, 1), 0xFFFF0000u);
  EXPECT_EQ(PackMarkerColor(1, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PackMarkerColor(0.5, 1, 0), 0xFF00FF7Fu);  // int(127.5)
}

TEST_F(MarkerSettingsTest, ABurstOfChangesIsWrittenOnceAndShownAtEachChange) {
  CImgViewerDlg viewer(&host_);
  FixedMarkerHost host(&viewer);
  int starts = 0;
  auto timer = std::make_unique<ManualSaveTimer>(&starts);
  // The raw pointer is taken before the move, which leaves the unique_ptr empty. It stays usable
  // as long as the dialog keeps the timer.
  ManualSaveTimer* clock = timer.get();
  CMarkerSettingsDlg dlg(&host, std::move(timer));
  dlg.Init();
  const double colours[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const uint32_t packed[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
  for (int i = 0; i < 3; ++i) {
    // The marker index counts from 0: index 0 changes color1, and index 1 further down changes
    // shape2. The viewer has the new colour at once, while the file does not exist until the timer
    // fires.
    dlg.SetColor(0, colours[i][0], colours[i][1], colours[i][2]);
    EXPECT_EQ(viewer.GetMarkerSettings().color1, packed[i]);
    EXPECT_TRUE(dlg.IsSavePending());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
  }
  EXPECT_EQ(starts, 3) << "each change restarts the delay";
  ManualSaveTimer::Fire(clock);
  EXPECT_FALSE(dlg.IsSavePending());
  SETTINGS_MARKER saved{};
  ASSERT_TRUE(LoadMarkerSettings(saved));
  // The last of the three colours is the one written.
  EXPECT_EQ(saved.color1, 0xFFFF0000u);
  ManualSaveTimer::Fire(clock);  // nothing more to write
  EXPECT_EQ(starts, 3);

  dlg.SelectStyle(1, 3);
  dlg.SetRadius(40);
  dlg.SaveIfPending();  // the window closes before the delay ends
  ASSERT_TRUE(LoadMarkerSettings(saved));
  EXPECT_EQ(saved.shape2, 3);
  EXPECT_EQ(saved.size, 40);
  EXPECT_FALSE(dlg.IsSavePending());
  // Saving early must also drop the waiting callback, or it could still call into the dialog after
  // the window has closed.
  EXPECT_EQ(clock->fire_, nullptr);

  dlg.LoadDefaults();
  // The defaults reach the viewer as well as the dialog's own record: shape2 goes from the 3
  // chosen above back to 2.
  EXPECT_EQ(std::memcmp(&viewer.GetMarkerSettings(), &dlg.GetSettings(), sizeof(SETTINGS_MARKER)), 0);
  EXPECT_EQ(viewer.GetMarkerSettings().shape2, 2);
}

}  // namespace
}  // namespace viewertest
