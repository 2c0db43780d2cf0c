// The viewer's catalogue stars: the sample's local catalogue loaded for a sample frame, taken into
// the viewer's list and drawn; each mark in the main bitmap lies within a pixel of the star's place
// projected by astropy through the frame's header. Also the automatic load when the viewer opens.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/sample_truth.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer_fixture.h"

namespace {

namespace fs = std::filesystem;
using viewertest::ViewerTest;

// Follows catalogue stars from the local sample catalogue to the pixels of the viewer's bitmap,
// with astropy as the independent judge. The catalogue is loaded and reduced for a plate-solved
// frame, the dialog takes the stars that lie on the image, and the renderer outlines them. The
// same star order is kept in the catalogue list, the position file, the script's answer and the
// dialog's list, because the comparisons go by index. A second test counts the loads that opening
// the viewer starts by itself.
constexpr int kFrameSide = 512;
constexpr uint32_t kReferencePixel = 0xFFFFFFFFu;
constexpr uint32_t kCatalogMarkColor = 0xFFFF0000u;
constexpr double kFrameStart = 1773543600;  // 2026-03-15T03:00:00 UTC

fs::path CatalogSampleFrame() { return testsupport::SamplesDir() / "demofield" / "frame000.fit"; }

SETTINGS_STARCATALOG CatalogSampleSettings(bool loadAutomatically) {
  SETTINGS_STARCATALOG s = testsupport::CatalogTestSettings(
      kCatalogKindEDR3, false, (testsupport::SamplesDir() / "catalog" / "gaia_edr3").string());
  s.loadAutomatically = loadAutomatically ? 1 : 0;
  return s;
}

// Adds the solved sample frame to the common viewer fixture; both tests start from it.
class ViewerCatalogStarsTest : public ViewerTest {
 protected:
  // A dark frame of the sample's size with the sample's plate solution and one bright pixel at
  // (20, 30) that shows where the image lies in the bitmap.
  CImgData& AddSampleFrame() {
    std::vector<uint16_t> pixels(kFrameSide * kFrameSide, 0);
    // The index is row times side plus column: 30 * 512 + 20 = 15380.
    pixels[30 * kFrameSide + 20] = 5000;
    CImgData& image = AddImage(kFrameSide, kFrameSide, pixels);
    EXPECT_TRUE(image.LoadWCSFromFile(CatalogSampleFrame().string()));
    image.SetWCSValid(true);
    image.SetObsTime(kFrameStart);
    image.UpdateScaleAndRotation();
    return image;
  }
};

TEST_F(ViewerCatalogStarsTest, MarksLieWhereAstropyProjectsTheCatalogStars) {
  CImgData& image = AddSampleFrame();
  StarCatalog catalog(nullptr);
  catalog.SetSettings(CatalogSampleSettings(false));
  ASSERT_TRUE(catalog.LoadCatalogForImages({&image}));
  // Reducing works on what the load brought in, so it has to come second.
  ASSERT_TRUE(catalog.ReduceStarsForImage(&image));
  // Two stars off the image, which the list leaves out.
  const double bands[11] = {};
  // Added after the reduction, these two stand at the end with indices 120 and 121, so the first
  // 120 still line up with the dialog's list.
  catalog.AddStar(0, kCatalogKindEDR3, 150.5, 20, 9, 20, 12, bands);
  catalog.AddStar(0, kCatalogKindEDR3, 150, 19.5, 9, 20, 12, bands);
  const CatalogStarList& stars = catalog.GetReducedStars();
  ASSERT_EQ(stars.size(), 122u);

  const testsupport::TempDir dir;
  const fs::path positions = dir / "positions.txt";
  {
    // The inner block closes the stream, so the file is complete before the script reads it.
    std::ofstream out(positions);
    // 17 significant digits carry a double through text without loss.
    out.precision(17);
    for (const CATALOG_STAR& star : stars) out << star.ra << ' ' << star.dec << '\n';
  }
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "catalog_star_pixels.py",
                                              {CatalogSampleFrame().string(), positions.string()});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const nlohmann::json expected = nlohmann::json::parse(r.out);
  // The answer holds one x, y pair for each star, which makes the indexing below valid.
  ASSERT_EQ(expected.size(), stars.size());

  host_.catalog = &catalog;
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  // The settings do not ask for an automatic load, so the list checked below comes from the
  // explicit call.
  EXPECT_EQ(host_.catalogLoads, 0);
  // The sink has to exist before the load to catch its status line.
  testsupport::RecordingStatusSink status;
  dlg.LoadCatalogStars(false);
  // Runs what is queued on the main loop before the results are read.
  platform::DefaultPlainLoop().ProcessPending();
  ASSERT_EQ(dlg.GetCatalogStars().size(), 120u);
  bool logged = false;
  for (const auto& line : status.Lines()) logged |= line.text == "num_stars=[120]";
  EXPECT_TRUE(logged);
  // The list keeps the catalogue's order and places each star where astropy does.
  for (size_t i = 0; i < 120; ++i) {
    EXPECT_NEAR(dlg.GetCatalogStars()[i].x, expected[i][0].get<double>(), 0.01) << i;
    EXPECT_NEAR(dlg.GetCatalogStars()[i].y, expected[i][1].get<double>(), 0.01) << i;
  }
  for (size_t i = 120; i < 122; ++i) {
    const double x = expected[i][0].get<double>(), y = expected[i][1].get<double>();
    // Astropy must agree that the two dropped stars lie outside; the valid range is 0 up to but
    // not including 512 on both axes.
    EXPECT_TRUE(x < 0 || x >= kFrameSide || y < 0 || y >= kFrameSide) << "star " << i << " lies on the image";
  }

