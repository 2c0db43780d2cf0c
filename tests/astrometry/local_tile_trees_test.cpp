// The local CMC15, APASS and ATLAS trees: the record layouts against bytes laid out by hand, the
// ATLAS colour transformations, coverage, and loads of test-written trees across RA 0 at Dec 0.
#include "astrometry/local_tile_trees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "astrometry/catalog_cells.h"
#include "astrometry/star_catalog.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(LocalTiles, Cmc15RecordMatchesItsByteLayout) {
  testsupport::TempDir dir;
  LOCAL_TILE_RECORD r;
  r.value[kTileB] = 12345;
  r.value[kTileV] = 11000;
  // 359.5 / 1e-7 does not fit a signed 32-bit integer, so the stored RA has to be treated as
  // unsigned.
  r.value[kTileRa] = 3595000000;  // 359.5 degrees
  r.value[kTileR] = 10500;
  r.value[kTileI] = 10000;
  r.value[kTileDec] = -5000000;   // -0.5 degrees
  r.value[kTileSloanR] = 10800;
  const std::string path = (dir / "tile").string();
  ASSERT_TRUE(WriteLocalTile(path, CMC15TileLayout(), {r}));
  const std::string raw = testsupport::ReadBinaryFile(path);
  const std::vector<uint8_t> bytes(raw.begin(), raw.end());
  // Five 16-bit magnitudes and two 32-bit angles: 5 * 2 + 2 * 4 = 18 bytes, with no padding.
  ASSERT_EQ(bytes.size(), 18u);
  auto u16 = [&](int at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  // The top byte is widened to unsigned before the shift; as a promoted int, a byte of 128 or more
  // would be shifted into the sign bit.
  auto u32 = [&](int at) {
    return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24);
  };
  // A stored field is its value plus a constant of its own, wrapping at the field's width. The RA
  // below shows the wrap: 3595000000 + 1049565735 = 4644565735, which is stored as 349598439 after
  // subtracting 2^32. The reader must subtract with the same width to get the value back.
  EXPECT_EQ(u16(0), static_cast<uint16_t>(12345 + 0x2b6d));
  EXPECT_EQ(u16(2), static_cast<uint16_t>(11000 + 0x71c3));
  EXPECT_EQ(u32(4), static_cast<uint32_t>(3595000000u + 0x3e8f1a27u));
  EXPECT_EQ(u16(8), static_cast<uint16_t>(10500 + 0x0d59));
  EXPECT_EQ(u16(10), static_cast<uint16_t>(10000 + 0x5a0e));
  EXPECT_EQ(u32(12), static_cast<uint32_t>(-5000000) + 0x69b2c4d1u);
  EXPECT_EQ(u16(16), static_cast<uint16_t>(10800 + 0x4f37));
  // Every layout reads back what it wrote; a trailing partial record is ignored.
  for (const LOCAL_TILE_LAYOUT* layout : {&CMC15TileLayout(), &APASSTileLayout(), &ATLASTileLayout()}) {
    LOCAL_TILE_RECORD all;
    // Fields that the layout lacks have a negative offset and must read back as 0. The others get
    // different values, so two swapped fields would show.
    for (int f = 0; f < kTileFieldCount; ++f) all.value[f] = layout->field[f].offset < 0 ? 0 : 9000 + f;
    // RA above 2147483647 and a negative Dec make the round trip fail if either angle is read with
    // the wrong signedness.
    all.value[kTileRa] = 4000000000u;
    all.value[kTileDec] = -899999999;
    ASSERT_TRUE(WriteLocalTile(path, *layout, {all, all}));
    // Three extra bytes are less than one record, so the count below must stay at two.
    std::ofstream(path, std::ios::app | std::ios::binary) << "xyz";
    std::vector<LOCAL_TILE_RECORD> back;
    ASSERT_TRUE(ReadLocalTile(path, *layout, &back));
    ASSERT_EQ(back.size(), 2u);
    // Checking the second record also proves the step from one record to the next.
    for (int f = 0; f < kTileFieldCount; ++f) EXPECT_EQ(back[1].value[f], all.value[f]) << f;
  }
  std::vector<LOCAL_TILE_RECORD> none;
  EXPECT_FALSE(ReadLocalTile((dir / "missing").string(), CMC15TileLayout(), &none));
}

