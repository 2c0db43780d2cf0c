// The cluster client's time-outs: hand-written file bytes read, missing or zero values defaulted.
#include "cluster/cluster_client_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/little_endian.h"
#include "support/scoped_app_data.h"

namespace {

// Lays out the 12-byte file by hand: version at 0, inactivity at 4, silent at 8, little-endian.
// The stream is a temporary that closes at the end of its statement, so the file is complete
// before the settings are read.
void PutClusterClientFile(const testsupport::ScopedAppData& appData, uint32_t version, int32_t inactivity,
                          int32_t silent) {
  std::vector<uint8_t> bytes(12);
  WriteLE<uint32_t>(bytes.data(), version);
  WriteLE<int32_t>(bytes.data() + 4, inactivity);
  WriteLE<int32_t>(bytes.data() + 8, silent);
  std::ofstream(appData.File("cluster_client_conf.dat"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ClusterClientSettings, FileValuesAndDefaults) {
  struct Case {
    bool write;
    uint32_t version;
    int32_t inactivity, silent;
    int32_t expectInactivity, expectSilent;
  };
  // The defaults are 60 and 180 seconds. The third row pairs a zero with a negative value under a
  // good version, and the last has good values under a version one too low, so each reason for a
  // default is tried apart from the other.
  const Case cases[] = {
      {false, 0, 0, 0, 60, 180},           // no file
      {true, 0x20000, 15, 40, 15, 40},     // stored values
      {true, 0x20000, 0, -5, 60, 180},     // unusable values keep their defaults
      {true, 0x1FFFF, 15, 40, 60, 180},    // another version
  };
  for (const Case& c : cases) {
    // Created anew for each case, so the first really finds no file and none inherits the values
    // of the case before.
    testsupport::ScopedAppData appData;
    if (c.write) PutClusterClientFile(appData, c.version, c.inactivity, c.silent);
    const CLUSTER_CLIENT_SETTINGS read = ReadClusterClientSettings();
    EXPECT_EQ(read.inactivitySeconds, c.expectInactivity);
    EXPECT_EQ(read.silentNodeSeconds, c.expectSilent);
  }
}

TEST(ClusterClientSettings, WrittenBytesMatchTheLayout) {
  testsupport::ScopedAppData appData;
  ASSERT_TRUE(WriteClusterClientSettings({25, 90}));
  std::ifstream in(appData.File("cluster_client_conf.dat"), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Stops the test on a short file, because the reads below reach up to byte 12.
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(ReadLE<uint32_t>(bytes.data()), 0x20000u);
  EXPECT_EQ(ReadLE<int32_t>(bytes.data() + 4), 25);
  EXPECT_EQ(ReadLE<int32_t>(bytes.data() + 8), 90);
}

}  // namespace
