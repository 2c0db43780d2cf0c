// The star-catalogue manager: adding stars, the reduction to the image and its regions, the
// photometric-count check, band look-ups, epochs, list helpers, and a load of the bundled tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <filesystem>
#include <string>
#include <vector>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_codes.h"
#include "astrometry/catalog_star_list.h"
#include "astrometry/star_catalog.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// North up, east left, 1 arcsecond per pixel, centred on (150, +20) at pixel (w/2, h/2).
WCS_SOLUTION CatalogField(int width, int height) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  w.CRPIX1 = width / 2 + 1;
  w.CRPIX2 = height / 2 + 1;
  w.CRVAL1 = 150;
  w.CRVAL2 = 20;
  w.CD1_1 = -1.0 / 3600;
  w.CD2_2 = 1.0 / 3600;
  WcsInvertCD(&w);
  return w;
}

// Adds an EDR3 star (kind 4, G band) at pixel (x, y) with G = g; photometric when g lies in 9 ... 20.
void AddAtPixel(StarCatalog& catalog, const WCS_SOLUTION& wcs, double x, double y, double g) {
  const auto sky = WcsPixelToSky(wcs, x, y);
  double bands[11] = {};
  bands[8] = g;
  catalog.AddStar(0, kCatalogKindEDR3, sky[0], sky[1], 9, 20, g, bands);
}

SETTINGS_STARCATALOG LocalSettings(bool keepBrightest, int regionSize) {
  SETTINGS_STARCATALOG s;
  InitStarCatalogSettings(&s);
  s.valid = 1;
  s.online = 0;
  s.kind = kCatalogKindEDR3;
  s.bandIndex = 0;
  s.keepBrightest = keepBrightest ? 1 : 0;
  s.regionSize = regionSize;
  s.minCountCheckOff = 1;
  return s;
}

TEST(StarCatalog, AddStarStoresMillimagnitudesAndFlags) {
  StarCatalog catalog(nullptr);
  double bands[11] = {};
  bands[0] = 66.0;     // B: above 65.535 saturates
  bands[1] = 12.3456;  // V: truncated toward zero
  bands[2] = -1.0;     // R: negative gives 0
  bands[8] = 15.0;     // G
  bands[10] = 15.5;    // BP
  catalog.AddStar(1, kCatalogKindAPASS, 10.5, -5.25, 9, 20, 14.0, bands);
  // V selected (APASS index 1) is in range: photometric, working magnitude V.
  const CATALOG_STAR& a = catalog.GetReducedStars().back();
  EXPECT_EQ(a.bandMag[1], 65535);
  EXPECT_EQ(a.bandMag[2], 12345);
  EXPECT_EQ(a.bandMag[3], 0);
  EXPECT_EQ(a.bandMag[0], 0);  // U never comes from a loader
  EXPECT_EQ(a.bandMag[9], 15000);
  EXPECT_EQ(a.bandMag[11], 15500);
  EXPECT_EQ(a.flags, CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC | CATALOG_STAR_HAS_BV | CATALOG_STAR_HAS_G_BP);
  EXPECT_DOUBLE_EQ(a.magnitude, 12.3456);
  EXPECT_EQ(a.kind, kCatalogKindAPASS);
  EXPECT_EQ(a.reserved1, -1);
  EXPECT_EQ(a.name[0], '\0');
  // I selected (index 3) is 0, outside the range: astrometric only, the loader's fallback.
  catalog.AddStar(3, kCatalogKindAPASS, 10.5, -5.25, 9, 20, 14.0, bands);
  const CATALOG_STAR& b = catalog.GetReducedStars().back();
  EXPECT_EQ(b.flags & (CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC), CATALOG_STAR_ASTROMETRIC);
  EXPECT_DOUBLE_EQ(b.magnitude, 14.0);
}

TEST(StarCatalog, ReductionWithoutRegionsKeepsTheStarsOnTheImageInOrder) {
  const WCS_SOLUTION wcs = CatalogField(200, 100);
  StarCatalog catalog(nullptr);
  AddAtPixel(catalog, wcs, 10, 10, 12);
  AddAtPixel(catalog, wcs, -1.6, 50, 12);   // column -1
  AddAtPixel(catalog, wcs, 199.4, 99.4, 13);  // last pixel
  AddAtPixel(catalog, wcs, 199.6, 50, 12);  // column 200
  AddAtPixel(catalog, wcs, 50, 99.6, 12);   // row 100
  AddAtPixel(catalog, wcs, 100, 50, 25);    // outside the range: kept, not photometric
  catalog.ReduceToImage("Reducing Stars", wcs, 200, 100, -1);
  const CatalogStarList& kept = catalog.GetReducedStars();
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_DOUBLE_EQ(kept[0].magnitude, 12);
  EXPECT_DOUBLE_EQ(kept[1].magnitude, 13);
  EXPECT_DOUBLE_EQ(kept[2].magnitude, 25);
}

