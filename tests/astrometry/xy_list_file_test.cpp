/*
 * Checks the FITS star list built by BuildXYListFile and WriteXYListFile, first byte by byte in
 * memory and then as a file on disk read by outside tools. The byte offsets all rest on one
 * layout: the primary header block at 0, the table header block at 2880, and rows of 16 bytes from
 * 5760. Rows supplies the input, and CardOf picks single header cards out of the result for
 * comparison.
 */
#include "astrometry/xy_list_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/fits_bytes.h"
#include "support/image_harness.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace {

// The halves and quarters here are exact in a 32-bit float, so a value read back from the file can
// be compared for equality without a tolerance.
std::vector<XY_SOURCE> Rows(int n) {
  std::vector<XY_SOURCE> rows;
  for (int i = 0; i < n; ++i) rows.push_back({10.5f + i, 20.25f + 2 * i, 1000.0f - i, 99.5f});
  return rows;
}

std::string Pad80(std::string text) {
  text.resize(80, ' ');
  return text;
}

// Searches the 36 cards of one header block. A missing keyword gives an empty string, on which a
// caller's substr at column 8 or later throws and so fails the test.
std::string CardOf(const std::string& file, size_t headerStart, const std::string& keyword) {
  for (size_t pos = headerStart; pos + 80 <= headerStart + 2880; pos += 80) {
    std::string card = file.substr(pos, 80);
    // The keyword is padded to the full eight columns, so "NAXIS" becomes "NAXIS   " and cannot
    // match the NAXIS2 card.
    if (card.compare(0, 8, (keyword + "        ").substr(0, 8)) == 0) return card;
  }
  return {};
}

TEST(XYListFile, SizesAndPaddingFollowTheRowCountAndLimit) {
  struct Case {
    int found, limit, naxis2;
    size_t bytes;
  };
  const Case cases[] = {
      {0, 9000, 0, 5760},                      // two header blocks only
      {12000, 9000, 9000, 5760 + 144000},      // 50 data blocks exactly, no padding
      {300, 300, 300, 5760 + 5760},            // 4800 bytes of rows, 960 zero bytes
      {180, 300, 180, 5760 + 2880},            // one data block exactly
      {7, 300, 7, 5760 + 2880},
  };
  for (const Case& c : cases) {
    const std::string file = BuildXYListFile(640, 480, Rows(c.found), c.limit);
    EXPECT_EQ(file.size(), c.bytes) << c.found;
    const std::string card = CardOf(file, 2880, "NAXIS2");
    EXPECT_EQ(card.substr(10, 20), std::string(20 - std::to_string(c.naxis2).size(), ' ') + std::to_string(c.naxis2));
    if (c.found > 0) {
      // With 7 rows the data ends at 5760 + 112 = 5872, and the remaining 2768 bytes of the block
      // must be zero.
      const size_t end = 5760 + 16 * static_cast<size_t>(c.naxis2);
      EXPECT_EQ(file.substr(end), std::string(file.size() - end, '\0'));
    }
  }
}

TEST(XYListFile, CardsStandInTheirColumns) {
  const std::string seven = BuildXYListFile(100, 100, Rows(7), 300);
  EXPECT_EQ(CardOf(seven, 2880, "NAXIS2"),
            Pad80("NAXIS2  =" + std::string(20, ' ') + "7 / number of rows in table"));
  const std::string many = BuildXYListFile(100, 100, Rows(1234), 9000);
  EXPECT_EQ(CardOf(many, 2880, "NAXIS2").substr(9, 21), std::string(17, ' ') + "1234");
  const std::string ttype4 = CardOf(seven, 2880, "TTYPE4");
  EXPECT_EQ(ttype4.substr(8, 3), "= '");
  EXPECT_EQ(ttype4.substr(10, 12), "'BACKGROUND'");
  EXPECT_EQ(seven.substr(0, 80), Pad80("SIMPLE  =                    T / file does conform to FITS standard"));
  EXPECT_EQ(seven.substr(480, 3), "END");  // after the six primary cards
  EXPECT_EQ(seven.substr(2880, 80), Pad80("XTENSION= 'BINTABLE'           / binary table extension"));
}

TEST(XYListFile, RowsAreBigEndianReals) {
  const std::string file = BuildXYListFile(10, 10, {{1.5f, -2.0f, 1000.0f, 0.25f}}, 10);
  // Byte order shows in the first value: 1.5f is 3F C0 00 00 in the file, where a little-endian
  // copy would give 00 00 C0 3F.
  EXPECT_EQ(file.substr(5760, 16), testsupport::BigEndianFloat32({1.5f, -2.0f, 1000.0f, 0.25f}));
}

TEST(XYListFile, ReadsInAstropyAndPassesFitsverify) {
  testsupport::TempDir dir;
  const std::string path = (dir / "list.fits").string();
  const auto rows = Rows(25);
  // 25 rows against a limit of 20: the checks below expect the first 20, in their given order.
  ASSERT_TRUE(WriteXYListFile(path, 1024, 768, rows, 20));
  const auto verify = testsupport::RunFitsverify(path);
  EXPECT_TRUE(verify.Succeeded()) << verify.out << verify.err;
  const auto r = testsupport::RunPythonScript(testsupport::FixtureDir() / "astrometry" / "xy_list_reference.py", {path});
  ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_EQ(json["hdus"], 2);
  EXPECT_EQ(json["extname"], "SOURCES");
  EXPECT_EQ(json["imagew"], 1024);
  EXPECT_EQ(json["imageh"], 768);
  EXPECT_EQ(json["columns"], nlohmann::json({"X", "Y", "FLUX", "BACKGROUND"}));
  // Stops the test on a wrong row count, because the loop below indexes 20 rows.
  ASSERT_EQ(json["rows"].size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(json["rows"][i][0].get<double>(), rows[i].x);
    EXPECT_EQ(json["rows"][i][1].get<double>(), rows[i].y);
    EXPECT_EQ(json["rows"][i][2].get<double>(), rows[i].flux);
    EXPECT_EQ(json["rows"][i][3].get<double>(), rows[i].background);
  }

  const std::string empty = (dir / "empty.fits").string();
  ASSERT_TRUE(WriteXYListFile(empty, 10, 10, {}, 9000));
  EXPECT_EQ(testsupport::ReadBinaryFile(empty).size(), 5760u);
  EXPECT_TRUE(testsupport::RunFitsverify(empty).Succeeded());
}

TEST(XYListFile, UnwritablePathFails) {
  // The parent folder does not exist, so the failure does not depend on the user's permissions; it
  // must come back as false.
  EXPECT_FALSE(WriteXYListFile("/nonexistent-dir/list.fits", 10, 10, Rows(1), 10));
}

}  // namespace
