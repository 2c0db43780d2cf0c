// The local UCAC4 catalogue: the search box (RA widened by 1/cos Dec, split across RA 0, the whole
// circle near a pole), zone files with and without the index, and the record step.
#include "astrometry/local_ucac4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "astrometry/catalog_cells.h"
#include "astrometry/star_catalog.h"
#include "core/little_endian.h"
#include "image/img_data.h"
#include "support/catalog_field.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Magnitudes are in thousandths. twoMass defaults to 1 because a star with 0 is dropped on
// loading; apass starts with B, then V.
struct U4Star {
  double ra, dec;
  uint16_t mag;
  uint32_t twoMass = 1;
  uint16_t apass[5] = {13000, 12500, 12800, 12300, 12100};
};

// Zone files (in sub, "" or "u4b/") and, with withIndex, "u4i/u4index.asc" up to the last zone.
void WriteUcac4Tree(const fs::path& folder, std::vector<U4Star> stars, const std::string& sub, bool withIndex) {
  // Records must ascend in RA within a zone, since the index describes each RA bin as one run of
  // consecutive records. The vector is a copy, so the caller's order is kept.
  std::sort(stars.begin(), stars.end(), [](const U4Star& a, const U4Star& b) { return a.ra < b.ra; });
  std::map<int, std::vector<U4Star>> zones;
  // Zones are 0.2 degree high and count from 1 at the south pole: Dec -89.95 gives 0.25, so zone
  // 1, and Dec 0.002 gives 450.01, so zone 451.
  for (const U4Star& s : stars) zones[static_cast<int>((s.dec + 90) / 0.2) + 1].push_back(s);
  fs::create_directories(folder / sub);
  for (const auto& [zone, list] : zones) {
    // Zero filling gives the bytes not set below a defined value.
    std::vector<uint8_t> bytes(list.size() * kUcac4RecordSize, 0);
    for (size_t n = 0; n < list.size(); ++n) {
      uint8_t* r = bytes.data() + n * kUcac4RecordSize;
      // Angles are whole milliarcseconds, 3600000 to a degree. Dec is stored as the distance from
      // the south pole, which keeps it non-negative.
      WriteLE<int32_t>(r, static_cast<int32_t>(std::llround(list[n].ra * 3600000)));
      WriteLE<int32_t>(r + 4, static_cast<int32_t>(std::llround((list[n].dec + 90) * 3600000)));
      WriteLE<uint16_t>(r + 8, list[n].mag);
      WriteLE<uint32_t>(r + 30, list[n].twoMass);
      for (int k = 0; k < 5; ++k) WriteLE<uint16_t>(r + 46 + 2 * k, list[n].apass[k]);
    }
    char name[16];
    std::snprintf(name, sizeof name, "z%03d", zone);
    std::ofstream(folder / sub / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               static_cast<std::streamsize>(bytes.size()));
  }
  if (!withIndex) return;
  fs::create_directories(folder / "u4i");
  // With an index, at least one star is required, because an empty map has no last zone.
  const int lastZone = zones.rbegin()->first;
  std::string index(static_cast<size_t>(lastZone * kUcac4IndexZoneChars), ' ');
  for (int zone = 1; zone <= lastZone; ++zone) {
    // Indexing adds an empty list for a zone without stars. That is harmless only after the zone
    // files are written: such a zone gets index lines with count 0 but no file.
    const std::vector<U4Star>& list = zones[zone];
    size_t first = 0;
    for (int bin = 0; bin < kUcac4BinsPerZone; ++bin) {
      // first is the number of records before this bin and count those inside it. Bins are 0.25
      // degree wide, and a star exactly on an upper edge belongs to the next bin.
      size_t count = 0;
      while (first + count < list.size() && list[first + count].ra < (bin + 1) * 0.25) ++count;
      char line[32];
      // The first line of a zone is longer than the others. Both widths include the newline: 13 +
      // 13 + 1 = 27 and 10 + 10 + 1 = 21, so each replacement below keeps the string's length and
      // later offsets stay right.
      const int width = bin == 0 ? 27 : 21;
      std::snprintf(line, sizeof line, "%*zu%*zu\n", width / 2, first, width - width / 2 - 1, count);
      index.replace(static_cast<size_t>(Ucac4IndexLineOffset(zone, bin)), static_cast<size_t>(width), line);
      first += count;
    }
  }
  // Binary mode stops newlines from being expanded, which would shift the fixed line offsets.
  std::ofstream(folder / "u4i" / "u4index.asc", std::ios::binary) << index;
}

TEST(LocalUcac4, BoxWidensWithDeclinationAndSplitsAtRaZero) {
  const UCAC4_BOX plain = MakeUcac4Box(150, 60, 1.0, 1.0);
  ASSERT_EQ(plain.ra.size(), 1u);
  // The widening uses the box edge farthest from the equator, Dec 60.5, not the centre: 0.5 /
  // 0.4924 is about 1.0154 degrees either side.
  const double half = 0.5 / std::cos(60.5 * 3.14159265358979323846 / 180);
  EXPECT_NEAR(plain.ra[0].first / 3600000.0, 150 - half, 1e-6);
  EXPECT_NEAR(plain.ra[0].second / 3600000.0, 150 + half, 1e-6);
  // 149.5 / 0.2 = 747.5 gives zone 748, and the upper edge gives 752.5, so zone 753.
  EXPECT_EQ(plain.zoneFirst, static_cast<int>(149.5 / 0.2) + 1);
  EXPECT_EQ(plain.zoneLast, static_cast<int>(150.5 / 0.2) + 1);

  // The box starts at 0.1 - 0.5 = -0.4, so it becomes 359.6 to 360 followed by 0 to 0.6, each
  // range ascending.
  const UCAC4_BOX across = MakeUcac4Box(0.1, 0, 1.0, 1.0);
  ASSERT_EQ(across.ra.size(), 2u);
  EXPECT_NEAR(across.ra[0].first / 3600000.0, 359.6, 1e-3);
  EXPECT_EQ(across.ra[0].second, 360LL * 3600000);
  EXPECT_EQ(across.ra[1].first, 0);
  EXPECT_NEAR(across.ra[1].second / 3600000.0, 0.6, 1e-3);

  // The lower edge would be Dec -90.2, past the pole, so RA is not limited and the first zone is
  // held at 1.
  const UCAC4_BOX pole = MakeUcac4Box(45, -89.7, 1.0, 1.0);
  ASSERT_EQ(pole.ra.size(), 1u);
  EXPECT_EQ(pole.ra[0].first, 0);
  EXPECT_EQ(pole.ra[0].second, 360LL * 3600000);
  EXPECT_EQ(pole.zoneFirst, 1);
}

