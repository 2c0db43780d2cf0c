// Cell texts of the image list table.
#include "image/image_list_columns.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image/img_mgr_entry.h"
#include "image/line_ephemeris.h"

namespace {

TEST(ImageListColumnsTest, CellsFollowTheirFormatsAndEphemerisColumnsShowDashesWithoutALine) {
  IMG_MGR_ENTRY entry;
  // The index counts from 0 and the table from 1, so 4 is shown as 5.
  entry.listIndex = 4;
  entry.path = "/data/n1/frame004.fit";
  entry.exposure = 30;
  entry.deltaMinutes = 1;
  entry.elapsedMinutes = 4.5;
  entry.dateTimeText = "2024-03-05 06:07:08.250";
  entry.hasWCS = true;
  entry.width = 512;
  entry.height = 256;
  entry.bitpix = -32;
  entry.filter = "V";
  const std::pair<const char*, const char*> plain[] = {
      {"Num", "5"},         {"Path", "/data/n1/frame004.fit"}, {"ExpTime", "30.000000"}, {"DeltaTime", "1.000000"},
      {"TotalElapsed", "4.500000"}, {"DateObs", "2024-03-05 06:07:08.250"}, {"HasWCS", "Yes"}, {"Width", "512"},
      {"Height", "256"},    {"bpp", "-32"},   {"Filter", "V"}};
  for (const auto& [column, text] : plain) EXPECT_EQ(ImageListCellText(entry, column), text) << column;
  // Going by the EPH_ prefix over the real column list also covers an ephemeris column added
  // later.
  for (const std::string& column : ImageListColumnIds()) {
    if (column.rfind("EPH_", 0) == 0) {
      EXPECT_EQ(ImageListCellText(entry, column), "---") << column;
    }
  }
  // Eleven plain columns and eleven ephemeris columns, counting EPH_IN_FOV, which is checked on
  // its own below.
  EXPECT_EQ(ImageListColumnIds().size(), 22u);

  auto line = std::make_shared<LINE_EPHEMERIS>();
  // The date cell shows the day with a fraction: 22028.25 seconds after midnight divided by 86400
  // is 0.254957, hence 5.254957.
  line->time = 1709618828.0 + 0.25;  // 2024-03-05 06:07:08.25
  line->ra = 123.456789;
  line->dec = -5.5;
  line->magVis = 17.456;
  line->motionRate = 0.75;
  line->motionPA = 271.234;
  line->elevation = 45.678;
  line->azimuth = 180.004;
  line->pixelX = 100.126;
  // A negative position is printed as it is; the dashes are kept for an entry that has no line at
  // all.
  line->pixelY = -1;
  // The entry shares this object, so the changes to inImage below show in its cells without a new
  // assignment.
  entry.ephemeris = line;
  const std::pair<const char*, const char*> eph[] = {
      {"EPH_DATE", "2024 3 5.254957"}, {"EPH_RA", "123.456789"}, {"EPH_DE", "-5.500000"}, {"EPH_MAG", "17.46"},
      {"EPH_SPD", "0.750000"},         {"EPH_PA", "271.23"},     {"EPH_ALT", "45.68"},   {"EPH_AZ", "180.00"},
      {"EPH_X", "100.13"},             {"EPH_Y", "-1.00"}};
  for (const auto& [column, text] : eph) EXPECT_EQ(ImageListCellText(entry, column), text) << column;
  for (const auto& [inImage, text] : {std::pair<int, const char*>{1, "Yes"}, {0, "No"}, {2, "Unknown"}}) {
    line->inImage = inImage;
    EXPECT_EQ(ImageListCellText(entry, "EPH_IN_FOV"), text);
  }
  for (const char* centred : {"Num", "HasWCS", "bpp", "Filter"}) EXPECT_TRUE(IsImageListColumnCentred(centred));
  EXPECT_FALSE(IsImageListColumnCentred("Path"));
}

}  // namespace
