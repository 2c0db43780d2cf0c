/*
 * Checks the byte formats that batch plate solving exchanges as files: the concatenated input, the
 * progress record and the combined solutions, plus the gzip step for files on disk. Expected bytes
 * are built by hand with Put rather than with the code under test, so a changed field order, width
 * or length prefix shows up as a mismatch. The parser of combined solutions reports through a
 * PlateSolveEnv, which Recorder supplies so that tests can read the messages and trigger an abort.
 */
#include "astrometry/batch_plate_solve.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "astrometry/gzip_buffer.h"
#include "platform/child_process.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace {

// Copies the value's in-memory bytes, so fields have the host's byte order and no padding between
// them. Callers name T explicitly because the field width is part of the format.
template <class T>
void Put(std::string& out, T v) {
  char b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));
  out.append(b, sizeof(T));
}

// The callbacks made by Env() capture this, so a Recorder must outlive every env taken from it and
// must not be moved meanwhile.
struct Recorder {
  std::vector<std::string> lines;
  bool abortAfterFirst = false;
  int asked = 0;
  PlateSolveEnv Env() {
    PlateSolveEnv env;
    env.status = [this](const std::string& t) { lines.push_back(t); };
    // The first query answers false and later ones true. With abortAfterFirst unset, the && stops
    // early and asked stays 0.
    env.abortRequested = [this] { return abortAfterFirst && asked++ >= 1; };
    return env;
  }
};

TEST(BatchPlateSolve, ConcatenationFileLayout) {
  CONCAT_HEADER h;
  h.id1 = "12";
  h.id2 = "ab";
  h.downsample = 2;
  h.centreRa = 316.99;
  h.centreDec = 40.84;
  h.pixelScale = 1.26;
  h.width = 1024;
  h.height = 768;
  h.indexName = "index-4107.fits\n";
  h.id2Again = "ab";
  const std::string a(5760, 'a'), b(10560, 'b');
  std::string expected;
  Put<uint32_t>(expected, 0x1FFFF);
  Put<int32_t>(expected, 2);
  expected += "12";
  Put<int32_t>(expected, 2);
  expected += "ab";
  // This 3 and the 1.0 after the pixel scale are not set on h above, yet they belong to the
  // expected layout.
  Put<int32_t>(expected, 3);
  Put<int32_t>(expected, 2);
  Put<double>(expected, 316.99);
  Put<double>(expected, 40.84);
  Put<double>(expected, 1.26);
  Put<double>(expected, 1.0);
  Put<int32_t>(expected, 1024);
  Put<int32_t>(expected, 768);
  // Strings carry a byte length in front, and the newline counts: 15 characters plus "\n" give 16.
  Put<int32_t>(expected, 16);
  expected += "index-4107.fits\n";
  Put<int32_t>(expected, 2);
  expected += "ab";
  // The number of files comes first, then all their sizes, then the contents back to back without
  // padding.
  Put<int32_t>(expected, 2);
  Put<int32_t>(expected, 5760);
  Put<int32_t>(expected, 10560);
  expected += a + b;
  EXPECT_EQ(BuildConcatFile(h, {a, b}), expected);
}

TEST(BatchPlateSolve, ProgressFiles) {
  std::string good;
  Put<uint32_t>(good, 0x1FFFF);
  Put<int32_t>(good, 50);
  Put<int32_t>(good, 10);
  Put<int32_t>(good, 9);
  Put<uint32_t>(good, 0x20013);
  BATCH_PROGRESS p;
  ASSERT_TRUE(ParseProgressFile(good, &p));
  EXPECT_EQ(p.total, 50);
  EXPECT_EQ(p.processed, 10);
  EXPECT_EQ(p.solved, 9);
  std::string badMarker = good;
  // Offset 16 is the start of the closing marker, after four 4-byte fields. The whole record is 20
  // bytes, so the 19-byte prefix below lacks just one byte.
  badMarker[16] = 0;
  EXPECT_FALSE(ParseProgressFile(badMarker, &p));
  EXPECT_FALSE(ParseProgressFile(good.substr(0, 19), &p));
}

// Count and largest are written as given, not derived from the records, so a case can make the
// header contradict what follows.
std::string Combined(int32_t count, int32_t largest, const std::vector<std::pair<int32_t, std::string>>& records) {
  std::string out;
  Put<int32_t>(out, count);
  Put<int32_t>(out, largest);
  for (const auto& [index, bytes] : records) {
    Put<int32_t>(out, index);
    Put<int32_t>(out, static_cast<int32_t>(bytes.size()));
    out += bytes;
  }
  return out;
}

