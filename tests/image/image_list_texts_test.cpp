/*
 * Checks the size and duration formatters against tables of values at and just below each change
 * of unit.
 */
#include "image/image_list_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageListTexts, ByteSizesChangeUnitAtEachPowerOf1024) {
  // The unit is chosen before rounding: 1048575 is one byte short of a megabyte, so it stays in KB
  // and rounds up to 1024.00.
  const std::pair<double, const char*> cases[] = {
      {0, "0 bytes"},           {1023, "1023 bytes"},         {1024, "1.00 KB"},
      {1048575, "1024.00 KB"},  {1048576, "1.00 MB"},         {1073741823, "1024.00 MB"},
      {1073741824, "1.00 GB"},  {5.5 * 1073741824.0, "5.50 GB"}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatByteSize(bytes), text) << bytes;
}

TEST(ImageListTexts, DurationsChangeUnitAtMinuteHourAndDay) {
  // Likewise 86399 s is 23.9997 hours, which prints as 24.000 hrs.
  const std::pair<double, const char*> cases[] = {
      {0, "0.000 sec"},        {59.9994, "59.999 sec"}, {60, "1.000 min"},  {3599, "59.983 min"},
      {3600, "1.000 hrs"},     {86399, "24.000 hrs"},   {86400, "1.000 days"}, {129600, "1.500 days"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}

}  // namespace