TEST(StarCatalog, RegionsKeepTheBrightestPhotometricStarOfEachWholeCell) {
  // 1000 pixels wide with regions of 300: three cell columns; columns 900 ... 999 are dropped.
  const WCS_SOLUTION wcs = CatalogField(1000, 600);
  StarCatalog catalog(nullptr);
  AddAtPixel(catalog, wcs, 50, 50, 15);     // cell (0, 0): photometric 15 ...
  AddAtPixel(catalog, wcs, 60, 60, 22);     // ... beats a brighter non-photometric star (22 > 20 is out of range)
  AddAtPixel(catalog, wcs, 350, 50, 23);    // cell (1, 0): only a non-photometric star, kept as it is
  AddAtPixel(catalog, wcs, 650, 350, 14);   // cell (2, 1): the brighter of two
  AddAtPixel(catalog, wcs, 700, 400, 16);
  AddAtPixel(catalog, wcs, 950, 50, 10);    // the partial strip at the right edge
  AddAtPixel(catalog, wcs, 50, 350, 18);    // cell (0, 1)
  catalog.ReduceToImage("Reducing Stars", wcs, 1000, 600, 300);
  const CatalogStarList& kept = catalog.GetReducedStars();
  // Cells in order column by column, rows inner: (0,0), (0,1), (1,0), (2,1).
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_DOUBLE_EQ(kept[0].magnitude, 15);
  EXPECT_DOUBLE_EQ(kept[1].magnitude, 18);
  EXPECT_DOUBLE_EQ(kept[2].magnitude, 23);
  EXPECT_FALSE(kept[2].flags & CATALOG_STAR_PHOTOMETRIC);
  EXPECT_DOUBLE_EQ(kept[3].magnitude, 14);
}

TEST(StarCatalog, ReduceStarsClampsTheRegionSizeAndChecksThePhotometricCount) {
  platform::MarkMainThread();
  testsupport::RecordingMessageBox alerts;
  struct Case {
    bool keepBrightest;
    int regionSize;
    size_t kept;  // of stars 3 pixels apart along a row of a 60 x 12 image
  };
  // Regions of 0 ... 5 become 5 (one star per 5-pixel cell, 12 cells), above 1000 become 1000
  // (no whole cell fits), and without keep-brightest every star stays.
  const Case cases[] = {{true, 0, 12}, {true, 5, 12}, {true, 2000, 0}, {false, 2000, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regionSize);
    CImgData image;
    image.SetSize(60, 12);
    image.CopyWCS(CatalogField(60, 12));
    image.SetWCSValid(true);
    StarCatalog catalog(nullptr);
    catalog.SetSettings(LocalSettings(c.keepBrightest, c.regionSize));
    for (int i = 0; i < 20; ++i) AddAtPixel(catalog, *image.GetWCS(), 1 + 3 * i, 2, 12 + 0.01 * i);
    EXPECT_TRUE(catalog.ReduceStarsForImage(&image));
    EXPECT_EQ(catalog.GetReducedStars().size(), c.kept);
    EXPECT_EQ(catalog.GetFieldStars().size(), c.kept);
    EXPECT_EQ(catalog.GetPhotometricStars().size(), c.kept);
  }
  // The minimum count: 0 stands for 5; fewer photometric stars fail the reduction, with the count.
  for (const int minimum : {0, 3}) {
    CImgData image;
    image.SetSize(60, 12);
    image.CopyWCS(CatalogField(60, 12));
    image.SetWCSValid(true);
    StarCatalog catalog(nullptr);
    SETTINGS_STARCATALOG s = LocalSettings(false, 25);
    s.minCountCheckOff = 0;
    s.minPhotometricStars = minimum;
    catalog.SetSettings(s);
    for (int i = 0; i < 4; ++i) AddAtPixel(catalog, *image.GetWCS(), 5 + 10 * i, 5, 12);
    AddAtPixel(catalog, *image.GetWCS(), 50, 5, 25);  // not photometric
    EXPECT_EQ(catalog.ReduceStarsForImage(&image), minimum == 3);
    EXPECT_EQ(catalog.GetFieldStars().size(), 5u);  // the lists stay filled either way
  }
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "4 star(s) returned -- calibration aborted");
}

