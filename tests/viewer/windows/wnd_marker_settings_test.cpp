// The marker appearance window in the program: opened from the viewer's Settings > "Markers..." and
// from the marker window's Settings button, colour choices reaching the viewer at once, the file
// written when the window closes with a save pending, and the previews' shapes and red border.
#include "viewer/windows/wnd_marker_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/app_data_paths.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/settings_marker.h"
#include "viewer/windows/wnd_img_viewer.h"
#include "viewer/windows/wnd_marker.h"

namespace windowtest {
namespace {

constexpr int kSide = 64;

class MarkerSettingsWindowTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    const std::string path = (dir_ / "flat.fits").string();
    testsupport::WriteBinaryFile(
        path, testsupport::UnsignedInt16FitsBytes(kSide, kSide, std::vector<uint16_t>(kSide * kSide, 500)));
    ASSERT_EQ(harness_.Load(path), IMG_LOAD_OK);
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    WndMarkerSettings::setColorChooser(nullptr);
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // Dark pixels of a light preview: the glyph's.
  static bool Dark(const ImageSurface& s, int x, int y) {
    const SurfacePixel p = s.PixelAt(x, y);
    return p.red < 160 && p.green < 160 && p.blue < 160;
  }

  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{kSide, kSide};
};

TEST_F(MarkerSettingsWindowTest, ColourChoicesReachTheViewerAndAPendingSaveIsWrittenAtClose) {
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  CImgViewerDlg* dlg = viewer->getDlgImgViewer();
  viewer->performMenuAction("onSettingsMarkers");
  Flush();
  auto* wnd = dynamic_cast<WndMarkerSettings*>(core().FindWindow("WndMarkerSettings"));
  ASSERT_NE(wnd, nullptr) << "a real window, not a placeholder";
  EXPECT_EQ(wnd->getParent(), viewer);
  EXPECT_TRUE(wnd->chkVisibilityMarkers(1)->isChecked());
  EXPECT_FALSE(wnd->chkVisibilityMarkers(0)->isChecked());
  EXPECT_EQ(wnd->sliderRadius()->value(), 7);

  const QColor picks[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
  const uint32_t packed[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
  int pick = 0;
  WndMarkerSettings::setColorChooser([&](const QColor&, QWidget*) { return std::optional<QColor>(picks[pick]); });
  for (pick = 0; pick < 3; ++pick) {
    wnd->btnColor(0)->click();
    EXPECT_EQ(dlg->GetMarkerSettings().color1, packed[pick]);
  }
  EXPECT_EQ(wnd->viewColor(0)->ctrl().color, 0xFFFF0000u);
  wnd->chkVisibilitySegment(0)->click();
  EXPECT_EQ(dlg->GetMarkerSettings().lineMode, 0);
  EXPECT_TRUE(wnd->chkVisibilitySegment(0)->isChecked());
  EXPECT_FALSE(wnd->chkVisibilitySegment(1)->isChecked());
  wnd->sliderRadius()->setValue(30);
  EXPECT_EQ(dlg->GetMarkerSettings().size, 30);
  const std::string file = GetAppDataDir() + "/" + kMarkerSettingsFile;
  EXPECT_TRUE(wnd->getDlgMarkerSettings()->IsSavePending());
  EXPECT_FALSE(std::filesystem::exists(file)) << "written half a second after the last change";
  const QImage grabbed = GrabWindowToPng(*wnd, (dir_ / "marker_settings.png").string());
  EXPECT_GT(grabbed.width(), 100);

  wnd->requestClose();  // as when the viewer closes its companions
  Flush();
  EXPECT_EQ(core().FindWindow("WndMarkerSettings"), nullptr);
  SETTINGS_MARKER saved{};
  ASSERT_TRUE(LoadMarkerSettings(saved));
  EXPECT_EQ(saved.color1, 0xFFFF0000u);
  EXPECT_EQ(saved.size, 30);
  EXPECT_EQ(saved.lineMode, 0);
  EXPECT_EQ(testsupport::ReadBytes(file).size(), 40u);

  // The marker window's Settings button opens it again, with the saved record.
  viewer->performMenuAction("onViewMarkerInfo");
  Flush();
  auto* marker = dynamic_cast<WndMarker*>(core().FindWindow("WndMarker"));
  ASSERT_NE(marker, nullptr);
  marker->btnSettings()->click();
  Flush();
  wnd = dynamic_cast<WndMarkerSettings*>(core().FindWindow("WndMarkerSettings"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->sliderRadius()->value(), 30);
}

TEST_F(MarkerSettingsWindowTest, PreviewsDrawTheirShapesAndTheSelectedOneARedBorder) {
  core().ShowDlgImgViewer();
  Flush();
  auto* viewer = dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  ASSERT_NE(viewer, nullptr);
  viewer->performMenuAction("onSettingsMarkers");
  Flush();
  auto* wnd = dynamic_cast<WndMarkerSettings*>(core().FindWindow("WndMarkerSettings"));
  ASSERT_NE(wnd, nullptr);
  // 32 x 32 previews: shape rectangle (6, 6) .. (25, 25), centre (16, 16).
  struct Probe {
    int shape;
    int x, y;  // a pixel on the glyph (or next to it: strokes straddle pixel edges)
  };
  const Probe probes[] = {{0, 6, 16}, {1, 6, 10}, {2, 7, 16}, {3, 16, 10}};
  for (const Probe& p : probes) {
    const ImageSurface* s = wnd->viewStyle(0, p.shape)->renderNow();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Dark(*s, p.x, p.y) || Dark(*s, p.x - 1, p.y) || Dark(*s, p.x, p.y - 1)) << "shape " << p.shape;
    EXPECT_FALSE(Dark(*s, 16, 16)) << "shape " << p.shape << ": the centre stays background";
    // The two 1-point red frames cover the outer two pixels (each stroke straddles a pixel edge).
    const SurfacePixel edge = s->PixelAt(0, 16), inner = s->PixelAt(1, 16);
    const bool red = edge.red > 200 && edge.green < 170 && inner.red > 200 && inner.green < 170;
    EXPECT_EQ(red, p.shape == 0) << "only marker 1's circle is selected, shape " << p.shape << ": "
                                 << int(edge.red) << "," << int(edge.green) << " / " << int(inner.red) << ","
                                 << int(inner.green);
  }
  // Marker 2's diamond is its default; choosing the tick pair moves the border.
  EXPECT_EQ(wnd->viewStyle(1, 2)->ctrl().selected, true);
  wnd->getDlgMarkerSettings()->SelectStyle(1, 3);
  wnd->updateControls();
  EXPECT_FALSE(wnd->viewStyle(1, 2)->ctrl().selected);
  EXPECT_TRUE(wnd->viewStyle(1, 3)->ctrl().selected);
  EXPECT_EQ(viewer->getDlgImgViewer()->GetMarkerSettings().shape2, 3);
}

}  // namespace
}  // namespace windowtest