TEST(BatchPlateSolve, CombinedSolutionRecordsAreChecked) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    const char* message;
  };
  // Cases are parsed for 3 images, so valid indexes are 0 to 2. In "file ends early", 8 header
  // bytes, 8 record-head bytes and "wcs" make 19; cutting at 18 leaves two of the three promised
  // payload bytes.
  const Case cases[] = {
      {"two records", Combined(2, 8, {{2, "wcs-two"}, {0, "wcs-zero"}}), true, nullptr},
      {"no solutions", Combined(0, 8, {}), false, "ApplyCombinedSolution: No solutions in file."},
      {"too many", Combined(100000, 8, {}), false, "ApplyCombinedSolution: Invalid number of solutions."},
      {"max size 0", Combined(1, 0, {{0, "x"}}), false, "ApplyCombinedSolution: Invalid max size."},
      {"max size above 25 MiB", Combined(1, 26214401, {{0, "x"}}), false, "ApplyCombinedSolution: Invalid max size."},
      {"index equals count", Combined(1, 8, {{3, "x"}}), false, "ApplyCombinedSolution: Invalid idx."},
      {"negative index", Combined(1, 8, {{-1, "x"}}), false, "ApplyCombinedSolution: Invalid idx."},
      {"repeated index", Combined(2, 8, {{1, "x"}, {1, "y"}}), false, "ApplyCombinedSolution: Invalid idx."},
      {"record above max", Combined(1, 2, {{0, "xyz"}}), false, "ApplyCombinedSolution: Invalid num_bytes"},
      {"file ends early", Combined(1, 8, {{0, "wcs"}}).substr(0, 18), false, "ApplyCombinedSolution: Invalid num_bytes"},
      {"count says more than the file holds", Combined(3, 8, {{0, "wcs"}}), false, "ApplyCombinedSolution: Invalid idx."},
      {"empty file", "", false, "ApplyCombinedSolution: No solutions in file."},
  };
  for (const Case& c : cases) {
    Recorder rec;
    std::vector<std::string> solutions;
    EXPECT_EQ(ParseCombinedSolutions(rec.Env(), c.bytes, 3, &solutions), c.ok) << c.name;
    if (c.ok) {
      // Results are placed by index, not by file order, and an image without a record keeps an
      // empty string.
      EXPECT_EQ(solutions, (std::vector<std::string>{"wcs-zero", "", "wcs-two"})) << c.name;
    } else {
      EXPECT_EQ(rec.lines, std::vector<std::string>{c.message}) << c.name;
    }
  }
  Recorder rec;
  rec.abortAfterFirst = true;
  std::vector<std::string> solutions;
  // An abort is not a parse failure: the record for index 2 is stored, the second query stops the
  // loop before index 0, and the call still returns true with the partial result.
  EXPECT_TRUE(ParseCombinedSolutions(rec.Env(), Combined(2, 8, {{2, "a"}, {0, "b"}}), 3, &solutions));
  EXPECT_EQ(solutions, (std::vector<std::string>{"", "", "a"}));
  EXPECT_EQ(rec.lines, std::vector<std::string>{"ApplyCombinedSolution: Received abort signal"});
}

TEST(BatchPlateSolve, GzipRoundTripAndOutputCap) {
  testsupport::TempDir dir;
  const std::string path = (dir / "concat_file").string();
  std::string content;
  for (int i = 0; i < 100000; ++i) content += std::to_string(i);
  testsupport::WriteBinaryFile(path, content);
  std::string error;
  ASSERT_TRUE(GzipFileInPlace(path, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  // gzip itself reads what we wrote.
  const auto gunzip = platform::ChildProcess::Run({"gzip", "-dc", path + ".gz"});
  ASSERT_TRUE(gunzip.Succeeded());
  EXPECT_EQ(gunzip.out, content);

  // The cap equals the exact unpacked size, so this pins the limit as inclusive.
  ASSERT_TRUE(GunzipFileCapped(path + ".gz", (dir / "out").string(), content.size(), &error)) << error;
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "out"), content);

  testsupport::WriteBinaryFile(dir / "big", std::string(1 << 20, '\0'));
  ASSERT_TRUE(GzipFileInPlace((dir / "big").string(), &error));
  // Unpacking would give 1048576 bytes against a cap of 1000. The call has to fail and leave no
  // partial output behind.
  EXPECT_FALSE(GunzipFileCapped((dir / "big.gz").string(), (dir / "big.out").string(), 1000, &error));
  EXPECT_FALSE(std::filesystem::exists(dir / "big.out"));

  testsupport::WriteBinaryFile(dir / "junk.gz", "this is not gzip");
  // The 16 bytes are well under the cap, so only the format can cause the failure. zlib's gzread
  // passes non-gzip input through unchanged, so a reader built on it has to detect this case
  // itself.
  EXPECT_FALSE(GunzipFileCapped((dir / "junk.gz").string(), (dir / "junk").string(), 1000, &error));
}

}  // namespace
