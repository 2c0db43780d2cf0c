// The TLE texts of orbit-fit result files: the header checks and the blocks kept before a bad one.
#include "satellites/orbit_result_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace orbit_result_texts_test {

// Header words, then for every block its length word (as given) and its text.
std::string ResultFile(std::vector<uint32_t> header, const std::vector<std::pair<uint32_t, std::string>>& blocks) {
  ByteWriter writer;
  for (uint32_t word : header) writer.Write(word);
  // The length word comes from the case and not from text.size(), so a case can declare a wrong
  // one: {60, c} announces 60 bytes and supplies 9.
  for (const auto& [length, text] : blocks) {
    writer.Write(length);
    writer.WriteBytes(text.data(), text.size());
  }
  return std::string(writer.Bytes().begin(), writer.Bytes().end());
}

// A bad header gives no value at all, while a bad block only ends the reading and keeps the text
// gathered so far. Callers therefore cannot take a returned text as proof that the file was
// complete.
TEST(OrbitResultTextsTest, HeaderChecksAndBlocks) {
  testsupport::ScopedAppData appData;
  const std::string path = appData.File("online_findorb_result.dat");
  const std::string a = "0 FIT A\r\n1 ...\r\n2 ...\r\n", b = "0 FIT B\r\n", c = "0 FIT C\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<std::string> text;
  };
  // The header words are version, type, block count and largest block length. With a largest block
  // of 10, the 9 bytes of b are read, the 23 of a stop the reading, and the last block is not
  // reached although it would fit. The rejected size 104857601 is one more than 100 * 1024 * 1024.
  const Case cases[] = {
      {"three blocks", ResultFile({0x1FFFF, 103, 3, 64}, {{23, a}, {9, b}, {9, c}}), a + b + c},
      {"type 100 is not read", ResultFile({0x1FFFF, 100, 3, 64}, {{23, a}, {9, b}, {9, c}}), std::nullopt},
      {"other version", ResultFile({0x20000, 103, 1, 64}, {{23, a}}), std::nullopt},
      {"no blocks", ResultFile({0x1FFFF, 103, 0, 64}, {}), std::nullopt},
      {"10000 blocks", ResultFile({0x1FFFF, 103, 10000, 64}, {{23, a}}), std::nullopt},
      {"largest block 0", ResultFile({0x1FFFF, 103, 1, 0}, {{23, a}}), std::nullopt},
      {"largest block too big", ResultFile({0x1FFFF, 103, 1, 104857601}, {{23, a}}), std::nullopt},
      {"short header", ResultFile({0x1FFFF, 103, 1}, {}), std::nullopt},
      {"a block beyond the declared largest ends the reading", ResultFile({0x1FFFF, 103, 3, 10}, {{9, b}, {23, a}, {9, c}}), b},
      {"a block beyond the file ends the reading", ResultFile({0x1FFFF, 103, 2, 64}, {{9, b}, {60, c}}), b},
      {"fewer blocks than counted", ResultFile({0x1FFFF, 103, 5, 64}, {{9, b}, {9, c}}), b + c},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::WriteBinaryFile(path, c.bytes);
    EXPECT_EQ(ReadOrbitResultTexts(path), c.text);
  }
  // A missing file gives the same empty result as a bad header.
  std::filesystem::remove(path);
  EXPECT_EQ(ReadOrbitResultTexts(path), std::nullopt);
}

}  // namespace orbit_result_texts_test
