// Single header values of FITS files read without keeping an image.
#include "image/fits_file_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace {

using testsupport::FitsCard;
using testsupport::FitsValueCard;

// Both tests write their files through Write into dir_, a directory the test framework creates
// anew with the fixture object for each test, so file names need to be unique only within one
// test.
class FitsFileInfo : public ::testing::Test {
 protected:
  // Puts the five basic image cards first and the test's own cards after them, then returns the
  // path as the string the readers take.
  std::string Write(const std::string& name, const std::vector<std::string>& extra) {
    std::vector<std::string> cards = {FitsValueCard("SIMPLE", "T"), FitsValueCard("BITPIX", "-32"),
                                      FitsValueCard("NAXIS", "2"), FitsValueCard("NAXIS1", "3"),
                                      FitsValueCard("NAXIS2", "2")};
    cards.insert(cards.end(), extra.begin(), extra.end());
    // The header alone: the readers never look at the data.
    const std::string path = (dir_ / name).string();
    testsupport::WriteBinaryFile(path, testsupport::FitsHeaderBytes(cards));
    return path;
  }
  testsupport::TempDir dir_;
};

TEST_F(FitsFileInfo, FullHeader) {
  const std::string path = Write(
      "stack.fit", {FitsCard("DATE-OBS", "= '2024-03-05T06:07:08.5'"), FitsValueCard("EXPOSURE", "45"),
                    FitsValueCard("CCD-TEMP", "-20.5"), FitsValueCard("SET-TEMP", "-20"),
                    FitsCard("STACK", "= 'true'"), FitsCard("PIERSIDE", "= 'East'"), FitsCard("FILTERS", "= 'V'")});
  int bitpix = 0, naxis1 = 0, naxis2 = 0;
  ASSERT_TRUE(ReadFITSDimensions(path, &bitpix, &naxis1, &naxis2));
  EXPECT_EQ(bitpix, -32);
  EXPECT_EQ(naxis1, 3);
  EXPECT_EQ(naxis2, 2);
  double t = 0, exposure = 0, temperature = 0;
  ASSERT_TRUE(ReadFITSTimeAndExposure(path, &t, &exposure));
  // 2024-03-05 06:07:08.5 taken as UTC, in seconds since 1970; the half second must survive.
  EXPECT_DOUBLE_EQ(t, 1709618828.5);
  EXPECT_DOUBLE_EQ(exposure, 45);
  ASSERT_TRUE(ReadFITSCCDTemperature(path, &temperature));
  // The file also carries SET-TEMP -20, so -20.5 proves that the value comes from CCD-TEMP.
  EXPECT_DOUBLE_EQ(temperature, -20.5);
  FITS_FILE_SUMMARY summary;
  ASSERT_TRUE(ReadFITSSummary(path, &summary));
  EXPECT_TRUE(summary.stack);
  EXPECT_EQ(summary.pierSide, 2);
  EXPECT_EQ(summary.filter, "V");
  EXPECT_EQ(summary.date.hour, 6);
  EXPECT_DOUBLE_EQ(summary.obsTime, 1709618828.5);
}

TEST_F(FitsFileInfo, MissingValuesAndFiles) {
  const std::string bare = Write("bare.fit", {FitsCard("DATE-OBS", "= '2024-03-05T06:07:08'")});
  // Starting at -1 makes a 0 written by a failed read distinguishable from an untouched output.
  double t = -1, exposure = -1, temperature = -1;
  EXPECT_FALSE(ReadFITSTimeAndExposure(bare, &t, &exposure)) << "no exposure";
  // The call returned false for the lack of an exposure, yet the time it did find is delivered.
  EXPECT_DOUBLE_EQ(t, 1709618828.0);
  EXPECT_EQ(exposure, 0);
  EXPECT_FALSE(ReadFITSExposure(bare, &exposure));
  EXPECT_FALSE(ReadFITSCCDTemperature(bare, &temperature));
  EXPECT_EQ(temperature, 0);
  FITS_FILE_SUMMARY summary;
  // The summary succeeds without the optional cards and reports defaults for them.
  ASSERT_TRUE(ReadFITSSummary(bare, &summary));
  EXPECT_FALSE(summary.stack);
  EXPECT_EQ(summary.filter, "---");
  EXPECT_EQ(summary.pierSide, 0);

  const std::string missing = (dir_ / "none.fit").string();
  // One variable serves all three outputs, so a write to any of them would disturb the 7.
  int bitpix = 7;
  EXPECT_FALSE(ReadFITSDimensions(missing, &bitpix, &bitpix, &bitpix));
  EXPECT_EQ(bitpix, 7);
  EXPECT_FALSE(ReadFITSObsTime(missing, &t));
  // t still held the time from the bare file, so 0 shows that this reader resets its output,
  // unlike ReadFITSDimensions.
  EXPECT_EQ(t, 0);
  EXPECT_FALSE(ReadFITSSummary(missing, &summary));
}

}  // namespace
