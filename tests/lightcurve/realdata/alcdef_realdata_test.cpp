// The ALCDEF reader over the archive files in the shared data folder.
#include <gtest/gtest.h>

#include <vector>

#include "lightcurve/alcdef_reader.h"
#include "support/test_paths.h"

namespace {

// Two archive files are read with ReadAlcdefFile, and the block sizes, first points and metadata
// are compared with fixed values. PointCounts reduces a block list to one number per block in file
// order, so a single comparison catches a missing, split or merged block.
std::vector<size_t> PointCounts(const AlcdefBlockList& blocks) {
  std::vector<size_t> counts;
  for (const auto& b : blocks) counts.push_back(b->points.size());
  return counts;
}

TEST(AlcdefRealDataTest, ErosBlocks) {
  NORVEX_REQUIRE_SHARED_DATA();
  AlcdefBlockList blocks;
  ASSERT_TRUE(ReadAlcdefFile((testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt").string(), &blocks));
  // The nine blocks hold 215 points together, the count the Eros period tests rely on.
  EXPECT_EQ(PointCounts(blocks), (std::vector<size_t>{29, 30, 29, 30, 6, 30, 2, 30, 29}));
  // A failed EXPECT does not end the test, so at() is used: on an empty list it throws instead of
  // reading past the end.
  const ALCDEF_BLOCK& first = *blocks.at(0);
  EXPECT_DOUBLE_EQ(first.points[0].jd, 2458495.693115);
  EXPECT_DOUBLE_EQ(first.points[0].mag, 7.692);
  EXPECT_DOUBLE_EQ(first.points[0].magErr, 0.004);
  EXPECT_STREQ(first.meta.objectNumber, "433");
  EXPECT_STREQ(first.meta.mpcCode, "V38");
  EXPECT_EQ(first.meta.revisedData, 0);  // REVISEDATA is not a key
  EXPECT_EQ(first.meta.allowSharing, 1);
  // The value itself begins with "OBSERVERS=", and the reader keeps that text.
  EXPECT_STREQ(first.meta.observers, "OBSERVERS=T. Lister; J. Chatelain; E. Gomez");
  EXPECT_EQ(first.meta.sessionYear, 2019);
  EXPECT_EQ(first.meta.sessionSecond, 4);
}

TEST(AlcdefRealDataTest, ZachiaBlocks) {
  NORVEX_REQUIRE_SHARED_DATA();
  AlcdefBlockList blocks;
  ASSERT_TRUE(ReadAlcdefFile((testsupport::SharedDataDir() / "alcdef/ALCDEF_999_Zachia_20170614_142554.txt").string(), &blocks));
  EXPECT_EQ(PointCounts(blocks), (std::vector<size_t>{35, 42, 37, 12}));
  const ALCDEF_METADATA& m = blocks.at(0)->meta;
  EXPECT_EQ(m.hasPhase, 1);
  EXPECT_DOUBLE_EQ(m.phase, 13.54);
  EXPECT_DOUBLE_EQ(m.ltcDays, -0.006465);
  EXPECT_STREQ(m.objectRa, "");
  EXPECT_STREQ(m.objectName, "Zachia");
  // Five-field lines are read as their first three.
  EXPECT_DOUBLE_EQ(blocks[0]->points[0].jd, 2451425.613960);
  EXPECT_DOUBLE_EQ(blocks[0]->points[0].mag, 13.192);
  EXPECT_DOUBLE_EQ(blocks[0]->points[0].magErr, 0.008);
  // NONE is kept as text and not turned into an empty band.
  EXPECT_STREQ(m.ciBand, "NONE");
  EXPECT_EQ(m.standard, ALCDEF_STANDARD_INTERNAL);
}

}  // namespace
