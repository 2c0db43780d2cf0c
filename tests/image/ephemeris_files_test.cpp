// The orbit service's ephemeris file and the dataset ephemeris file: layouts written by hand,
// the limits of every count and size, and the round trip of the dataset file.
#include "image/ephemeris_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/ephemeris_bytes.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace {

using ephemerisbytes::AppendU32;
using ephemerisbytes::BlockBytes;
using ephemerisbytes::FileBytes;
using ephemerisbytes::Record;

// Copies by iterator range, so zero bytes inside the data do not end the string.
std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class EphemerisFilesTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = (dir_ / name).string();
    testsupport::WriteBinaryFile(path, AsString(bytes));
    return path;
  }
  // Each test gets its own directory; within a test, writing the same name again replaces the
  // previous case's file.
  testsupport::TempDir dir_;
};

// Sets just the time and right ascension; the other fields keep the defaults of Record.
Record At(double jd, double ra) {
  Record r;
  r.jd = jd;
  r.ra = ra;
  return r;
}

TEST_F(EphemerisFilesTest, OrbitFitFileGivesEveryRecordOfEveryBlock) {
  const auto block1 = BlockBytes({At(2460000.5, 120), At(2460000.75, 121)});
  const auto block2 = BlockBytes({At(2460001.0, 122)});
  // The third argument is the largest block size in the header; block1 holds two records and
  // block2 one, so block1's size covers both.
  const std::string path = Write("fit.dat", FileBytes(100, 2, static_cast<uint32_t>(block1.size()), {block1, block2}));
  std::vector<LINE_EPHEMERIS> lines;
  // Filled beforehand to show that a successful read clears the old error text.
  std::string error = "x";
  ASSERT_TRUE(ReadOrbitFitEphemeris(path, nullptr, 10, 10, lines, &error));
  EXPECT_EQ(error, "");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].ra, 120);
  EXPECT_EQ(lines[2].ra, 122);
  // Julian date 2460000.5 is 19413 days after the Unix epoch (2440587.5), or 1677283200 s; this
  // record lies half a day, 43200 s, later.
  EXPECT_NEAR(lines[2].time, 1677283200.0 + 43200, 1e-3);
  EXPECT_EQ(lines[1].inImage, EPH_IN_IMAGE_NO_WCS);
}

// A damaged file still returns true: the records of the blocks before the damage are kept and the
// error text says what stopped the reading. Only a file that cannot be opened gives false.
TEST_F(EphemerisFilesTest, OrbitFitFileStopsAtTheFirstValueOutsideItsLimits) {
  const auto good = BlockBytes({At(2460000.5, 120)});
  const auto size = static_cast<uint32_t>(good.size());
  auto badCount = good;
  // Changes the count alone, so the block's length still agrees with the header and only the check
  // of count against length can refuse it.
  badCount[4] = 9;  // nine records declared, one present
  std::vector<uint8_t> truncated = FileBytes(100, 2, size, {good, good});
  truncated.resize(truncated.size() - 10);
  std::vector<uint8_t> lengthOnly = FileBytes(100, 2, size, {good});
  AppendU32(lengthOnly, size);
  std::vector<uint8_t> hugeBlock = FileBytes(100, 2, size, {good});
  // Adding 16 or more to this length in 32 bits would wrap round to a small number, so a bounds
  // check done that way would let it pass.
  AppendU32(hugeBlock, 0xFFFFFFF0u);
  // The header allows 100 MiB, the highest accepted value, and the block claims 50 MiB, so only
  // the file's real length can refuse it.
  std::vector<uint8_t> pastTheEnd = FileBytes(100, 2, 104857600, {good});
  AppendU32(pastTheEnd, 50u << 20);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    size_t lines;
  };
  // The last value is the number of records that survive: 0 when the header or first block is
  // refused, 1 when a good first block comes before the damage.
  const Case cases[] = {
      {"type 99", FileBytes(99, 1, size, {good}), 0},
      {"no blocks", FileBytes(100, 0, size, {good}), 0},
      {"10000 blocks", FileBytes(100, 10000, size, {good}), 0},
      {"largest size 0", FileBytes(100, 1, 0, {good}), 0},
      {"largest size above 100 MiB", FileBytes(100, 1, 104857601, {good}), 0},
      {"block longer than the largest", FileBytes(100, 1, size - 1, {good}), 0},
      {"records that do not fit the block", FileBytes(100, 2, size, {badCount, good}), 0},
      {"second block longer than the largest", FileBytes(100, 2, size, {good, BlockBytes({At(1, 1), At(2, 2)})}), 1},
      {"file ends inside the second block", truncated, 1},
      {"file ends after a block length", lengthOnly, 1},
      {"a length near 4 GiB", hugeBlock, 1},
      {"a 50 MiB block length in a short file", pastTheEnd, 1},
      {"short header", {0xFF, 0xFF, 0x01, 0x00, 100, 0}, 0},
  };
  for (const Case& c : cases) {
    const std::string path = Write("bad.dat", c.bytes);
    std::vector<LINE_EPHEMERIS> lines;
    std::string error;
    ASSERT_TRUE(ReadOrbitFitEphemeris(path, nullptr, 10, 10, lines, &error)) << c.what;
    EXPECT_EQ(lines.size(), c.lines) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::vector<LINE_EPHEMERIS> lines;
  std::string error;
  EXPECT_FALSE(ReadOrbitFitEphemeris((dir_ / "missing.dat").string(), nullptr, 10, 10, lines, &error));
  EXPECT_FALSE(error.empty());
}

