// The readers of the orbit program's result file over files built byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/little_endian.h"
#include "image/ephemeris_result_file.h"
#include "orbits/findorb_result_file.h"
#include "orbits/orbit_fit_result.h"
#include "orbits/precise_positions_result.h"
#include "support/result_file_bytes.h"
#include "support/file_bytes.h"
#include "support/recording_status_sink.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

using orbittest::Bytes;
using orbittest::ResultFileBytes;

void AppendU32(Bytes* bytes, uint32_t value) {
  uint8_t le[4];
  WriteLE<uint32_t>(le, value);
  bytes->insert(bytes->end(), le, le + 4);
}

// A trailer part is a tag, the length of the text in bytes and the text without a terminator.
void AppendTrailerPart(Bytes* bytes, uint32_t tag, const std::string& text) {
  AppendU32(bytes, tag);
  AppendU32(bytes, static_cast<uint32_t>(text.size()));
  bytes->insert(bytes->end(), text.begin(), text.end());
}

// An orbit-fit block: status, an orbit named `name`, statistics claiming `count` rows, and `rows`
// residual rows whose Julian dates are firstJd, firstJd + 1, ...
Bytes OrbitFitBlock(int32_t status, const char* name, int32_t count, int rows, double firstJd = 2460000.5) {
  // The fixed part is 480 bytes: 8 for version and status, the orbit from 8 to 344 and the
  // statistics from 344 to 480. The rows of 296 bytes follow, so one row makes a block of 776
  // bytes.
  Bytes block(480 + 296 * static_cast<size_t>(rows), 0);
  WriteLE<uint32_t>(&block[0], 0x1FFFF);
  WriteLE<int32_t>(&block[4], status);
  std::memcpy(&block[8 + 56], name, std::strlen(name) + 1);
  WriteLE<double>(&block[344], 0.5);  // RMS
  // The count is written apart from the rows really appended, so that a test can claim more rows
  // than the block holds, or a negative number.
  WriteLE<int32_t>(&block[344 + 128], count);
  for (int r = 0; r < rows; ++r) WriteLE<double>(&block[480 + 296 * r], firstJd + r);
  return block;
}

// A positions block of records whose names are given.
Bytes PositionsBlock(const std::vector<std::string>& names, uint32_t version = 0x1FFFF) {
  // Version and count take 8 bytes, then come records of 376 bytes with the name at offset 28. The
  // copy below includes the terminator but checks no length, so names must stay short.
  Bytes block(8 + 376 * names.size(), 0);
  WriteLE<uint32_t>(&block[0], version);
  WriteLE<uint32_t>(&block[4], static_cast<uint32_t>(names.size()));
  for (size_t k = 0; k < names.size(); ++k) {
    std::memcpy(&block[8 + 376 * k + 28], names[k].c_str(), names[k].size() + 1);
  }
  return block;
}

// Gives each test its own application data folder and a sink that records status lines. Members
// are initialised in the order of their declaration, so path_ must stay below appData_: its path
// is asked for only once the folder has been set up.
class FindOrbResultFile : public ::testing::Test {
 protected:
  void Write(const Bytes& bytes) {
    // The folder of the result file need not exist before the first write, so it is made here.
    fs::create_directories(fs::path(path_).parent_path());
    WriteBinaryFile(path_, std::string(bytes.begin(), bytes.end()));
  }

  testsupport::ScopedAppData appData_;
  testsupport::RecordingStatusSink status_;
  std::string path_ = GetOnlineFindOrbResultPath();
};

TEST_F(FindOrbResultFile, ResultKindComesFromTheHeader) {
  EXPECT_EQ(ReadResultKind(), -1);  // no file yet
  Write(ResultFileBytes(102, {PositionsBlock({"a"})}));
  EXPECT_EQ(ReadResultKind(), 102);
  Bytes wrongVersion = ResultFileBytes(102, {PositionsBlock({"a"})});
  // Changes only the lowest byte of the version. The kind 102 is still in the file, but it must
  // not be reported once the version differs.
  wrongVersion[0] = 0xFE;
  Write(wrongVersion);
  EXPECT_EQ(ReadResultKind(), -1);
}

TEST_F(FindOrbResultFile, WorkFolderIsPerProcess) {
  const std::string expected = "/ops/f" + std::to_string(::getpid()) + "/online_findorb_result.dat";
  // The process number in the folder name keeps two running programs from reading each other's
  // results. The two received texts, by contrast, have fixed names directly in the data folder.
  EXPECT_NE(path_.find(expected), std::string::npos) << path_;
  EXPECT_EQ(GetReceivedMpcFmtPath(), appData_.File("received_mpc_fmt.txt"));
  EXPECT_EQ(GetReceivedElementsPath(), appData_.File("received_elements.txt"));
}

