// Source extraction through the program's command line (mode 15): five synthetic frames give five
// result files whose positions agree with sep; every refusal ends the program with status 1.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/star_field.h"
#include "support/test_paths.h"

namespace {

constexpr int kFieldSize = 400;
// Used both to render the stars and as an argument of the sep script, so the reference follows
// when the star width changes.
constexpr double kStarSigma = 2.2;

// One parsed result line. The -1 defaults lie outside what the checks accept, so a field that
// sscanf did not reach cannot pass as a measured 0.
struct SourceLine {
  int flux = 0;
  int saturated = -1;
  double sky = -1;
  double x = 0, y = 0;
};

// One frame of the set: the same stars, each frame with its own noise and time.
std::vector<uint16_t> ExtractionFramePixels(int frame) {
  testsupport::StarFieldOptions options;
  options.width = kFieldSize;
  options.height = kFieldSize;
  options.sky = 1200;
  options.noise = 8;
  // Seeds run from 100 to 104, one per frame, while the star call below takes the same arguments
  // for each frame. Rendering is thus repeatable and the star positions are shared.
  options.seed = 100 + static_cast<uint32_t>(frame);
  const auto stars = testsupport::RandomStars(25, kFieldSize, kFieldSize, 30, 40, 20000, 200000, kStarSigma, 7);
  return testsupport::RenderStarField(options, stars);
}

std::string ExtractionFrameFits(const std::vector<uint16_t>& pixels, int frame) {
  using testsupport::FitsValueCard;
  char date[64];
  // Frames 0 to 4 start at 06:10 to 06:14. The quotes belong to the value, because FITS string
  // values are written in single quotes.
  std::snprintf(date, sizeof date, "'2024-03-05T06:%02i:00.000'", 10 + frame);
  const std::vector<std::string> cards = {
      FitsValueCard("SIMPLE", "T"),         FitsValueCard("BITPIX", "16"),
      FitsValueCard("NAXIS", "2"),          FitsValueCard("NAXIS1", std::to_string(kFieldSize)),
      FitsValueCard("NAXIS2", std::to_string(kFieldSize)), FitsValueCard("BZERO", "32768"),
      FitsValueCard("BSCALE", "1"),         FitsValueCard("DATE-OBS", date),
      FitsValueCard("EXPTIME", "30"),
  };
  std::vector<int16_t> samples(pixels.size());
  // FITS has no unsigned 16-bit type: samples are stored signed and BZERO shifts them back. The
  // sky level 1200 is stored as -31568, and -31568 + 32768 gives 1200 again.
  for (size_t i = 0; i < pixels.size(); ++i) samples[i] = static_cast<int16_t>(static_cast<int>(pixels[i]) - 32768);
  // FITS data is big-endian and fills whole blocks of 2880 bytes. The 400 x 400 x 2 = 320000 bytes
  // therefore grow to 112 blocks, 322560 bytes.
  return testsupport::FitsHeaderBytes(cards) + testsupport::PadToFitsBlock(testsupport::BigEndianInt16(samples));
}

// The result file's lines after the header; the header and the CR LF line ends are checked here.
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path) {
  const std::string text = testsupport::ReadBinaryFile(path);
  const std::string header = "flux,is_saturated,sky,x,y\r\n";
  // EXPECT is used because ASSERT macros need a function that returns void. If the text is shorter
  // than the header, this check fails and the loop below does not run, so the caller gets no
  // lines.
  EXPECT_EQ(text.substr(0, header.size()), header) << path;
  std::vector<SourceLine> lines;
  size_t at = header.size();
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    // Without this break, npos + 2 would wrap round to 1 and the loop would begin again near the
    // start of the text, without end.
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    // The search stops only at CR LF pairs, so a bare line feed would otherwise stay hidden inside
    // a line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    SourceLine s;
    char rest = 0;
    // The closing %c catches extra text: exactly five fields return 5, while anything after y
    // makes it 6 and fails.
    EXPECT_EQ(std::sscanf(line.c_str(), "%d,%d,%lf,%lf,%lf%c", &s.flux, &s.saturated, &s.sky, &s.x, &s.y, &rest), 5)
        << line;
    lines.push_back(s);
    at = end + 2;
  }
  return lines;
}

struct SepPosition {
  double x, y;
};

// Runs sep on the very pixels that went into the FITS frame, passed as headerless samples.
// frame.raw is overwritten by each call.
std::vector<SepPosition> SepPositions(const std::vector<uint16_t>& pixels, const std::filesystem::path& dir) {
  std::string raw(pixels.size() * 2, '\0');
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Low byte first, the opposite of the FITS order: 1200 is 0x04B0 and becomes B0 04.
    raw[2 * i] = static_cast<char>(pixels[i] & 0xFF);
    raw[2 * i + 1] = static_cast<char>(pixels[i] >> 8);
  }
  testsupport::WriteBinaryFile(dir / "frame.raw", raw);
  const platform::ChildResult r = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "astrometry" / "sep_reference.py",
      {(dir / "frame.raw").string(), std::to_string(kFieldSize), std::to_string(kFieldSize), std::to_string(kStarSigma)});
  EXPECT_TRUE(r.Succeeded()) << r.err << r.error;
  std::vector<SepPosition> out;
  // Parsing the output of a failed script could throw. The empty list makes the caller's ASSERT on
  // sep.empty() end the test instead.
  if (!r.Succeeded()) return out;
  // Both lists use the pixel-centre convention (sep's positions are moved by half a pixel).
  for (const auto& p : nlohmann::json::parse(r.out)) out.push_back({p[0].get<double>(), p[1].get<double>()});
  return out;
}

class SourceExtractionProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    in_ = dir_ / "frames";
    out_ = dir_ / "sources";
    std::filesystem::create_directories(in_);
    std::filesystem::create_directories(out_);
    for (int frame = 0; frame < 5; ++frame) {
      // Kept in frame order: pixels_[0] belongs to frame_01.fit and is later compared with
      // sources_img0001.txt. Name order and DATE-OBS order agree, so sorting by either gives the
      // same numbering.
      pixels_.push_back(ExtractionFramePixels(frame));
      char name[32];
      std::snprintf(name, sizeof name, "frame_%02i.fit", frame + 1);
      testsupport::WriteBinaryFile(in_ / name, ExtractionFrameFits(pixels_.back(), frame));
    }
  }
  platform::ChildResult RunMode15(const std::vector<std::string>& arguments) {
    // The program path and the mode count as arguments in the program's own messages: four
    // arguments passed here make the expected 6, three make 5.
    std::vector<std::string> args = {testsupport::ProgramPath(), "15"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    platform::ChildOptions options;
    options.timeoutSeconds = 300;  // only so that a hanging program fails the test
    return platform::ChildProcess::Run(args, options);
  }

  testsupport::ScopedAppData appData_;
  testsupport::ScopedEnv platform_{"QT_QPA_PLATFORM", "offscreen"};
  testsupport::TempDir dir_;
  std::filesystem::path in_, out_;
  std::vector<std::vector<uint16_t>> pixels_;
};

TEST_F(SourceExtractionProgram, EachExtractorWritesOneFilePerImageThatAgreesWithSep) {
  struct Case {
    const char* downsample;
    const char* extractor;
  };
  // Positions are compared in full-frame pixels in each case, so results at downsample 3 must
  // already be scaled back to the original frame.
  for (const Case c : {Case{"3", "2"}, Case{"1", "1"}, Case{"1", "2"}}) {
    SCOPED_TRACE(std::string("downsample ") + c.downsample + ", extractor " + c.extractor);
    // A file left by the previous case would hide one that this case failed to write, so the
    // folder starts empty each time.
    std::filesystem::remove_all(out_);
    std::filesystem::create_directories(out_);
    const platform::ChildResult run = RunMode15({c.downsample, c.extractor, in_.string(), out_.string()});
    ASSERT_TRUE(run.exited) << run.error;
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out_)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, and the comparison below needs one.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"sources_img0001.txt", "sources_img0002.txt", "sources_img0003.txt",
                                               "sources_img0004.txt", "sources_img0005.txt"}));
    const bool xy = std::string(c.extractor) == "2";
    for (int frame : {0, 4}) {
      char name[32];
      std::snprintf(name, sizeof name, "sources_img%04i.txt", frame + 1);
      const std::vector<SourceLine> lines = ReadSourceLines(out_ / name);
      // 25 stars are requested per frame; up to five may be absent from the results.
      ASSERT_GE(lines.size(), 20u) << name;
      const std::vector<SepPosition> sep = SepPositions(pixels_[static_cast<size_t>(frame)], dir_.path());
      ASSERT_FALSE(sep.empty());
      int matched = 0;
      for (const SourceLine& s : lines) {
        // Extractor 2 reports exactly zero for saturation and sky, whereas extractor 1 must give a
        // sky near the rendered level of 1200.
        if (xy) {
          EXPECT_EQ(s.saturated, 0);
          EXPECT_EQ(s.sky, 0.0);
        } else {
          EXPECT_GT(s.sky, 1100.0) << "the star extractor measures the sky";
        }
        const SepPosition* nearest = nullptr;
        // Doubles as the search radius: only a sep position closer than 3 pixels can become the
        // nearest.
        double best = 3.0;
        for (const SepPosition& p : sep) {
          const double d = std::hypot(p.x - s.x, p.y - s.y);
          if (d < best) best = d, nearest = &p;
        }
        // A source without a partner is not an error by itself; the minimum of 20 matches after
        // the loop limits how many may go unpaired.
        if (nearest == nullptr) continue;
        ++matched;
        EXPECT_NEAR(s.x, nearest->x, 0.2) << name;
        EXPECT_NEAR(s.y, nearest->y, 0.2) << name;
      }
      EXPECT_GE(matched, 20) << name;
    }
  }
}

TEST_F(SourceExtractionProgram, RefusalsEndWithStatusOneAndWriteNothing) {
  const std::string in = in_.string(), out = out_.string();
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;  // in the one line on the standard error
  };
  // The downsample cases take the values just outside the range, 0 and 11, and a text that is no
  // number, which must give the same message. The last two cases name a missing output and a
  // missing input folder.
  const Case cases[] = {
      {{"3", "2", in}, "Expected [6] arguments; [5] were supplied."},
      {{"3", "2", in, out, "x"}, "Expected [6] arguments; [7] were supplied."},
      {{"0", "2", in, out}, "Downsample must be between 1 and 10, inclusive."},
      {{"11", "1", in, out}, "Downsample must be between 1 and 10, inclusive."},
      {{"x", "1", in, out}, "Downsample must be between 1 and 10, inclusive."},
      {{"3", "3", in, out}, "Extraction mode must be either 1 or 2"},
      {{"3", "0", in, out}, "Extraction mode must be either 1 or 2"},
      {{"3", "1", in, (dir_ / "missing").string()}, "does not exist."},
      {{"3", "1", (dir_ / "nothing").string(), out}, "does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const platform::ChildResult run = RunMode15(c.arguments);
    ASSERT_TRUE(run.exited) << run.error;
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    // The cases share one output folder that is not cleared in between, so a file written by one
    // refusal also fails the cases after it. is_empty throws if the folder itself is gone.
    EXPECT_TRUE(std::filesystem::is_empty(out_));
  }
}

}  // namespace
