// The local Gaia DR2 tree: file names by declination band and pole, the 39-byte records, and a
// field above Dec 88 whose pole files serve many cells but are read once each.
#include "astrometry/local_gaia_dr2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <cstring>
#include <set>

#include "astrometry/catalog_cells.h"
#include "astrometry/star_catalog.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Up to Dec 87.75 the path names a quarter-degree tile by both RA and Dec. From 88 on, the
// northern rows depend on Dec alone: RA 90 at Dec 88.25 gives plain N88.25. From 89 a whole cap
// shares one file, so Dec -89.5 gives S89. Dec 0 yields two paths, north first, and the vector
// comparison checks that order too.
TEST(LocalGaiaDR2, FileNamesFollowTheBandAndPoleFolders) {
  struct Case {
    double ra, dec;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {123.5, 12.25, {"f/GRAPPA2-N10-19/N12.25/123.50N12.25.RADX"}},
      {10.0, 0.0, {"f/GRAPPA2-N0-9/N0.00/10.00N0.00.RADX", "f/GRAPPA2-S0-9/S0.00/10.00S0.00.RADX"}},
      {5.0, -65.5, {"f/GRAPPA2-S60-87/S65.50/5.00S65.50.RADX"}},
      {359.75, 59.75, {"f/GRAPPA2-N50-59/N59.75/359.75N59.75.RADX"}},
      {0.0, 87.75, {"f/GRAPPA2-N60-87/N87.75/0.00N87.75.RADX"}},
      {0.0, 88.0, {"f/poles/N88.00.RADX"}},
      {90.0, 88.25, {"f/poles/N88.25.RADX"}},
      {0.0, 88.5, {"f/poles/N88.50.RADX"}},
      {0.0, 88.75, {"f/poles/N88.75.RADX"}},
      {0.0, 89.0, {"f/poles/N89.RADX"}},
      {30.0, -89.5, {"f/poles/S89.RADX"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GaiaDR2FilePaths("f", c.ra, c.dec), c.paths) << c.ra << " " << c.dec;
}

TEST(LocalGaiaDR2, RecordsSitAtTheirOffsets) {
  testsupport::TempDir dir;
  const std::string path = (dir / "t.RADX").string();
  // The negative second magnitude shows that g is stored and read back as a signed 16-bit value.
  ASSERT_TRUE(WriteGaiaDR2File(path, {{12.5, -3.25, 14321}, {0.0, 0.0, -500}}));
  const std::string raw = testsupport::ReadBinaryFile(path);
  const std::vector<uint8_t> bytes(raw.begin(), raw.end());
  ASSERT_EQ(bytes.size(), 78u);
  double ra = 0;
  // RA is a raw 8-byte double at offset 8; memcpy reads it without needing alignment, and 12.5
  // must come back exactly.
  std::memcpy(&ra, bytes.data() + 8, 8);
  EXPECT_EQ(ra, 12.5);
  // Low byte first: 14321 is 55 * 256 + 241, so byte 31 holds 241 and byte 32 holds 55.
  EXPECT_EQ(bytes[31] | bytes[32] << 8, 14321);
  std::vector<GAIA_DR2_RECORD> back;
  ASSERT_TRUE(ReadGaiaDR2File(path, &back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].dec, -3.25);
  EXPECT_EQ(back[1].g, -500);
}

TEST(LocalGaiaDR2, PoleFieldReadsEachPoleFileOnce) {
  testsupport::TempDir dir;
  constexpr int kSize = 600;
  CImgData image;
  testsupport::MakeCatalogImage(&image, kSize, kSize, 45, 88.9, 6.0);
  const WCS_SOLUTION& w = *image.GetWCS();

  std::map<std::string, std::vector<GAIA_DR2_RECORD>> files;
  for (const int32_t cell : ListCatalogCells(w, kSize, kSize, 1, {})) {
    double ra = 0, dec = 0;
    DecodeCellId(cell, &ra, &dec);
    // Indexing creates an empty entry, so a listed path gets a file even when no star lands in it.
    // Cells that share a pole file collapse into one map key.
    for (const std::string& path : GaiaDR2FilePaths(dir.str(), ra, dec)) files[path];
  }
  size_t expected = 0;
  for (int i = 0; i < 72; ++i) {
    for (int j = 0; j < 20; ++j) {
      const double ra = i * 5.0 + 1.3, dec = 88.0 + j * 0.09 + 0.01;
      // Positions are floored to the quarter-degree cell before the lookup: Dec 88.28 becomes
      // 88.25 and RA 6.3 becomes 6.25.
      const std::string path = GaiaDR2FilePaths(dir.str(), std::floor(ra / 0.25) * 0.25, std::floor(dec / 0.25) * 0.25)[0];
      // Skipped before the count, so a star that is never written is not expected either.
      if (!files.count(path)) continue;
      files[path].push_back({ra, dec, static_cast<int16_t>(12000 + j)});
      if (IsSkyPositionOnImage(w, kSize, kSize, ra, dec)) ++expected;
    }
  }
  std::set<std::string> poles;
  for (const auto& [path, records] : files) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(WriteGaiaDR2File(path, records));
    if (path.find("/poles/") != std::string::npos) poles.insert(fs::path(path).filename().string());
  }
  // Confirms that the field really needs both the shared cap file and a quarter-degree band below
  // it.
  EXPECT_TRUE(poles.count("N89.RADX"));
  EXPECT_TRUE(poles.count("N88.50.RADX"));

  StarCatalog catalog(nullptr);
  catalog.SetSettings(testsupport::CatalogTestSettings(kCatalogKindGaiaDR2, false, dir.str()));
  ASSERT_TRUE(catalog.LoadCatalogForImages({&image})) << catalog.GetLastError();
  ASSERT_GT(expected, 20u);
  // A star kept twice because its pole file serves several cells would push the count above
  // expected.
  EXPECT_EQ(catalog.GetReducedStars().size(), expected);
  for (const CATALOG_STAR& star : catalog.GetReducedStars()) EXPECT_EQ(star.kind, kCatalogKindGaiaDR2);
}

}  // namespace