TEST_F(FindOrbResultFile, OrbitFitReadsEveryBlockAndTheTrailer) {
  // Two blocks with different names and row counts show what is replaced and what is collected:
  // orbit and statistics end up as the last block's, while the rows of both are kept in file
  // order, 2 + 1 = 3.
  Bytes file = ResultFileBytes(400, {OrbitFitBlock(400, "first", 2, 2), OrbitFitBlock(400, "second", 1, 1, 2460100.5)});
  AppendTrailerPart(&file, 337, "mpc text");
  AppendTrailerPart(&file, 667, "elements text");
  Write(file);
  FINDORB_ORBIT orbit{};
  FINDORB_ORBIT_STATS stats{};
  // Starting with five entries shows that old rows go; appending to them would give eight.
  OrbitResiduals residuals(5);  // emptied first
  ASSERT_TRUE(LoadOrbitResult(&orbit, &stats, &residuals));
  EXPECT_STREQ(orbit.name, "second");
  EXPECT_EQ(stats.obs_count, 1);
  ASSERT_EQ(residuals.size(), 3u);
  EXPECT_EQ(residuals[0].jd, 2460000.5);
  EXPECT_EQ(residuals[1].jd, 2460001.5);
  EXPECT_EQ(residuals[2].jd, 2460100.5);
  EXPECT_EQ(ReadBinaryFile(GetReceivedMpcFmtPath()), "mpc text");
  EXPECT_EQ(ReadBinaryFile(GetReceivedElementsPath()), "elements text");
  EXPECT_EQ(status_.Count(), 0u);
}

TEST_F(FindOrbResultFile, MissingFirstTrailerPartStillExtractsTheSecond) {
  WriteBinaryFile(GetReceivedMpcFmtPath(), "stale");
  Bytes file = ResultFileBytes(400, {OrbitFitBlock(400, "x", 0, 0)});
  // A zero tag stands alone, with no length or text after it. The reader must step over just these
  // four bytes, or it would misread the tag 667 that follows.
  AppendU32(&file, 0);
  AppendTrailerPart(&file, 667, "elements");
  Write(file);
  FINDORB_ORBIT orbit{};
  FINDORB_ORBIT_STATS stats{};
  OrbitResiduals residuals;
  ASSERT_TRUE(LoadOrbitResult(&orbit, &stats, &residuals));
  // The text of an earlier result must not pass for part of this one, so the old file is removed
  // although nothing replaces it.
  EXPECT_FALSE(fs::exists(GetReceivedMpcFmtPath()));
  EXPECT_EQ(ReadBinaryFile(GetReceivedElementsPath()), "elements");
}

TEST_F(FindOrbResultFile, FileWithoutTrailerLeavesBothTextsAbsent) {
  // A file that ends right after its blocks is valid and loads, but an older elements text still
  // has to go.
  WriteBinaryFile(GetReceivedElementsPath(), "stale");
  Write(ResultFileBytes(400, {OrbitFitBlock(400, "x", 1, 1)}));
  FINDORB_ORBIT orbit{};
  FINDORB_ORBIT_STATS stats{};
  OrbitResiduals residuals;
  ASSERT_TRUE(LoadOrbitResult(&orbit, &stats, &residuals));
  EXPECT_EQ(residuals.size(), 1u);
  EXPECT_FALSE(fs::exists(GetReceivedMpcFmtPath()));
  EXPECT_FALSE(fs::exists(GetReceivedElementsPath()));
}

