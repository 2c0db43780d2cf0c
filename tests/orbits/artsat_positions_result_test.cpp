// Satellite answers read into candidate lists, over result files built byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "satellites/artsat_positions_result.h"
#include "support/result_file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using orbittest::Bytes;
using orbittest::ResultFileBytes;
using orbittest::WriteResultFile;

// One satellite of a block. The layout of data depends on the sub-kind the test asks for, so
// nothing here ties its length to the block's point count.
struct ArtSatEntry {
  std::string identity;
  int32_t value;
  Bytes data;
};

// Lays out a 12-byte head (version, count, points) and then, for each satellite, a 64-byte
// identity, a 4-byte value and its data. With count left at -1 the real number of satellites is
// written; 0 or more is written as given, so that a block can announce what it does not hold. One
// satellite with TwoPositions data makes 12 + 64 + 4 + 112 = 192 bytes.
Bytes ArtSatBlock(const std::vector<ArtSatEntry>& satellites, int32_t points, int32_t count = -1,
                  uint32_t version = 0x1FFFF) {
  ByteWriter w;
  w.Write<uint32_t>(version);
  w.Write<int32_t>(count >= 0 ? count : static_cast<int32_t>(satellites.size()));
  w.Write<int32_t>(points);
  for (const auto& s : satellites) {
    // The zero fill ends the identity text. The copy has no length check, so an identity must stay
    // below 64 characters to keep its NUL.
    Bytes identity(64, 0);
    std::memcpy(identity.data(), s.identity.data(), s.identity.size());
    w.WriteBytes(identity.data(), identity.size());
    w.Write<int32_t>(s.value);
    w.WriteBytes(s.data.data(), s.data.size());
  }
  return w.Take();
}

// P = 2 points of sub-kind 100: Julian date, then six values base, base + 1, ...
Bytes TwoPositions(double firstJd, double base) {
  ByteWriter w;
  for (int p = 0; p < 2; ++p) {
    // The second point lies one day after the first, which is 86400 seconds in Unix time.
    w.Write<double>(firstJd + p);
    // With base 200 the second point holds 210, 211, ... 215, so every value tells its point and
    // its place.
    for (int k = 0; k < 6; ++k) w.Write<double>(base + 10 * p + k);
  }
  return w.Take();
}

// One 376-byte record with its fields at fixed offsets. The zero fill ends each text, and line1
// has to fit between offset 100 and the number at 304.
Bytes MatchRecord(const char* line1, int32_t flag) {
  Bytes record(376, 0);
  std::memcpy(&record[0], "ISS (ZARYA)", 11);
  std::memcpy(&record[100], line1, std::strlen(line1));
  WriteLE<int32_t>(&record[304], 7);
  std::memcpy(&record[308], "near", 4);
  WriteLE<double>(&record[328], 1.5);
  WriteLE<float>(&record[368], 2.5f);
  WriteLE<int32_t>(&record[372], flag);
  return record;
}

TEST(ArtSatPositions, PositionBlocksMergeInTurnWithUnixTimes) {
  testsupport::ScopedAppData appData;
  WriteResultFile(ResultFileBytes(
      700, {ArtSatBlock({{"sat0a", 1, TwoPositions(2440587.5, 100)}, {"sat0b", 2, TwoPositions(2451545.0, 200)}}, 2),
            ArtSatBlock({{"sat1a", 3, TwoPositions(2440588.5, 300)}}, 2),
            ArtSatBlock({{"sat2a", 4, TwoPositions(2440589.5, 400)}, {"sat2b", 5, TwoPositions(2440590.5, 500)}}, 2)}));
  ArtSatPosList list;
  ASSERT_TRUE(LoadArtSatPositions(kArtSatPropagate, &list));
  ASSERT_EQ(list.size(), 5u);
  // The merge takes the first satellite of each block, then the second of each. The middle block
  // has only one and is passed over in the second turn.
  const char* order[] = {"sat0a", "sat1a", "sat2a", "sat0b", "sat2b"};
  for (size_t k = 0; k < 5; ++k) EXPECT_STREQ(list[k].objectNumber, order[k]);
  EXPECT_EQ(list[3].groupCode, 2);
  EXPECT_EQ(list[3].pointCount, 2);
  ASSERT_EQ(list[0].times.size(), 2u);
  // 2440587.5 is the Julian date of 1970-01-01 00:00 UTC, hence 0 and, a day later, 86400.
  EXPECT_DOUBLE_EQ(list[0].times[0], 0.0);
  EXPECT_DOUBLE_EQ(list[0].times[1], 86400.0);
  // (2451545.0 - 2440587.5) * 86400 = 10957.5 * 86400 = 946728000.
  EXPECT_NEAR(list[3].times[0], 946728000.0, 1e-3);  // J2000.0 is 2000-01-01 12:00 UTC
  // The six values: right ascension, declination, range, altitude, azimuth, shadow flag.
  const ARTSAT_EPH_POINT point = list[3].ephPoints[1];
  EXPECT_DOUBLE_EQ(point.ra, 210.0);
  EXPECT_DOUBLE_EQ(point.dec, 211.0);
  EXPECT_FLOAT_EQ(point.range, 212.0f);
  EXPECT_FLOAT_EQ(point.altitude, 213.0f);
  EXPECT_FLOAT_EQ(point.azimuth, 214.0f);
  // The sixth value is 215, and the flag is expected as 1, not as the number itself.
  EXPECT_EQ(point.inShadow, 1);
}

