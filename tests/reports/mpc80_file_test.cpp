// Files of MPC 80-column lines: second lines of satellite, roving and radar observations, lines
// that are skipped or dropped, and writing with its flags.
#include "reports/mpc80_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/file_utils.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

using testsupport::WriteBinaryFile;

// The samples are lines of 80 columns without a line end. The first 12 columns hold the
// designation and column 15 the note, where a capital S, R or V announces a second line with the
// same letter in lower case.
const std::string kPlain =
    "04179         C2021 07 14.51234 05 12 45.67 +12 34 56.7          18.3 V  abcdJ95";
const std::string kSatellite =
    "     K21A12B  S2021 07 14.51234 05 12 45.67 +12 34 56.7          19.1 V  xyz C51";
const std::string kSatelliteSecond =
    "     K21A12B  s2021 07 14.51234 1 - 1234.5678 +  123.4567 - 4321.0000   ~xyz C51";
const std::string kRadar =
    "04179         R2021 07 14.512340   71249152                    8510 253 JPLRS253";
const std::string kRadarSecond =
    "04179         r2021 07 14.512340C        1000                    253 JPLRS253   ";
const std::string kRoving =
    "     TR0001   V2021 07 14.51234 05 12 45.67 +12 34 56.7          19.1 V      247";
// The longitude is given eastwards from 0 to 360; reading turns 350 into -10.
const std::string kRovingSecond =
    "     TR0001   v2021 07 14.51234 1 350.0000   +47.0285     617                247";

// The line end is put behind every line, the last one included, just as the writer does it.
std::string Joined(const std::vector<std::string>& lines, const char* end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// A failed read is recorded without stopping the test, and the text read so far is returned for
// the comparison.
std::string ReadText(const std::filesystem::path& path) {
  std::string text;
  EXPECT_TRUE(ReadTextFile(path.string(), text));
  return text;
}

}  // namespace

TEST(MPC80File, SecondLinesAreJoinedToTheirObservation) {
  testsupport::TempDir dir;
  // Replaces the 12 designation columns and keeps the rest, so the line is a valid second line
  // that differs from its partner in the designation alone.
  const std::string otherSecond = "     K99Z99Z" + kSatelliteSecond.substr(12);
  // Of these 13 lines two are header lines and are skipped, three are dropped, and the other eight
  // form five observations.
  const std::vector<std::string> file = {
      "COD J95", "OBS A. Observer", kPlain, kSatellite, kSatelliteSecond, kRadar, kRadarSecond,
      kRoving, kRovingSecond,
      kSatellite, otherSecond,  // another designation: both lines are dropped
      kPlain,
      kRoving,  // its second line is missing: dropped
  };
  WriteBinaryFile(dir / "obs.txt", Joined(file, "\n"));
  ObsFileLineList list;
  // Header lines in front of the observations do not stop the file from being recognised.
  ASSERT_TRUE(IsMPC80File((dir / "obs.txt").string()));
  ASSERT_TRUE(ReadMPC1992File((dir / "obs.txt").string(), list));
  ASSERT_EQ(list.size(), 5u);
  EXPECT_STREQ(list[0]->line, kPlain.c_str());
  EXPECT_TRUE(list[1]->satellite);
  EXPECT_STREQ(list[1]->satellitePosition, "1 - 1234.5678 +  123.4567 - 4321.0000");
  EXPECT_TRUE(list[2]->radar);
  // The second radar line is kept as a whole, while the satellite's is reduced to its position
  // columns.
  EXPECT_STREQ(list[2]->line2, kRadarSecond.c_str());
  EXPECT_TRUE(list[3]->roving);
  EXPECT_STREQ(list[3]->trkSub, "TR0001");
  EXPECT_DOUBLE_EQ(list[3]->longitude, -10.0);
  EXPECT_DOUBLE_EQ(list[3]->latitude, 47.0285);
  EXPECT_DOUBLE_EQ(list[3]->altitude, 617.0);
  // The plain line behind the mismatched pair is still read, so dropping a pair must not swallow
  // the line after it.
  EXPECT_STREQ(list[4]->line, kPlain.c_str());

  const std::string out = (dir / "out.txt").string();
  ASSERT_TRUE(WriteMPC1992File(out, list, false, true, false, nullptr));
  // Five observations give eight lines again. The input had bare line feeds; the output has a
  // carriage return before each.
  EXPECT_EQ(ReadText(out), Joined({kPlain, kSatellite, kSatelliteSecond, kRadar, kRadarSecond,
                                   kRoving, kRovingSecond, kPlain},
                                  "\r\n"));
}

