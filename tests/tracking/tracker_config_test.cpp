// The tracker configuration record: its stored bytes and the fixed fields of a run.
#include "tracking/tracker_config.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "core/little_endian.h"

namespace {

// A record as track files and worker nodes carry it, written field by field at the documented
// offsets.
std::array<uint8_t, 168> HandWrittenConfig() {
  // Zeroing the array first settles the bytes no write below touches, such as 5 to 7 after the
  // flag at 4 and everything from 128 on. The round trip compares all 168 bytes, so these gaps
  // count as much as the fields.
  std::array<uint8_t, 168> b{};
  WriteLE<int32_t>(&b[0], 1);
  b[4] = 1;
  WriteLE<int32_t>(&b[8], 80);
  WriteLE<double>(&b[16], 12.5);
  WriteLE<double>(&b[24], 1e12);
  WriteLE<double>(&b[32], 0.75);
  b[40] = 1;
  WriteLE<double>(&b[48], 0.2);
  WriteLE<double>(&b[56], 40.0);
  b[64] = 1;
  // The start angle is larger than the stop, so a reader that sorted the pair would fail the round
  // trip.
  WriteLE<double>(&b[72], 350.0);
  WriteLE<double>(&b[80], 20.0);
  b[88] = 1;
  WriteLE<int32_t>(&b[92], 30);
  WriteLE<double>(&b[104], 15.0);
  b[112] = 1;
  WriteLE<int32_t>(&b[116], 8);
  WriteLE<double>(&b[120], 5.0);
  return b;
}

TEST(TrackerConfig, StoredBytesRoundTrip) {
  const auto bytes = HandWrittenConfig();
  TRACKER_CONFIG config{};
  ByteReader reader(bytes);
  // A failed read has to stop the test here, because the field checks below would only describe a
  // zeroed record.
  ASSERT_TRUE(reader.ReadRecord(config));
  EXPECT_EQ(config.skipConfig, 1);
  EXPECT_EQ(config.forceGranularity, 1);
  EXPECT_EQ(config.granularityPct, 80);
  EXPECT_EQ(config.rateStart, 12.5);
  EXPECT_EQ(config.rateStop, 1e12);
  EXPECT_EQ(config.minImageShift, 0.75);
  EXPECT_EQ(config.limitSpeed, 1);
  EXPECT_EQ(config.speedStart, 0.2);
  EXPECT_EQ(config.speedStop, 40.0);
  EXPECT_EQ(config.limitPositionAngle, 1);
  EXPECT_EQ(config.positionAngleStart, 350.0);
  EXPECT_EQ(config.positionAngleStop, 20.0);
  EXPECT_EQ(config.cropSearch, 1);
  EXPECT_EQ(config.cropPixels, 30);
  EXPECT_EQ(config.timeLimitMinutes, 15.0);
  EXPECT_EQ(config.multithreading, 1);
  EXPECT_EQ(config.threadCount, 8);
  EXPECT_EQ(config.minMovement, 5.0);

  ByteWriter writer;
  writer.WriteRecord(config);
  // The four-iterator form of std::equal also compares lengths, so a writer that emitted one byte
  // too few or too many fails even when the shared part agrees.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), writer.Bytes().begin(), writer.Bytes().end()));
  // One byte short of the record must be refused. This comes last because config is overwritten or
  // left alone by the failed read and is not looked at again.
  EXPECT_FALSE(ByteReader(std::span(bytes).first(167)).ReadRecord(config));
}

TEST(TrackerConfig, NewRecordIsAllZeroBytes) {
  const TRACKER_CONFIG config{};
  std::array<uint8_t, sizeof(TRACKER_CONFIG)> bytes;
  // Copying the object's raw bytes brings the padding between fields into the check, which
  // comparing fields would leave out.
  std::memcpy(bytes.data(), &config, sizeof config);
  for (uint8_t b : bytes) ASSERT_EQ(b, 0);
}

// With the configuration skipped, the motion grid of the previous run stays while the fixed fields
// are written anew.
TEST(TrackerConfig, RunPreparationKeepsTheMotionGrid) {
  TRACKER_CONFIG config{};
  // The temporary array lives until the end of this statement, and so does the reader over it.
  ByteReader(HandWrittenConfig()).ReadRecord(config);
  // The arguments differ from the stored 15.0 minutes and 5.0 pixels, so the checks on 12.0 and
  // 3.5 show that both fields were rewritten.
  PrepareTrackerConfigForRun(config, 1, 12.0, 3.5);
  EXPECT_EQ(config.rateStart, 12.5);
  EXPECT_EQ(config.rateStop, 1e12);
  EXPECT_EQ(config.minImageShift, 0.75);
  EXPECT_EQ(config.skipConfig, 1);
  EXPECT_EQ(config.forceGranularity, 0);
  EXPECT_EQ(config.granularityPct, 67);
  EXPECT_EQ(config.limitSpeed, 0);
  EXPECT_EQ(config.limitPositionAngle, 0);
  EXPECT_EQ(config.cropSearch, 1);
  EXPECT_EQ(config.cropPixels, 30);
  EXPECT_EQ(config.multithreading, 0);
  EXPECT_EQ(config.threadCount, 1);
  EXPECT_EQ(config.timeLimitMinutes, 12.0);
  EXPECT_EQ(config.minMovement, 3.5);
}

}  // namespace