TEST(StarCatalog, ReductionReportsItsProgressInTheWindowsOrder) {
  const WCS_SOLUTION wcs = CatalogField(200, 100);
  StarCatalog catalog(nullptr);
  std::vector<std::string> events;
  catalog.SetProgressHook([&](int kind, int value, const std::string& title) {
    events.push_back(std::to_string(kind) + ":" + std::to_string(value) + ":" + title);
  });
  for (int i = 0; i < 20001; ++i) AddAtPixel(catalog, wcs, 10, 10, 12);
  catalog.ReduceToImage("Reducing Stars", wcs, 200, 100, -1);
  // Show, minimum 0, maximum stars / 10000 + 1, the title, a position every 10000 stars, hide.
  const std::vector<std::string> expected = {"0:0:", "1:0:", "2:3:", "3:0:Reducing Stars", "4:1:", "4:2:", "5:0:"};
  EXPECT_EQ(events, expected);
  EXPECT_EQ(catalog.GetReducedStars().size(), 20001u);
}

TEST(StarCatalog, StarNearAPixelIsFoundThroughThePlateSolution) {
  CImgData image;
  image.SetSize(200, 100);
  image.CopyWCS(CatalogField(200, 100));
  CatalogStarList stars(2, MakeCatalogStar());
  const auto a = WcsPixelToSky(*image.GetWCS(), 50, 40);
  const auto b = WcsPixelToSky(*image.GetWCS(), 53, 44);
  stars[0].ra = a[0];
  stars[0].dec = a[1];
  stars[1].ra = b[0];
  stars[1].dec = b[1];
  const CatalogStarRefs refs = {&stars[0], &stars[1]};
  double distance = 0;
  EXPECT_EQ(FindCatalogStarNearPixel(&image, refs, 2.0, &distance, 53, 41), nullptr);  // no plate solution yet
  EXPECT_EQ(distance, 1e9);
  image.SetWCSValid(true);
  // 1 arcsecond per pixel: of two stars within 5 x 2 arcseconds (3 and 3.16 pixels) the nearer;
  // with 0.5 arcseconds neither is within reach.
  EXPECT_EQ(FindCatalogStarNearPixel(&image, refs, 2.0, &distance, 53, 41), &stars[1]);
  EXPECT_NEAR(distance, 3.0, 1e-6);
  EXPECT_EQ(FindCatalogStarNearPixel(&image, refs, 0.5, &distance, 53, 41), nullptr);
}

TEST(StarCatalog, BandCodesAndMagnitudesByKind) {
  struct Case {
    int kind, index;
    bool colours;
    int code;
  };
  const Case cases[] = {{0, 4, true, 105}, {0, 5, true, -1}, {1, 6, true, 106}, {2, 2, true, 104},
                        {3, 0, true, 108}, {3, 1, true, -1}, {4, 1, true, 110},  {4, 2, true, 111},
                        {4, 2, false, 108}, {4, 3, false, -1}, {5, 7, true, 107}, {6, 0, true, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CatalogBandCodeForIndex(c.kind, c.index, c.colours), c.code) << c.kind << " " << c.index;
  }
  EXPECT_TRUE(IsCatalogBandValid(4, 110));
  EXPECT_FALSE(IsCatalogBandValid(4, 101));
  EXPECT_FALSE(IsCatalogBandValid(3, 110));

  CATALOG_STAR star = MakeCatalogStar();
  star.bandMag[9] = 15000;
  star.bandMag[10] = 14500;  // RP
  star.magnitude = 13.0;
  EXPECT_DOUBLE_EQ(StarCatalog::GetStarMagnitude(star, 110), 14.5);
  EXPECT_DOUBLE_EQ(StarCatalog::GetStarMagnitude(star, -1), 0.0);
  EXPECT_DOUBLE_EQ(StarCatalog::GetStarMagnitude(star, 111), 0.0);  // no BP
  star.flags |= CATALOG_STAR_ANY_BAND;
  EXPECT_DOUBLE_EQ(StarCatalog::GetStarMagnitude(star, -1), 13.0);

  // The image's band is taken only with the match-filter flag and when the kind offers it.
  StarCatalog catalog(nullptr);
  SETTINGS_STARCATALOG s = LocalSettings(false, 25);
  s.kind = kCatalogKindAPASS;
  s.bandIndex = 1;
  catalog.SetSettings(s);
  EXPECT_EQ(catalog.GetImageCatalogBandCode(104), 101);
  s.matchFilterToBand = 1;
  catalog.SetSettings(s);
  EXPECT_EQ(catalog.GetImageCatalogBandCode(104), 104);
  EXPECT_EQ(catalog.GetImageCatalogBandCode(108), 101);
  EXPECT_EQ(catalog.GetImageCatalogBandCode(-1), 101);
}