  dlg.ToggleCatalogStars();
  CImgViewerCtrl* ctrl = dlg.GetViewCtrl();
  ctrl->RenderMain(false);
  const int width = ctrl->GetMainWidth();
  const uint32_t* bitmap = ctrl->GetMainBuffer();
  // Outside the bitmap this gives 0, which is neither of the two colours looked for, so a box over
  // the edge just does not match. The width also bounds y because the bitmap is square.
  auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < width ? bitmap[static_cast<size_t>(y) * width + x] : 0u;
  };
  int offsetX = 0, offsetY = 0, whites = 0;
  for (int y = 0; y < width; ++y) {
    for (int x = 0; x < width; ++x) {
      if (at(x, y) == kReferencePixel) {
        // The shift from image to bitmap is read off the one bright pixel: found at (148, 158), it
        // would give 128 for both offsets.
        offsetX = x - 20;
        offsetY = y - 30;
        ++whites;
      }
    }
  }
  // A second white pixel would make the offsets ambiguous, and none would leave them at 0.
  ASSERT_EQ(whites, 1);
  // A mark is the outline of a 7 x 7 box around the star's bitmap pixel.
  auto markAt = [&](int cx, int cy) {
    // Each k tests one pixel on all four sides; the inside of the box is not looked at.
    for (int k = -3; k <= 3; ++k) {
      if (at(cx + k, cy - 3) != kCatalogMarkColor || at(cx + k, cy + 3) != kCatalogMarkColor || at(cx - 3, cy + k) != kCatalogMarkColor ||
          at(cx + 3, cy + k) != kCatalogMarkColor) {
        return false;
      }
    }
    return true;
  };
  for (size_t i = 0; i < 120; ++i) {
    const double x = expected[i][0].get<double>() + offsetX, y = expected[i][1].get<double>() + offsetY;
    bool found = false;
    // The loops cover slightly more than needed and the distance test decides. For x = 100.4 the
    // columns 99 to 102 are tried, but only 100 and 101 can be within 1 pixel.
    for (int cy = static_cast<int>(std::floor(y)) - 1; cy <= static_cast<int>(std::ceil(y)) + 1 && !found; ++cy) {
      for (int cx = static_cast<int>(std::floor(x)) - 1; cx <= static_cast<int>(std::ceil(x)) + 1 && !found; ++cx) {
        found = std::hypot(cx - x, cy - y) <= 1.0 && markAt(cx, cy);
      }
    }
    EXPECT_TRUE(found) << "no mark within 1 px of star " << i << " at " << x << ", " << y;
  }

  // Without a plate solution the list is empty.
  image.SetWCSValid(false);
  dlg.LoadCatalogStars(false);
  // The catalogue still holds its stars; the earlier list must be dropped, not kept.
  EXPECT_TRUE(dlg.GetCatalogStars().empty());
}

TEST_F(ViewerCatalogStarsTest, OpensWithAnAutomaticLoadOnlyWhenTheSettingsAskAndNobodyIsAway) {
  struct Case {
    bool settingsValid;
    bool loadAutomatically;
    bool unattended;
    bool plateSolved;
    int loads;
  };
  // The first case meets all four conditions, and each of the others breaks exactly one.
  const Case cases[] = {
      {true, true, false, true, 1}, {true, false, false, true, 0}, {true, true, true, true, 0},
      {true, true, false, false, 0}, {false, true, false, true, 0},
  };
  CImgData& image = AddSampleFrame();
  StarCatalog catalog(nullptr);
  host_.catalog = &catalog;
  for (const Case& k : cases) {
    SETTINGS_STARCATALOG s = CatalogSampleSettings(k.loadAutomatically);
    s.valid = k.settingsValid ? 1 : 0;
    // The settings, the host flag and the plate solution must be in place before Init, which
    // decides about the load.
    catalog.SetSettings(s);
    host_.unattended = k.unattended;
    image.SetWCSValid(k.plateSolved);
    // The host is shared by all cases, so its counter starts again for each one.
    host_.catalogLoads = 0;
    CImgViewerDlg dlg(&host_);
    dlg.Init();
    EXPECT_EQ(host_.catalogLoads, k.loads) << k.settingsValid << k.loadAutomatically << k.unattended << k.plateSolved;
  }
}

}  // namespace
