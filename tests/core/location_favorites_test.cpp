#include "core/location_favorites_dlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/little_endian.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

class FavoritesTestHost : public LocationFavoritesHost {
 public:
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) override {
    *defined = hasSite;
    return site;
  }
  bool GotoViewerRaDec(double ra, double dec) override {
    gotos.push_back({ra, dec});
    return viewerOpen;
  }
  OBSERVATORY_INFO site{};
  bool hasSite = false;
  bool viewerOpen = true;
  std::vector<std::pair<double, double>> gotos;
};

class FavoritesTestView : public LocationFavoritesView {
 public:
  std::vector<int> SelectedRows() const override { return selected; }
  std::string NameText() const override { return name; }
  void SetNameText(const std::string& text) override { name = text; }
  void SetCoordinatesText(const std::string& text) override { coordinates = text; }
  void EnableSelectionButtons(bool enabled) override { buttonsEnabled = enabled; }
  void ReloadTable() override { ++reloads; }
  std::vector<int> selected;
  std::string name;
  std::string coordinates;
  bool buttonsEnabled = false;
  int reloads = 0;
};

time_t FixedFavoritesClock() { return 1700000000; }

std::vector<uint8_t> ReadFavoritesFileBytes() {
  return testsupport::ReadBytes(LocationFavoritesPath());
}

class LocationFavoritesTest : public ::testing::Test {
 protected:
  LocationFavoritesTest() : dlg_(host_, &view_) { dlg_.SetClock(&FixedFavoritesClock); }
  testsupport::ScopedAppData appData_;
  FavoritesTestHost host_;
  FavoritesTestView view_;
  CLocationFavoritesDlg dlg_;
};

// A record written by hand at the documented offsets.
std::vector<uint8_t> HandWrittenFavorite(int64_t created, const char* name, double alt, double az, double ra,
                                         double dec) {
  std::vector<uint8_t> r(184, 0);
  WriteLE<int64_t>(r.data(), created);
  std::memcpy(r.data() + 8, name, std::strlen(name));
  WriteLE<double>(r.data() + 88, alt);
  WriteLE<double>(r.data() + 96, az);
  WriteLE<double>(r.data() + 104, ra);
  WriteLE<double>(r.data() + 112, dec);
  return r;
}

std::vector<uint8_t> FavoritesFileHeader(int32_t count) {
  std::vector<uint8_t> h(8);
  WriteLE<uint32_t>(h.data(), 0x20000);
  WriteLE<int32_t>(h.data() + 4, count);
  return h;
}

TEST_F(LocationFavoritesTest, SavedBytesMatchTheRecordLayoutAndReadBack) {
  host_.hasSite = true;
  InitObservatoryInfo(host_.site);
  dlg_.AddFavorite(150.25, -20.5);
  // The add saved before its refresh; the next save keeps the altitude and azimuth of that refresh.
  ASSERT_TRUE(dlg_.Save());
  const LOCATION_FAVORITE& saved = *dlg_.Favorites()[0];
  std::vector<uint8_t> expected = FavoritesFileHeader(1);
  const auto record = HandWrittenFavorite(1700000000, "Fav0001", saved.alt, saved.az, 150.25, -20.5);
  expected.insert(expected.end(), record.begin(), record.end());
  EXPECT_EQ(ReadFavoritesFileBytes(), expected);
  EXPECT_NE(saved.alt, 0.0) << "the refresh after the add stored the altitude";

  CLocationFavoritesDlg again(host_, nullptr);
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.Favorites().size(), 1u);
  const LOCATION_FAVORITE& read = *again.Favorites()[0];
  EXPECT_EQ(read.created, 1700000000);
  EXPECT_STREQ(read.name, "Fav0001");
  EXPECT_EQ(read.alt, saved.alt);
  EXPECT_EQ(read.az, saved.az);
  EXPECT_EQ(read.ra, 150.25);
  EXPECT_EQ(read.dec, -20.5);
}