TEST_F(FindOrbResultFile, StatusDecidesHowAFitLoads) {
  struct Case {
    int32_t status;
    bool loads;
    const char* line;  // nullptr: no line
  };
  // The status stands in the block, while the file's own kind remains 400 throughout. Only 400 and
  // 996 load, and 996 adds a note; the others give a line and leave the outputs as they were.
  const Case cases[] = {
      {400, true, nullptr},
      {996, true, "Note: More than one object found.  Selecting object having the most observations."},
      {997, false, "At least two observations are required."},
      {998, false, "No objects found; check the astrometry file and try again."},
      {999, false, "An error occurred; check the astrometry file and try again."},
      {401, false, "ProcessOrbitFile: Invalid ReqType returned."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    // The sink lives as long as the test and gathers the lines of all cases, so each case compares
    // with the count from before its own load.
    const size_t linesBefore = status_.Count();
    // Every block holds two complete rows, so empty residuals can only come from the status and
    // not from missing data.
    Write(ResultFileBytes(400, {OrbitFitBlock(c.status, "fit", 2, 2)}));
    FINDORB_ORBIT orbit{};
    FINDORB_ORBIT_STATS stats{};
    OrbitResiduals residuals;
    EXPECT_EQ(LoadOrbitResult(&orbit, &stats, &residuals), c.loads);
    EXPECT_EQ(residuals.size(), c.loads ? 2u : 0u);
    EXPECT_STREQ(orbit.name, c.loads ? "fit" : "");
    const auto lines = status_.Lines();
    // Has to stop the test on a mismatch, because back() below needs at least one line.
    ASSERT_EQ(lines.size(), linesBefore + (c.line ? 1 : 0));
    if (c.line) {
      EXPECT_EQ(lines.back().text, c.line);
    }
  }
}

TEST_F(FindOrbResultFile, MalformedOrbitFitFilesAreRefusedWholly) {
  const Bytes good = OrbitFitBlock(400, "x", 1, 1);
  // Three ways for a file to end early: ten bytes before the end of the block, inside a trailer
  // text that promises 100 bytes and holds one, and right after a tag whose length is missing. In
  // the last two the block itself is intact.
  Bytes cutInBlock = ResultFileBytes(400, {good});
  cutInBlock.resize(cutInBlock.size() - 10);
  Bytes cutInTrailer = ResultFileBytes(400, {good});
  AppendU32(&cutInTrailer, 337);
  AppendU32(&cutInTrailer, 100);
  cutInTrailer.push_back('m');
  Bytes lengthMissing = ResultFileBytes(400, {good});
  AppendU32(&lengthMissing, 337);
  struct Case {
    const char* what;
    Bytes file;
  };
  // The third argument of ResultFileBytes sets the declared size of the largest block and the
  // fourth the declared number of blocks; -1 leaves the size to the helper. 104857601 is one byte
  // above 100 * 1024 * 1024, and size - 1 declares 775 for a block of 776 bytes. Three claimed
  // rows would need 480 + 3 * 296 = 1368 bytes where two rows give 1072.
  const Case cases[] = {
      {"10,000 blocks", ResultFileBytes(400, {good}, -1, 10000)},
      {"no blocks", ResultFileBytes(400, {}, 100)},
      {"largest block of 0 bytes", ResultFileBytes(400, {good}, 0)},
      {"largest block over 100 MiB", ResultFileBytes(400, {good}, 104857601)},
      {"block longer than the largest", ResultFileBytes(400, {good}, static_cast<int64_t>(good.size()) - 1)},
      {"kind other than an orbit fit", ResultFileBytes(102, {good})},
      {"file ends inside a block", cutInBlock},
      {"more blocks declared than present", ResultFileBytes(400, {good}, -1, 2)},
      {"more rows than the block holds", ResultFileBytes(400, {OrbitFitBlock(400, "x", 3, 2)})},
      {"negative row count", ResultFileBytes(400, {OrbitFitBlock(400, "x", -1, 0)})},
      {"block shorter than its records", ResultFileBytes(400, {Bytes(good.begin(), good.begin() + 400)})},
      {"file ends inside a trailer part", cutInTrailer},
      {"file ends before a trailer length", lengthMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file);
    FINDORB_ORBIT orbit{};
    FINDORB_ORBIT_STATS stats{};
    OrbitResiduals residuals;
    EXPECT_FALSE(LoadOrbitResult(&orbit, &stats, &residuals));
    // All or nothing: even when the block is good and only the trailer is cut, the caller gets no
    // rows, no name and no count.
    EXPECT_TRUE(residuals.empty());
    EXPECT_STREQ(orbit.name, "");
    EXPECT_EQ(stats.obs_count, 0);
  }
  EXPECT_FALSE(fs::exists(GetReceivedMpcFmtPath()));
}

TEST_F(FindOrbResultFile, PrecisePositionBlocksMergeInTurn) {
  Write(ResultFileBytes(300, {PositionsBlock({"0a", "0b"}), PositionsBlock({"1a"}), PositionsBlock({"2a", "2b"})}));
  OBJ_KNOWN_JOB job;
  ASSERT_TRUE(LoadPrecisePositions(&job));
  std::vector<std::string> names;
  for (const auto& r : job.results) names.emplace_back(r->name);
  // The records are taken in rounds, the first of each block, then the second of each. The middle
  // block has run out after one round and is passed over, which gives 0a, 1a, 2a and then 0b, 2b.
  EXPECT_EQ(names, (std::vector<std::string>{"0a", "1a", "2a", "0b", "2b"}));
}

TEST_F(FindOrbResultFile, FaultyPositionBlocksContributeNothing) {
  Bytes countTooLarge = PositionsBlock({"c1"});
  WriteLE<uint32_t>(&countTooLarge[4], 2);  // two records claimed, one held
  // The second block has another version and the third claims a record too many. Both drop out
  // whole, so c1 is missing too although its bytes are there, and the rounds run over the two good
  // blocks only: a1, b1, a2.
  Write(ResultFileBytes(100, {PositionsBlock({"a1", "a2"}), PositionsBlock({"v1"}, 0x1FFFE), countTooLarge,
                              PositionsBlock({"b1"})}));
  OBJ_KNOWN_JOB job;
  ASSERT_TRUE(LoadPrecisePositions(&job));
  std::vector<std::string> names;
  for (const auto& r : job.results) names.emplace_back(r->name);
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "b1", "a2"}));

  // A fault within a block costs that block alone, but a file one byte short is refused
  // altogether.
  Bytes cut = ResultFileBytes(100, {PositionsBlock({"a1"})});
  cut.pop_back();
  Write(cut);
  OBJ_KNOWN_JOB refused;
  EXPECT_FALSE(LoadPrecisePositions(&refused));
  EXPECT_TRUE(refused.results.empty());
  // Kind 99 is refused although the file is otherwise well formed; the tests above load 100 and
  // 300.
  Write(ResultFileBytes(99, {PositionsBlock({"a1"})}));
  EXPECT_FALSE(LoadPrecisePositions(&refused));
}

