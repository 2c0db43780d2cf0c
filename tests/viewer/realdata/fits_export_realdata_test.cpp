// The viewer's FITS export of a real plate-solved frame of (3122) Florence: the scale and rotation
// cards it writes, read back by astropy, equal the frame's own CDELT and CROTA cards.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/viewer_fixture.h"

namespace {

using viewertest::ViewerTest;

class FitsExportRealDataTest : public ViewerTest {};

nlohmann::json Cards(const std::string& path) {
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "fits_export_reference.py",
                                   {path, "-", "CDELT1", "CDELT2", "CROTA1", "CROTA2"});
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? nlohmann::json::parse(r.out)["cards"] : nlohmann::json::object();
}

TEST_F(FitsExportRealDataTest, ScaleAndRotationMatchTheFramesOwnCards) {
  NORVEX_REQUIRE_SHARED_DATA();
  const std::string path =
      (testsupport::SharedDataDir() / "fits" / "3122_Florence_20241127" / "3122_mpc_4.3_00001.fits").string();
  testsupport::ImageHarness harness(1024, 768);
  ASSERT_EQ(harness.Load(path, 0, true), IMG_LOAD_OK);
  ASSERT_TRUE(harness.image().HasWCS());
  host_.images = {&harness.image()};
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  testsupport::TempDir dir;
  SETTINGS_SAVE_FITS_OPTIONS options{};
  ASSERT_TRUE(dlg.SaveShownAsFits(options, (dir / "florence.fit").string(), false))
      << harness.image().GetSaveError();
  const nlohmann::json own = Cards(path);
  const nlohmann::json written = Cards((dir / "florence.fit").string());
  for (const char* key : {"CDELT1", "CDELT2", "CROTA1", "CROTA2"}) {
    ASSERT_TRUE(own[key].is_number()) << key;
    ASSERT_TRUE(written[key].is_number()) << key;
    const double expected = own[key].get<double>();
    EXPECT_NEAR(written[key].get<double>(), expected, 1e-9 * std::fabs(expected)) << key;
  }
}

}  // namespace