TEST_F(LocationFavoritesTest, ReaderTrustsOnlyWholeRecordsAndTerminatesNames) {
  struct Case {
    const char* what;
    int32_t claimed;
    int whole;
    size_t extraBytes;
    size_t loaded;
  };
  const Case cases[] = {
      {"claims 1000, two present", 1000, 2, 0, 2},
      {"claims 3, two and a half present", 3, 2, 92, 2},
      {"claims 1 of 2 present", 1, 2, 0, 1},
      {"negative count", -5, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = FavoritesFileHeader(c.claimed);
    for (int i = 0; i < c.whole; ++i) {
      auto r = HandWrittenFavorite(100 + i, "x", 1, 2, 3, 4);
      std::memset(r.data() + 8, 'N', 80);  // a name without its NUL
      r[120] = 7;                          // a mark byte that is no bool
      file.insert(file.end(), r.begin(), r.end());
    }
    file.resize(file.size() + c.extraBytes, 0x41);
    testsupport::WriteBytes(LocationFavoritesPath(), file);
    ASSERT_TRUE(dlg_.Load());
    ASSERT_EQ(dlg_.Favorites().size(), c.loaded);
    for (const auto& f : dlg_.Favorites()) {
      EXPECT_EQ(std::strlen(f->name), 79u);
      EXPECT_FALSE(f->marked);
      EXPECT_EQ(f->dec, 4.0);
    }
  }
}

TEST_F(LocationFavoritesTest, OtherVersionsAndMissingFilesGiveNoFavorites) {
  EXPECT_FALSE(dlg_.Load());
  std::vector<uint8_t> file = FavoritesFileHeader(1);
  WriteLE<uint32_t>(file.data(), 0x1FFFF);
  const auto r = HandWrittenFavorite(1, "Old", 0, 0, 1, 2);
  file.insert(file.end(), r.begin(), r.end());
  testsupport::WriteBytes(LocationFavoritesPath(), file);
  EXPECT_FALSE(dlg_.Load());
  EXPECT_TRUE(dlg_.Favorites().empty());
}

TEST_F(LocationFavoritesTest, NamesCountFromOneAndRenameDeleteActOnTheSelection) {
  dlg_.AddFavorite(10, 1);
  EXPECT_STREQ(dlg_.Favorites()[0]->name, "Fav0001");
  dlg_.AddFavorite(20, 2);
  dlg_.AddFavorite(30, 3);
  dlg_.AddFavorite(40, 4);
  EXPECT_STREQ(dlg_.Favorites()[3]->name, "Fav0004");
  ASSERT_EQ(dlg_.Rows().size(), 4u);
  EXPECT_EQ(dlg_.Rows()[3].Num, 3);
  EXPECT_EQ(dlg_.Rows()[3].Alt, 0.0) << "no observatory: 0";

  view_.selected = {1, 3};
  view_.name = "Comet field";
  dlg_.OnUpdateName();
  EXPECT_STREQ(dlg_.Favorites()[1]->name, "Comet field");
  EXPECT_STREQ(dlg_.Favorites()[3]->name, "Comet field");
  EXPECT_STREQ(dlg_.Favorites()[2]->name, "Fav0003");
  EXPECT_EQ(view_.name, "");

  // 78 letters and a two-byte character do not fit 79 bytes: the whole character goes.
  view_.selected = {0};
  view_.name = std::string(78, 'a') + "\xC3\xA9" + "tail";
  dlg_.OnUpdateName();
  EXPECT_EQ(std::string(dlg_.Favorites()[0]->name), std::string(78, 'a'));

  view_.selected = {0, 2};
  dlg_.OnDelete();
  ASSERT_EQ(dlg_.Favorites().size(), 2u);
  EXPECT_EQ(dlg_.Favorites()[0]->ra, 20);
  EXPECT_EQ(dlg_.Favorites()[1]->ra, 40);
  dlg_.AddFavorite(50, 5);
  EXPECT_STREQ(dlg_.Favorites()[2]->name, "Fav0003") << "names may repeat after deletions";

  CLocationFavoritesDlg again(host_, nullptr);
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.Favorites().size(), 3u);
  EXPECT_STREQ(again.Favorites()[0]->name, "Comet field");
}

TEST_F(LocationFavoritesTest, DeleteWithoutSelectionStillSavesAndRebuilds) {
  dlg_.AddFavorite(10, 1);
  std::filesystem::remove(LocationFavoritesPath());
  const int reloads = view_.reloads;
  view_.selected = {};
  dlg_.OnDelete();
  EXPECT_EQ(dlg_.Favorites().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(LocationFavoritesPath()));
  EXPECT_EQ(view_.reloads, reloads + 1);
}

TEST_F(LocationFavoritesTest, SelectionShowsCoordinatesAndCentresTheViewer) {
  dlg_.AddFavorite(10, 1);
  dlg_.AddFavorite(150.25, -20.5);
  view_.selected = {};
  dlg_.OnSelectionChanged();
  EXPECT_FALSE(view_.buttonsEnabled);
  EXPECT_TRUE(host_.gotos.empty());

  view_.selected = {1};
  dlg_.OnSelectionChanged();
  EXPECT_TRUE(view_.buttonsEnabled);
  EXPECT_EQ(view_.coordinates, "[10 01 00.00] [-20 30 00.0]");
  ASSERT_EQ(host_.gotos.size(), 1u);
  EXPECT_EQ(host_.gotos[0], std::make_pair(150.25, -20.5));
}

TEST_F(LocationFavoritesTest, AltitudeAndAzimuthAgreeWithAstropyForASouthWesternSite) {
  // 33.5 S, 70.7 W stored as positive angles with the hemisphere flags.
  host_.hasSite = true;
  InitObservatoryInfo(host_.site);
  host_.site.latitude = 33.5;
  host_.site.state_lat_north = 1;
  host_.site.longitude = 70.7;
  host_.site.state_lon_east = 1;
  host_.site.height_in_meters = 0;
  const double positions[][2] = {{100, -60}, {250, 10}, {30, -85}};
  for (const auto& p : positions) dlg_.AddFavorite(p[0], p[1]);
  const time_t when = 1615782600;  // 2021-03-15 04:30:00 UTC
  dlg_.RefreshAt(when);
  for (size_t i = 0; i < std::size(positions); ++i) {
    SCOPED_TRACE(i);
    const auto r = testsupport::RunPythonScript(
        testsupport::FixtureDir() / "core" / "altaz_reference.py",
        {std::to_string(positions[i][0]), std::to_string(positions[i][1]), "-33.5", "-70.7", "0",
         "2021-03-15T04:30:00"});
    ASSERT_TRUE(r.Succeeded()) << r.err << r.error;
    std::istringstream in(r.out);
    double alt = 0;
    double az = 0;
    ASSERT_TRUE(in >> alt >> az) << r.out;
    EXPECT_NEAR(dlg_.Rows()[i].Alt, alt, 0.5);
    double dAz = std::fmod(std::fabs(dlg_.Rows()[i].Az - az), 360.0);
    if (dAz > 180) dAz = 360 - dAz;
    EXPECT_LT(dAz, 0.5) << dlg_.Rows()[i].Az << " vs " << az;
    EXPECT_EQ(dlg_.Favorites()[i]->alt, dlg_.Rows()[i].Alt) << "the record keeps the last altitude";
  }
}

}  // namespace