class Ucac4LoadTest : public ::testing::Test {
 protected:
  void MakeImage(double ra, double dec) { testsupport::MakeCatalogImage(&image_, 600, 600, ra, dec, 3.0); }
  bool Load() {
    catalog_.SetSettings(testsupport::CatalogTestSettings(kCatalogKindUCAC4, false, tree_.str()));
    return catalog_.LoadCatalogForImages({&image_});
  }
  // Computes the expected count by the loader's own rules: a non-zero identifier and a position on
  // the image. It reads the image's WCS, so MakeImage must run first.
  size_t OnImage(const std::vector<U4Star>& stars) const {
    return static_cast<size_t>(std::count_if(stars.begin(), stars.end(), [&](const U4Star& s) {
      return s.twoMass != 0 && IsSkyPositionOnImage(*image_.GetWCS(), 600, 600, WrapRa(s.ra), s.dec);
    }));
  }

  // Members are destroyed in reverse order, so the catalogue goes before the image and the folders
  // it was given.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::TempDir tree_;
  CImgData image_;
  StarCatalog catalog_{nullptr};
};

// A field around RA 0.1, Dec 0 from zone files under u4b/ without the index: the stars on both
// sides of RA 0, each once; an identifier of 0 drops a star; APASS 20000 mmag gives 0.
TEST_F(Ucac4LoadTest, FieldAcrossRaZeroWithoutTheIndex) {
  MakeImage(0.1, 0.0);
  std::vector<U4Star> stars;
  for (int i = -12; i <= 12; ++i) {
    for (int j = -12; j <= 12; ++j) {
      U4Star s{WrapRa(0.1 + i * 0.03 + 0.001), j * 0.03 + 0.002, static_cast<uint16_t>(12000 + i + 12)};
      // This star lands at RA 0.131, Dec 0.032, the position the loop below checks for absence.
      if (i == 1 && j == 1) s.twoMass = 0;
      if (i == 0 && j == 0) s.apass[1] = 20000;
      stars.push_back(s);
    }
  }
  WriteUcac4Tree(tree_.path(), stars, "u4b", false);
  ASSERT_TRUE(Load()) << catalog_.GetLastError();
  const size_t expected = OnImage(stars);
  ASSERT_GT(expected, 200u);
  EXPECT_EQ(catalog_.GetReducedStars().size(), expected);
  bool sawCentre = false, sawWest = false, sawEast = false;
  for (const CATALOG_STAR& star : catalog_.GetReducedStars()) {
    EXPECT_EQ(star.kind, kCatalogKindUCAC4);
    EXPECT_FALSE(std::fabs(star.ra - 0.131) < 1e-6 && std::fabs(star.dec - 0.032) < 1e-6);  // no 2MASS id
    // Both flags must end up true, which shows that each of the two RA ranges was searched.
    sawWest |= star.ra > 359;
    sawEast |= star.ra < 1;
    if (std::fabs(star.ra - 0.101) < 1e-6 && std::fabs(star.dec - 0.002) < 1e-6) {
      sawCentre = true;
      EXPECT_EQ(star.bandMag[2], 0);       // V: 20.000 is above the cap
      EXPECT_EQ(star.bandMag[1], 13000);   // B
    }
  }
  EXPECT_TRUE(sawCentre && sawWest && sawEast);
  // The extract must consist of whole records; a partly copied one would leave a remainder.
  EXPECT_EQ(fs::file_size(appData_.File("ucac4_extract.dat")) % kUcac4RecordSize, 0u);
}

// Near the south pole with the index in u4i/: the whole circle of RA is searched.
TEST_F(Ucac4LoadTest, PoleFieldWithTheIndex) {
  MakeImage(200, -89.6);
  std::vector<U4Star> stars;
  for (int i = 0; i < 72; ++i) {
    // Eight rings from Dec -89.95 to -89.39 fill zones 1 to 4, with stars right round the circle,
    // so a search over too narrow an RA range would miss some.
    for (int j = 0; j < 8; ++j) stars.push_back({i * 5.0 + 0.7, -89.95 + j * 0.08, 11000});
  }
  WriteUcac4Tree(tree_.path(), stars, "", true);
  ASSERT_TRUE(Load()) << catalog_.GetLastError();
  const size_t expected = OnImage(stars);
  ASSERT_GT(expected, 20u);
  EXPECT_EQ(catalog_.GetReducedStars().size(), expected);
}

// Absent zone files do not produce a file error; the load fails because nothing was found.
TEST_F(Ucac4LoadTest, EmptyFolderReportsNoStars) {
  MakeImage(10, 10);
  EXPECT_FALSE(Load());
  EXPECT_EQ(catalog_.GetLastError(), "No stars returned from local UCAC4 catalog");
}

}  // namespace
