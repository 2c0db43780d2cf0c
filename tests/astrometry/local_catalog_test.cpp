// Local catalogue trees: cell ids and tile paths, the cells an image touches, and the Gaia EDR3
// tile format and tree reader.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "astrometry/catalog_cells.h"
#include "astrometry/local_gaia_edr3.h"
#include "core/little_endian.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// North up, east left, 1.5 arcseconds per pixel, 512 x 512 around (150, +20).
WCS_SOLUTION Field() {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRPIX1 = 257;
  w.CRPIX2 = 257;
  w.CRVAL1 = 150;
  w.CRVAL2 = 20;
  w.CD1_1 = -1.5 / 3600;
  w.CD2_2 = 1.5 / 3600;
  WcsInvertCD(&w);
  return w;
}

GAIA_EDR3_RECORD Star(double ra, double dec, double g, double bp = 0, double rp = 0) {
  GAIA_EDR3_RECORD r;
  r.ra = static_cast<uint32_t>(std::llround(ra * 1e7));
  r.dec = static_cast<int32_t>(std::llround(dec * 1e7));
  r.g = static_cast<uint16_t>(std::lround(g * 1000));
  r.bp = static_cast<uint16_t>(std::lround(bp * 1000));
  r.rp = static_cast<uint16_t>(std::lround(rp * 1000));
  return r;
}

TEST(CatalogCells, IdsAndTilePaths) {
  struct Case {
    double ra, dec;
    int32_t id;
  };
  const Case cases[] = {{123, 12, 1020012300}, {0.25, -12.25, 777500025}, {359, -90, 35900}, {0, 0, 900000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(CatalogCellId(c.ra, c.dec), c.id);
    double ra = -1, dec = -1;
    DecodeCellId(c.id, &ra, &dec);
    EXPECT_DOUBLE_EQ(ra, c.ra);
    EXPECT_DOUBLE_EQ(dec, c.dec);
  }
  EXPECT_EQ(DegreeTilePaths("folder", 123, 12), std::vector<std::string>{"folder/de_N012/ra_123"});
  EXPECT_EQ(DegreeTilePaths("folder", 7, -13), std::vector<std::string>{"folder/de_S013/ra_007"});
  EXPECT_EQ(DegreeTilePaths("folder", 45, 0), (std::vector<std::string>{"folder/de_N000/ra_045", "folder/de_S000/ra_045"}));
}

// The field spans about +-0.11 degree; with the 400-pixel margin, +-0.28 degree. A 1-degree cell
// is listed when a point of its 3 x 3-degree neighbourhood grid (quarter-degree spacing) lands in
// that margin: only whole-degree grid points come near, so RA 149 ... 151 and Dec 19 ... 21.
TEST(CatalogCells, CellsOfAFieldWorkedByHand) {
  std::vector<int32_t> expected;
  for (int dec : {19, 20, 21}) {
    for (int ra : {149, 150, 151}) expected.push_back(CatalogCellId(ra, dec));
  }
  EXPECT_EQ(ListCatalogCells(Field(), 512, 512, 0, {}), expected);
}

TEST(CatalogCells, NoCellsWithoutAUsableSolution) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.CD1_1 = std::nan("");
  EXPECT_TRUE(ListCatalogCells(w, 512, 512, 0, {}).empty());
}

TEST(CatalogCells, FarSidePointsAreRejected) {
  const WCS_SOLUTION w = Field();
  const auto near = WcsSkyToPixel(w, 150.01, 20.02);
  EXPECT_TRUE(IsPixelAtSkyPosition(w, 150.01, 20.02, near[0], near[1]));
  // The antipode projects onto the same pixel through the tangent plane.
  const auto far = WcsSkyToPixel(w, 330.01, -20.02);
  EXPECT_NEAR(far[0], near[0], 1e-6);
  EXPECT_NEAR(far[1], near[1], 1e-6);
  EXPECT_FALSE(IsPixelAtSkyPosition(w, 330.01, -20.02, far[0], far[1]));
}

TEST(GaiaEDR3Tile, RecordBytesWrittenByHand) {
  testsupport::TempDir dir;
  // One 14-byte record after the format words: G 12.345, BP 12.9, RP 11.8, Dec -1.5, RA 200.25.
  std::vector<uint8_t> b(8 + 14);
  WriteLE<uint32_t>(&b[0], 0x7f6551ff);
  WriteLE<uint32_t>(&b[4], 0x4adc3885);
  WriteLE<uint16_t>(&b[8], static_cast<uint16_t>(12345 + kGaiaEDR3OffsetG));
  WriteLE<uint16_t>(&b[10], 12900);
  WriteLE<uint16_t>(&b[12], 11800);
  WriteLE<uint32_t>(&b[14], static_cast<uint32_t>(-15000000) + kGaiaEDR3OffsetDec);
  WriteLE<uint32_t>(&b[18], 2002500000u + kGaiaEDR3OffsetRa);
  const fs::path path = dir / "ra_200";
  testsupport::WriteBinaryFile(path, std::string(b.begin(), b.end()));
  std::vector<GAIA_EDR3_RECORD> records;
  bool colours = false;
  ASSERT_TRUE(ReadGaiaEDR3Tile(path.string(), &records, &colours));
  EXPECT_TRUE(colours);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].g, 12345);
  EXPECT_EQ(records[0].bp, 12900);
  EXPECT_EQ(records[0].rp, 11800);
  EXPECT_EQ(records[0].dec, -15000000);
  EXPECT_EQ(records[0].ra, 2002500000u);

  // The writer gives the same bytes; the 10-byte layout has no format words and no colours.
  ASSERT_TRUE(WriteGaiaEDR3Tile((dir / "again").string(), records, true));
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "again"), std::string(b.begin(), b.end()));
  ASSERT_TRUE(WriteGaiaEDR3Tile((dir / "plain").string(), records, false));
  const std::string plain = testsupport::ReadBinaryFile(dir / "plain");
  ASSERT_EQ(plain.size(), 10u);
  EXPECT_EQ(plain.substr(0, 2), std::string(reinterpret_cast<const char*>(&b[8]), 2));
  EXPECT_EQ(plain.substr(2, 8), std::string(reinterpret_cast<const char*>(&b[14]), 8));

  // A short trailing record is not read; a missing file fails.
  testsupport::WriteBinaryFile(dir / "short", std::string(b.begin(), b.end() - 1));
  ASSERT_TRUE(ReadGaiaEDR3Tile((dir / "short").string(), &records, &colours));
  EXPECT_TRUE(records.empty());
  EXPECT_FALSE(ReadGaiaEDR3Tile((dir / "missing").string(), &records, &colours));
}

