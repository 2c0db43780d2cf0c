// The bundled sample dataset: its size, that the program reads every frame with its time and plate
// solution, that its override file is accepted, and that the movers' truth agrees with an
// independent reading of the frames (gnomonic projection and light centroids in Python).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/local_gaia_edr3.h"
#include "automation/auto_run_dlg.h"
#include "core/command_line_args.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/python_reference.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

fs::path SamplesDir() { return fs::path(testsupport::TestsDir()).parent_path() / "samples"; }

nlohmann::json Truth() {
  std::ifstream in(SamplesDir() / "demofield_truth.json");
  return nlohmann::json::parse(in);
}

TEST(SampleDataset, StaysWithinItsSizeBudget) {
  uintmax_t bytes = 0;
  int frames = 0;
  for (const auto& entry : fs::directory_iterator(SamplesDir())) {
    if (entry.is_regular_file() && entry.path().filename() != "log_norvex.txt") bytes += entry.file_size();
  }
  for (const char* folder : {"demofield", "catalog"}) {
    for (const auto& entry : fs::recursive_directory_iterator(SamplesDir() / folder)) {
      if (!entry.is_regular_file()) continue;
      bytes += entry.file_size();
      if (entry.path().extension() == ".fit") ++frames;
    }
  }
  EXPECT_EQ(frames, 12);
  EXPECT_LT(bytes, 10u * 1024 * 1024);
}

TEST(SampleDataset, ProgramReadsTimesAndPlateSolutions) {
  const nlohmann::json truth = Truth();
  ASSERT_EQ(truth["movers"].size(), 2u);
  for (const auto& frame : truth["movers"][0]["frames"]) {
    const std::string path = (SamplesDir() / "demofield" / frame["file"].get<std::string>()).string();
    SCOPED_TRACE(path);
    CFITSHeader header;
    ASSERT_TRUE(header.ReadFile(path, false));
    double start = 0, exposure = 0;
    ASSERT_TRUE(header.GetObsTime(&start));
    ASSERT_TRUE(header.GetDouble("EXPTIME", &exposure));
    EXPECT_NEAR(start + exposure / 2, frame["mid_exposure_unix"].get<double>(), 1e-3);
    // The default reading of a header's solution (no lower orders allowed), as the unattended
    // run's first check does it.
    CImgData image;
    ASSERT_TRUE(image.LoadWCSFromFile(path));
  }
}

TEST(SampleDataset, MoversMatchAnIndependentReadingOfTheFrames) {
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "automation" / "sample_reference.py", {SamplesDir().string()});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  std::istringstream out(r.out);
  int frames = 0, movers = 0;
  double skyError = 1, centroidError = 1, timeError = 1;
  ASSERT_TRUE(out >> frames >> movers >> skyError >> centroidError >> timeError) << r.out;
  EXPECT_EQ(frames, 12);
  EXPECT_EQ(movers, 2);
  EXPECT_LT(skyError, 1e-6);        // arcseconds: truth RA/Dec against the hand-worked projection
  EXPECT_LT(centroidError, 0.5);    // arcseconds: every frame's light centroid against the truth
  EXPECT_LT(timeError, 1e-3);       // seconds
}

TEST(SampleDataset, MoversMoveAsStated) {
  const nlohmann::json truth = Truth();
  for (const auto& mover : truth["movers"]) {
    const auto& frames = mover["frames"];
    ASSERT_EQ(frames.size(), 12u);
    const double vx = mover["pixels_per_second"]["x"], vy = mover["pixels_per_second"]["y"];
    for (size_t k = 1; k < frames.size(); ++k) {
      const double dt = frames[k]["mid_exposure_unix"].get<double>() - frames[0]["mid_exposure_unix"].get<double>();
      EXPECT_NEAR(frames[k]["x"].get<double>() - frames[0]["x"].get<double>(), vx * dt, 1e-9);
      EXPECT_NEAR(frames[k]["y"].get<double>() - frames[0]["y"].get<double>(), vy * dt, 1e-9);
    }
    EXPECT_NEAR(mover["arcsec_per_minute"].get<double>(), std::hypot(vx, vy) * 60 * 1.5, 1e-9);
  }
}

TEST(SampleDataset, CatalogueTreeCoversTheField) {
  CImgData image;
  ASSERT_TRUE(image.LoadWCSFromFile((SamplesDir() / "demofield" / "frame000.fit").string()));
  LOCAL_CATALOG_QUERY query;
  query.wcs = *image.GetWCS();
  query.width = 512;
  query.height = 512;
  query.minMag = 0;
  query.maxMag = 20;
  std::vector<LOCAL_CATALOG_STAR> stars;
  bool colours = false;
  std::string error;
  ASSERT_EQ(ReadGaiaEDR3Tree((SamplesDir() / "catalog" / "gaia_edr3").string(), query,
                             [&](const LOCAL_CATALOG_STAR& s) { stars.push_back(s); }, &colours, &error),
            kLocalTreeDone)
      << error;
  EXPECT_EQ(stars.size(), 120u);  // every star drawn into the frames
  EXPECT_TRUE(colours);
  for (const LOCAL_CATALOG_STAR& s : stars) {
    EXPECT_GE(s.bands[8], 13.806);  // 25 - 2.5 log10 of fluxes 30000 ... 3000
    EXPECT_LE(s.bands[8], 16.308);
    EXPECT_NEAR(s.bands[10] - s.bands[9], 1.0, 0.0015);  // BP - RP
  }
}

TEST(SampleDataset, OverrideFileIsAccepted) {
  platform::MarkMainThread();
  testsupport::ScopedAppData appData;
  testsupport::RecordingStatusSink status;
  const std::string dataset = (SamplesDir() / "demofield").string();
  SetProcessArguments({"norvex", "1", dataset});
  CAutoRunDlg dlg;
  EXPECT_TRUE(dlg.LoadOverrideFile(dataset));
  SetProcessArguments(std::vector<std::string>{});
  EXPECT_FALSE(dlg.GetSettings().performExpress);
  EXPECT_TRUE(dlg.GetSettings().runTracker);
  EXPECT_TRUE(dlg.GetSettings().closeOnFinish);
  EXPECT_TRUE(IsSyntheticTrackerChoice(dlg.GetSettings().trackerFlags));
}

}  // namespace