TEST(LocalTiles, AtlasColoursSwitchToTheQuadraticFormsOutsideTheLinearRange) {
  double b = 0, v = 0, r = 0, i = 0;
  DeriveATLASJohnson(15.6, 14.0, 13.5, &b, &v, &r, &i);  // g - r = 1.6
  EXPECT_NEAR(b, 15.6 + 0.199 + 0.540 * 1.6 + 0.016 * 2.56, 1e-12);
  EXPECT_NEAR(v, 15.6 - 0.020 - 0.498 * 1.6 - 0.008 * 2.56, 1e-12);
  EXPECT_NEAR(r, 14.0 - 0.172 - 0.221 * 0.5 - 0.081 * 0.25, 1e-12);
  EXPECT_NEAR(i, 13.5 - 0.387 - 0.123 * 1.6 - 0.034 * 2.56, 1e-12);
  // 15.5 - 14.0 is exactly 1.5 in binary, so rounding cannot push this case over the limit; B
  // becomes 16.5355.
  DeriveATLASJohnson(15.5, 14.0, 13.5, &b, &v, &r, &i);  // g - r = 1.5: still linear
  EXPECT_NEAR(b, 15.5 + 0.194 + 0.561 * 1.5, 1e-12);
  EXPECT_NEAR(i, 13.5 - 0.376 - 0.167 * 1.5, 1e-12);
  // g - r is 0.1, so the linear form gives B = 25 + 0.194 + 0.0561 = 25.2501. A result above 25 is
  // replaced by 0.
  DeriveATLASJohnson(25.0, 24.9, 24.9, &b, &v, &r, &i);
  EXPECT_EQ(b, 0.0);  // above 25
}

// The jitter comes from the generator given: the same seed gives the same magnitudes.
TEST(LocalTiles, JitterIsDrawnFromTheGivenGenerator) {
  const WCS_SOLUTION wcs = testsupport::CatalogTanPlate(100, 100, 10, 10, 10);
  LOCAL_CATALOG_QUERY q;
  q.wcs = wcs;
  q.width = q.height = 100;
  // The wide magnitude range keeps the jitter from moving a star out of the selection, so each of
  // the 100 calls must deliver one.
  q.minMag = 0;
  q.maxMag = 31;
  LOCAL_TILE_RECORD r;
  r.value[kTileB] = r.value[kTileV] = r.value[kTileR] = r.value[kTileI] = r.value[kTileSloanR] = 12000;
  r.value[kTileRa] = 100000000;  // 10 degrees
  r.value[kTileDec] = 100000000;
  std::vector<double> first, second;
  for (std::vector<double>* out : {&first, &second}) {
    // Each pass starts again from the same seed, but within a pass the generator runs on, so the
    // 100 identical records get differing magnitudes.
    std::mt19937 jitter(7);
    for (int n = 0; n < 100; ++n) {
      ASSERT_TRUE(AddCMC15Record(r, q, jitter, [&](const LOCAL_CATALOG_STAR& s) {
        out->push_back(s.bands[1]);
        EXPECT_NEAR(s.bands[0] - 12.0, (s.bands[1] - 12.0) + 0.001, 1e-9);  // B = V + 1 mmag
        EXPECT_NEAR(s.bands[0] + s.bands[3], 24.001, 1e-9);                 // I mirrors B around 12
      }));
    }
  }
  EXPECT_EQ(first, second);
  // Over 100 draws V takes exactly five distinct values, so the jitter comes in discrete steps.
  // Exact doubles work as set keys because equal steps give equal bits.
  EXPECT_EQ(std::set<double>(first.begin(), first.end()).size(), 5u);
}

struct TreeCase {
  int kind;
  const LOCAL_TILE_LAYOUT* layout;
};

// A 0.5-degree field centred on RA 0, Dec 0 over a test-written tree: the stars in de_N000 and
// de_S000 on both sides of RA 0 that fall on the image, each once.
class LocalTreeLoadTest : public ::testing::TestWithParam<int> {
 protected:
  static const LOCAL_TILE_LAYOUT& Layout(int kind) {
    // Any kind other than CMC15 and APASS falls through to the ATLAS layout, so a kind added to
    // the suite below needs its own branch here.
    return kind == kCatalogKindCMC15 ? CMC15TileLayout() : kind == kCatalogKindAPASS ? APASSTileLayout() : ATLASTileLayout();
  }
};

