// The controller's star catalogue: the load over the first image with settings from the
// application-data folder, its completion message, and the settings the controller passes on to
// saving and to the reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "controller/review/track_navigator_host.h"
#include "core/message_codes.h"
#include "image/img_data.h"
#include "reports/report_sources.h"
#include "review/track_navigator_dlg.h"
#include "run_fixture.h"
#include "support/demofield_set.h"
#include "support/vizier_stand_in.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using runtest::RunTest;

fs::path SamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

class CatalogLoadTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    ASSERT_TRUE(image_.LoadWCSFromFile((SamplesDir() / "demofield" / "frame000.fit").string()));
    image_.SetSize(512, 512);
    image_.SetWCSValid(true);
  }
  void TearDown() override {
    core().SetImages({});
    RunTest::TearDown();
  }
  static SETTINGS_STARCATALOG SampleSettings() {
    SETTINGS_STARCATALOG s;
    InitStarCatalogSettings(&s);
    s.online = 0;
    s.kind = kCatalogKindEDR3;
    s.bandIndex = 0;
    s.filterIndex = 2;
    s.keepBrightest = 0;
    std::snprintf(CatalogFolder(s, kCatalogKindEDR3), kCatalogFolderSize, "%s",
                  (SamplesDir() / "catalog" / "gaia_edr3").c_str());
    return s;
  }
  CImgData image_;
};

TEST_F(CatalogLoadTest, LoadsTheFirstImagesFieldWithTheSavedSettings) {
  core().SetImages({&image_});
  // Without a settings file the load is refused and the reports have no catalogue.
  EXPECT_FALSE(core().LoadStarCatalog(true));
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Unable to load star catalog settings\r\nPlease go to Settings->Star Catalog");
  REPORT_CATALOG_SETTINGS report;
  EXPECT_FALSE(GetReportCatalogSettings(false, report));
  EXPECT_FALSE(core().KeepsPlateSolution());

  SETTINGS_STARCATALOG s = SampleSettings();
  s.invalidatePlateSolutionOff = 1;
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  ASSERT_TRUE(core().LoadStarCatalog(true));
  EXPECT_FALSE(core().IsLoadingStarCatalog());
  EXPECT_EQ(core().GetStarCatalog()->GetFieldStars().size(), 120u);
  EXPECT_TRUE(core().KeepsPlateSolution());
  ASSERT_TRUE(GetReportCatalogSettings(false, report));
  EXPECT_EQ(report.catalogCode, 104);
  EXPECT_EQ(report.defaultCodes.catalogCode, 104);
  EXPECT_EQ(report.defaultCodes.bandCode, 108);        // Gaia G
  EXPECT_EQ(report.defaultCodes.filterBandCode, 102);  // V
  EXPECT_EQ(report.currentCatalogName, "Gaia EDR3");

  // The manager's own request to reload goes through the controller's checked start.
  core().SetImages({});
  EXPECT_FALSE(core().GetStarCatalog()->LoadStarCatalogViaController());
  EXPECT_EQ(alerts_.Alerts().back().request.text, "No images have been processed");
  core().SetImages({&image_});

  // A tree that is not there: the load still finishes, with the reason, and leaves no stars.
  std::snprintf(CatalogFolder(s, kCatalogKindEDR3), kCatalogFolderSize, "%s", (dir_ / "missing").c_str());
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  ASSERT_TRUE(core().LoadStarCatalog(true));
  EXPECT_FALSE(core().IsLoadingStarCatalog());
  EXPECT_FALSE(core().GetStarCatalog()->HasStars());
  bool failed = false;
  for (const auto& alert : alerts_.Alerts()) failed |= alert.request.text == "LoadCatalog: Failed to load star catalog";
  EXPECT_TRUE(failed);
}


// The navigator's File > "Load Star Catalog" starts the same checked load in the background: it
// is refused with the controller's reason without a first image, and loads the field otherwise.
TEST_F(CatalogLoadTest, NavigatorLoadsTheCatalogThroughTheController) {
  ASSERT_TRUE(WriteStarCatalogSettings(SampleSettings()));
  AppCoreTrackNavigatorHost host;
  CTrackNavigatorDlg nav(&host);
  nav.LoadStarCatalog();
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "No images have been processed");
  EXPECT_FALSE(core().GetStarCatalog()->HasStars());

  core().SetImages({&image_});
  nav.LoadStarCatalog();
  platform::DefaultPlainLoop().RunUntil([&] { return !core().IsLoadingStarCatalog(); }, 30);
  EXPECT_FALSE(core().IsLoadingStarCatalog());
  EXPECT_EQ(core().GetStarCatalog()->GetFieldStars().size(), 120u);
  EXPECT_EQ(alerts_.Count(), 1u);
}