class GaiaEDR3TreeTest : public ::testing::Test {
 protected:
  // Every tile of the field's nine cells, empty unless given records.
  void WriteTree(bool withColours, const std::vector<GAIA_EDR3_RECORD>& centreTile) {
    for (int dec : {19, 20, 21}) {
      for (int ra : {149, 150, 151}) {
        const std::string path = DegreeTilePaths(dir_.str(), ra, dec)[0];
        fs::create_directories(fs::path(path).parent_path());
        const bool centre = ra == 150 && dec == 20;
        ASSERT_TRUE(WriteGaiaEDR3Tile(path, centre ? centreTile : std::vector<GAIA_EDR3_RECORD>{}, withColours));
      }
    }
  }
  LOCAL_CATALOG_QUERY Query() const {
    LOCAL_CATALOG_QUERY q;
    q.wcs = Field();
    q.width = 512;
    q.height = 512;
    q.minMag = 8;
    q.maxMag = 18;
    q.bandIndex = 2;
    return q;
  }

  testsupport::TempDir dir_;
  std::vector<LOCAL_CATALOG_STAR> stars_;
  LocalStarSink sink_ = [this](const LOCAL_CATALOG_STAR& s) { stars_.push_back(s); };
};

TEST_F(GaiaEDR3TreeTest, KeepsStarsInRangeThatProjectIntoTheImage) {
  WriteTree(true, {Star(150.01, 20.02, 12.5, 12.9, 11.9),  // kept
                   Star(150.5, 20.5, 12.0),                // in the tile, outside the image
                   Star(150.02, 20.01, 19.5),              // fainter than the range
                   Star(150.03, 19.99, 7.5),               // brighter than the range
                   Star(330.01, -20.02, 12.0)});           // far side: same pixel as the first
  bool colourFlag = false;
  std::string error;
  EXPECT_EQ(ReadGaiaEDR3Tree(dir_.str(), Query(), sink_, &colourFlag, &error), kLocalTreeDone);
  ASSERT_EQ(stars_.size(), 1u);
  const LOCAL_CATALOG_STAR& s = stars_[0];
  EXPECT_NEAR(s.ra, 150.01, 1e-7);
  EXPECT_NEAR(s.dec, 20.02, 1e-7);
  EXPECT_EQ(s.kind, 4);
  EXPECT_EQ(s.bandIndex, 2);
  EXPECT_DOUBLE_EQ(s.fallback, 12.5);
  EXPECT_DOUBLE_EQ(s.bands[8], 12.5);   // G
  EXPECT_DOUBLE_EQ(s.bands[9], 11.9);   // RP
  EXPECT_DOUBLE_EQ(s.bands[10], 12.9);  // BP
  EXPECT_DOUBLE_EQ(s.minMag, 8);
  EXPECT_DOUBLE_EQ(s.maxMag, 18);
  EXPECT_TRUE(colourFlag);
}

TEST_F(GaiaEDR3TreeTest, PlainTilesGiveGOnlyAndClearTheColourFlag) {
  WriteTree(false, {Star(150.01, 20.02, 12.5, 12.9, 11.9)});
  bool colourFlag = true;
  std::string error;
  EXPECT_EQ(ReadGaiaEDR3Tree(dir_.str(), Query(), sink_, &colourFlag, &error), kLocalTreeDone);
  ASSERT_EQ(stars_.size(), 1u);
  EXPECT_EQ(stars_[0].bandIndex, 0);
  EXPECT_DOUBLE_EQ(stars_[0].bands[8], 12.5);
  EXPECT_DOUBLE_EQ(stars_[0].bands[9], 0);
  EXPECT_DOUBLE_EQ(stars_[0].bands[10], 0);
  EXPECT_FALSE(colourFlag);
}

TEST_F(GaiaEDR3TreeTest, MissingTileFailsAndAbortStops) {
  WriteTree(true, {Star(150.01, 20.02, 12.5)});
  const std::string missing = DegreeTilePaths(dir_.str(), 151, 21)[0];
  fs::remove(missing);
  std::string error;
  EXPECT_EQ(ReadGaiaEDR3Tree(dir_.str(), Query(), sink_, nullptr, &error), kLocalTreeFailed);
  EXPECT_EQ(error, "Could not open '" + missing + "' for reading");

  LOCAL_CATALOG_QUERY query = Query();
  query.abortRequested = [] { return true; };
  stars_.clear();
  EXPECT_EQ(ReadGaiaEDR3Tree(dir_.str(), query, sink_, nullptr, &error), kLocalTreeAborted);
  EXPECT_TRUE(stars_.empty());
}

}  // namespace
