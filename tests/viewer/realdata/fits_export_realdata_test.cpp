// The viewer's FITS export of a real plate-solved frame of (3122) Florence: the scale and rotation
// cards it writes, read back by astropy, equal the frame's own CDELT and CROTA cards.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "support/python_reference.h"
#include "support/test_paths.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/realdata/florence_frame_fixture.h"

namespace {

class FitsExportRealDataTest : public viewertest::FlorenceFrameTest {};

nlohmann::json Cards(const std::string& path) {
  const platform::ChildResult r =
      testsupport::RunPythonScript(testsupport::FixtureDir() / "viewer" / "fits_export_reference.py",
                                   {path, "-", "CDELT1", "CDELT2", "CROTA1", "CROTA2"});
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  return r.Succeeded() ? nlohmann::json::parse(r.out)["cards"] : nlohmann::json::object();
}

TEST_F(FitsExportRealDataTest, ScaleAndRotationMatchTheFramesOwnCards) {
  NORVEX_REQUIRE_SHARED_DATA();
  LoadFrame();
  CImgViewerDlg dlg(&host_);
  dlg.Init();
  testsupport::TempDir dir;
  SETTINGS_SAVE_FITS_OPTIONS options{};
  ASSERT_TRUE(dlg.SaveShownAsFits(options, (dir / "florence.fit").string(), false))
      << harness_.image().GetSaveError();
  const nlohmann::json own = Cards(FramePath());
  const nlohmann::json written = Cards((dir / "florence.fit").string());
  for (const char* key : {"CDELT1", "CDELT2", "CROTA1", "CROTA2"}) {
    ASSERT_TRUE(own[key].is_number()) << key;
    ASSERT_TRUE(written[key].is_number()) << key;
    const double expected = own[key].get<double>();
    EXPECT_NEAR(written[key].get<double>(), expected, 1e-9 * std::fabs(expected)) << key;
  }
}

}  // namespace
