// The controller's alignment run and command-line mode 9 on synthetic star fields written as
// FITS frames: where the aligned images go, what they hold, and how a command-line job ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "core/run_types.h"
#include "image/fits_header.h"
#include "processing/settings_alignment.h"
#include "run_fixture.h"
#include "support/python_reference.h"
#include "support/star_field.h"

namespace {

constexpr int kSize = 900;

// The field turned about the image centre by `degrees`, then shifted.
std::vector<testsupport::SyntheticStar> Moved(std::vector<testsupport::SyntheticStar> stars, double degrees,
                                              double sx, double sy) {
  const double a = degrees * std::numbers::pi / 180.0, c = kSize / 2.0;
  for (auto& s : stars) {
    const double u = s.x - c, v = s.y - c;
    s.x = c + u * std::cos(a) - v * std::sin(a) + sx;
    s.y = c + u * std::sin(a) + v * std::cos(a) + sy;
  }
  return stars;
}

// The pixels of a 16-bit FITS file as written by the program (BZERO 32768).
std::vector<uint16_t> ReadPlane(const std::filesystem::path& path, size_t pixels = static_cast<size_t>(kSize) * kSize) {
  const std::string bytes = testsupport::ReadBinaryFile(path);
  size_t end = 0;
  while (end + 80 <= bytes.size() && bytes.compare(end, 3, "END") != 0) end += 80;
  const size_t data = (end / 2880 + 1) * 2880;
  std::vector<uint16_t> plane(pixels);
  if (data + plane.size() * 2 > bytes.size()) return {};
  for (size_t i = 0; i < plane.size(); ++i) {
    const auto hi = static_cast<unsigned char>(bytes[data + 2 * i]);
    const auto lo = static_cast<unsigned char>(bytes[data + 2 * i + 1]);
    plane[i] = static_cast<uint16_t>(((hi << 8) | lo) ^ 0x8000);
  }
  return plane;
}

// Largest difference at least `margin` pixels from the borders, as a share of the brightest star's
// peak above the sky.
double WorstDifference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int width = kSize,
                       int height = kSize, int margin = 40) {
  if (a.size() != b.size() || a.empty()) return 1e9;
  double worst = 0, peak = 0;
  for (int y = margin; y < height - margin; ++y) {
    for (int x = margin; x < width - margin; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      worst = std::max(worst, std::abs(double(a[i]) - b[i]));
      peak = std::max(peak, b[i] - 1000.0);
    }
  }
  return worst / peak;
}

class AlignRunTest : public runtest::RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    stars_ = testsupport::RandomStars(40, kSize, kSize, 80, 30, 30000, 300000, 1.8, 11);
    options_.width = options_.height = kSize;
    std::filesystem::create_directories(night_);
  }
  // Writes the field as frame n of the night (observation times in the order of n).
  std::vector<uint16_t> WriteField(int n, const std::vector<testsupport::SyntheticStar>& stars) {
    std::vector<uint16_t> pixels = testsupport::RenderStarField(options_, stars);
    std::vector<int16_t> samples(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) samples[i] = static_cast<int16_t>(pixels[i] - 32768);
    const std::vector<std::string> cards = {
        testsupport::FitsValueCard("SIMPLE", "T"),         testsupport::FitsValueCard("BITPIX", "16"),
        testsupport::FitsValueCard("NAXIS", "2"),          testsupport::FitsValueCard("NAXIS1", std::to_string(kSize)),
        testsupport::FitsValueCard("NAXIS2", std::to_string(kSize)), testsupport::FitsValueCard("BZERO", "32768"),
        testsupport::FitsValueCard("DATE-OBS", "'2024-03-05T06:07:1" + std::to_string(n) + "'"),
        testsupport::FitsValueCard("EXPTIME", "30"),
    };
    testsupport::WriteBinaryFile(night_ / Name(n), testsupport::FitsHeaderBytes(cards) +
                                                       testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples)));
    return pixels;
  }
  static std::string Name(int n) { return "frame" + std::to_string(n) + ".fits"; }

  std::filesystem::path night_ = dir_ / "night";
  std::vector<testsupport::SyntheticStar> stars_;
  testsupport::StarFieldOptions options_;
};

