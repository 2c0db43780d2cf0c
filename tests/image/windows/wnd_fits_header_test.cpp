// The FITS header editor window offscreen: opened from the image list's View menu (refused with an
// empty list), an update driven through its controls shown in both tables, the locked state, and
// the sort check boxes.
#include "image/windows/wnd_fits_header.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_manager_dlg.h"
#include "image/img_mgr_entry.h"
#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"
#include "ui/windows/my_table_view.h"
#include "ui/windows/wnd_image_manager.h"

namespace windowtest {
namespace {

// Drives the header editor on real two-unit FITS files written to a temporary folder and listed in
// the image manager. Menu actions on the list window open the editor, clicks and typed text go
// through its controls, and the results are read back from its tables and text fields. Applying a
// change finishes later, so the tests pump the event loop until the dialog is no longer busy or
// the selection has reached the editor. The entries must be listed before the View action, which
// is refused on an empty list.
class FITSHeaderWindowTest : public NorvexTest {
 protected:
  WndImageManager* LaunchList() {
    norvex().InitImageManager();
    return dynamic_cast<WndImageManager*>(norvex().getWndImageManager());
  }
  void AddFixture(const std::string& name) {
    const std::filesystem::path path = dir_ / name;
    testsupport::WriteBinaryFile(path, testsupport::TwoUnitFitsBytes());
    auto entry = std::make_unique<IMG_MGR_ENTRY>();
    entry->path = path.string();
    core().GetImageManagerDlg()->AddEntry(std::move(entry));
  }
  // Polls the condition while running the event loop, for at most 30 seconds. The condition is
  // evaluated once more at the end, so the result reflects the state after the last events, and a
  // timeout shows up as false rather than as a hang.
  static bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // The cell's text without its trailing blanks.
  static std::string CellText(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    if (!item) return "<none>";
    std::string text = item->text().toStdString();
    // For a text of blanks only the search returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // QLineEdit emits textEdited for user edits but not for setText, so the signal is emitted by
  // hand to make the window see the text as typed.
  static void Type(QLineEdit* field, const char* text) {
    field->setText(text);
    emit field->textEdited(field->text());
  }

  // Holds the fixture files for the whole test, since the editor reads and rewrites them by path.
  testsupport::TempDir dir_;
};

TEST_F(FITSHeaderWindowTest, EmptyListIsRefused) {
  WndImageManager* list = LaunchList();
  ASSERT_NE(list, nullptr);
  testsupport::RecordingMessageBox box;
  list->performMenuAction("onViewFITSHeader");
  ASSERT_EQ(box.Count(), 1u);
  EXPECT_EQ(box.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(box.Alerts()[0].request.text, "Please load one or more images.");
  // The refusal has to come before the window is created, not just leave an empty editor behind.
  EXPECT_EQ(norvex().getWindow("WndFITSHeader"), nullptr);
}

TEST_F(FITSHeaderWindowTest, UpdateFromTheViewMenuShowsTheNewValue) {
  WndImageManager* list = LaunchList();
  ASSERT_NE(list, nullptr);
  AddFixture("a.fits");
  AddFixture("b.fits");
  list->performMenuAction("onViewFITSHeader");
  auto* wnd = dynamic_cast<WndFITSHeader*>(norvex().getWindow("WndFITSHeader"));
  ASSERT_NE(wnd, nullptr) << "the header editor, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_fits_header");
  EXPECT_EQ(wnd->txtCurFile()->text().toStdString(), "[1/2] a.fits");
  EXPECT_EQ(wnd->txtCurHeader()->text().toStdString(), "[1/2] Primary HDU");
  EXPECT_EQ(wnd->txtCurKeyword()->text().toStdString(), "<None selected>");
  QTableWidget* header = wnd->tableHeader();
  ASSERT_EQ(header->rowCount(), 9);
  EXPECT_EQ(CellText(header, 7, 0), "OBSERVER");
  EXPECT_EQ(CellText(header, 7, 1), "'Ann Lee '");
  // Two files with two units each give 4 rows, ordered by file: rows 0 and 1 belong to a.fits,
  // rows 2 and 3 to b.fits.
  EXPECT_EQ(wnd->tableEntries()->rowCount(), 4) << "one row per unit of every listed file";

  header->selectRow(7);
  EXPECT_EQ(wnd->txtCurKeyword()->text().toStdString(), "OBSERVER");
  EXPECT_EQ(wnd->txtKeyword()->text().toStdString(), "OBSERVER");
  // The entries table shows the bare value, without the quotes and padding of the header card, and
  // a unit lacking the keyword shows dashes.
  EXPECT_EQ(CellText(wnd->tableEntries(), 0, 3), "Ann Lee");
  EXPECT_EQ(CellText(wnd->tableEntries(), 1, 3), "---");
  EXPECT_FALSE(wnd->txtComment()->isEnabled()) << "raw values take no comment";

  wnd->control("onChkUpdate")->click();
  wnd->control("onChkString")->click();
  EXPECT_TRUE(wnd->control("onChkUpdate")->isChecked());
  EXPECT_FALSE(wnd->control("onChkAdd")->isChecked());
  EXPECT_TRUE(wnd->txtComment()->isEnabled());
  // With the string option on, the new value is offered unquoted; before that the field works on
  // raw card text.
  EXPECT_EQ(wnd->txtNewValue()->text().toStdString(), "Ann Lee");
  Type(wnd->txtNewValue(), "Eve Ode");
  Type(wnd->txtComment(), " who observed");
  wnd->control("onApplyToAll")->click();
  // These checks must stay ahead of WaitFor: they look at the saving state, which is gone once the
  // update has finished and the controls are enabled again.
  EXPECT_EQ(wnd->window()->windowTitle().toStdString(), "FITS Header -- Saving...");
  EXPECT_FALSE(wnd->control("onApplyToSelected")->isEnabled());
  EXPECT_FALSE(wnd->txtKeyword()->isEnabled());
  CFITSHeaderDlg* dlg = wnd->getDlgFITSHeader();
  ASSERT_TRUE(WaitFor([&] { return !dlg->IsBusy(); }));
  EXPECT_EQ(wnd->window()->windowTitle().toStdString(), "FITS Header");
  EXPECT_TRUE(wnd->control("onApplyToSelected")->isEnabled());
  EXPECT_EQ(CellText(header, 7, 1), "'Eve Ode' / who observed");
  EXPECT_EQ(CellText(wnd->tableEntries(), 0, 3), "Eve Ode");
  EXPECT_EQ(CellText(wnd->tableEntries(), 2, 3), "Eve Ode") << "the second file changed too";
  EXPECT_EQ(wnd->txtStatus()->text().toStdString(), "");

  testsupport::TempDir png;
  const QImage grabbed = GrabWindowToPng(*wnd, (png / "fits_header.png").string());
  EXPECT_GT(grabbed.width(), 100);

  wnd->control("onChkSortAlphabetic")->click();
  // The sort moves rows, so row 7 no longer has to be OBSERVER from here on.
  EXPECT_EQ(CellText(header, 0, 0), "BITPIX");
  EXPECT_TRUE(wnd->control("onChkSortAlphabetic")->isChecked());
  EXPECT_FALSE(wnd->control("onChkSortOriginal")->isChecked());
  wnd->control("onNextFile")->click();
  EXPECT_EQ(wnd->txtCurFile()->text().toStdString(), "[2/2] b.fits");
  // The step back from the first unit wraps round to the last one, giving 2 of 2.
  wnd->control("onPrevHeader")->click();
  EXPECT_EQ(wnd->txtCurHeader()->text().toStdString(), "[2/2] ExtVer=[1] ExtName=[SCI]");
}

TEST_F(FITSHeaderWindowTest, FollowsTheFirstImageSelectedInTheList) {
  WndImageManager* list = LaunchList();
  ASSERT_NE(list, nullptr);
  AddFixture("a.fits");
  AddFixture("b.fits");
  AddFixture("c.fits");
  core().GetImageManagerDlg()->RefreshEntries();
  list->performMenuAction("onViewFITSHeader");
  auto* wnd = dynamic_cast<WndFITSHeader*>(norvex().getWindow("WndFITSHeader"));
  ASSERT_NE(wnd, nullptr);
  // Moves off the primary unit first, so that the check at the end can tell a reset to it from a
  // unit that never changed.
  wnd->control("onPrevHeader")->click();
  EXPECT_EQ(wnd->txtCurHeader()->text().toStdString(), "[2/2] ExtVer=[1] ExtName=[SCI]");

  QTableWidget* images = list->tableImages();
  ASSERT_EQ(images->rowCount(), 3);
  // Selects rows 1 and 2 together. The editor should follow the lower one, b.fits, which is file 2
  // of 3.
  images->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, images->columnCount() - 1), true);
  // The editor picks up the selection through the event loop, so the text is waited for instead of
  // being read at once.
  ASSERT_TRUE(WaitFor([&] { return wnd->txtCurFile()->text().toStdString() == "[2/3] b.fits"; }));
  EXPECT_EQ(wnd->txtCurHeader()->text().toStdString(), "[1/2] Primary HDU");
}

}  // namespace
}  // namespace windowtest