TEST_P(LocalTreeLoadTest, FieldAcrossRaZeroAtDecZeroGivesItsStarsOnce) {
  const int kind = GetParam();
  const LOCAL_TILE_LAYOUT& layout = Layout(kind);
  testsupport::TempDir dir;
  constexpr int kSize = 600;
  CImgData image;
  testsupport::MakeCatalogImage(&image, kSize, kSize, 0.0, 0.0, 3.0);

  // Empty tiles wherever the reader looks, then the stars in the tiles that hold them.
  for (const int32_t cell : ListCatalogCells(*image.GetWCS(), kSize, kSize, 0, {})) {
    double ra = 0, dec = 0;
    DecodeCellId(cell, &ra, &dec);
    // A cell at Dec 0 returns both the N000 and the S000 path, so both halves of the equator get
    // their tiles.
    for (const std::string& path : DegreeTilePaths(dir.str(), ra, dec)) {
      fs::create_directories(fs::path(path).parent_path());
      // An empty tile means "no stars here", while an absent one makes CMC15 and ATLAS fail, as
      // the end of this test shows.
      ASSERT_TRUE(WriteLocalTile(path, layout, {}));
    }
  }
  std::map<std::string, std::vector<LOCAL_TILE_RECORD>> tiles;
  size_t expected = 0;
  for (int i = -8; i <= 8; ++i) {
    for (int j = -8; j <= 8; ++j) {
      // A 17 x 17 grid at 0.05 degree steps; the small offsets keep stars off RA 0 and Dec 0. For
      // i = -8 the RA is -0.387, which wraps to 359.613.
      const double ra = WrapRa(i * 0.05 + 0.013), dec = j * 0.05 + 0.011;
      LOCAL_TILE_RECORD r;
      for (int f = 0; f < kTileFieldCount; ++f) r.value[f] = layout.field[f].offset < 0 ? 0 : 14000;
      // Angles are stored as whole multiples of the layout's own unit, so the same degrees may
      // give different integers per catalogue.
      r.value[kTileRa] = std::llround(ra / layout.angleUnit);
      r.value[kTileDec] = std::llround(dec / layout.angleUnit);
      char tile[64];
      // The letter comes from the sign of dec, not from the truncated degree, which is 0 on both
      // sides of the equator. RA 359.613, Dec -0.389 goes to /de_S000/ra_359.
      std::snprintf(tile, sizeof tile, "/de_%c%03d/ra_%03d", dec < 0 ? 'S' : 'N', static_cast<int>(std::fabs(dec)),
                    static_cast<int>(ra));
      tiles[dir.str() + tile].push_back(r);
      if (IsSkyPositionOnImage(*image.GetWCS(), kSize, kSize, ra, dec)) ++expected;
    }
  }
  // North and south of Dec 0 times RA degrees 359 and 0.
  ASSERT_EQ(tiles.size(), 4u);
  for (const auto& [path, records] : tiles) {
    // The tile must already exist from the loop over listed cells; otherwise the stars would sit
    // where the reader does not look. Writing then replaces the empty tile.
    ASSERT_TRUE(fs::exists(path)) << path;
    ASSERT_TRUE(WriteLocalTile(path, layout, records));
  }

  StarCatalog catalog(nullptr);
  catalog.SetSettings(testsupport::CatalogTestSettings(kind, false, dir.str()));
  std::vector<int> progress;
  catalog.SetProgressHook([&](int k, int, const std::string&) { progress.push_back(k); });
  ASSERT_TRUE(catalog.LoadCatalogForImages({&image})) << catalog.GetLastError();
  // Keeps the equality below from passing on a nearly empty field.
  ASSERT_GE(expected, 100u);
  EXPECT_EQ(catalog.GetReducedStars().size(), expected);
  std::set<std::pair<long long, long long>> seen;
  for (const CATALOG_STAR& star : catalog.GetReducedStars()) {
    EXPECT_EQ(star.kind, kind);
    // Stars are 0.05 degree apart, so a key rounded to 1e-5 degree cannot merge two of them; a
    // failed insert means the same star came twice.
    EXPECT_TRUE(seen.insert({std::llround(star.ra * 1e5), std::llround(star.dec * 1e5)}).second);
    if (kind != kCatalogKindATLAS) {
      EXPECT_NEAR(star.magnitude, 14.0, 0.005);  // ATLAS selects a derived band
    }
  }
  ASSERT_FALSE(progress.empty());
  // The progress display has to be opened before any other report and closed as the last one.
  EXPECT_EQ(progress.front(), kCatalogProgressShow);
  EXPECT_EQ(progress.back(), kCatalogProgressHide);

  // A missing tile fails CMC15 and ATLAS with its path; APASS reads on without it.
  fs::remove(dir / "de_S000" / "ra_359");
  testsupport::RecordingMessageBox alerts;
  const bool loaded = catalog.LoadCatalogForImages({&image});
  EXPECT_EQ(loaded, kind == kCatalogKindAPASS);
  if (kind != kCatalogKindAPASS) {
    EXPECT_NE(catalog.GetLastError().find("Could not open '" + dir.str() + "/de_S000/ra_359' for reading"),
              std::string::npos)
        << catalog.GetLastError();
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LocalTreeLoadTest,
                         ::testing::Values(kCatalogKindCMC15, kCatalogKindAPASS, kCatalogKindATLAS));

// An image reaching Dec -41: CMC15 refuses with its coverage notice, APASS reads it.
TEST(LocalTiles, CoverageOfCmc15AndApass) {
  // The folder stays empty, so APASS succeeds here with all its tiles absent.
  testsupport::TempDir dir;
  CImgData image;
  // 600 pixels at 3 arcseconds span 0.5 degree, about Dec -41.05 to -40.55, so the whole image
  // lies below the CMC15 limit.
  testsupport::MakeCatalogImage(&image, 600, 600, 30.0, -40.8, 3.0);
  testsupport::RecordingMessageBox alerts;
  for (const int kind : {kCatalogKindCMC15, kCatalogKindAPASS}) {
    StarCatalog catalog(nullptr);
    catalog.SetSettings(testsupport::CatalogTestSettings(kind, false, dir.str()));
    EXPECT_EQ(catalog.LoadCatalogForImages({&image}), kind == kCatalogKindAPASS);
    if (kind == kCatalogKindCMC15) {
      EXPECT_EQ(catalog.GetLastError(), "CMC15 catalog only covers declinations in [-40, +50]");
    }
  }
}

}  // namespace
