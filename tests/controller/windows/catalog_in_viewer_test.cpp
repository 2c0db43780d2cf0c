// The star catalogue and the image viewer through the main object: a viewer opened over a
// plate-solved sample frame loads the catalogue on its own when the settings ask, and the end of
// the load fills the open viewer's catalogue stars.
#include <QCoreApplication>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/vizier_stand_in.h"
#include "support/image_harness.h"
#include "support/recording_message_box.h"
#include "support/sample_truth.h"
#include "support/scoped_app_data.h"
#include "viewer/img_viewer_dlg.h"

namespace windowtest {
namespace {

class CatalogInViewerTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    ASSERT_EQ(harness_.Load((testsupport::SamplesDir() / "demofield" / "frame000.fit").string()), IMG_LOAD_OK);
    ASSERT_TRUE(harness_.image().HasWCS());
    // The controller gets the address of an image that the harness owns, so the list must be
    // emptied again before the harness goes.
    core().SetImages({&harness_.image()});
  }
  void TearDown() override {
    // The order matters: the viewer is closed and its queued events are delivered while the image
    // is still listed, then the list is emptied, and only then is the main object taken down.
    core().ShowCatalogWindow("WndImgViewer", false);
    Flush();
    core().SetImages({});
    NorvexTest::TearDown();
  }
  static void WriteSettings(bool loadAutomatically) {
    SETTINGS_STARCATALOG s = testsupport::CatalogTestSettings(
        kCatalogKindEDR3, false, (testsupport::SamplesDir() / "catalog" / "gaia_edr3").string());
    s.loadAutomatically = loadAutomatically ? 1 : 0;
    ASSERT_TRUE(WriteStarCatalogSettings(s));
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::ImageHarness harness_{512, 512};
};

TEST_F(CatalogInViewerTest, TheViewerLoadsTheCatalogOnItsOwnAndTakesItsStars) {
  WriteSettings(true);
  ASSERT_TRUE(core().GetStarCatalog()->ReloadSettings());
  ASSERT_FALSE(core().IsUnattended()) << "the automatic load is for sessions with a user";
  core().ShowDlgImgViewer();
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  // The end of the load and the filling of the viewer are separate steps, so the wait asks for
  // both; the loading flag alone could drop before the viewer has its stars.
  EXPECT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog() && viewer->GetCatalogStars().size() == 120u; },
                        30));
  EXPECT_EQ(core().GetStarCatalog()->GetReducedStars().size(), 120u);
  EXPECT_EQ(alerts_.Count(), 0u);
}

TEST_F(CatalogInViewerTest, WithoutAutomaticLoadingTheViewerWaitsForTheUsersLoad) {
  WriteSettings(false);
  ASSERT_TRUE(core().GetStarCatalog()->ReloadSettings());
  core().ShowDlgImgViewer();
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  // Checked after Flush, so a load that opening the viewer had queued would have started by now.
  EXPECT_FALSE(core().IsLoadingStarCatalog());
  EXPECT_FALSE(core().GetStarCatalog()->HasStars());
  EXPECT_TRUE(viewer->GetCatalogStars().empty());

  ASSERT_TRUE(core().LoadStarCatalog(false));
  EXPECT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog() && viewer->GetCatalogStars().size() == 120u; },
                        30));
}

TEST_F(CatalogInViewerTest, StarsWithAColourIndexTakeTheirColour) {
  WriteSettings(true);
  ASSERT_TRUE(core().GetStarCatalog()->ReloadSettings());
  core().ShowDlgImgViewer();
  Flush();
  CImgViewerDlg* viewer = core().GetImgViewerDlg();
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog() && viewer->GetCatalogStars().size() == 120u; },
                        30));
  for (const VIEWER_STAR& star : viewer->GetCatalogStars()) EXPECT_EQ(star.color, 0u) << "G only: no colour index";

  // The same stars from UCAC4 through a VizieR stand-in, bluish (B-V -0.2) and reddish (1.6) in turn.
  std::vector<testsupport::VizierStandInStar> rows;
  // The rows are copied out before the settings are reloaded, because the next load replaces the
  // reduced stars while the server still needs these.
  for (const CATALOG_STAR& star : core().GetStarCatalog()->GetReducedStars()) {
    // The size is read before the row is added: row 0 gets -0.2, row 1 gets 1.6, row 2 gets -0.2
    // again.
    rows.push_back({star.ra, star.dec, star.magnitude, 0, 0, rows.size() % 2 == 0 ? -0.2 : 1.6});
  }
  double centerRa = 0, centerDec = 0;
  harness_.image().GetCenterRaDec(&centerRa, &centerDec);
  SETTINGS_STARCATALOG s = testsupport::CatalogTestSettings(kCatalogKindUCAC4, true);
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  ASSERT_TRUE(core().GetStarCatalog()->ReloadSettings());
  // Every request gets the same reply. The callback refers to the local rows and centre, which are
  // declared earlier and therefore outlive the server.
  testsupport::VizierStandIn server([&](const testsupport::HttpRequest&) {
    return testsupport::TextReply(200, testsupport::VizierTsvReply(rows, centerRa, centerDec, true));
  });
  ASSERT_TRUE(core().LoadStarCatalog(true));
  // The viewer may still hold the 120 stars of the first load, so their count could not tell old
  // from new. The wait is for the end of the load only, and Flush then lets the viewer take the
  // new stars.
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 30));
  Flush();
  const CatalogStarList& reduced = core().GetStarCatalog()->GetReducedStars();
  ASSERT_EQ(viewer->GetCatalogStars().size(), reduced.size());
  ASSERT_GT(reduced.size(), 10u);
  int blue = 0, red = 0;
  for (size_t k = 0; k < reduced.size(); ++k) {
    // Pairs the two lists by index, which relies on the viewer keeping the order of the reduced
    // stars.
    const uint32_t color = viewer->GetCatalogStars()[k].color;
    ASSERT_NE(reduced[k].flags & CATALOG_STAR_HAS_BV, 0) << k;
    ASSERT_NE(color, 0u) << k;
    // Red is in bits 16 to 23 and blue in the lowest byte: 0x9BB0FF gives r = 155 and b = 255, a
    // bluish star.
    const int r = static_cast<int>((color >> 16) & 0xFF), b = static_cast<int>(color & 0xFF);
    // The band magnitudes are integers in thousandths, B at index 1 and V at index 2. A difference
    // of -200 gives -0.2 and must look blue; 1600 gives 1.6 and must look red.
    const double bv = (reduced[k].bandMag[1] - reduced[k].bandMag[2]) / 1000.0;
    if (bv < 0) {
      EXPECT_GT(b, r) << k;
      ++blue;
    } else {
      EXPECT_GT(r, b) << k;
      ++red;
    }
  }
  // Both branches must have been taken, otherwise a list of one colour would pass the loop with
  // half of it untested.
  EXPECT_GT(blue, 0);
  EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace windowtest
