// The duplicate finder's window offscreen: opened from the observation list's "Identify Duplicates"
// (anew on every opening, with the tolerances of its file), its table filled in column order,
// Refresh with typed tolerances and Delete Selected removing one copy from the list.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <cstring>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/message_codes.h"
#include "reports/identify_duplicates_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/windows/wnd_identify_duplicates.h"
#include "reports/windows/wnd_obs_list_ades.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Builds an entry at RA 150, Dec 10 degrees, with the declination moved by decArcsec. Value
// initialisation zeroes the fields not set here. The coordinate texts stay the same for every
// offset, so a test can tell entries apart only by trkSub, time and the numeric declination.
OBSERVATION_ENTRY DuplicateWindowEntry(const char* trkSub, double t, double decArcsec) {
  OBSERVATION_ENTRY e{};
  std::strcpy(e.trkSub, trkSub);
  std::strcpy(e.raText, "10 00 00.00");
  std::strcpy(e.decText, "+10 00 00.0");
  e.ra = 150.0;
  // Degrees are the unit here: an offset of 0.5 arcsec adds 0.5 / 3600, about 0.000139 degrees,
  // and the finder is expected to show it again as 0.500.
  e.dec = 10.0 + decArcsec / 3600.0;
  e.timeFirst = e.timeLast = t;
  e.exposureFirst = e.exposureLast = 60;
  e.motionX0 = e.motionY0 = kNoMotion;
  return e;
}

class IdentifyDuplicatesWindowTest : public NorvexTest {
 protected:
  // Opens the list window, fills it and picks its "Identify Duplicates" menu item.
  WndIdentifyDuplicates* OpenFromList() {
    core().ShowObsListADES();
    // The pointer is looked up again on each call and kept in the fixture, since the test later
    // reads the list's own table through it.
    listWnd_ = dynamic_cast<WndObsListADES*>(norvex().getWindow("WndObsListADES"));
    if (listWnd_ == nullptr) return nullptr;
    MyMenuItem* item = listWnd_->viewMenuBar()->getMenuItemWithSelector("onIdentifyDuplicates");
    if (item == nullptr || !item->invokeIfEnabled()) return nullptr;
    // Pending events are handled before the lookup, so the new window is in place when it is asked
    // for by name.
    Flush();
    return dynamic_cast<WndIdentifyDuplicates*>(norvex().getWindow("WndIdentifyDuplicates"));
  }
  // Sends the entry's address packed into an integer. The callers pass temporaries that end with
  // the statement, so the list must be done with the pointer when SendMessage returns.
  void Add(const OBSERVATION_ENTRY& e) {
    core().GetDlgObsListADES()->SendMessage(MSG_OBS_ADD_ENTRY, static_cast<int64_t>(reinterpret_cast<intptr_t>(&e)),
                                            0);
  }
  static std::string Cell(WndIdentifyDuplicates& wnd, int row, int column) {
    QTableWidgetItem* item = wnd.tableDuplicates()->item(row, column);
    return item ? item->text().toStdString() : "<none>";
  }
  testsupport::RecordingMessageBox boxes_;
  WndObsListADES* listWnd_ = nullptr;
};

