// A real camera raw frame, decoded by the built raw decoder, debayered by the built program's
// command-line mode 12 in each of the three modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "image/fits_header.h"
#include "platform/child_process.h"
#include "support/image_harness.h"
#include "support/norvex_program.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

using testsupport::RunNorvex;

int IntCard(const CFITSHeader& header, const char* key) {
  int value = -1;
  header.GetInt(key, &value);
  return value;
}

TEST(DebayerRaw, DecodedCameraFrameDebayersInEveryMode) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::ScopedAppData appData;
  testsupport::TempDir dir;
  // The frame gets a folder of its own because the program is given a folder, not a file, and
  // because the listing of the output folder must hold nothing but written planes.
  fs::create_directories(dir / "in");
  const std::string frame = (dir / "in" / "IMG_0001.fit").string();
  const auto decoded = platform::ChildProcess::Run(
      {testsupport::RawDecoderPath(), (testsupport::SharedDataDir() / "raw" / "RAW_KODAK_DC50.KDC").string(), frame}, {});
  ASSERT_TRUE(decoded.Succeeded()) << decoded.err << decoded.error;
  CFITSHeader raw;
  ASSERT_TRUE(raw.ReadFile(frame, false));
  // The card has to be in the input, or its absence from the written planes further down would
  // prove nothing.
  ASSERT_NE(raw.FindCard("BAYERPAT"), nullptr);
  const int width = IntCard(raw, "NAXIS1"), height = IntCard(raw, "NAXIS2");

  struct Case {
    const char* mode;
    const char* output;
    std::vector<std::string> codes;
    int width, height;
  };
  // Mode 0 halves both sides with integer division, so 101 columns would give 50; the other modes
  // keep the frame's size. The codes stand in alphabetical order because they are compared with a
  // sorted listing.
  const Case cases[] = {
      {"0", "0", {"L"}, width / 2, height / 2},
      {"1", "1", {"TB", "TG", "TR"}, width, height},
      {"2", "2", {"TG"}, width, height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const fs::path out = dir / ("out" + std::string(c.mode));
    // Seven arguments, with the output choice ahead of the mode. The program's own name makes the
    // eighth that the count message in the next test speaks of.
    const auto result = RunNorvex({"12", "1", "0", c.output, c.mode, (dir / "in").string(), out.string()});
    // The exit status means something only if the process ended by itself, so this check is fatal
    // and comes first.
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out)) {
      if (e.path().extension() == ".fit") names.push_back(e.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    // Comparing whole lists catches surplus planes as well as missing ones.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (const auto& code : c.codes) expected.push_back("IMG_0001_" + code + ".fit");
    ASSERT_EQ(names, expected);
    for (const auto& name : names) {
      const std::string path = (out / name).string();
      CFITSHeader header;
      ASSERT_TRUE(header.ReadFile(path, false));
      EXPECT_EQ(IntCard(header, "NAXIS1"), c.width) << name;
      EXPECT_EQ(IntCard(header, "NAXIS2"), c.height) << name;
      // A debayered plane is no longer a colour mosaic; a card left behind would let it be
      // debayered a second time.
      EXPECT_EQ(header.FindCard("BAYERPAT"), nullptr) << name;
      EXPECT_EQ(testsupport::RunFitsverify(path).exitStatus, 0) << name;
    }
  }
}

TEST(DebayerRaw, WrongArgumentCountEndsWithTheCountMessage) {
  testsupport::ScopedAppData appData;
  // One argument too few and one too many. The message counts the program name too, so six
  // supplied arguments are reported as 7 and eight as 9.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"12", "1", "0", "1", "2", "/in"},
        std::vector<std::string>{"12", "1", "0", "1", "2", "/in", "/out", "extra"}}) {
    const auto result = RunNorvex(args);
    ASSERT_TRUE(result.exited) << result.error;
    EXPECT_EQ(result.exitStatus, 1);
    const std::string text = "HandleCmdLineDebayer: Error: Expected [8] arguments; [" +
                             std::to_string(args.size() + 1) + "] were supplied.";
    // A search rather than an equality check, so other text on the error stream does no harm.
    EXPECT_NE(result.err.find(text), std::string::npos) << result.err;
  }
}

}  // namespace