TEST(StarCatalog, EpochsAndNames) {
  // UTC seconds from Python's calendar.timegm.
  struct Case {
    int kind;
    bool online;
    int64_t seconds;
  };
  const Case cases[] = {{0, false, 946727935}, {2, true, 946727935}, {3, false, 1433160000},
                        {3, true, 946727935},  {4, false, 1451649600}, {5, false, 946727935}};
  for (const Case& c : cases) {
    int64_t seconds = -1;
    ASSERT_TRUE(CatalogEpochForKind(c.kind, c.online, &seconds));
    EXPECT_EQ(seconds, c.seconds) << c.kind;
  }
  int64_t seconds = -1;
  EXPECT_FALSE(CatalogEpochForKind(6, false, &seconds));
  EXPECT_EQ(seconds, 0);

  StarCatalog catalog(nullptr);
  catalog.SetSettings(LocalSettings(false, 25));
  EXPECT_EQ(catalog.GetCurrentCatalogName(CATALOG_TEXT_MPC1992), "Gaia EDR3");
  EXPECT_EQ(catalog.GetCurrentCatalogName(CATALOG_TEXT_ADES), "Gaia3E");
  EXPECT_EQ(catalog.GetCurrentCatalogName(103), "Unknown");
  EXPECT_EQ(GetCatalogKindName(5), "ATLAS2");
  EXPECT_EQ(GetCatalogKindName(6), "?");
  EXPECT_EQ(GetFilterCodeText(105, CATALOG_TEXT_PHOTOMETRY), "SU");
  EXPECT_EQ(GetFilterCodeText(113, CATALOG_TEXT_PHOTOMETRY), "U");
  EXPECT_EQ(GetFilterCodeText(114, CATALOG_TEXT_PHOTOMETRY), "?");
  EXPECT_EQ(GetFilterCodeText(101, CATALOG_TEXT_ADES), "?");
}

TEST(CatalogStarList, NearestStarAndFlagLookUps) {
  CatalogStarList stars(4, MakeCatalogStar());
  const double dec = 20;
  // 0, 9, 9 and 11 arcseconds north of the probe point; radius 2 admits 10 arcseconds.
  const double offsets[] = {30, 9, 9, 11};
  for (size_t i = 0; i < stars.size(); ++i) {
    stars[i].ra = 150;
    stars[i].dec = dec + offsets[i] / 3600;
    stars[i].flags = i % 2 ? CATALOG_STAR_ASTROMETRIC : CATALOG_STAR_ASTROMETRIC | CATALOG_STAR_PHOTOMETRIC;
  }
  CatalogStarRefs refs;
  SelectStarsByFlag(stars, refs, CATALOG_STAR_ASTROMETRIC);
  ASSERT_EQ(refs.size(), 4u);
  EXPECT_EQ(FindNearestCatalogStar(refs, 150, dec, 2.0), &stars[1]);  // the first of two at 9"
  EXPECT_EQ(FindNearestCatalogStar(refs, 150, dec, 1.0), nullptr);    // 5" reach
  EXPECT_EQ(CountStarsByFlag(refs, CATALOG_STAR_PHOTOMETRIC, true), 2);
  EXPECT_EQ(CountStarsByFlag(refs, CATALOG_STAR_PHOTOMETRIC, false), 2);
  EXPECT_EQ(FindStarByFlag(refs, CATALOG_STAR_PHOTOMETRIC, false), &stars[1]);
  SelectStarsByFlag(stars, refs, CATALOG_STAR_PHOTOMETRIC);
  EXPECT_EQ(refs, (CatalogStarRefs{&stars[0], &stars[2]}));

  stars[0].bandMag[1] = 12500;
  stars[0].bandMag[2] = 12000;
  EXPECT_DOUBLE_EQ(CatalogStarColorBV(stars[0]), 0.5);
  EXPECT_DOUBLE_EQ(CatalogStarColorVR(stars[0]), 1000.0);
}