LINE_EPHEMERIS Line(double time, double ra, int inImage) {
  // Zeroes the fields not set below, which the test of the file's bytes relies on when it expects
  // 0 in the reserved field.
  LINE_EPHEMERIS line{};
  line.time = time;
  line.ra = ra;
  line.dec = -12.5;
  line.motionRate = 2.75;
  line.pixelX = 33.5;
  line.pixelY = -1;
  line.inImage = inImage;
  return line;
}

TEST_F(EphemerisFilesTest, DatasetFileHasTheDocumentedBytesAndReadsBack) {
  const std::vector<LINE_EPHEMERIS> lines = {Line(1677283200.5, 120, 1), Line(1677283260.5, 121, 0)};
  const std::string path = DatasetEphemerisPath(dir_.str());
  EXPECT_EQ(path, dir_.str() + "/saved-dataset-ephem.dat");
  ASSERT_TRUE(WriteDatasetEphemeris(path, lines, nullptr));

  const std::string bytes = testsupport::ReadBinaryFile(path);
  ASSERT_EQ(bytes.size(), 8u + 2 * 176);
  // The length 8 is given because the text contains zero bytes; the last four bytes are the record
  // count, 2, lowest byte first.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\xFF\xFF\x01\x00\x02\x00\x00\x00", 8));
  // Second record: time (double at 16), ra (24), pixelX (152), reserved (168) and inImage (172).
  const size_t second = 8 + 176;
  double time = 0, ra = 0, pixelX = 0;
  // Start at -1 because the file should hold 0 in both, so a value that was never copied would
  // show.
  int32_t reserved = -1, inImage = -1;
  std::memcpy(&time, bytes.data() + second + 16, 8);
  std::memcpy(&ra, bytes.data() + second + 24, 8);
  std::memcpy(&pixelX, bytes.data() + second + 152, 8);
  std::memcpy(&reserved, bytes.data() + second + 168, 4);
  std::memcpy(&inImage, bytes.data() + second + 172, 4);
  EXPECT_EQ(time, 1677283260.5);
  EXPECT_EQ(ra, 121);
  EXPECT_EQ(pixelX, 33.5);
  EXPECT_EQ(reserved, 0);
  EXPECT_EQ(inImage, 0);

  std::vector<LINE_EPHEMERIS> read;
  ASSERT_TRUE(ReadDatasetEphemeris(path, read, nullptr));
  ASSERT_EQ(read.size(), 2u);
  // Compares whole records, so fields not checked one by one above must survive the round trip
  // too.
  EXPECT_EQ(std::memcmp(read.data(), lines.data(), 2 * sizeof(LINE_EPHEMERIS)), 0);
}

TEST_F(EphemerisFilesTest, DatasetFileReadingKeepsWholeRecordsAndRefusesTheRest) {
  const std::vector<LINE_EPHEMERIS> two = {Line(1, 120, 1), Line(2, 121, 1)};
  const std::string full = DatasetEphemerisPath(dir_.str());
  ASSERT_TRUE(WriteDatasetEphemeris(full, two, nullptr));
  const std::string bytes = testsupport::ReadBinaryFile(full);
  // Cuts the good file down to its first bytes and writes another count at offset 4, leaving the
  // rest as it was.
  auto withCount = [&](uint32_t count, size_t size) {
    std::string b = bytes.substr(0, size);
    std::memcpy(b.data() + 4, &count, 4);
    return std::vector<uint8_t>(b.begin(), b.end());
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
    size_t lines;
  };
  // The smaller of the declared count and the whole records present wins: 8 + 176 + 100 bytes hold
  // one record whatever the count of 2 says, and 8 + 175 hold none, which is refused.
  const Case cases[] = {
      {"count larger than the records", withCount(5, bytes.size()), true, 2},
      {"count smaller than the records", withCount(1, bytes.size()), true, 1},
      {"a partial second record", withCount(2, 8 + 176 + 100), true, 1},
      {"no whole record", withCount(2, 8 + 175), false, 0},
      {"count 0", withCount(0, bytes.size()), false, 0},
      {"short header", withCount(2, 6), false, 0},
      {"foreign version", {0x00, 0x00, 0x02, 0x00, 1, 0, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    const std::string path = Write("case.dat", c.bytes);
    // A marker row: a successful read must replace it, and a refused one must leave it as it is.
    std::vector<LINE_EPHEMERIS> lines = {Line(99, 99, 2)};
    std::string error;
    EXPECT_EQ(ReadDatasetEphemeris(path, lines, &error), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(lines.size(), c.lines) << c.what;
      EXPECT_EQ(lines[0].ra, 120) << c.what;
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.what << ": nothing changed";
      EXPECT_EQ(lines[0].ra, 99) << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
    }
  }
}

}  // namespace
