// The image list's window offscreen with the real main object: made at launch, filled through
// "Add Images..." from the sample field, locked after a run, and its selection timer.
#include "ui/windows/wnd_image_manager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/file_chooser.h"
#include "image/image_manager_dlg.h"
#include "image/windows/wnd_select_by_filter.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

namespace fs = std::filesystem;

// Returns the paths from frame011.fit down to frame000.fit, so front() is the latest frame. The
// samples folder lies beside the tests folder.
std::vector<std::string> DemoFieldFrames() {
  const fs::path folder = fs::path(testsupport::TestsDir()).parent_path() / "samples" / "demofield";
  std::vector<std::string> paths;
  for (int i = 11; i >= 0; --i) {  // handed over out of order
    char name[32];
    std::snprintf(name, sizeof name, "frame%03d.fit", i);
    paths.push_back((folder / name).string());
  }
  return paths;
}

class ImageManagerWindowTest : public NorvexTest {
 protected:
  void TearDown() override {
    // The runner is static and would outlast the test, while some runners capture the test's
    // locals by reference.
    FileChooser::setPanelRunner(nullptr);
    NorvexTest::TearDown();
  }
  // Gives null if the controller made some other kind of window, so callers assert on the result
  // before using it.
  WndImageManager* Launch() {
    norvex().InitImageManager();
    norvex().InitNavBar();
    return dynamic_cast<WndImageManager*>(norvex().getWndImageManager());
  }
  CImageManagerDlg& List() { return *core().GetImageManagerDlg(); }
  // Runs the event loop until done() or 30 s.
  static bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }
  // Looks the column up by its header text, so the tests don't depend on column order. A cell
  // without an item reads as empty; an unknown header gives a message that shows up in the failed
  // comparison.
  static std::string Cell(WndImageManager& wnd, int row, const char* column) {
    MyTableView* table = wnd.tableImages();
    for (int c = 0; c < table->columnCount(); ++c) {
      if (table->horizontalHeaderItem(c)->text() == column) {
        return table->item(row, c) ? table->item(row, c)->text().toStdString() : std::string();
      }
    }
    return "no column " + std::string(column);
  }
  static std::string TileText(WndImageManager& wnd, ImgInfoTile tile) {
    return wnd.infoTile(tile)->getImgInfoCtrl()->GetText();
  }
  // The action must name an existing item, as the result of the lookup is used directly.
  static bool MenuEnabled(WndImageManager& wnd, const char* action) {
    return wnd.viewMenuBar()->getMenuItemWithSelector(action)->isEnabled();
  }
  // Adds the twelve sample frames through the List menu with a scripted open panel.
  void AddDemoField(WndImageManager& wnd) {
    FileChooser::setPanelRunner([](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
      EXPECT_TRUE(panel.multiple);
      return DemoFieldFrames();
    });
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(wnd.viewMenuBar()->getMenuItemWithSelector("onAddImages")->invokeIfEnabled());
    // Waits for the list and the table both, because the tests read from each of them.
    ASSERT_TRUE(WaitFor([&] { return List().GetCount() == 12 && wnd.tableImages()->rowCount() == 12; }));
  }
  // Makes the window active with the table focused, as a user's click would.
  static void FocusTable(WndImageManager& wnd) {
    // The window is shown and activated before the table asks for focus, since a widget gets the
    // keyboard focus only in an active window.
    wnd.window()->show();
    wnd.window()->activateWindow();
    QApplication::setActiveWindow(wnd.window());
    wnd.tableImages()->setFocus();
    QCoreApplication::processEvents();
  }
  static void PressDelete(WndImageManager& wnd) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // Goes directly to the table, whichever widget has the focus.
    QCoreApplication::sendEvent(wnd.tableImages(), &press);
  }
};

