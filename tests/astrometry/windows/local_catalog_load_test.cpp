// Loading a local catalogue tree for the program's first image through the controller: a field
// too small for the cell scan's sample grid still gets the stars of the tile that holds it, found
// through the sky positions of its centre and corners.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "astrometry/catalog_cells.h"
#include "astrometry/local_gaia_edr3.h"
#include "astrometry/settings_starcatalog.h"
#include "astrometry/star_catalog.h"
#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

GAIA_EDR3_RECORD Star(double ra, double dec, double g) {
  GAIA_EDR3_RECORD r;
  r.ra = static_cast<uint32_t>(std::llround(ra * 1e7));
  r.dec = static_cast<int32_t>(std::llround(dec * 1e7));
  r.g = static_cast<uint16_t>(std::lround(g * 1000));
  return r;
}

using LocalCatalogLoadTest = NorvexTest;

TEST_F(LocalCatalogLoadTest, NarrowFieldGetsTheStarsOfTheTilesOfItsCentreAndCorners) {
  // 512 x 512 pixels of 0.3 arcseconds (2.6 arcminutes) between the quarter-degree points of the
  // scan, so no scan point comes within the 400-pixel margin of the image. Dec 20 crosses the
  // image above its centre: the centre lies in the tile of Dec 19, the upper corners in that of 20.
  constexpr double kRa = 150.375, kDec = 19.995;
  CImgData image;
  testsupport::MakeCatalogImage(&image, 512, 512, kRa, kDec, 0.3);
  testsupport::TempDir tree;
  const auto writeTile = [&](int dec, const std::vector<GAIA_EDR3_RECORD>& stars) {
    const std::string tile = DegreeTilePaths(tree.str(), 150, dec)[0];
    fs::create_directories(fs::path(tile).parent_path());
    return WriteGaiaEDR3Tile(tile, stars, false);
  };
  // Two stars on the image below Dec 20, one above it, and one of the upper tile off the image.
  ASSERT_TRUE(writeTile(19, {Star(kRa, kDec, 12), Star(kRa + 0.01, 19.985, 13)}));
  ASSERT_TRUE(writeTile(20, {Star(kRa - 0.012, 20.01, 14), Star(150.8, 20.6, 11)}));
  ASSERT_TRUE(WriteStarCatalogSettings(testsupport::CatalogTestSettings(kCatalogKindEDR3, false, tree.str())));

  core().SetImages({&image});
  ASSERT_TRUE(core().LoadStarCatalog(true));
  ASSERT_TRUE(PumpUntil([&] { return !core().IsLoadingStarCatalog(); }, 30));
  EXPECT_EQ(core().GetStarCatalog()->GetFieldStars().size(), 3u);
  core().SetImages({});
}

}  // namespace
}  // namespace windowtest
