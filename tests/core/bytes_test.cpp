// CRC-32, CRC-32C and little-endian helpers against values from Python's zlib, crcmod and struct
// modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/crc32.h"
#include "core/little_endian.h"

namespace {

TEST(Crc32, MatchesZlib) {
  // Holds each byte value from 0 to 255 once, so bytes with the top bit set are covered too.
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  const struct {
    std::string data;
    uint32_t crc;
  } cases[] = {
      {"123456789", 0xCBF43926u},
      {"", 0u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {all, 0x29058C73u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Crc32(reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size()), c.crc)
        << "length " << c.data.size();
  }
}

// Expected values from crcmod's predefined "crc-32c"; the 32-byte vectors are also those of the
// iSCSI standard's appendix.
TEST(Crc32C, MatchesCrcmod) {
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  const struct {
    std::string data;
    uint32_t crc;
  } cases[] = {
      {"123456789", 0xE3069283u},
      {"", 0u},
      {"a", 0xC1D04330u},
      {std::string(32, '\0'), 0x8A9136AAu},
      {std::string(32, '\xFF'), 0x62A8AB43u},
      {all, 0x9C44184Bu},
  };
  for (const auto& c : cases) {
    // The length comes from size(), so the 32 zero bytes are all hashed instead of ending the
    // string.
    EXPECT_EQ(Crc32C(reinterpret_cast<const unsigned char*>(c.data.data()), c.data.size()), c.crc)
        << "length " << c.data.size();
  }
}

TEST(LittleEndian, ReadsAndWritesHandWrittenBytes) {
  // Packed with no padding: FF FF 01 00 is 0x1FFFF, 34 12 is 0x1234, and the last eight bytes are
  // 1.5, which starts at offset 6 and so does not sit on a multiple of eight.
  const uint8_t bytes[] = {0xFF, 0xFF, 0x01, 0x00, 0x34, 0x12, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F};
  ByteReader reader(bytes);
  uint32_t version = 0;
  int16_t small = 0;
  double value = 0;
  ASSERT_TRUE(reader.Read(version));
  ASSERT_TRUE(reader.Read(small));
  ASSERT_TRUE(reader.Read(value));
  EXPECT_EQ(version, 0x1FFFFu);
  EXPECT_EQ(small, 0x1234);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(reader.Remaining(), 0u);

  ByteWriter writer;
  writer.Write<uint32_t>(0x1FFFF);
  writer.Write<int16_t>(0x1234);
  // The type is deduced as double here, so eight bytes are written; the integers name theirs to
  // fix the width.
  writer.Write(1.5);
  EXPECT_EQ(writer.Bytes(), std::vector<uint8_t>(std::begin(bytes), std::end(bytes)));
}

TEST(LittleEndian, ShortBufferFailsWithoutMovingOrWriting) {
  const uint8_t bytes[] = {1, 2, 3};
  ByteReader reader(bytes);
  uint32_t word = 77;
  EXPECT_FALSE(reader.Read(word));
  EXPECT_EQ(word, 77u);
  EXPECT_EQ(reader.Position(), 0u);
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(reader.ReadBytes(out, 4));
  EXPECT_EQ(out[0], 'x');
  EXPECT_FALSE(reader.Skip(4));
  uint16_t half = 0;
  // Two bytes still fit, and 01 02 reads as 0x0201 only if the three failed calls left the
  // position at 0. One byte then remains, too few for a second uint16_t.
  EXPECT_TRUE(reader.Read(half));
  EXPECT_EQ(half, 0x0201);
  EXPECT_FALSE(reader.Read(half));
  EXPECT_EQ(reader.Remaining(), 1u);
}

TEST(ByteSwap, GivesBigEndianFileValues) {
  // Python: struct.pack('>d', -1234.5625) = c0934a4000000000, struct.pack('>f', 3.25) = 40500000.
  const uint8_t bigDouble[] = {0xC0, 0x93, 0x4A, 0x40, 0, 0, 0, 0};
  const uint8_t bigFloat[] = {0x40, 0x50, 0x00, 0x00};
  double d;
  float f;
  // memcpy keeps the file's byte order, so on a little-endian host d and f hold scrambled values
  // until they are swapped.
  std::memcpy(&d, bigDouble, 8);
  std::memcpy(&f, bigFloat, 4);
  EXPECT_EQ(SwapDoubleBytes(d), -1234.5625);
  EXPECT_EQ(SwapFloatBytes(f), 3.25f);
  EXPECT_EQ(SwapDoubleBytes(SwapDoubleBytes(d)), d);
}

}  // namespace