TEST_F(ImageManagerWindowTest, LaunchMakesTheRealWindowFirstInTheNavigationBar) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr) << "the image list's window, not a placeholder";
  EXPECT_EQ(norvex().getArrWindows().front(), wnd->window());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_image_manager");
  // The cast yields the address of the ImageManagerView part of the window, which is what the list
  // holds and may differ from wnd itself.
  EXPECT_EQ(&List().View(), static_cast<ImageManagerView*>(wnd)) << "the list draws into this window";
  std::vector<std::string> titles;
  for (const auto& submenu : wnd->viewMenuBar()->submenus()) titles.push_back(submenu->getTitle());
  EXPECT_EQ(titles, (std::vector<std::string>{"List", "Selection", "Goto", "View", "Animate", "Ephemeris"}));
  EXPECT_EQ(TileText(*wnd, ImgInfoTile::kImageCount), "Image Count: 0");
  EXPECT_EQ(TileText(*wnd, ImgInfoTile::kPlateSolved), "Plate Solved: No");
  // Empty and unlocked: only adding is offered.
  EXPECT_TRUE(MenuEnabled(*wnd, "onAddImages"));
  for (const char* action : {"onRemoveSelected", "onRemoveUnselected", "onRemoveFlagged", "onClearList", "onExclude",
                             "onReset", "onResetAndClear"}) {
    EXPECT_FALSE(MenuEnabled(*wnd, action)) << action;
  }
  // The command creates the filter window, which can then be found by its name.
  wnd->performMenuAction("onSelectByFilter");
  EXPECT_NE(dynamic_cast<WndSelectByFilter*>(norvex().getWindow("WndSelectByFilter")), nullptr);
}

TEST_F(ImageManagerWindowTest, AddImagesListsTheSampleFieldInTimeOrderWithTiles) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  AddDemoField(*wnd);
  ASSERT_EQ(wnd->tableImages()->rowCount(), 12);
  for (int row = 0; row < 12; ++row) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%03d.fit", row);
    // Row 0 must be frame000 although the panel returned frame011 first, so the order comes from
    // the list and not from the chooser.
    EXPECT_EQ(fs::path(Cell(*wnd, row, "Path")).filename().string(), name) << row;
    EXPECT_EQ(Cell(*wnd, row, "Num"), std::to_string(row + 1));
    EXPECT_EQ(Cell(*wnd, row, "HasWCS"), "Yes") << row;
    EXPECT_EQ(Cell(*wnd, row, "Width"), "512");
    EXPECT_EQ(Cell(*wnd, row, "Height"), "512");
    // No ephemeris has been attached, so these columns show a placeholder.
    EXPECT_EQ(Cell(*wnd, row, "EPH_RA"), "---");
    EXPECT_EQ(Cell(*wnd, row, "EPH_IN_FOV"), "---");
    // The first row has no predecessor to measure a time difference from.
    if (row > 0) {
      EXPECT_EQ(Cell(*wnd, row, "DeltaTime"), "1.000000") << row;
      // Compared as text, which works only while the date format sorts alphabetically in time
      // order.
      EXPECT_LT(Cell(*wnd, row - 1, "DateObs"), Cell(*wnd, row, "DateObs"));
    }
  }
  EXPECT_EQ(TileText(*wnd, ImgInfoTile::kImageCount), "Image Count: 12");
  EXPECT_EQ(TileText(*wnd, ImgInfoTile::kPlateSolved), "Plate Solved: Yes");
  for (const char* action : {"onRemoveSelected", "onClearList", "onExclude"}) EXPECT_TRUE(MenuEnabled(*wnd, action));

  testsupport::TempDir dir;
  // Grabs the whole window into a temporary folder; the size checks are only lower bounds, so
  // layout changes don't break them.
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "image_manager.png").string());
  EXPECT_GT(grabbed.width(), 400);
  EXPECT_GT(grabbed.height(), 200);
}

