// The star-extraction window's logic: Update extracts the viewer's frame at the chosen level, and
// without a viewer or images it changes nothing; a star centres the viewer on its pixel.
#include "astrometry/star_extraction_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "astrometry/star_extraction.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/image_harness.h"
#include "support/test_paths.h"

namespace {

// Stands in for the viewer and the image set, and records each refresh and centring request so the
// test can count them.
class FakeExtractionHost : public StarExtractionHost {
 public:
  CImgData* GetImage(int index) override {
    // An index outside the list gives null. An empty list thus models having no images, and a
    // viewer frame beyond the list models a frame that is not loaded.
    return index >= 0 && index < static_cast<int>(images.size()) ? images[static_cast<size_t>(index)] : nullptr;
  }
  bool GetViewerFrame(int* frame) override {
    *frame = viewerFrame;
    return viewerOpen;
  }
  void RefreshViewer() override { ++refreshes; }
  void CenterViewerOnXY(int x, int y) override { centred.push_back({x, y}); }

  std::vector<CImgData*> images;
  bool viewerOpen = true;
  int viewerFrame = 0;
  int refreshes = 0;
  std::vector<std::pair<int, int>> centred;
};

TEST(StarExtractionDlgTest, UpdateNeedsAViewerAndAnImageAndKeepsTheListOtherwise) {
  platform::MarkMainThread();
  testsupport::ImageHarness harness(512, 512);
  const auto frame = std::filesystem::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield" / "frame000.fit";
  ASSERT_EQ(harness.Load(frame.string()), IMG_LOAD_OK);
  FakeExtractionHost host;
  CStarExtractionDlg dlg(&host);
  // The viewer counts as open from the start, so this failure comes from the empty image list
  // alone.
  EXPECT_FALSE(dlg.Update()) << "no images";
  host.images = {&harness.image()};
  dlg.SetDownsampleIndex(1);
  dlg.SetMode(kStarExtractionModeDefault);
  ASSERT_TRUE(dlg.Update());
  EXPECT_EQ(host.refreshes, 1);
  // The same extraction, run directly at level 1 to match the downsample index set above. It must
  // not be empty, or the later checks that the list is kept would prove nothing.
  ExtractedStarList expected;
  ExtractSources(&harness.image(), &harness.image(), 0, 1, false, &expected);
  ASSERT_EQ(dlg.GetStars().size(), expected.size());
  ASSERT_FALSE(expected.empty());
  const size_t kept = dlg.GetStars().size();

  host.viewerOpen = false;
  EXPECT_FALSE(dlg.Update());
  EXPECT_EQ(dlg.GetStars().size(), kept);
  host.viewerOpen = true;
  host.viewerFrame = 4;  // a frame that is not loaded
  EXPECT_FALSE(dlg.Update());
  EXPECT_EQ(dlg.GetStars().size(), kept);
  // Still the one refresh of the successful Update: neither failed call asked the viewer to
  // redraw.
  EXPECT_EQ(host.refreshes, 1);

  // Choices outside the pop-ups are ignored.
  dlg.SetDownsampleIndex(10);
  dlg.SetMode(2);
  EXPECT_EQ(dlg.GetDownsampleIndex(), 1);
  EXPECT_EQ(dlg.GetMode(), kStarExtractionModeDefault);

  // The coordinates are truncated, not rounded: 120.93 becomes 120, where rounding would give 121.
  // The star is built here and need not come from the dialog's list.
  EXTRACTED_STAR star{};
  star.x = 120.93;
  star.y = 7.02;
  dlg.CenterOnStar(star);
  ASSERT_EQ(host.centred.size(), 1u);
  EXPECT_EQ(host.centred[0], std::make_pair(120, 7));
}

}  // namespace
