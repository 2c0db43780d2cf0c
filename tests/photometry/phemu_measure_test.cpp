// Mutual-event photometry steps: the sky region's sampling and median, the batch size of the
// folder run, the settings record and the CSV export against lines written
// by hand.
#include "photometry/phemu_measure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "photometry/phemu_photometry_settings.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

TEST(PhemuMeasure, SkySamplingStepByRegionArea) {
  const std::pair<int64_t, int> rows[] = {
      {9999, 1},          {10000, 2},          {200 * 100, 2},         {99999, 2},          {100000, 4},
      {999999, 4},        {1000000, 8},        {10000000, 16},         {99999999, 16},      {100000000, 32},
      {5000000000LL, 32},
  };
  for (const auto& [area, step] : rows) EXPECT_EQ(PhemuSkySampleStep(area), step) << area;
}

TEST(PhemuMeasure, SkyLevelIsTheMedianOfTheShiftedRegionsSamples) {
  // A 200 x 100 region is sampled at every 2nd pixel counted row by row. Its columns alternate
  // 10 (even x) and 30 (odd x) and rows start at even counts, so every sample is 10 (all pixels
  // would give the upper middle 30); shifted by one column every sample is 30.
  const int w = 260, h = 140;
  std::vector<uint16_t> pixels(w * h, 7);
  for (int y = 10; y < 110; ++y)
    for (int x = 20; x < 221; ++x) pixels[y * w + x] = (x % 2 == 0) ? 10 : 30;
  EXPECT_EQ(PhemuSkyLevel(pixels.data(), w, h, {20, 10, 200, 100}, 0, 0), 10);
  EXPECT_EQ(PhemuSkyLevel(pixels.data(), w, h, {20, 10, 200, 100}, 1, 0), 30);
  // A small region uses every pixel; pixels outside the image are skipped: of the 3 x 3 region at
  // (-1, -1) only 4 pixels are inside, 1, 2, 3, 4, whose upper middle is 3.
  std::vector<uint16_t> small(16, 100);
  small[0] = 1;
  small[1] = 2;
  small[4] = 3;
  small[5] = 4;
  EXPECT_EQ(PhemuSkyLevel(small.data(), 4, 4, {-1, -1, 3, 3}, 0, 0), 3);
  EXPECT_EQ(PhemuSkyLevel(small.data(), 4, 4, {10, 10, 3, 3}, 0, 0), 0) << "no samples";
}

TEST(PhemuMeasure, BatchSizeInImages) {
  struct Row {
    double gb;
    int width, height, images;
  };
  const Row rows[] = {
      {2.0, 4096, 4096, 64}, {0.1, 4096, 4096, 3}, {0.001, 4096, 4096, 1},  // 0 images still gives 1
      {0.033, 4096, 4096, 1},                                               // 1 image
      {0, 4096, 4096, 1},    {2.0, 0, 0, 1},       {1.0, 1024, 512, 1024},
  };
  for (const Row& r : rows) EXPECT_EQ(PhemuBatchSize(r.gb, r.width, r.height), r.images) << r.gb;
}

TEST(PhemuMeasure, CsvHeaderAndRowsWrittenByHand) {
  PhemuResultRow a;
  a.time = 1700000000.25;
  a.targetX = 101.26;
  a.targetY = 55.04;
  a.refX = 140.5;
  a.refY = 60.0;
  a.sky = 812.5;
  a.targetFlux = 4000;
  a.refFlux = 10000;
  PhemuResultRow b = a;
  b.refFlux = 0.5;  // the ratio divides by at least 1
  b.targetFlux = 3;
  EXPECT_EQ(PhemuCsvText({a, b}),
            "DateObs,TgtX,TgtY,RefX,RefY,SkyBkgnd,FluxTgt,FluxRef,Tgt/Ref\r\n"
            "1700000000.250000,101.3,55.0,140.5,60.0,812.500000,4000.000000,10000.000000,0.400000\r\n"
            "1700000000.250000,101.3,55.0,140.5,60.0,812.500000,3.000000,0.500000,3.000000\r\n");
}

TEST(PhemuMeasure, SettingsFileBytes) {
  testsupport::ScopedAppData appData;
  SETTINGS_PHEMU_PHOTOMETRY s;
  s.maxSizeGB = 0.5;
  s.processAll = 1;
  s.searchRadius = 12;
  ASSERT_TRUE(WritePhemuPhotometrySettings(s));
  std::string expected(4 + 8264, '\0');
  const unsigned char version[4] = {0xFF, 0xFF, 0x01, 0x00};
  std::memcpy(&expected[0], version, 4);
  const unsigned char half[8] = {0, 0, 0, 0, 0, 0, 0xE0, 0x3F};  // 0.5 little-endian
  std::memcpy(&expected[4], half, 8);
  expected[12] = 1;
  expected[4 + 8244] = 12;
  EXPECT_EQ(testsupport::ReadBinaryFile(appData.File("settings_phemu_photometry.dat")), expected);
  SETTINGS_PHEMU_PHOTOMETRY back;
  ASSERT_TRUE(ReadPhemuPhotometrySettings(&back));
  EXPECT_EQ(back.maxSizeGB, 0.5);
  EXPECT_EQ(back.processAll, 1);
  EXPECT_EQ(back.searchRadius, 12);
  expected[2] = 0x02;  // a foreign version word leaves the defaults
  testsupport::WriteBinaryFile(appData.File("settings_phemu_photometry.dat"), expected);
  EXPECT_FALSE(ReadPhemuPhotometrySettings(&back));
  EXPECT_EQ(back.maxSizeGB, 2.0);
  EXPECT_EQ(back.searchRadius, 10);
}

}  // namespace