TEST_F(ImageManagerWindowTest, LockedListFlagsOnDeleteAndResetUnlocksIt) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  AddDemoField(*wnd);
  // Enabling the reset is also what locks the list: the removing commands go off while adding
  // stays on.
  List().EnableReset(true);  // what a finished run does
  EXPECT_TRUE(wnd->isResetEnabled());
  EXPECT_TRUE(MenuEnabled(*wnd, "onReset"));
  EXPECT_TRUE(MenuEnabled(*wnd, "onAddImages")) << "adding resets the list first";
  EXPECT_FALSE(MenuEnabled(*wnd, "onRemoveSelected"));

  FocusTable(*wnd);
  List().SelectAndShow(4);
  // Starts as false, so a true result can only come from the call.
  bool respond = false;
  wnd->shouldRespondToDelete(&respond);
  EXPECT_TRUE(respond);
  PressDelete(*wnd);
  ASSERT_EQ(List().GetCount(), 12) << "a locked list keeps its rows";
  // Masked, so other flags on the entry don't matter.
  EXPECT_EQ(List().GetEntry(4)->flags & IMG_MGR_FLAG_REMOVE, IMG_MGR_FLAG_REMOVE);
  // The flagged row turns red, and the row above it must keep its plain background.
  EXPECT_EQ(wnd->tableImages()->item(4, 0)->background().color(), QColor(224, 0, 0));
  EXPECT_EQ(wnd->tableImages()->item(3, 0)->background().style(), Qt::NoBrush);
  // Reached by position, so "Remove" has to stay the first entry of the context menu.
  wnd->contextMenu()->actions().at(0)->trigger();  // "Remove" does nothing while locked
  EXPECT_EQ(List().GetCount(), 12);
  PressDelete(*wnd);
  EXPECT_EQ(List().GetEntry(4)->flags & IMG_MGR_FLAG_REMOVE, 0) << "Delete toggles the flag";

  // Reset unlocks the list but keeps its rows: the Delete below takes the count from 12 to 11.
  wnd->performMenuAction("onReset");
  EXPECT_FALSE(wnd->isResetEnabled());
  EXPECT_TRUE(MenuEnabled(*wnd, "onAddImages"));
  FocusTable(*wnd);
  List().SelectAndShow(4);
  PressDelete(*wnd);
  EXPECT_EQ(List().GetCount(), 11) << "unlocked, Delete removes the row";
}

// After a run the list is locked; Add Images stays offered and resets the list before adding, so
// that the next run loads the new list.
TEST_F(ImageManagerWindowTest, AddImagesAfterARunResetsTheLockedListAndAdds) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  // The frames run backwards, so the first run of the panel gives frames 11 to 6 and the second
  // gives 5 to 0.
  const std::vector<std::string> frames = DemoFieldFrames();
  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>(frames.begin(), frames.begin() + 6);
  });
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onAddImages")->invokeIfEnabled());
  ASSERT_TRUE(WaitFor([&] { return List().GetCount() == 6; }));
  List().EnableReset(true);  // what a finished run does

  FileChooser::setPanelRunner([&](const FileChooserPanel&) -> std::optional<std::vector<std::string>> {
    return std::vector<std::string>(frames.begin() + 6, frames.end());
  });
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onAddImages")->invokeIfEnabled());
  // Reaching 12 shows that the reset kept the first six images and the new six were added to them.
  ASSERT_TRUE(WaitFor([&] { return List().GetCount() == 12; }));
  EXPECT_FALSE(wnd->isResetEnabled()) << "the locked list was reset first";
  EXPECT_TRUE(MenuEnabled(*wnd, "onRemoveSelected"));
}

TEST_F(ImageManagerWindowTest, SelectionChangesOfOneTurnReachTheListOnce) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  AddDemoField(*wnd);
  // Lets deliveries still pending from the adding finish, so that they don't count after the
  // baseline is read.
  QCoreApplication::processEvents();
  const int before = wnd->selectionDeliveries();
  List().StartAnimation(1000);
  // Two changes without an event loop turn between them must be merged into one delivery.
  wnd->tableImages()->selectRow(1);
  wnd->tableImages()->selectRow(3);
  // Stopping the animation is immediate, unlike the delivery of the selection, which waits for the
  // event loop.
  EXPECT_FALSE(List().IsAnimating()) << "a user's selection stops the animation";
  EXPECT_EQ(wnd->selectionDeliveries(), before) << "not before the event loop turns";
  ASSERT_TRUE(WaitFor([&] { return wnd->selectionDeliveries() > before; }));
  // Extra turns after the first delivery, so that a second one would show up in the count.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(wnd->selectionDeliveries(), before + 1);
  // Only the final selection remains; row 1 was replaced by row 3.
  EXPECT_EQ(wnd->getSelectedIndices(), (std::vector<int>{3}));
}