// Three frames, the last an empty sky: the two with stars are written aligned into the "_a"
// folder beside the night's folder under their own names; the empty one fails and is not written.
TEST_F(AlignRunTest, AlignedImagesGoToTheAlignFolderAndFailedOnesStayUnwritten) {
  const std::vector<uint16_t> reference = WriteField(0, stars_);
  WriteField(1, Moved(stars_, 2.0, 8.5, -6.0));
  WriteField(2, {});
  EnterFiles(*core().GetImageManagerDlg(), {(night_ / Name(0)).string(), (night_ / Name(1)).string(),
                                            (night_ / Name(2)).string()});
  core().SetRunType(RUN_ALIGN);
  EXPECT_EQ(core().StartRun(false), nullptr);
  WaitIdle();
  const std::filesystem::path out = dir_ / "night_a";
  EXPECT_LT(WorstDifference(ReadPlane(out / Name(0)), reference), 1e-9);
  EXPECT_LT(WorstDifference(ReadPlane(out / Name(1)), reference), 0.03);  // the default Lanczos-3
  EXPECT_FALSE(std::filesystem::exists(out / Name(2)));
  EXPECT_FALSE(std::filesystem::exists(out / ("a_" + Name(1))));
  EXPECT_TRUE(StatusLogged("Align2: Index of reference image=[0]"));
  EXPECT_TRUE(StatusLogged("Align2: [FAIL] Failed to align image 3/3"));
  EXPECT_TRUE(StatusLogged("Align2: 1 image(s) failed to align"));
  EXPECT_EQ(core().GetLastRunOutcome(), CAppCore::RunOutcome::kCompleted);
  SETTINGS_ALIGNMENT stored;
  EXPECT_TRUE(ReadAlignSettings(&stored)) << "a fresh install gets the settings file with its defaults";
}

// Mode 9: 8 arguments are refused with the message box; 9 align onto the first image into the
// given folder; 10 name the reference image, which keeps its own pixels while the others are
// aligned onto it; a job that cannot align ends the program with status 1.
TEST_F(AlignRunTest, CommandLineModeNine) {
  const std::vector<uint16_t> first = WriteField(0, stars_);
  const std::vector<uint16_t> second = WriteField(1, Moved(stars_, -1.5, -7.0, 4.5));
  const std::string in = night_.string(), out = (dir_ / "aligned").string();

  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "0", "0", in}), "quit 1");
  ASSERT_EQ(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts()[0].request.caption, "HandleCmdLine_Align");
  EXPECT_EQ(alerts_.Alerts()[0].request.text, "Error: Expected either [9] or [10] arguments; [8] were supplied.");
  EXPECT_EQ(core().GetImageCount(), 0);

  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "0", "0", in, out}), "quit 0");
  EXPECT_LT(WorstDifference(ReadPlane(std::filesystem::path(out) / Name(1)), first), 0.03);

  const std::string out2 = (dir_ / "aligned2").string();
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "0", "0", "0", "1", in, out2}), "quit 0");
  EXPECT_LT(WorstDifference(ReadPlane(std::filesystem::path(out2) / Name(1)), second), 1e-9);
  EXPECT_LT(WorstDifference(ReadPlane(std::filesystem::path(out2) / Name(0)), second), 0.1);  // bilinear
  EXPECT_TRUE(StatusLogged("Align2: Index of reference image=[1]"));

  const std::filesystem::path empty = dir_ / "empty";
  std::filesystem::create_directories(empty);
  options_.noise = 0;
  night_ = empty;
  WriteField(0, {});
  WriteField(1, {});
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "0", "0", empty.string(), (dir_ / "none").string()}),
            "quit 1");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none" / Name(1)));

  // A folder without images, and one that does not exist.
  const std::filesystem::path bare = dir_ / "bare";
  std::filesystem::create_directories(bare);
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "0", "0", bare.string(), out}), "quit 1");
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "0", "0", (dir_ / "missing").string(), out}), "quit 1");
}

// A reference other than image 0 whose image 0 cannot be aligned: the reference is written as it
// is, the others aligned onto it, and image 0 (failed) is not written under its name.
TEST_F(AlignRunTest, FailedFirstImageWithAnotherReferenceIsNotWritten) {
  WriteField(0, {});
  const std::vector<uint16_t> reference = WriteField(1, stars_);
  WriteField(2, Moved(stars_, 1.0, -4.0, 6.0));
  const std::string out = (dir_ / "aligned").string();
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "2", "0", "0", "1", night_.string(), out}), "quit 0");
  EXPECT_LT(WorstDifference(ReadPlane(std::filesystem::path(out) / Name(1)), reference), 1e-9);
  EXPECT_LT(WorstDifference(ReadPlane(std::filesystem::path(out) / Name(2)), reference), 0.03);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out) / Name(0)));
  EXPECT_TRUE(StatusLogged("Align2: 1 image(s) failed to align"));
}

