// The active comparison-star list on the bundled sample: five of its catalogue stars, added as the
// user adds them, calibrate frame 0 to the zero point photutils and astropy give for the same stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "astrometry/star_catalog.h"
#include "photometry/comp_stars_active_dlg.h"
#include "photometry/comp_stars_active_host.h"
#include "photometry/create_observation.h"
#include "platform/main_thread.h"
#include "support/catalog_field.h"
#include "support/demofield_set.h"
#include "support/python_reference.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Replaces the last path component: /x/tests gives /x/samples. The macro must not end in a slash,
// since parent_path would then strip only the slash.
fs::path SamplesDir() { return fs::path(NORVEX_TESTS_DIR).parent_path() / "samples"; }

// Hands the list a catalogue and a first image and answers the other requests with nothing. It
// does not own either pointer, so both objects must outlive it.
class SampleHost : public CompStarsActiveHost {
 public:
  StarCatalog* catalog = nullptr;
  const CImgData* first = nullptr;
  StarCatalog* GetStarCatalog() override { return catalog; }
  const CImgData* GetFirstImage() override { return first; }
  CCompStarsActiveDlg* GetDlgCompStarsActive() override { return nullptr; }
  void ShowCompStarsActive(bool) override {}
  bool GetAAVSOChartId(std::string*) override { return false; }
  void RefreshViewerStars() override {}
};

TEST(CompStarsActiveSample, FiveListedStarsGiveThePhotutilsZeroPoint) {
  platform::MarkMainThread();
  testsupport::RecordingMessageBox alerts;
  testsupport::DemoFieldSet set;
  CImgData& frame = set.Frame(0);
  StarCatalog catalog(nullptr);
  catalog.SetSettings(testsupport::CatalogTestSettings(kCatalogKindEDR3, false,
                                                       (SamplesDir() / "catalog" / "gaia_edr3").string()));
  // Loading comes before reducing, and both before GetPhotometricStars is read, so that the
  // candidates belong to this frame.
  ASSERT_TRUE(catalog.LoadCatalogForImages(set.Images()));
  ASSERT_TRUE(catalog.ReduceStarsForImage(&frame));

  // Five stars of 13th to 15th magnitude well inside the frame, brightest first.
  std::vector<const CATALOG_STAR*> chosen;
  // A copy of the pointer list: sorting it leaves the catalogue's own order alone, while the
  // pointers still refer to the catalogue's stars.
  CatalogStarRefs candidates = catalog.GetPhotometricStars();
  std::sort(candidates.begin(), candidates.end(),
            [](const CATALOG_STAR* a, const CATALOG_STAR* b) { return a->magnitude < b->magnitude; });
  for (const CATALOG_STAR* s : candidates) {
    double x = 0, y = 0;
    frame.SkyToPixel(s->ra, s->dec, &x, &y);
    // The bounds are inclusive: a star of magnitude 13 exactly at x = 40 passes. Keeping away from
    // the edges leaves room for apertures and sky background.
    if (s->magnitude < 13 || s->magnitude > 15 || x < 40 || y < 40 || x > 472 || y > 472) continue;
    chosen.push_back(s);
    if (chosen.size() == 5) break;
  }
  ASSERT_EQ(chosen.size(), 5u);

  SampleHost host;
  host.catalog = &catalog;
  host.first = &frame;
  CCompStarsActiveDlg list(&host);
  // The script receives the frame, the catalogue folder, then right ascension and declination for
  // each star in turn: 2 + 5 * 2 = 12 arguments.
  std::vector<std::string> args = {(SamplesDir() / "demofield" / "frame000.fit").string(),
                                   (SamplesDir() / "catalog" / "gaia_edr3").string()};
  for (const CATALOG_STAR* s : chosen) {
    ASSERT_EQ(list.AddCompStar(*s, false), kCompStarAdded);
    char text[40];
    // Nine decimals of a degree are about 4 microarcseconds, so the text form adds no position
    // error that matters. The buffer can be reused because push_back makes a string of its own.
    std::snprintf(text, sizeof text, "%.9f", s->ra);
    args.push_back(text);
    std::snprintf(text, sizeof text, "%.9f", s->dec);
    args.push_back(text);
  }

  OBSERVATION_CONTEXT c;
  // One frame serves as both reference and indexed image, so no shift between images enters the
  // result.
  c.reference = &frame;
  c.indexImage = &frame;
  c.catalog = &catalog;
  InitApertureSettings(&c.aperture);
  InitObservatoryInfo(c.observatory);
  InitSkyBkgndSettings(&c.sky);
  int x = 0, y = 0;
  set.MoverPosition(0, 0, &x, &y);
  // Named variables, because the inputs below hold their addresses until CreateObservation
  // returns; the same goes for the copied star list.
  const double mx = x + 0.5, my = y + 0.5;
  const CompStarList active = list.CopyActiveCompStars();
  CREATE_OBS_INPUTS in;
  in.knownX = &mx;
  in.knownY = &my;
  // Centroid, target and field stars are all measured on the same unstacked pixels, as the
  // reference is given this one frame too.
  in.centroidPixels = in.targetPixels = in.fieldPixels = frame.GetPixels();
  in.imageIndex = 0;
  in.activeCompStars = &active;
  CREATE_OBS_RESULT r;
  ASSERT_EQ(CreateObservation(c, in, &r), kCreateObsOk);
  // The zero point is compared only once the calibration is known to have succeeded.
  ASSERT_TRUE(r.photometry.calibrated);

  const platform::ChildResult py = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "photometry" / "comp_star_zero_point_reference.py", args);
  ASSERT_TRUE(py.Succeeded()) << py.err << py.error;
  const std::vector<double> reference = testsupport::NumbersOf(py.out);
  // Exactly one number is expected, so stray numeric output from the script fails here instead of
  // being taken for the zero point.
  ASSERT_EQ(reference.size(), 1u) << py.out;
  // The tolerance, in magnitudes, leaves room for small differences between two independent ways
  // of measuring.
  EXPECT_NEAR(r.photometry.zeroPoint, reference[0], 0.02);
}

}  // namespace