// Add Images opens where the last images were chosen, not in the home folder.
TEST_F(ImageManagerWindowTest, AddImagesOpensInTheFolderOfTheLastImagesChosen) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  AddDemoField(*wnd);
  // A marker that tells a panel that never ran from one that was given an empty folder.
  std::string startedIn = "<not asked>";
  FileChooser::setPanelRunner([&](const FileChooserPanel& panel) -> std::optional<std::vector<std::string>> {
    startedIn = panel.directory;
    // No value stands for a cancelled panel.
    return std::nullopt;
  });
  ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onAddImages")->invokeIfEnabled());
  EXPECT_EQ(fs::path(startedIn), fs::path(DemoFieldFrames().front()).parent_path());
  EXPECT_EQ(List().GetCount(), 12) << "cancelled: nothing added";
}

// The Ephemeris commands without a dataset ephemeris tell the user to attach one; with one, Apply
// Offset asks for the viewer it takes the offset from.
TEST_F(ImageManagerWindowTest, EphemerisCommandsWithoutAnEphemerisSayHowToAttachOne) {
  // Made before the launch, so alerts raised while the window opens would be counted too.
  testsupport::RecordingMessageBox alerts;
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  const auto choose = [&](const char* action) {
    ASSERT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector(action)->invokeIfEnabled()) << action;
  };
  const bool followOn = List().GetSettings().followObject != 0;
  // The command is a switch and its starting state comes from the settings. It has to be off here,
  // or the first case below would turn it off and raise no alert.
  if (followOn) choose("onFollowObject");  // turned off: nothing to say
  EXPECT_EQ(alerts.Count(), 0u);
  const struct {
    const char* action;
    const char* said;
  } cases[] = {
      {"onFollowObject", "no object to follow"},
      {"onApplyOffset", "no object position to take an offset from"},
      {"onResetOffset", "no ephemeris offset to reset"},
  };
  for (const auto& c : cases) {
    const size_t before = alerts.Count();
    choose(c.action);
    // Exactly one more alert for each command, so a repeated message fails as well.
    ASSERT_EQ(alerts.Count(), before + 1) << c.action;
    EXPECT_NE(alerts.LastAlert().find(c.said), std::string::npos) << alerts.LastAlert();
    EXPECT_NE(alerts.LastAlert().find("Attach from Find_Orb"), std::string::npos) << alerts.LastAlert();
  }
  // The first case turned following on. The alert only informs the user; it does not undo the
  // switch.
  EXPECT_NE(List().GetSettings().followObject, 0) << "the switch flipped all the same";
  EXPECT_TRUE(wnd->viewMenuBar()->getMenuItemWithSelector("onFollowObject")->isChecked());

  // One line, zeroed except for its time, is enough for the dataset to count as having an
  // ephemeris.
  LINE_EPHEMERIS line{};
  line.time = 1.7e9;
  List().SetDatasetEphemeris({line});
  choose("onApplyOffset");
  // The ephemeris is there now, so the complaint moves on to the viewer. No offset may become
  // active without one.
  EXPECT_NE(alerts.LastAlert().find("open the image viewer"), std::string::npos) << alerts.LastAlert();
  EXPECT_FALSE(List().IsEphemerisOffsetActive());
  const size_t before = alerts.Count();
  choose("onResetOffset");
  // With an ephemeris but no active offset, resetting has nothing to do and stays silent.
  EXPECT_EQ(alerts.Count(), before) << alerts.LastAlert();
}

// Edit > Delete is chosen in the main menu's own window: the image table the user worked in before
// still takes it.
TEST_F(ImageManagerWindowTest, DeleteFromTheMainMenuReachesTheTableTheUserWorkedIn) {
  WndImageManager* wnd = Launch();
  ASSERT_NE(wnd, nullptr);
  AddDemoField(*wnd);
  FocusTable(*wnd);
  wnd->tableImages()->selectRow(4);
  // Plays the part of the main menu's window: activating it takes the active state away from the
  // image list.
  QWidget menuWindow;
  menuWindow.show();
  QApplication::setActiveWindow(&menuWindow);
  QCoreApplication::processEvents();
  bool respond = false;
  wnd->shouldRespondToDelete(&respond);
  EXPECT_TRUE(respond);
  // Called directly, as the menu command has no key event to send. The list is unlocked, so the
  // selected row is removed and 12 becomes 11.
  wnd->handleDelete();
  EXPECT_EQ(List().GetCount(), 11);
}

}  // namespace
}  // namespace windowtest
