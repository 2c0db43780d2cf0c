// The favourites window offscreen: opened through the controller, a favourite added, selected,
// renamed and deleted through its controls, and a PNG grab.
#include "core/windows/wnd_location_favorites.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/location_favorite.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class LocationFavoritesWindowTest : public NorvexTest {};

// QTableWidget gives null for a cell that was never filled; the marker text turns that into a
// readable mismatch instead of a crash.
std::string FavoriteCell(const WndLocationFavorites& wnd, int row, int column) {
  const QTableWidgetItem* item = wnd.tblFavorites()->item(row, column);
  return item ? item->text().toStdString() : std::string("<no cell>");
}

TEST_F(LocationFavoritesWindowTest, AddsSelectsRenamesAndDeletes) {
  core().ShowWndLocationFavorites(true);
  auto* wnd = dynamic_cast<WndLocationFavorites*>(norvex().getWindow("WndLocationFavorites"));
  ASSERT_NE(wnd, nullptr) << "the real window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_location_favorites");
  CLocationFavoritesDlg* dlg = core().GetDlgLocationFavorites();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(wnd->tblFavorites()->rowCount(), 0);

  // The right ascension is given in degrees and shown in hours: 150.25 / 15 = 10.01667 h, which is
  // 10 h 1 min 0 s. The declination -20.5 becomes -20 30 00.0. The table shows the new row as soon
  // as the call returns.
  dlg->AddFavorite(150.25, -20.5);
  ASSERT_EQ(wnd->tblFavorites()->rowCount(), 1);
  EXPECT_EQ(FavoriteCell(*wnd, 0, 0), "1");
  EXPECT_EQ(FavoriteCell(*wnd, 0, 1), "Fav0001");
  EXPECT_EQ(FavoriteCell(*wnd, 0, 2), "10 01 00.00");
  EXPECT_EQ(FavoriteCell(*wnd, 0, 3), "-20 30 00.0");
  EXPECT_FALSE(wnd->btnDelete()->isEnabled());

  // Delete is disabled until a row is selected; selecting one also fills the coordinates text.
  wnd->tblFavorites()->selectRow(0);
  EXPECT_TRUE(wnd->btnDelete()->isEnabled());
  EXPECT_TRUE(wnd->btnUpdateName()->isEnabled());
  EXPECT_EQ(wnd->txtCoordinates()->text().toStdString(), "[10 01 00.00] [-20 30 00.0]");

  testsupport::TempDir dir;
  EXPECT_FALSE(GrabWindowToPng(*wnd, (dir / "location_favorites.png").string()).isNull());

  wnd->txtName()->setText("M 83 field");
  wnd->btnUpdateName()->click();
  EXPECT_EQ(FavoriteCell(*wnd, 0, 1), "M 83 field");
  EXPECT_EQ(wnd->txtName()->text().toStdString(), "");
  // Reading the file back shows that the rename was stored by the click itself, not just shown in
  // the table.
  LocationFavoriteList stored;
  ASSERT_TRUE(ReadLocationFavorites(LocationFavoritesPath(), stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_STREQ(stored[0]->name, "M 83 field");

  // Selecting the row again keeps this step independent of whether the selection outlived the
  // rename.
  wnd->tblFavorites()->selectRow(0);
  wnd->btnDelete()->click();
  EXPECT_EQ(wnd->tblFavorites()->rowCount(), 0);
  // The list still holds the entry from the earlier read, so finding it empty also shows that
  // reading replaces the contents and does not add to them.
  ASSERT_TRUE(ReadLocationFavorites(LocationFavoritesPath(), stored));
  EXPECT_TRUE(stored.empty());

  // Hiding the window ends its dialog object too, so dlg and wnd must not be used from here on.
  core().ShowWndLocationFavorites(false);
  EXPECT_EQ(core().GetDlgLocationFavorites(), nullptr);
}

}  // namespace
}  // namespace windowtest
