// Packed designations of real MPC element files against the readable designations the same lines
// carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calculators/packed_designation.h"
#include "support/test_paths.h"

namespace {

// The tests read lines from element files, cut the packed and the readable designation out of
// fixed columns, and convert each into the other. FileLines splits on line feeds and drops a
// trailing carriage return, so column positions hold for both line endings. A file that cannot be
// opened gives no lines and no error, which is why both tests end with a minimum count.
std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trimmed(const std::string& text) {
  // A blank column has no first character to keep, and substr would throw on npos.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Packed(const char* readable) {
  char out[50];
  EXPECT_TRUE(PackDesignation(readable, out, sizeof out)) << readable;
  return out;
}

std::string Unpacked(const std::string& packed) {
  char out[50];
  UnpackDesignation(packed.c_str(), out, sizeof out);
  return out;
}

}  // namespace

// Columns 1-7 hold the packed number or provisional designation, columns 167-194 the readable
// "(number) name" or provisional designation.
TEST(PackedDesignationRealData, MinorPlanetElementFiles) {
  NORVEX_REQUIRE_SHARED_DATA();
  size_t numbers = 0, designations = 0;
  for (const char* name : {"MPC_NEA_K1972_excerpt.txt", "MPC_Distant_K194R_excerpt.txt"}) {
    for (const std::string& line : FileLines(testsupport::SharedDataDir() / "elements" / name)) {
      // The readable column ends at 194 (offset 166 plus 28), so header text and shorter lines are
      // passed over.
      if (line.size() < 194) continue;
      const std::string packed = Trimmed(line.substr(0, 7));
      const std::string readable = Trimmed(line.substr(166, 28));
      if (readable[0] == '(') {
        // For "(433) Eros" the closing parenthesis is at index 4, so three characters from index 1
        // give "433".
        const std::string number = readable.substr(1, readable.find(')') - 1);
        char out[50];
        EXPECT_TRUE(PackNumber(number.c_str(), out, sizeof out)) << number;
        EXPECT_EQ(out, packed) << number;
        UnpackNumber(packed.c_str(), out, sizeof out);
        EXPECT_EQ(out, number) << packed;
        ++numbers;
      } else {
        EXPECT_EQ(Packed(readable.c_str()), packed) << readable;
        EXPECT_EQ(Unpacked(packed), readable) << packed;
        ++designations;
      }
    }
  }
  // Without these floors a missing or empty file would pass with nothing compared.
  EXPECT_GT(numbers, 150u);
  EXPECT_GT(designations, 40u);
}

// Comets without a number: columns 5-12 hold the packed designation, columns 103 on the readable
// one followed by the comet's name in parentheses.
TEST(PackedDesignationRealData, CometElementFile) {
  NORVEX_REQUIRE_SHARED_DATA();
  size_t checked = 0;
  for (const std::string& line :
       FileLines(testsupport::SharedDataDir() / "elements" / "CometEls_excerpt_2021-10-16.txt")) {
    // Four leading blanks mean the comet has no number. The length check also keeps substr(102)
    // from throwing.
    if (line.size() < 120 || line.compare(0, 4, "    ") != 0) continue;
    const std::string packed = Trimmed(line.substr(4, 8));
    std::string readable = line.substr(102, 56);
    // The name starts at " (", so "C/1995 O1 (Hale-Bopp)" is cut to "C/1995 O1"; with no
    // parenthesis the whole text stays.
    readable = Trimmed(readable.substr(0, readable.find(" (")));
    EXPECT_EQ(Packed(readable.c_str()), packed) << readable;
    EXPECT_EQ(Unpacked(packed), readable) << packed;
    ++checked;
  }
  EXPECT_GT(checked, 100u);
}