TEST(CatalogStarList, ShuffleTrimAndCopy) {
  CatalogStarList stars(10, MakeCatalogStar());
  for (size_t i = 0; i < stars.size(); ++i) stars[i].magnitude = static_cast<double>(i);
  CatalogStarList first, second;
  CopyCatalogStarList(stars, first);
  CopyCatalogStarList(stars, second);
  std::mt19937 generator(5);
  ShuffleCatalogStarList(first, 0, generator);
  generator();  // whatever the generator did in between
  ShuffleCatalogStarList(second, 0, generator);
  ASSERT_EQ(first.size(), 10u);
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].magnitude, second[i].magnitude);  // seed mode 0 repeats its order
  }
  // Swapping with a lower index only is a cyclic shuffle: the last record never stays last.
  EXPECT_NE(first.back().magnitude, 9.0);
  TrimCatalogStarList(first, 3);
  EXPECT_EQ(first.size(), 3u);
  TrimCatalogStarList(first, -2);
  EXPECT_TRUE(first.empty());
}

TEST(StarCatalog, LoadsTheBundledTreeAroundTheFirstImage) {
  platform::MarkMainThread();
  testsupport::RecordingMessageBox alerts;
  const fs::path samples = fs::path(testsupport::TestsDir()).parent_path() / "samples";
  CImgData image;
  ASSERT_TRUE(image.LoadWCSFromFile((samples / "demofield" / "frame000.fit").string()));
  image.SetSize(512, 512);
  image.SetWCSValid(true);
  std::vector<CImgData*> images = {&image};

  StarCatalog catalog(nullptr);
  EXPECT_FALSE(catalog.LoadCatalogForImages(images));  // settings not valid yet
  SETTINGS_STARCATALOG s = LocalSettings(false, 25);
  std::snprintf(CatalogFolder(s, kCatalogKindEDR3), kCatalogFolderSize, "%s", (samples / "catalog" / "gaia_edr3").c_str());
  catalog.SetSettings(s);
  ASSERT_TRUE(catalog.LoadCatalogForImages(images));
  ASSERT_TRUE(catalog.ReduceStarsForImage(&image));
  EXPECT_EQ(catalog.GetFieldStars().size(), 120u);  // the field's stars, as the sample was made
  EXPECT_EQ(catalog.GetPhotometricStars().size(), 120u);
  EXPECT_TRUE(catalog.HasEDR3Colours());
  EXPECT_NEAR(catalog.GetQuery().centerRa, 150, 0.01);
  EXPECT_NEAR(catalog.GetQuery().centerDec, 20, 0.01);
  EXPECT_EQ(CatalogBandCodeForIndex(kCatalogKindEDR3, 2, catalog.HasEDR3Colours()), 111);

  std::unique_ptr<StarCatalog> clone = catalog.Clone();
  ASSERT_EQ(clone->GetFieldStars().size(), 120u);
  EXPECT_NE(clone->GetFieldStars()[0], catalog.GetFieldStars()[0]);  // its own records
  EXPECT_EQ(clone->GetFieldStars()[0]->ra, catalog.GetFieldStars()[0]->ra);

  // A missing tree fails the load with the path and the reader's notice.
  std::snprintf(CatalogFolder(s, kCatalogKindEDR3), kCatalogFolderSize, "%s", "/nonexistent/edr3");
  catalog.SetSettings(s);
  EXPECT_FALSE(catalog.LoadCatalogForImages(images));
  std::vector<std::string> texts;
  for (const auto& alert : alerts.Alerts()) texts.push_back(alert.request.caption + "|" + alert.request.text);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_NE(texts[texts.size() - 3].find("Could not open '/nonexistent/edr3/de_N0"), std::string::npos) << texts[texts.size() - 3];
  EXPECT_NE(texts[texts.size() - 2].find("Unable to extract stars from local Gaia EDR3 catalog"), std::string::npos);
  EXPECT_NE(texts.back().find("LoadCatalog: Failed to load star catalog"), std::string::npos);
}

}  // namespace
