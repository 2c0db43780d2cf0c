// Real frames solved through the loopback stand-in of the solve service (solve-field against an
// index built from the frame's own stars and header solution), compared with solve-field's own
// solution of the whole frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "astrometry/plate_solver.h"
#include "astrometry/xy_list_generator.h"
#include "support/python_reference.h"
#include "support/solve_service_stand_in.h"
#include "support/test_paths.h"

namespace {

struct RealSet {
  const char* name;
  std::vector<std::string> files;  // relative to the shared data folder
  int width, height;
  double scaleLow, scaleHigh;
  int skyWidth;    // columns that see the sky (the rest is overscan)
  int tweakOrder;  // SIP order that the frame's distortion needs
  int margin;      // pixels from the edges where measured stars begin
};

class PlateSolveRealData : public ::testing::Test {
 protected:
  void SetUp() override {
    NORVEX_REQUIRE_SHARED_DATA();
    if (const std::string missing = testsupport::MissingSolveTool(); !missing.empty()) {
      GTEST_SKIP() << missing << " not found on PATH: astrometry.net is not installed (./dev deps installs it)";
    }
  }

  // Copies the frames (without their plate solutions) into the temporary folder, builds the index
  // from the first one and solves the set; every frame's applied solution is compared with
  // solve-field's solution of the original frame.
  void SolveSet(const RealSet& set, bool solveAll) {
    std::vector<std::string> originals, frames;
    PlateSolveEnv quiet;
    quiet.status = [](const std::string&) {};
    for (size_t i = 0; i < set.files.size(); ++i) {
      originals.push_back((testsupport::SharedDataDir() / set.files[i]).string());
      frames.push_back((dir_ / ("frame" + std::to_string(i) + ".fits")).string());
      std::filesystem::copy_file(originals.back(), frames.back());
      std::filesystem::permissions(frames.back(), std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
      ASSERT_TRUE(RemoveWcsFromFile(quiet, frames.back()));
    }
    const std::string catalogue = (dir_ / "catalogue.fits").string();
    const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "frame_catalog.py",
                                                {originals[0], catalogue, "200"});
    ASSERT_TRUE(r.Succeeded()) << r.err;
    auto setup = testsupport::BuildSolverIndex(catalogue, dir_.str(), 3, 5, set.scaleLow, set.scaleHigh);
    setup.tweakOrder = set.tweakOrder;
    ASSERT_FALSE(setup.configFile.empty());

    // solve-field's own solutions of the original frames, in parallel with our run.
    std::vector<std::future<bool>> direct;
    for (size_t i = 0; i < originals.size(); ++i) {
      direct.push_back(std::async(std::launch::async, [&, i] {
        const std::string d = (dir_ / ("direct" + std::to_string(i))).string();
        return testsupport::RunSolveField(setup, originals[i], d, d + "/image.wcs", false, set.width, set.height);
      }));
    }

    testsupport::SolveServiceStandIn service(setup);
    testsupport::SolveTestEnv run(service.Host(), (dir_ / "ops" / "p1").string(), frames);
    PlateSolver solver(run.env());
    SETTINGS_PLATESOLVE& s = solver.Settings();
    s.scaleLower = set.scaleLow;
    s.scaleUpper = set.scaleHigh;
    s.narrowSearch = 0;
    s.solveAll = solveAll ? 1 : 0;
    s.refImage = kRefImageFirst;
    const bool solved = solver.Run();
    for (auto& d : direct) ASSERT_TRUE(d.get()) << set.name;
    ASSERT_TRUE(solved) << set.name;

    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(testsupport::ReadIsReference(frames[i]), i == 0 ? "T" : "F") << set.name << " " << i;
      pairs.emplace_back(frames[i], (dir_ / ("direct" + std::to_string(i)) / "image.wcs").string());
    }
    // Inside the area where stars were measured both solutions agree to 0.5"; at the outermost
    // corners two second-order SIP fits of different star samples of a frame with third-order
    // distortion may part a little more.
    const auto inner = testsupport::MaxWcsSeparations(set.skyWidth, set.height, pairs, set.margin);
    const auto whole = testsupport::MaxWcsSeparations(set.skyWidth, set.height, pairs);
    for (size_t i = 0; i < pairs.size(); ++i) {
      EXPECT_LT(inner[i], 0.5) << set.name << " " << i;
      EXPECT_LT(whole[i], 0.75) << set.name << " " << i;
    }
  }

  testsupport::TempDir dir_;
};

TEST_F(PlateSolveRealData, FlorenceFrame) {
  SolveSet({"Florence", {"fits/3122_Florence_20241127/3122_mpc_4.3_00001.fits"}, 1024, 768, 1.1, 1.4, 1024, 2, 0}, false);
}

TEST_F(PlateSolveRealData, LowellFramesInOneBatch) {
  SolveSet({"Lowell",
            {"fits/5945_Roachapproach_Lowell42in_20190326/20190326.0126.fits",
             "fits/5945_Roachapproach_Lowell42in_20190326/20190326.0192.fits"},
            1432,
            1370,
            1.0,
            1.25,
            1387,  // BIASSEC [1388:1432,1:1370]
            2,
            50},
           true);
}

}  // namespace