TEST(ArtSatPositions, MatchAndTextRecordsKeepTheirFields) {
  testsupport::ScopedAppData appData;
  WriteResultFile(ResultFileBytes(
      700, {ArtSatBlock({{"m", 9, MatchRecord("1 25544U 98067A   24001.5", 1)}, {"n", 8, MatchRecord("1 2", 0)}}, 0)}));
  ArtSatPosList list;
  // The block announces 0 points, yet both records must be read: the length of a match record does
  // not come from the point count.
  ASSERT_TRUE(LoadArtSatPositions(104, &list));
  ASSERT_EQ(list.size(), 2u);
  ASSERT_TRUE(list[0].tleInfo.has_value());
  const ARTSAT_TLE_INFO& info = *list[0].tleInfo;
  EXPECT_STREQ(info.catalogNumber, "25544");
  EXPECT_STREQ(info.nameLine, "ISS (ZARYA)");
  EXPECT_EQ(info.serviceValue, 7);
  EXPECT_STREQ(info.designator, "near");
  EXPECT_DOUBLE_EQ(info.epoch, 1.5);
  EXPECT_DOUBLE_EQ(info.altitude, 2.5);
  EXPECT_EQ(info.inShadow, 1);
  EXPECT_EQ(list[1].tleInfo->inShadow, 0);
  EXPECT_STREQ(list[1].tleInfo->catalogNumber, "2") << "a short line gives what its columns hold";

  Bytes texts(304, 0);
  std::memcpy(&texts[200], "2 25544  51.6", 13);
  WriteLE<int32_t>(&texts[300], 42);
  WriteResultFile(ResultFileBytes(700, {ArtSatBlock({{"t", 1, texts}}, 0)}));
  // Emptied so that the size check below counts the second file's record alone.
  list.clear();
  ASSERT_TRUE(LoadArtSatPositions(106, &list));
  ASSERT_EQ(list.size(), 1u);
  ASSERT_TRUE(list[0].tleInfo.has_value());
  EXPECT_STREQ(list[0].tleInfo->line2, "2 25544  51.6");
  EXPECT_EQ(list[0].tleInfo->storeId, 42);
}

TEST(ArtSatPositions, FaultyBlocksContributeNothingAndFaultyFilesNothingAtAll) {
  testsupport::ScopedAppData appData;
  const Bytes good = ArtSatBlock({{"good", 1, TwoPositions(2440587.5, 0)}}, 2);
  Bytes shortBlock = ArtSatBlock({{"short", 1, TwoPositions(2440587.5, 0)}}, 2);
  // The announced satellite now lacks its last byte: 191 bytes where 192 are needed.
  shortBlock.resize(shortBlock.size() - 1);
  // Each block breaks one rule of the head or the length. In "huge" the point count times 56 bytes
  // per point no longer fits 32 bits, so a product taken in 32 bits would wrap round.
  const Bytes blocks[] = {
      ArtSatBlock({{"many", 1, TwoPositions(2440587.5, 0)}}, 2, 2),  // two announced, one there
      shortBlock,
      ArtSatBlock({{"negative", 1, {}}}, -1),
      ArtSatBlock({{"zero", 1, TwoPositions(2440587.5, 0)}}, 2, 0),
      ArtSatBlock({{"version", 1, TwoPositions(2440587.5, 0)}}, 2, -1, 0x20000),
      ArtSatBlock({{"huge", 1, {}}}, 0x7FFFFFFF),
  };
  for (const auto& bad : blocks) {
    // The faulty block comes first, so finding "good" shows that reading goes on behind it.
    WriteResultFile(ResultFileBytes(700, {bad, good}));
    ArtSatPosList list;
    ASSERT_TRUE(LoadArtSatPositions(kArtSatPropagate, &list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_STREQ(list[0].objectNumber, "good");
  }

  // Only the second block is cut, but the file is refused whole and the intact first block is not
  // delivered either.
  Bytes truncated = ResultFileBytes(700, {good, good});
  truncated.resize(truncated.size() - 3);
  struct Case {
    const char* what;
    Bytes file;
    int32_t subKind;
  };
  const Case refused[] = {
      {"file ends inside a block", truncated, kArtSatPropagate},
      {"10,000 blocks", ResultFileBytes(700, {good}, -1, 10000), kArtSatPropagate},
      {"0-byte largest block", ResultFileBytes(700, {good}, 0), kArtSatPropagate},
      {"block longer than the largest", ResultFileBytes(700, {good}, static_cast<int64_t>(good.size()) - 1),
       kArtSatPropagate},
      {"unknown sub-kind", ResultFileBytes(700, {good}), 109},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    WriteResultFile(c.file);
    // The list starts with one entry, so the size check shows that a refused file neither adds to
    // the caller's list nor clears it.
    ArtSatPosList list(1);
    EXPECT_FALSE(LoadArtSatPositions(c.subKind, &list));
    EXPECT_EQ(list.size(), 1u);
  }
}

}  // namespace
