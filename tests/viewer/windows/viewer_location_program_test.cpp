// The viewer's Location menu through the main object over the sample field: "Add to Favorites"
// keeps the sky position of the view centre in the favourites window and its file, "View
// Favorites" opens that window on them, and centring on a favourite without a plate solution on
// the first image says why nothing moves.
#include <QTableWidget>
#include <string>

#include "astrometry/plate_solver.h"
#include "core/location_favorite.h"
#include "core/location_favorites_dlg.h"
#include "core/windows/wnd_location_favorites.h"
#include "support/sanitized_build.h"
#include "viewer/windows/demofield_viewer_fixture.h"

namespace windowtest {
namespace {

class ViewerLocationTest : public DemofieldViewerTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndLocationFavorites", false);
    Flush();
    DemofieldViewerTest::TearDown();
  }
};

TEST_F(ViewerLocationTest, AddToFavoritesKeepsTheViewCentre) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the favourites' logic tests check the adding there");
  viewer_->CenterOnXY(120, 340);
  double ra = 0, dec = 0;
  ASSERT_TRUE(viewer_->GetCenterRADec(&ra, &dec));
  ASSERT_EQ(core().GetDlgLocationFavorites(), nullptr);
  wnd_->performMenuAction("onLocationAddFavorite");
  Flush();
  CLocationFavoritesDlg* favorites = core().GetDlgLocationFavorites();
  ASSERT_NE(favorites, nullptr) << "the favourites window opens when it is not open";
  ASSERT_EQ(favorites->Favorites().size(), 1u);
  EXPECT_STREQ(favorites->Favorites()[0]->name, "Fav0001");
  EXPECT_DOUBLE_EQ(favorites->Favorites()[0]->ra, ra);
  EXPECT_DOUBLE_EQ(favorites->Favorites()[0]->dec, dec);

  viewer_->CenterOnXY(300, 100);
  wnd_->performMenuAction("onLocationAddFavorite");
  Flush();
  ASSERT_EQ(core().GetDlgLocationFavorites(), favorites) << "an open window is kept, not made anew";
  ASSERT_EQ(favorites->Favorites().size(), 2u);
  EXPECT_STREQ(favorites->Favorites()[1]->name, "Fav0002");
  EXPECT_NE(favorites->Favorites()[1]->ra, ra);

  LocationFavoriteList stored;
  ASSERT_TRUE(ReadLocationFavorites(LocationFavoritesPath(), stored));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_DOUBLE_EQ(stored[0]->dec, dec);

  // "View Favorites" opens the closed window again on the stored positions.
  core().ShowCatalogWindow("WndLocationFavorites", false);
  Flush();
  ASSERT_EQ(core().GetDlgLocationFavorites(), nullptr);
  wnd_->performMenuAction("onLocationViewFavorites");
  Flush();
  CLocationFavoritesDlg* reopened = core().GetDlgLocationFavorites();
  ASSERT_NE(reopened, nullptr) << "View Favorites opens the favourites window";
  ASSERT_EQ(reopened->Favorites().size(), 2u);
  EXPECT_STREQ(reopened->Favorites()[1]->name, "Fav0002");
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
}

TEST_F(ViewerLocationTest, AFavoriteWithoutAPlateSolutionSaysWhyTheViewStays) {
  NORVEX_SKIP_IN_SANITIZED_BUILD("the whole sample field in the program; the favourites' logic tests check the adding there");
  wnd_->performMenuAction("onLocationAddFavorite");
  Flush();
  // The first image loses its plate solution (its file's cards removed and read again).
  PlateSolveEnv quiet;
  quiet.status = [](const std::string&) {};
  ASSERT_TRUE(RemoveWcsFromFile(quiet, core().GetImage(0)->GetPath()));
  ASSERT_FALSE(core().GetImage(0)->ReloadWCS());
  viewer_->CenterOnXY(10, 20);
  auto* wnd = dynamic_cast<WndLocationFavorites*>(core().FindWindow("WndLocationFavorites"));
  ASSERT_NE(wnd, nullptr);
  const size_t before = alerts_.Count();
  wnd->tblFavorites()->selectRow(0);
  Flush();
  ASSERT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts().back().request.text, "WCS information must be present in the FITS header of the first image");
  int x = 0, y = 0;
  viewer_->GetCenter(&x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

}  // namespace
}  // namespace windowtest