TEST(FindOrbPrecisePositions, RecordBecomesResult) {
  FINDORB_OBJECT_RECORD record{};
  record.orbit_kind = 200;
  std::memcpy(record.designation, "CK24A010", 9);
  // Fills the name to its last byte, so the copy has to shorten it by one character to make room
  // for its own terminator.
  std::memset(record.name, 'x', sizeof record.name);  // no terminator in the record
  record.H = 12.5f;
  record.epoch_month = 7;
  record.position_valid = 1;
  // From here on the numeric fields get values that differ from one another, so that two swapped
  // fields in the conversion show up.
  record.M = 1;
  record.w = 2;
  record.node = 3;
  record.i = 4;
  record.e = 5;
  record.a = 6;
  record.epoch_jd = 7;
  record.perihelion_jd = 8;
  record.q = 9;
  record.ra = 10;
  record.distance = 15;
  for (int k = 0; k < 4; ++k) record.further_a[k] = 16 + k;
  record.further_b[0] = 555;  // not taken
  record.altitude = 20;
  record.further_d = 25;
  record.point_jd = 777;  // not taken
  const OBJ_KNOWN_RESULT r = ResultFromFindOrbRecord(record);
  EXPECT_EQ(r.source_key, 200);
  EXPECT_STREQ(r.designation, "CK24A010");
  EXPECT_EQ(std::strlen(r.name), sizeof r.name - 1);
  EXPECT_EQ(r.H, 12.5f);
  EXPECT_EQ(r.epoch_month, 7);
  EXPECT_EQ(r.position_valid, 1);
  EXPECT_EQ(r.M, 1);
  EXPECT_EQ(r.w, 2);
  EXPECT_EQ(r.node, 3);
  EXPECT_EQ(r.i, 4);
  EXPECT_EQ(r.e, 5);
  EXPECT_EQ(r.a, 6);
  // Nothing in the record feeds n, so it stays 0.
  EXPECT_EQ(r.n, 0);
  EXPECT_EQ(r.epoch_jd, 7);
  EXPECT_EQ(r.perihelion_jd, 8);
  EXPECT_EQ(r.q, 9);
  EXPECT_EQ(r.ra, 10);
  EXPECT_EQ(r.distance, 15);
  // The array is put together from several fields: further_a fills places 0 to 3 with 16 to 19,
  // altitude goes to place 4 and further_d to place 9.
  EXPECT_EQ(r.further[0], 16);
  EXPECT_EQ(r.further[3], 19);
  EXPECT_EQ(r.further[4], 20);
  EXPECT_EQ(r.further[9], 25);
}

}  // namespace
