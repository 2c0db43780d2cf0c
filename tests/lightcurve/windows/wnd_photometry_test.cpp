// The photometry sets window in the program, offscreen: opened from File > Photometry Analysis,
// an ALCDEF file imported through its File menu with a scripted open panel, the cells of the sets
// table, merge from the context menu, the Delete key's rules, the selection's current set, the
// automatic save on closing, the feeders that add sets, and a grab to PNG.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTableWidget>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/reports/obs_list_host.h"
#include "controller/review/verify_track_host.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/main_menu_fixture.h"
#include "astrometry/star_catalog.h"
#include "core/windows/file_chooser.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "lightcurve/windows/photometry_window_test.h"
#include "support/catalog_field.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"

namespace windowtest {
namespace {

// Drives the photometry window offscreen, from opening it to closing it. Each test takes the
// window from Open(), acts through its menus, table or feeder hosts, and calls Flush() where the
// result has to settle before it is read. The same state is then checked from two sides: the sets
// held by the CPhotometryDlg and the rows the table shows for them. Closing ends the dialog's life
// and decides whether an automatic save appears, so those checks come last.
class WndPhotometryTest : public PhotometryWindowTest {
 protected:
  // Finds the column by its id, so a reordered table does not break the tests. A cell without an
  // item gives "(none)", which fails the comparison with a readable text instead of dereferencing
  // null.
  static QString Cell(WndPhotometry& wnd, int row, const char* id) {
    const QTableWidgetItem* item = wnd.tableSets()->item(row, WndPhotometry::ColumnOf(id));
    return item ? item->text() : QString("(none)");
  }
  // Qt gives keyboard focus to a widget of the active window, so the window is shown and activated
  // before the table asks for focus. The events are then processed so that the focus is in place
  // on return.
  static void FocusTable(WndPhotometry& wnd) {
    wnd.window()->show();
    wnd.window()->activateWindow();
    QApplication::setActiveWindow(wnd.window());
    wnd.tableSets()->setFocus();
    QCoreApplication::processEvents();
  }
  // Sends the key press straight to the table and returns after it has been handled. Whatever the
  // handler defers still needs a Flush().
  static void PressDelete(WndPhotometry& wnd) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(wnd.tableSets(), &press);
  }
  // This overload hides the base class's function of the same name, so the call has to be
  // qualified. Rows count from 0, and an empty list stands for no selection.
  static void SelectRows(WndPhotometry& wnd, const std::vector<int>& rows) {
    PhotometryWindowTest::SelectRows(wnd.tableSets(), rows);
  }
  // Compares the whole label and looks at the top level of the menu alone; an entry inside a
  // submenu gives nullptr. Callers check for that before they trigger the action.
  QAction* ContextAction(WndPhotometry& wnd, const char* label) {
    for (QAction* action : wnd.contextMenu()->actions()) {
      if (action->text() == label) return action;
    }
    return nullptr;
  }
  std::string AutoSavePath() const { return appData_.File("photometry_auto_save.pho"); }
};

TEST_F(WndPhotometryTest, ErosImportedFromTheFileMenuFillsTheTableAndClosingSavesIt) {
  NORVEX_REQUIRE_SHARED_DATA();
  WndPhotometry* wnd = Open();
  ASSERT_NE(wnd, nullptr) << "the photometry window, not a placeholder";
  CPhotometryDlg* dlg = wnd->getDlgPhotometry();
  ASSERT_NE(dlg, nullptr);
  // The core and the window must hand out the same dialog, since the feeders reach it through the
  // core while the table belongs to the window.
  EXPECT_EQ(core().GetDlgPhotometry(), dlg);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_photometry");
  EXPECT_EQ(wnd->tableSets()->columnCount(), 19);
  for (const char* action : {"onFileLoadFromRepo", "onFileImportALCDEF", "onFileExportALCDEF_Cur_Metadata",
                             "onFileSearchDatabase", "onSelectAll", "onGraphPlotSelected"}) {
    EXPECT_NE(wnd->viewMenuBar()->getMenuItemWithSelector(action), nullptr) << action;
  }
  EXPECT_NE(ContextAction(*wnd, "Split by JD"), nullptr);

  const std::string eros = (testsupport::SharedDataDir() / "alcdef/433_Eros_LCO_2019-01_ALCDEF.txt").string();
  std::vector<std::string> panels;
  // The runner answers in place of a real file panel and notes the title and first extension it
  // was asked for. It captures panels and eros by reference, so both must outlive the import.
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    panels.push_back(panel.title + "|" + (panel.allowedExtensions.empty() ? "" : panel.allowedExtensions[0]));
    return std::vector<std::string>{eros};
  });
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileImportALCDEF")->invokeIfEnabled());
  Flush();
  // Comparing the whole list also proves that the import asked for a file exactly once.
  EXPECT_EQ(panels, (std::vector<std::string>{"Text files|txt"}));
  ASSERT_EQ(wnd->tableSets()->rowCount(), 9);
  // Rows count from 0 but the Set column counts from 1, so row 8 shows "9".
  EXPECT_EQ(Cell(*wnd, 0, "Set"), "1");
  EXPECT_EQ(Cell(*wnd, 8, "Set"), "9");
  EXPECT_EQ(Cell(*wnd, 0, "NumDP"), "29");
  EXPECT_EQ(Cell(*wnd, 6, "NumDP"), "2");
  EXPECT_EQ(Cell(*wnd, 0, "ObjNum"), "433");
  EXPECT_EQ(Cell(*wnd, 0, "MPCCode"), "V38");
  EXPECT_EQ(Cell(*wnd, 0, "Filter"), "SR");
  EXPECT_EQ(Cell(*wnd, 0, "MagBand"), "GG");
  EXPECT_EQ(Cell(*wnd, 0, "ExpJD"), "START");
  EXPECT_EQ(Cell(*wnd, 0, "ObsLon"), "+0.000000");
  EXPECT_EQ(Cell(*wnd, 0, "ObsLat"), "+0.00000");
  for (const char* angle : {"Phase", "PABL", "PABB"}) EXPECT_EQ(Cell(*wnd, 0, angle), "---") << angle;
  EXPECT_EQ(alerts_.Count(), 0u);

  // A site west of Greenwich and north of the equator.
  dlg->Sets().Sets()[1]->metadata->obsLongitude = -105.5;
  dlg->Sets().Sets()[1]->metadata->obsLatitude = 32.9;
  // The two lines above change the metadata behind the table's back, so the rows are rebuilt
  // before they are read. Longitude prints with six decimals and latitude with five, both signed:
  // 32.9 becomes "+32.90000".
  dlg->RebuildSetsTable();
  EXPECT_EQ(Cell(*wnd, 1, "ObsLon"), "-105.500000");
  EXPECT_EQ(Cell(*wnd, 1, "ObsLat"), "+32.90000");

  // The selection's first set becomes current; no selection leaves it.
  SelectRows(*wnd, {3, 5});
  // Rows 3 and 5 are selected, and the set at index 3 becomes current, not the last one selected.
  EXPECT_EQ(dlg->GetCurrentSet(), dlg->Sets().Sets()[3].get());
  SelectRows(*wnd, {});
  EXPECT_EQ(dlg->GetCurrentSet(), dlg->Sets().Sets()[3].get());

  // Merge of the first two rows.
  SelectRows(*wnd, {0, 1});
  QAction* merge = ContextAction(*wnd, "Merge");
  ASSERT_NE(merge, nullptr);
  merge->trigger();
  Flush();
  ASSERT_EQ(wnd->tableSets()->rowCount(), 8);
  // Row 0 showed 29 points before the merge, so the other 30 come from the second set.
  EXPECT_EQ(Cell(*wnd, 0, "NumDP"), "59");
  EXPECT_EQ(wnd->getArrItems().size(), 8u);

  // The Delete key: not taken without a selection, deletes the selected sets without a question.
  FocusTable(*wnd);
  SelectRows(*wnd, {});
  bool respond = false;
  wnd->shouldRespondToDelete(&respond);
  EXPECT_FALSE(respond);
  EXPECT_FALSE(validateDelete(norvex()));
  // The key is pressed even though the window has just declined it, to show that the table does
  // not delete by itself: still 8 rows.
  PressDelete(*wnd);
  EXPECT_EQ(wnd->tableSets()->rowCount(), 8);
  SelectRows(*wnd, {1, 2});
  FocusTable(*wnd);
  wnd->shouldRespondToDelete(&respond);
  EXPECT_TRUE(respond);
  PressDelete(*wnd);
  Flush();
  // Two of the 8 sets go, and table and dialog must agree on the 6 that remain.
  ASSERT_EQ(wnd->tableSets()->rowCount(), 6);
  EXPECT_EQ(dlg->GetSetCount(), 6);
  EXPECT_EQ(alerts_.Count(), 0u);

  const QImage image = GrabWindowToPng(*wnd, appData_.File("wnd_photometry.png"));
  EXPECT_GT(image.width(), 50);
  EXPECT_GT(image.height(), 50);

  // The file must be absent up to here, otherwise its presence below would not prove that closing
  // wrote it. Six sets are still loaded at this point.
  ASSERT_FALSE(std::filesystem::exists(AutoSavePath()));
  core().ShowCatalogWindow("WndPhotometry", false);
  Flush();
  // The dialog is gone from the core after closing, so neither dlg nor wnd may be used from here
  // on.
  EXPECT_EQ(core().GetDlgPhotometry(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(AutoSavePath())) << "closing with sets writes the automatic save";
}

