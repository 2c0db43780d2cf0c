// The program with three plate-solved frames loaded (64 x 48 pixels, 30 s apart, a few bright
// stars on a flat sky) and, on request, a star catalogue holding those stars; the image viewer is
// opened through the controller and its menu entries drive the comparison-star windows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "support/catalog_field.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "viewer/windows/wnd_img_viewer.h"

namespace phototest {

class CompStarWindowsTest : public windowtest::NorvexTest {
 protected:
  static constexpr int kFrames = 3;
  static constexpr int kWidth = 64, kHeight = 48;

  void SetUp() override {
    NorvexTest::SetUp();
    testsupport::WriteSolvedFrame(dir_ / "frame.fits", frame_);
    std::vector<CImgData*> images;
    for (int i = 0; i < kFrames; ++i) {
      auto h = std::make_unique<testsupport::ImageHarness>(kWidth, kHeight);
      ASSERT_EQ(h->Load((dir_ / "frame.fits").string()), IMG_LOAD_OK);
      h->image().SetObsTime(frame_.start + 30.0 * i);
      for (const auto& [x, y] : stars_) DrawStar(h->image().GetPixels(), x, y);
      images.push_back(&h->image());
      harnesses_.push_back(std::move(h));
    }
    core().SetImages(images);
  }
  void TearDown() override {
    for (const char* name : {"WndCompStarsActive", "WndCompStarFinder", "WndAAVSOChart", "WndImgViewer"}) {
      core().ShowCatalogWindow(name, false);
    }
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  // The catalogue: the drawn stars, magnitudes 11, 12, ..., every band.
  void LoadCatalogue() {
    StarCatalog* catalog = core().GetStarCatalog();
    catalog->SetSettings(testsupport::CatalogTestSettings(kCatalogKindGaiaDR2, false));
    for (size_t i = 0; i < stars_.size(); ++i) {
      double ra = 0, dec = 0;
      testsupport::SolvedFrameSkyOf(frame_, stars_[i].first + 0.5, stars_[i].second + 0.5, &ra, &dec);
      double bands[11];
      for (double& b : bands) b = 11.0 + static_cast<double>(i);
      catalog->AddStar(0, kCatalogKindGaiaDR2, ra, dec, 0, 30, 99, bands);
    }
    ASSERT_TRUE(catalog->ReduceStarsForImage(core().GetImage(0)));
  }
  WndImgViewer* OpenViewer() {
    core().ShowDlgImgViewer();
    Flush();
    return dynamic_cast<WndImgViewer*>(core().FindWindow("WndImgViewer"));
  }
  // A Gaussian star of peak 20000 over the flat 1000 at pixel (x, y).
  static void DrawStar(uint16_t* pixels, int x, int y) {
    for (int j = y - 4; j <= y + 4; ++j) {
      for (int i = x - 4; i <= x + 4; ++i) {
        const double r2 = (i - x) * (i - x) + (j - y) * (j - y);
        pixels[j * kWidth + i] = static_cast<uint16_t>(pixels[j * kWidth + i] + 20000 * std::exp(-r2 / 2.0));
      }
    }
  }

  testsupport::RecordingMessageBox alerts_;
  testsupport::TempDir dir_;
  testsupport::SolvedFrame frame_ = [] {
    testsupport::SolvedFrame f;
    f.width = kWidth;
    f.height = kHeight;
    return f;
  }();
  std::vector<std::pair<int, int>> stars_ = {{12, 12}, {40, 14}, {22, 34}, {50, 36}};
  std::vector<std::unique_ptr<testsupport::ImageHarness>> harnesses_;
};

}  // namespace phototest
