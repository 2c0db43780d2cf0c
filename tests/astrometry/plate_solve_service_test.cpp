// End to end: the engine solves synthetic frames through a stand-in of the solve service that runs
// astrometry.net's solve-field on the uploaded XY lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "astrometry/plate_solver.h"
#include "astrometry/xy_list_generator.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/solve_service_stand_in.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace {

constexpr int kServiceW = 1024, kServiceH = 768;
// 1.5 arcseconds per pixel, so a frame is 1536 arcseconds wide, about 0.43 degrees. The scale
// limits of 1.3 and 1.7 used below enclose this value and have to be moved along with it.
constexpr double kServiceScale = 1.5 / 3600;  // degrees per pixel
constexpr double kRotation = 20 * M_PI / 180;

std::string Num(double v) {
  char b[40];
  std::snprintf(b, sizeof(b), "%.12G", v);
  return b;
}

// A 16-bit frame of the stars shifted by (dx, dy) with the TAN solution that puts them on the same
// sky: RA 150, Dec 30 at the base frame's centre.
void WriteFrame(const std::string& path, const std::vector<testsupport::SyntheticStar>& base, double dx, double dy,
                uint32_t seed) {
  // Shifts a copy, since the same base stars serve each frame of a set.
  std::vector<testsupport::SyntheticStar> stars = base;
  for (auto& s : stars) {
    s.x += dx;
    s.y += dy;
  }
  testsupport::StarFieldOptions o;
  o.width = kServiceW;
  o.height = kServiceH;
  o.sky = 800;
  o.noise = 8;
  o.seed = seed;
  const auto pixels = testsupport::RenderStarField(o, stars);
  std::vector<int16_t> data;
  // FITS has no unsigned 16-bit type, so the values are stored less 32768 and the BZERO card adds
  // it back: a sky of 800 is written as -31968.
  for (uint16_t p : pixels) data.push_back(static_cast<int16_t>(static_cast<int>(p) - 32768));
  const double c = std::cos(kRotation), s = std::sin(kRotation);
  // FITS counts pixels from 1, so the centre of 1024 columns is 512.5. Adding dx to it moves the
  // reference pixel with the stars, to 529.5 for a shift of 17, while CRVAL stays the same. The CD
  // matrix has a negative determinant: the sky is mirrored as well as rotated.
  std::vector<std::string> cards;
  for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
           {"SIMPLE", "T"}, {"BITPIX", "16"}, {"NAXIS", "2"}, {"NAXIS1", std::to_string(kServiceW)},
           {"NAXIS2", std::to_string(kServiceH)}, {"BZERO", "32768"}, {"BSCALE", "1"},
           {"DATE-OBS", "'2024-11-27T17:35:48.190'"}, {"EXPTIME", "20.0"}, {"CTYPE1", "'RA---TAN'"},
           {"CTYPE2", "'DEC--TAN'"}, {"CRPIX1", Num(kServiceW / 2.0 + 0.5 + dx)}, {"CRPIX2", Num(kServiceH / 2.0 + 0.5 + dy)},
           {"CRVAL1", "150.0"}, {"CRVAL2", "30.0"}, {"CD1_1", Num(-kServiceScale * c)}, {"CD1_2", Num(kServiceScale * s)},
           {"CD2_1", Num(kServiceScale * s)}, {"CD2_2", Num(kServiceScale * c)}}) {
    cards.push_back(testsupport::FitsValueCard(k, v));
  }
  testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards) +
                                         testsupport::PadToFitsBlock(testsupport::BigEndianInt16(data)));
}

class PlateSolveService : public ::testing::Test {
 protected:
  // Without the solver tools the test is skipped, not failed. The steps depend on each other:
  // truth0.fits yields the catalogue, the catalogue yields the index, and the service solves with
  // that index.
  void SetUp() override {
    if (const std::string missing = testsupport::MissingSolveTool(); !missing.empty()) {
      GTEST_SKIP() << missing << " not found on PATH: astrometry.net is not installed (./dev deps installs it)";
    }
    // The field is 80 pixels larger than the frame each way and is then moved back by 40. Stars
    // thus lie beyond all four edges, and a shifted frame can pick up new ones there.
    stars_ = testsupport::RandomStars(160, kServiceW + 80, kServiceH + 80, 30, 12, 3000, 300000, 1.4, 7);
    for (auto& s : stars_) {
      s.x -= 40;
      s.y -= 40;
    }
    WriteFrame(Path("truth0.fits"), stars_, 0, 0, 1);
    const auto catalogue = testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "frame_catalog.py",
                                                        {Path("truth0.fits"), Path("catalogue.fits"), "200"});
    ASSERT_TRUE(catalogue.Succeeded()) << catalogue.err;
    setup_ = testsupport::BuildSolverIndex(Path("catalogue.fits"), dir_.str(), 3, 5, 1.3, 1.7);
    // An empty configuration path is how a failed index build shows itself.
    ASSERT_FALSE(setup_.configFile.empty());
    service_ = std::make_unique<testsupport::SolveServiceStandIn>(setup_);
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Copies truth<i> to frame<i> without its plate solution.
  void MakeFrames(const std::vector<std::pair<double, double>>& shifts) {
    for (size_t i = 0; i < shifts.size(); ++i) {
      const std::string truth = Path("truth" + std::to_string(i) + ".fits");
      // The first frame reuses truth0.fits from SetUp, so shifts[0] is not read and has to be (0,
      // 0) to describe that frame. Seeds continue from 2, which gives each frame its own noise.
      if (i > 0) WriteFrame(truth, stars_, shifts[i].first, shifts[i].second, static_cast<uint32_t>(i + 1));
      frames_.push_back(Path("frame" + std::to_string(i) + ".fits"));
      std::filesystem::copy_file(truth, frames_.back(), std::filesystem::copy_options::overwrite_existing);
      PlateSolveEnv quiet;
      quiet.status = [](const std::string&) {};
      // Once the known solution is stripped, a solution found in the frame later can only come
      // from the run. The truth file keeps its own for the comparison.
      ASSERT_TRUE(RemoveWcsFromFile(quiet, frames_.back()));
    }
  }

