// The uncertainty plot end to end: a loopback stand-in of the CGI host serves variants made from
// the real element line of (433) Eros with M shifted by small steps, the element store loads them
// and computes their places, and the plot over a plate-solved frame agrees with astropy's pixels
// of skyfield's two-body places: the nominal within a pixel, the colour-scale maximum with the
// median + 3 IQR of the distances taken from those pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "orbits/existing_observations.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_orbital_elements.h"
#include "orbits/uncertainty_plot_dlg.h"
#include "platform/main_thread.h"
#include "support/https_test_server.h"
#include "support/file_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"
#include "support/variant_orbits.h"
#include "../uncertainty_plot_fakes.h"

namespace {

constexpr double kVariantFrameStart = 1562727585;  // 2019-07-10 02:59:45 UTC, eight days after the epoch
constexpr double kVariantExposure = 30;            // mid-exposure 03:00:00
constexpr const char* kVariantInstantIso = "2019-07-10T03:00:00";

std::string VariantScript() { return (testsupport::FixtureDir() / "orbits" / "uncertainty_variants.py").string(); }

// The first line of the NEA excerpt ((433) Eros) with M moved by each step (degrees).
std::string ErosVariants(const std::vector<double>& steps) {
  return testsupport::ShiftedMeanAnomalyLines(testsupport::SharedDataDir() / "elements" / "MPC_NEA_K1972_excerpt.txt",
                                              steps);
}

class UncertaintyPlotRealDataTest : public ::testing::Test {
 protected:
  UncertaintyPlotRealDataTest() {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
  }

  // Serves the variants, makes a frame around the nominal place and plots; false when a step failed.
  void Plot(const std::string& variants) {
    testsupport::HttpsTestServer server([&](const testsupport::HttpRequest&) {
      return testsupport::TextReply(200, variants);
    });
    testsupport::ScopedEnv cgi(kMpcCgiHostVariable, server.Host());
    SETTINGS_ORBITAL_ELEMENTS settings;
    ResetOrbitalElementsSettings(settings);
    settings.computePrecise = 0;
    ASSERT_TRUE(SaveOrbitalElementsSettings(settings));

    variantsPath_ = (dir_.path() / "variants.txt").string();
    testsupport::WriteBinaryFile(variantsPath_, variants);
    const platform::ChildResult place = testsupport::RunPythonScript(VariantScript(), {"place", variantsPath_, kVariantInstantIso});
    ASSERT_TRUE(place.Succeeded()) << place.err;
    const std::vector<double> radec = testsupport::NumbersOf(place.out);
    ASSERT_GE(radec.size(), 2u);
    framePath_ = (dir_.path() / "frame.fits").string();
    testsupport::WriteSolvedFrameAround(framePath_, radec[0], radec[1], kVariantFrameStart, kVariantExposure);
    ASSERT_EQ(harness_.Load(framePath_), IMG_LOAD_OK);
    host_.images = {&harness_.image()};
    host_.store = &store_;

    CUncertaintyPlotDlg dlg(host_, view_);
    dlg.OnInitDialog();
    EXPECT_EQ(view_.timestamp, "2019-07-10 03:00:00");
    view_.objectText = "Eros variants";
    dlg.OnRefresh();
    ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil(
        [&] { return !dlg.GetPlottedVariants().empty() || messageBox_.Count() > 0; }, 120));
    ASSERT_EQ(messageBox_.Count(), 0u) << messageBox_.LastAlert();
    EXPECT_TRUE(view_.refreshEnabled);
    EXPECT_TRUE(view_.gotoNominal);
    for (const auto& variant : dlg.GetPlottedVariants()) plotted_.push_back(*variant);
    nominal_ = {dlg.GetNominalX(), dlg.GetNominalY()};
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/cgi-bin/showobsorbs.cgi?Obj=Eros%20variants&orb=y");
  }

  // astropy's pixels of each variant: x, y and distance per row, then the limit.
  std::vector<double> Reference() {
    const platform::ChildResult plot =
        testsupport::RunPythonScript(VariantScript(), {"plot", variantsPath_, kVariantInstantIso, framePath_});
    EXPECT_TRUE(plot.Succeeded()) << plot.err;
    return testsupport::NumbersOf(plot.out);
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messageBox_;
  testsupport::TempDir dir_;
  testsupport::ImageHarness harness_{200, 150};
  MPCORB store_;
  orbitstest::UncertaintyTestHost host_;
  orbitstest::UncertaintyTestView view_;
  std::string variantsPath_, framePath_;
  std::vector<OBJ_KNOWN> plotted_;
  std::vector<double> nominal_;
};

TEST_F(UncertaintyPlotRealDataTest, NineVariantsLieAtAstropysPixelsWithItsLimit) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_NO_FATAL_FAILURE(Plot(ErosVariants({0, 0.01, -0.01, 0.02, -0.02, 0.03, -0.03, 0.045, -0.04})));
  ASSERT_EQ(plotted_.size(), 9u);
  const std::vector<double> reference = Reference();
  ASSERT_EQ(reference.size(), 9u * 3 + 1);
  EXPECT_NEAR(nominal_[0], reference[0], 1.0);
  EXPECT_NEAR(nominal_[1], reference[1], 1.0);
  for (size_t k = 0; k < 9; ++k) {
    EXPECT_NEAR(plotted_[k].x, reference[3 * k], 1.0) << k;
    EXPECT_NEAR(plotted_[k].y, reference[3 * k + 1], 1.0) << k;
    EXPECT_NEAR(plotted_[k].distance, reference[3 * k + 2], 0.2) << k;
    EXPECT_NEAR(plotted_[k].mag, reference[27], 0.5) << k;
  }
  // The steps spread the variants over several pixels, so the limit is not a trivial 0.
  EXPECT_GT(reference[27], 5.0);
}

TEST_F(UncertaintyPlotRealDataTest, OneVariantGivesOneMarkAndLimitZero) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_NO_FATAL_FAILURE(Plot(ErosVariants({0})));
  ASSERT_EQ(plotted_.size(), 1u);
  const std::vector<double> reference = Reference();
  ASSERT_EQ(reference.size(), 4u);
  EXPECT_NEAR(plotted_[0].x, reference[0], 1.0);
  EXPECT_NEAR(plotted_[0].y, reference[1], 1.0);
  EXPECT_EQ(plotted_[0].distance, 0);
  EXPECT_EQ(plotted_[0].mag, 0);
}

}  // namespace