TEST_F(IdentifyDuplicatesWindowTest, ListMenuOpensTheFinderWhichFindsAndDeletesDuplicates) {
  core().ShowObsListADES();
  // TA and TB share time and place, TC is 1 s later and 0.5 arcsec off, TD is 600 s later. With
  // the starting tolerances of 0 s and 1 arcsec just TA and TB match; TC fails on time alone.
  const double t = 1.7e9;
  Add(DuplicateWindowEntry("TA", t, 0));
  Add(DuplicateWindowEntry("TB", t, 0));
  Add(DuplicateWindowEntry("TC", t + 1, 0.5));
  Add(DuplicateWindowEntry("TD", t + 600, 0));
  core().GetDlgObsListADES()->RefreshTable();

  WndIdentifyDuplicates* wnd = OpenFromList();
  ASSERT_NE(wnd, nullptr) << "the finder's own window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_identify_duplicates");
  ASSERT_EQ(wnd->getDlgIdentifyDuplicates(), core().WindowLogic<CIdentifyDuplicatesDlg>("WndIdentifyDuplicates"));
  EXPECT_EQ(wnd->txtMaxDeltaTime()->text().toStdString(), "0.000");
  EXPECT_EQ(wnd->txtMaxDistance()->text().toStdString(), "1.000");
  ASSERT_EQ(wnd->tableDuplicates()->columnCount(), 11);
  EXPECT_EQ(wnd->tableDuplicates()->horizontalHeaderItem(10)->text().toStdString(), "Distance");
  ASSERT_EQ(wnd->tableDuplicates()->rowCount(), 1);
  // The first column counts from 0, unlike the observation list's own numbering, which starts at
  // 1.
  EXPECT_EQ(Cell(*wnd, 0, 0), "0");
  EXPECT_EQ(Cell(*wnd, 0, 1), "TA");
  EXPECT_EQ(Cell(*wnd, 0, 2), "TB");
  EXPECT_EQ(Cell(*wnd, 0, 5), "0.00");
  EXPECT_EQ(Cell(*wnd, 0, 8), "10 00 00.00");
  EXPECT_EQ(Cell(*wnd, 0, 9), "+10 00 00.0");
  EXPECT_EQ(Cell(*wnd, 0, 10), "0.000");
  EXPECT_FALSE(Cell(*wnd, 0, 3).empty());

  // One second allowed: TC pairs with TA too, 0.500 arcsec away; the tolerances are kept.
  wnd->txtMaxDeltaTime()->setText("1");
  // TB and TC also lie within 1 s and 1 arcsec of each other, yet two rows are expected: TA with
  // TB and TA with TC. An entry already found as a copy does not start a pair of its own.
  wnd->btnRefresh()->click();
  ASSERT_EQ(wnd->tableDuplicates()->rowCount(), 2);
  EXPECT_EQ(Cell(*wnd, 1, 2), "TC");
  EXPECT_EQ(Cell(*wnd, 1, 5), "1.00");
  EXPECT_EQ(Cell(*wnd, 1, 10), "0.500");
  // Refresh has to write the tolerances to this file, because the second opening at the end of the
  // test reads them back from it.
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("obs_duplicate_conf.dat")).size(), 16u);

  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "identify_duplicates.png").string()).width(), 100);

  // Row 0 is the pair of TA and TB. Deleting it removes the second member, TB, from the
  // observation list and keeps TA.
  wnd->tableDuplicates()->selectRow(0);
  wnd->btnDeleteSelected()->click();
  Flush();
  EXPECT_EQ(wnd->tableDuplicates()->rowCount(), 1);
  // The pair of TA and TC moves up from row 1 to row 0, which shows that TA survived.
  EXPECT_EQ(Cell(*wnd, 0, 2), "TC");
  CObsListADESDlg* list = core().GetDlgObsListADES();
  ASSERT_EQ(list->GetEntries().size(), 3u);
  EXPECT_EQ(listWnd_->tableObsADES()->rowCount(), 3) << "the list's table was refreshed";
  for (const auto& e : list->GetEntries()) EXPECT_STRNE(e->trkSub, "TB");

  // Opened again, the window is made anew and reads the kept tolerances.
  wnd = OpenFromList();
  // The earlier pointer was replaced by the new window's, so nothing after this may rely on the
  // first window.
  ASSERT_NE(wnd, nullptr);
  // The typed "1" comes back formatted with three decimals; "0.000" here would mean the window
  // fell back to its starting value.
  EXPECT_EQ(wnd->txtMaxDeltaTime()->text().toStdString(), "1.000");
  EXPECT_EQ(wnd->tableDuplicates()->rowCount(), 1);
}

}  // namespace
}  // namespace windowtest