  // Call this after MakeFrames, because it passes the list of frames as it stands at that moment.
  std::unique_ptr<testsupport::SolveTestEnv> MakeEnv() {
    return std::make_unique<testsupport::SolveTestEnv>(service_->Host(), Path("ops/p1"), frames_);
  }

  // Members are destroyed in reverse order, so the service goes before the solver setup and the
  // folder goes last.
  testsupport::TempDir dir_;
  std::vector<testsupport::SyntheticStar> stars_;
  testsupport::SolverSetup setup_;
  std::unique_ptr<testsupport::SolveServiceStandIn> service_;
  std::vector<std::string> frames_;
};

TEST_F(PlateSolveService, SolvesOneFrameLikeSolveFieldItself) {
  MakeFrames({{0, 0}});
  auto run = MakeEnv();
  PlateSolver solver(run->env());
  SETTINGS_PLATESOLVE& s = solver.Settings();
  s.scaleLower = 1.3;
  s.scaleUpper = 1.7;
  s.narrowSearch = 0;
  s.refImage = kRefImageFirst;
  ASSERT_TRUE(solver.Run());
  EXPECT_TRUE(run->Logged("Verification OK"));
  EXPECT_TRUE(run->Logged("Found plate scale=[1.50]"));
  // The work folder must be gone after a successful run.
  EXPECT_FALSE(std::filesystem::exists(Path("ops/p1")));
  EXPECT_EQ(testsupport::ReadIsReference(frames_[0]), "T");
  // Solves the same image directly, without engine or service, so the engine's result can be held
  // against an independent solution as well as against the known one.
  ASSERT_TRUE(testsupport::RunSolveField(setup_, Path("truth0.fits"), Path("direct"), Path("direct/image.wcs"), false,
                                         kServiceW, kServiceH));
  const auto separations =
      testsupport::MaxWcsSeparations(kServiceW, kServiceH, {{frames_[0], Path("truth0.fits")}, {frames_[0], Path("direct/image.wcs")}});
  EXPECT_LT(separations[0], 0.5);
  EXPECT_LT(separations[1], 0.5);
}

TEST_F(PlateSolveService, SolvesTheRestOfTheSetInOneBatch) {
  MakeFrames({{0, 0}, {17, -11}, {-23, 14}});
  auto run = MakeEnv();
  PlateSolver solver(run->env());
  SETTINGS_PLATESOLVE& s = solver.Settings();
  s.scaleLower = 1.3;
  s.scaleUpper = 1.7;
  s.narrowSearch = 0;
  s.solveAll = 1;
  s.refImage = kRefImageFirst;
  s.downsample = 2;
  s.mode = kExtractionStandard;
  ASSERT_TRUE(solver.Run());
  EXPECT_TRUE(run->Logged("Solved 3/3 images"));
  const auto requests = service_->Requests();
  // The whole set costs a single batch upload, however many frames remain after the first.
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const auto& r) { return r.target == "/upload_batch_solve.php"; }),
            1);
  EXPECT_EQ(service_->LastFields().count("img_info"), 1u);
  // The comparison starts at the exposure time, which leaves out the varying value in front of it.
  // The 20 seconds and the 1024 by 768 pixels come from the frame's header.
  EXPECT_EQ(service_->LastFields().at("img_info").substr(service_->LastFields().at("img_info").find("x20.")),
            "x20.000000x3x1024x768");
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i < frames_.size(); ++i) {
    EXPECT_EQ(testsupport::ReadIsReference(frames_[i]), i == 0 ? "T" : "F") << i;
    // Each frame is compared with its own truth file, since the shifts give the frames different
    // reference pixels.
    pairs.emplace_back(frames_[i], Path("truth" + std::to_string(i) + ".fits"));
  }
  const auto separations = testsupport::MaxWcsSeparations(kServiceW, kServiceH, pairs);
  for (size_t i = 0; i < separations.size(); ++i) EXPECT_LT(separations[i], 0.5) << i;
}

}  // namespace
