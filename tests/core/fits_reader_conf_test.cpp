/*
 * Checks how the cluster operation switch is loaded from and saved to fits_reader_conf.dat. The
 * file is a four-byte version word followed by a 64-byte record whose first byte is the switch. A
 * missing, older or cut-off file is refused and the structure then holds the defaults, with the
 * switch on.
 */
#include "core/fits_reader_conf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

using testsupport::WriteBytes;

using Bytes = std::vector<uint8_t>;

// The version word 0x20001 in little-endian order, then the 64 bytes of the record.
Bytes FileBytes(uint8_t versionLow, uint8_t versionHigh, uint8_t enable, size_t recordBytes = 64) {
  Bytes bytes = {versionLow, 0x00, versionHigh, 0x00};
  for (size_t i = 0; i < recordBytes; ++i) bytes.push_back(i == 0 ? enable : 0x00);
  return bytes;
}

TEST(FitsReaderConf, WithoutAFileClusterOperationIsOn) {
  testsupport::ScopedAppData appData;
  FITS_READER_CONF conf;
  // Dirties a byte beyond the switch to show that a failed read resets the reserved bytes too.
  conf.reserved[5] = 9;
  EXPECT_FALSE(ReadFitsReaderConf(conf));
  EXPECT_EQ(conf.enable_cluster_operation, 1);
  EXPECT_EQ(conf.reserved[5], 0);
}

TEST(FitsReaderConf, ReadsOnlyItsOwnVersionInFull) {
  struct Case {
    const char* what;
    Bytes file;
    bool accepted;
    int enable;
  };
  // The refused files that reach the switch store 0 there, so reading 1 afterwards proves that the
  // default was used and not the file's value.
  const Case cases[] = {
      {"switched off", FileBytes(0x01, 0x02, 0x00), true, 0},
      {"older version", FileBytes(0x00, 0x02, 0x00), false, 1},
      {"short record", FileBytes(0x01, 0x02, 0x00, 10), false, 1},
      {"no record", Bytes{0x01, 0x00, 0x02}, false, 1},
  };
  for (const Case& c : cases) {
    testsupport::ScopedAppData appData;
    WriteBytes(appData.File("fits_reader_conf.dat"), c.file);
    FITS_READER_CONF conf;
    EXPECT_EQ(ReadFitsReaderConf(conf), c.accepted) << c.what;
    EXPECT_EQ(conf.enable_cluster_operation, c.enable) << c.what;
  }
}

TEST(FitsReaderConf, WritesTheVersionWordAndTheRecord) {
  testsupport::ScopedAppData appData;
  FITS_READER_CONF conf;
  SetFitsReaderConfDefaults(conf);
  conf.enable_cluster_operation = 0;
  ASSERT_TRUE(WriteFitsReaderConf(conf));
  std::ifstream in(appData.File("fits_reader_conf.dat"), std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const Bytes written((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(written, FileBytes(0x01, 0x02, 0x00));
}

}  // namespace
