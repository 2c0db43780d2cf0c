// The program with the sample field's frames loaded and the image viewer open on them.
#pragma once

#include <gtest/gtest.h>

#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "image/image_file_adder.h"
#include "image/img_data.h"
#include "reports/windows/demofield_window_fixture.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace windowtest {

class DemofieldViewerTest : public DemofieldWindowTest {
 protected:
  void SetUp() override {
    DemofieldWindowTest::SetUp();
    if (HasFatalFailure()) return;
    EnterFiles(*core().GetImageManagerDlg(), testsupport::CopyDemoFieldFrames(dir_.path()));
    norvex().doActionViewImages();
    ASSERT_TRUE(PumpUntil([&] { return core().GetImgViewerDlg() != nullptr && !core().IsProcessingImages(); }, 120));
    wnd_ = dynamic_cast<WndImgViewer*>(norvex().getWindow("WndImgViewer"));
    ASSERT_NE(wnd_, nullptr);
    viewer_ = core().GetImgViewerDlg();
  }

  // Loads the star catalogue and picks the brightest photometric star at least 50 pixels inside
  // frame 0; *x, *y: its viewer pixel (from 0). Null when the load fails or there is none.
  const CATALOG_STAR* LoadCatalogAndPickBrightStar(double* x, double* y) {
    if (!core().LoadStarCatalog(true) || !PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 60)) return nullptr;
    const StarCatalog* catalog = core().GetStarCatalog();
    CImgData* first = core().GetImage(0);
    if (catalog == nullptr || first == nullptr) return nullptr;
    const CATALOG_STAR* chosen = nullptr;
    for (const CATALOG_STAR& star : catalog->GetReducedStars()) {
      double fx = 0, fy = 0;
      if (!(star.flags & CATALOG_STAR_PHOTOMETRIC) || !first->SkyToPixel(star.ra, star.dec, &fx, &fy)) continue;
      if (fx < 50 || fy < 50 || fx > first->GetWidth() - 50 || fy > first->GetHeight() - 50) continue;
      if (chosen == nullptr || star.magnitude < chosen->magnitude) {
        chosen = &star;
        // The plate solution counts pixels from 1.
        *x = fx - 1;
        *y = fy - 1;
      }
    }
    return chosen;
  }

  WndImgViewer* wnd_ = nullptr;
  CImgViewerDlg* viewer_ = nullptr;
};

}  // namespace windowtest
