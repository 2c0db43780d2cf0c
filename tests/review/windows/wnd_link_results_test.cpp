// The link results window offscreen through the main object: opened with its settings, refreshed
// with the linker's records, the pop-up and the q field limiting the rows, the context menu's
// Delete and View Object A, the observation list's confirmed links taken from it, and the grab.
#include "review/windows/wnd_link_results.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/reports/obs_list_host.h"
#include "controller/windows/norvex_fixture.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Link records are built by hand and pushed into the dialog's result list, and the table, the
// filters, the context menu and the observation list's host are checked against them. This one
// observation line, written to a single file, serves as both sides of every link, since a record
// names its observations by path. The host is asked once before the window exists and again when
// the table lists all links. Pushed records reach the table through RefreshTable.
const char* const kObservation =
    "00433         C2016 03 12.09307 20 02 33.69 -25 45 26.1          15.2 Ro~1oexK95\r\n";

class WndLinkResultsTest : public NorvexTest {
 protected:
  // The observations window is opened by View Object A and is closed here along with the results
  // window, before the base class tears down.
  void TearDown() override {
    core().ShowCatalogWindow("WndExistingObservations", false);
    core().ShowCatalogWindow("WndLinkResults", false);
    Flush();
    NorvexTest::TearDown();
  }
  // Appends one link whose two sides read the same file. The median is half of max, so a column
  // showing the wrong one of the two is noticed. The table does not change until RefreshTable
  // runs.
  void Add(CLinkResultsDlg& dlg, const char* a, const char* b, double max, int rank, double q) {
    auto result = std::make_unique<LINK_RESULT>();
    // Fields not set below read 0.
    std::memset(result.get(), 0, sizeof(LINK_RESULT));
    std::snprintf(result->nameA, sizeof(result->nameA), "%s", a);
    std::snprintf(result->nameB, sizeof(result->nameB), "%s", b);
    std::snprintf(result->pathA, sizeof(result->pathA), "%s", path_.c_str());
    std::snprintf(result->pathB, sizeof(result->pathB), "%s", path_.c_str());
    result->max = max;
    result->median = max / 2;
    result->rank = rank;
    result->q = q;
    dlg.Results().push_back(std::move(result));
  }

  // Must stay above path_, whose initializer uses it: members are initialized in the order of
  // declaration.
  testsupport::TempDir dir_;
  std::string path_ = (dir_.path() / "obs.txt").string();
  testsupport::RecordingMessageBox alerts_;
};

TEST_F(WndLinkResultsTest, TableFiltersMenuAndConfirmedLinks) {
  testsupport::WriteBinaryFile(path_, kObservation);
  AppCoreObsListHost listHost;
  ObsFileLineList none;
  EXPECT_FALSE(listHost.CollectConfirmedObservations(&none)) << "no window: no link results";

  core().ShowCatalogWindow("WndLinkResults", true);
  Flush();
  auto* wnd = dynamic_cast<WndLinkResults*>(core().FindWindow("WndLinkResults"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_link_results");
  EXPECT_EQ(wnd->comboNumLinks()->count(), 5);
  EXPECT_EQ(wnd->comboNumLinks()->currentText().toStdString(), "2");
  EXPECT_EQ(wnd->txtFilterQ()->text().toStdString(), "1.30");
  EXPECT_EQ(wnd->tableResults()->rowCount(), 0);
  std::vector<std::string> titles;
  // Separators are written as "-", so the comparison covers the grouping as well as the order of
  // the actions.
  for (QAction* action : wnd->contextMenu()->actions()) titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"View Object A", "View Object B", "-", "View Combined Observations",
                                              "Save Combined to Repository...", "-", "Delete"}));

  CLinkResultsDlg* dlg = wnd->getDlgLinkResults();
  // Entered with max 3.0, 1.0, 2.0, so only a sorted table puts 434 in the first row.
  Add(*dlg, "433", "A", 3.0, 1, 2.0);
  Add(*dlg, "434", "B", 1.0, 2, 1.29);
  Add(*dlg, "435", "C", 2.0, 1, 1.5);
  dlg->RefreshTable();
  ASSERT_EQ(wnd->tableResults()->rowCount(), 3);
  EXPECT_EQ(wnd->tableResults()->item(0, 1)->text().toStdString(), "434");
  // Record 434 has rank 2, so the 1 in this column is not its rank.
  EXPECT_EQ(wnd->tableResults()->item(0, 0)->text().toStdString(), "1");
  // This is max with six decimals; the median would read 0.500000.
  EXPECT_EQ(wnd->tableResults()->item(0, 4)->text().toStdString(), "1.000000");

  // The first entry leaves the two links of rank 1, 433 and 435, and drops 434 with rank 2.
  wnd->comboNumLinks()->setCurrentIndex(0);
  EXPECT_EQ(wnd->tableResults()->rowCount(), 2);
  // Brings the rank 2 link back, so the row lost next is lost to the q limit alone.
  wnd->comboNumLinks()->setCurrentIndex(1);
  wnd->chkExcludeQ()->click();
  EXPECT_EQ(wnd->tableResults()->rowCount(), 2) << "q 1.29 is below 1.30";
  wnd->txtFilterQ()->setText("1.2");
  // Qt sends textEdited only for the user's typing, not for setText, so the test emits it to make
  // the filter run.
  emit wnd->txtFilterQ()->textEdited("1.2");
  EXPECT_EQ(wnd->tableResults()->rowCount(), 3);

  // The observation list takes the listed links' merged observations, each with its link's
  // designations.
  ObsFileLineList confirmed;
  // All three links are listed again at this point; each has two sides of one observation, which
  // makes 3 x 2 = 6.
  ASSERT_TRUE(listHost.CollectConfirmedObservations(&confirmed));
  EXPECT_EQ(confirmed.size(), 6u) << "three pairs of one observation each";
  ASSERT_FALSE(confirmed.empty());
  LINK_RESULT_DESIGNATIONS* designations = listHost.LinkResultDesignations(confirmed.front()->owner);
  ASSERT_NE(designations, nullptr);
  EXPECT_FALSE(designations->held);

  wnd->tableResults()->selectRow(0);
  wnd->menuAction("View Object A")->trigger();
  EXPECT_NE(core().FindWindow("WndExistingObservations"), nullptr);

  // Delete must take the record out of the dialog's list as well as the row out of the table,
  // hence the two counts below.
  wnd->tableResults()->selectRow(2);
  wnd->menuAction("Delete")->trigger();
  EXPECT_EQ(wnd->tableResults()->rowCount(), 2);
  EXPECT_EQ(dlg->Results().size(), 2u);

  const std::string png = (dir_.path() / "link_results.png").string();
  ASSERT_FALSE(GrabWindowToPng(*wnd, png).isNull());
}

}  // namespace
}  // namespace windowtest