// Frames with plate solutions written by astropy (a star field, the same field shifted and turned
// by 0.5 degree, and turned by 180 degrees; the second marked as reference).
class AlignWcsRunTest : public AlignRunTest {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;
  void SetUp() override {
    AlignRunTest::SetUp();
    const auto script = testsupport::FixtureDir() / "processing" / "wcs_pair_reference.py";
    const testsupport::TempDir made;
    const platform::ChildResult r = testsupport::RunPythonScript(script, {"make", made.str(), "mark"});
    ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
    int n = 0;
    for (const char* name : {"moved.fits", "ref.fits", "flipped.fits"}) {
      std::filesystem::copy_file(made / name, night_ / Name(n++));
    }
    reference_ = ReadPlane(night_ / Name(1), static_cast<size_t>(kWidth) * kHeight);
  }
  bool LoggedStarting(const std::string& prefix) const {
    for (const auto& line : status_.Lines()) {
      if (line.text.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  std::vector<uint16_t> reference_;
};

TEST_F(AlignWcsRunTest, PlateSolvedFramesAlignByTheirSolutions) {
  EnterFiles(*core().GetImageManagerDlg(),
             {(night_ / Name(0)).string(), (night_ / Name(1)).string(), (night_ / Name(2)).string()});
  core().SetRunType(RUN_ALIGN);
  EXPECT_EQ(core().StartRun(false), nullptr);
  WaitIdle();
  EXPECT_TRUE(StatusLogged("AlignWCS: Reference image idx=[1]"));
  EXPECT_TRUE(StatusLogged("AlignWCS: All OK"));
  EXPECT_FALSE(LoggedStarting("Align2:")) << "no star matching after a plate-solution run";
  const std::filesystem::path out = dir_ / "night_a";
  const size_t pixels = static_cast<size_t>(kWidth) * kHeight;
  EXPECT_EQ(ReadPlane(out / Name(1), pixels), reference_) << "the reference is written as it was";
  for (int n : {0, 2}) {
    EXPECT_LT(WorstDifference(ReadPlane(out / Name(n), pixels), reference_, kWidth, kHeight, 20), 0.05) << Name(n);
    // Every written image carries the reference's solution, without its mark.
    CFITSHeader header, reference;
    ASSERT_TRUE(header.ReadFile((out / Name(n)).string(), false));
    ASSERT_TRUE(reference.ReadFile((night_ / Name(1)).string(), false));
    double crpix = 0, expected = -1;
    ASSERT_TRUE(header.GetDouble("CRPIX1", &crpix));
    ASSERT_TRUE(reference.GetDouble("CRPIX1", &expected));
    EXPECT_EQ(crpix, expected) << Name(n);
    std::string mark;
    EXPECT_FALSE(header.GetText("T_IS_REF", &mark)) << Name(n);
  }
}

// An interpolation code without a kernel is refused before anything is aligned or written, and
// the command-line job ends with status 1; a known one aligns by the solutions.
TEST_F(AlignWcsRunTest, CommandLineRefusesAnUnknownInterpolation) {
  const std::string in = night_.string(), out = (dir_ / "aligned").string();
  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "7", "1", "0", in, out}), "quit 1");
  EXPECT_TRUE(StatusLogged("Alignment: Interpolation code 107 is not supported (100 to 104); nothing was aligned."));
  EXPECT_FALSE(LoggedStarting("AlignWCS: Aligning image"));
  EXPECT_FALSE(LoggedStarting("Align2:"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(out) / Name(0)));

  EXPECT_EQ(RunCommandLine({"norvex", "9", "1", "0", "0", "1", "0", in, out}), "quit 0");
  EXPECT_TRUE(StatusLogged("AlignWCS: All OK"));
  EXPECT_EQ(ReadPlane(std::filesystem::path(out) / Name(1), static_cast<size_t>(kWidth) * kHeight), reference_);
}

}  // namespace