// Online: the sample's stars served as Gaia DR2 rows by a VizieR stand-in load at the positions
// the local tree gives; a stand-in that fails ends the load, which clears the loading flag.
TEST_F(CatalogLoadTest, OnlineLoadMatchesTheLocalTreeAndFailuresEndTheLoad) {
  core().SetImages({&image_});
  SETTINGS_STARCATALOG s = SampleSettings();
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  ASSERT_TRUE(core().LoadStarCatalog(true));
  const CatalogStarList local = core().GetStarCatalog()->GetReducedStars();
  ASSERT_EQ(local.size(), 120u);
  std::vector<testsupport::VizierStandInStar> rows;
  for (const CATALOG_STAR& star : local) rows.push_back({star.ra, star.dec, star.magnitude, 0, 0});
  double centerRa = 0, centerDec = 0;
  image_.GetCenterRaDec(&centerRa, &centerDec);

  s.online = 1;
  s.kind = kCatalogKindGaiaDR2;
  ASSERT_TRUE(WriteStarCatalogSettings(s));
  {
    testsupport::VizierStandIn server([&](const testsupport::HttpRequest&) {
      return testsupport::TextReply(200, testsupport::VizierTsvReply(rows, centerRa, centerDec));
    });
    ASSERT_TRUE(core().LoadStarCatalog(true));
    EXPECT_FALSE(core().IsLoadingStarCatalog());
    const CatalogStarList& online = core().GetStarCatalog()->GetReducedStars();
    ASSERT_EQ(online.size(), local.size());
    for (size_t i = 0; i < online.size(); ++i) {
      EXPECT_NEAR(online[i].ra, local[i].ra, 0.01 / 3600 / std::cos(local[i].dec * 3.14159265358979 / 180));
      EXPECT_NEAR(online[i].dec, local[i].dec, 0.01 / 3600);
    }
  }
  for (const int status : {500, 0}) {
    SCOPED_TRACE(status);
    std::unique_ptr<testsupport::ScopedEnv> refused;
    std::unique_ptr<testsupport::VizierStandIn> server;
    if (status == 0) {
      refused = std::make_unique<testsupport::ScopedEnv>(
          "NORVEX_VIZIER_HOST", "127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()));
    } else {
      server = std::make_unique<testsupport::VizierStandIn>(
          [&](const testsupport::HttpRequest&) { return testsupport::TextReply(status, "error"); });
    }
    ASSERT_TRUE(core().LoadStarCatalog(true));
    EXPECT_FALSE(core().IsLoadingStarCatalog());
    EXPECT_FALSE(core().GetStarCatalog()->HasStars());
  }
}

// The zero points after a load: with the global option each frame of the sample gets the zero
// point of its stars, whose G is 25 - 2.5 log10(counts) (the sample's own scale), and the status
// log tells the step; without the option nothing is computed and the load still finishes.
TEST_F(CatalogLoadTest, GlobalZeroPointOptionGivesEveryImageTheSamplesZeroPoint) {
  testsupport::DemoFieldSet set;
  const std::vector<CImgData*> frames = set.Images();
  core().SetImages(frames);
  for (const bool global : {false, true}) {
    SCOPED_TRACE(global);
    SETTINGS_STARCATALOG s = SampleSettings();
    s.globalZeroPoint = global ? 1 : 0;
    ASSERT_TRUE(WriteStarCatalogSettings(s));
    for (CImgData* frame : frames) frame->SetZeroPoint(0, 0);
    const size_t before = status_.Count();
    ASSERT_TRUE(core().LoadStarCatalog(true));
    platform::DefaultPlainLoop().ProcessPending();
    EXPECT_FALSE(core().IsLoadingStarCatalog());
    std::vector<std::string> lines;
    for (size_t i = before; i < status_.Lines().size(); ++i) lines.push_back(status_.Lines()[i].text);
    const bool computing = std::find(lines.begin(), lines.end(), "Computing Zero Points...") != lines.end();
    const bool computed = std::find(lines.begin(), lines.end(), "Zero Points Computed OK") != lines.end();
    EXPECT_EQ(computing, global);
    EXPECT_EQ(computed, global);
    EXPECT_TRUE(view_.Saw("Ready"));
    for (size_t k = 0; k < frames.size(); ++k) {
      if (global) {
        EXPECT_NEAR(frames[k]->GetZeroPoint(), 25.0, 0.01) << "frame " << k;
        EXPECT_GT(frames[k]->GetZeroPointError(), 0.0);
        EXPECT_LT(frames[k]->GetZeroPointError(), 0.001);
      } else {
        EXPECT_EQ(frames[k]->GetZeroPoint(), 0.0);
      }
    }
  }
  core().SetImages({});
}

}  // namespace