TEST(MPC80File, ReplacedDesignationGoesIntoBothLines) {
  testsupport::TempDir dir;
  WriteBinaryFile(dir / "obs.txt", Joined({kRadar, kRadarSecond, kRoving, kRovingSecond}, "\r\n"));
  ObsFileLineList list;
  ASSERT_TRUE(ReadMPC1992File((dir / "obs.txt").string(), list));
  ASSERT_EQ(list.size(), 2u);
  const std::string out = (dir / "out.txt").string();
  // The new designation is 12 characters wide with its leading blanks, so it covers the number
  // columns too and the 04179 of the radar lines disappears.
  ASSERT_TRUE(WriteMPC1992File(out, list, false, true, true, "     K21A12B"));
  std::vector<std::string> expected;
  // From column 13 on, the lines must come back unchanged.
  for (const std::string& line : {kRadar, kRadarSecond, kRoving, kRovingSecond}) {
    expected.push_back("     K21A12B" + line.substr(12));
  }
  EXPECT_EQ(ReadText(out), Joined(expected, "\r\n"));
}

TEST(MPC80File, WritingFlags) {
  testsupport::TempDir dir;
  const std::string path = (dir / "report.txt").string();
  WriteBinaryFile(dir / "in.txt", kPlain + "\n");
  ObsFileLineList list;
  ASSERT_TRUE(ReadMPC1992File((dir / "in.txt").string(), list));
  const std::string line = kPlain + "\r\n";

  ASSERT_TRUE(WriteMPC1992File(path, list, false, false, false, nullptr));  // a new empty file
  EXPECT_EQ(ReadText(path), "");
  // The first flag appends and the second writes the observations, so two calls leave the line
  // twice.
  ASSERT_TRUE(WriteMPC1992File(path, list, true, true, false, nullptr));
  ASSERT_TRUE(WriteMPC1992File(path, list, true, true, false, nullptr));
  EXPECT_EQ(ReadText(path), line + line);
  ASSERT_TRUE(WriteMPC1992File(path, list, true, false, false, nullptr));  // left as it is
  EXPECT_EQ(ReadText(path), line + line);
  ASSERT_TRUE(WriteMPC1992File(path, list, false, true, false, nullptr));  // made anew
  EXPECT_EQ(ReadText(path), line);

  // The writer does not create missing folders; it returns false.
  EXPECT_FALSE(WriteMPC1992File((dir / "missing" / "x.txt").string(), list, false, true, false, nullptr));
}

TEST(MPC80File, FilesWithoutObservations) {
  testsupport::TempDir dir;
  WriteBinaryFile(dir / "header.txt", "COD J95\nCOM nothing here\n");
  ObsFileLineList list;
  EXPECT_FALSE(IsMPC80File((dir / "header.txt").string()));
  // The result tells whether the file could be read, not whether it held observations, so callers
  // have to look at the list. IsMPC80File is false for the same file.
  EXPECT_TRUE(ReadMPC1992File((dir / "header.txt").string(), list));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(IsMPC80File((dir / "none.txt").string()));
  // A file that does not exist makes both functions return false.
  EXPECT_FALSE(ReadMPC1992File((dir / "none.txt").string(), list));
}
