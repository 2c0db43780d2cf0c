// Summary fields of a TLE store item read from TLE text files.
#include "satellites/tle_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "support/test_paths.h"

namespace {

const std::string kLine1 = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const std::string kLine2 = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";

class TLEFileTest : public ::testing::Test {
 protected:
  // Binary mode keeps "\r\n" and "\n" exactly as given on every platform. The temporary stream
  // closes at the end of its statement, so the text is on disk before the path is returned.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  testsupport::TempDir dir_;
};

TEST_F(TLEFileTest, ReadsTheThreeLineFormWithCarriageReturns) {
  MY_TLE_LIST_ITEM item;
  // The filler bytes make any field that is neither cleared nor read show up as a wrong value
  // below.
  std::memset(&item, 0x55, sizeof item);
  const std::string path =
      Write("iss.txt", "0 ISS (ZARYA)\r\n" + kLine1 + "\r\n" + kLine2 + "\r\n");
  ASSERT_TRUE(ReadTLEFile(path, &item, true));
  EXPECT_STREQ(item.name, "ISS (ZARYA)") << "the '0 ' prefix and the line end are not kept";
  EXPECT_STREQ(item.catalogue_number, "25544");
  // The designator keeps the padding blanks of its fixed-width column, whereas the name loses its
  // line end.
  EXPECT_STREQ(item.designator, "98067A  ");
  // The year stays as the two digits of the line, 08, and is not expanded to 2008.
  EXPECT_EQ(item.epoch_year, 8);
  EXPECT_DOUBLE_EQ(item.epoch_day, 264.51782528);
  EXPECT_DOUBLE_EQ(item.inclination, 51.6416);
  EXPECT_DOUBLE_EQ(item.node, 247.4627);
  // The line holds 0006703 with an implied decimal point in front.
  EXPECT_DOUBLE_EQ(item.eccentricity, 0.0006703);
  EXPECT_DOUBLE_EQ(item.mean_motion, 15.72125391);
  EXPECT_EQ(item.store_id, 0) << "a cleared item keeps only what the file gives";
  EXPECT_EQ(item.label[0], '\0');
}

TEST_F(TLEFileTest, WithoutClearingKeepsTheStoreFields) {
  MY_TLE_LIST_ITEM item{};
  // These two fields have no source in a TLE file, so they can only survive if the reader leaves
  // them alone.
  item.store_id = 12;
  std::strcpy(item.label, "GEO");
  ASSERT_TRUE(ReadTLEFile(Write("two.txt", kLine1 + "\n" + kLine2 + "\n"), &item, false));
  EXPECT_EQ(item.store_id, 12);
  EXPECT_STREQ(item.label, "GEO");
  EXPECT_STREQ(item.name, "") << "no name line";
  EXPECT_DOUBLE_EQ(item.mean_motion, 15.72125391);
}

TEST_F(TLEFileTest, LongNamesAreCutAndBlankLinesSkipped) {
  MY_TLE_LIST_ITEM item{};
  // Blank lines stand before and after the name, so one holding only spaces or a tab must not
  // replace it. The last line also ends without a newline and still has to be read.
  const std::string longName(300, 'N');
  ASSERT_TRUE(ReadTLEFile(
      Write("long.txt", "\n  \n" + longName + "\n\t\n" + kLine1 + "\n" + kLine2), &item, true));
  EXPECT_EQ(std::strlen(item.name), 199u);
}

TEST_F(TLEFileTest, AShortLine1GivesOnlyTheFieldsItReaches) {
  MY_TLE_LIST_ITEM item;
  std::memset(&item, 0x55, sizeof item);
  ASSERT_TRUE(ReadTLEFile(Write("short.txt", "1 2\n" + kLine2 + "\n"), &item, true));
  EXPECT_STREQ(item.catalogue_number, "2");
  EXPECT_STREQ(item.designator, "");
  EXPECT_EQ(item.epoch_year, 0);
  EXPECT_EQ(item.epoch_day, 0.0);
  EXPECT_DOUBLE_EQ(item.mean_motion, 15.72125391);
}

TEST_F(TLEFileTest, FailsWithoutBothLinesOrWithEmptyElements) {
  // Inclination, node, eccentricity and mean motion are zero here. Perigee and anomaly are not,
  // which shows that they do not count towards a usable set.
  const std::string zeroLine2 =
      "2 25544   0.0000   0.0000 0000000 130.5360 325.0288  0.00000000563537";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"only line 1", "NAME\n" + kLine1 + "\n"},
      {"only line 2", kLine2 + "\n"},
      {"empty file", ""},
      {"four elements all zero", kLine1 + "\n" + zeroLine2 + "\n"},
      {"line 1 shorter than its first field", "1 2\n"},
  };
  for (const Case& c : cases) {
    MY_TLE_LIST_ITEM item{};
    // Opening the stream truncates the file, so each case replaces the text of the one before
    // under the same name.
    EXPECT_FALSE(ReadTLEFile(Write("case.txt", c.text), &item, true)) << c.what;
  }
  MY_TLE_LIST_ITEM item{};
  // A file that cannot be opened is reported by the return value, like the bad contents above.
  EXPECT_FALSE(ReadTLEFile((dir_ / "missing.txt").string(), &item, true));
}

}  // namespace