TEST_F(WndPhotometryTest, ClosingWithoutSetsWritesNoAutomaticSave) {
  WndPhotometry* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->tableSets()->rowCount(), 0);
  // Exports refuse an empty window.
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFileExportPhotReport")->invokeIfEnabled());
  EXPECT_EQ(alerts_.LastAlert(), "Error: No sets to be exported.");
  core().ShowCatalogWindow("WndPhotometry", false);
  Flush();
  EXPECT_FALSE(std::filesystem::exists(AutoSavePath()));
}

TEST_F(WndPhotometryTest, PhotometryJobsBecomeSetsOfTheOpenWindow) {
  AppCoreVerifyTrackHost host;
  // Both entries start zeroed and live on the stack, and the hosts receive their addresses, so
  // they stay in scope for the whole test. Each has equal first and last times, and the two lie 60
  // apart.
  OBSERVATION_ENTRY first{}, second{};
  first.timeFirst = first.timeLast = 1547251200.0;
  second.timeFirst = second.timeLast = 1547251260.0;
  first.bandCode = second.bandCode = 101;
  // Without the window nothing is added and nothing opens.
  host.AddPhotometrySet({&first, &second});
  EXPECT_EQ(norvex().getWindow("WndPhotometry"), nullptr);

  WndPhotometry* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  host.AddPhotometrySet({&first, &second});
  Flush();
  CPhotometryDlg* dlg = wnd->getDlgPhotometry();
  // One call with two observations makes one set of two entries, not two sets.
  ASSERT_EQ(dlg->GetSetCount(), 1);
  EXPECT_EQ(dlg->GetCurrentSet()->entries.size(), 2u);
  ASSERT_EQ(wnd->tableSets()->rowCount(), 1);
  EXPECT_EQ(Cell(*wnd, 0, "NumDP"), "2");
  EXPECT_STREQ(dlg->GetCurrentSet()->entries[0]->band, "V");  // band code 101

  // "Copy to Photometry" of the observation list: a new set, then a point added to it; nothing
  // without the star-catalogue settings.
  AppCoreObsListHost list;
  // The flag asks for a new set, yet the count stays at 1 because the catalogue settings have not
  // been made.
  list.CopyToPhotometry({&first}, true);
  EXPECT_EQ(dlg->GetSetCount(), 1);
  core().GetStarCatalog()->SetSettings(testsupport::CatalogTestSettings(kCatalogKindGaiaDR2, true));
  list.CopyToPhotometry({&first}, true);
  // With false the point joins the current set, the one the line above created. That gives two
  // sets, the second holding both points.
  list.CopyToPhotometry({&second}, false);
  Flush();
  ASSERT_EQ(dlg->GetSetCount(), 2);
  EXPECT_EQ(dlg->GetCurrentSet(), dlg->Sets().Sets()[1].get());
  EXPECT_EQ(dlg->GetCurrentSet()->entries.size(), 2u);
  ASSERT_EQ(wnd->tableSets()->rowCount(), 2);
}

}  // namespace
}  // namespace windowtest
