// The main menu's actions that reach the controller: Edit > Delete over the windows that can
// delete rows, and the track-file items with a scripted file chooser that is cancelled or answers
// a path too long for the program's path fields.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/delete_target.h"

namespace windowtest {
namespace {



// A window that can delete rows; it records the calls it gets, in a log shared by all of them.
class DeletingWindow : public MyWindowController, public DeleteTarget, public PhotoRepoOwner {
 public:
  using MyWindowController::MyWindowController;
  // Sets the answer to true or leaves it alone, so a window without a selection cannot undo the
  // yes of one asked before it.
  void shouldRespondToDelete(bool* respond) override {
    log->push_back("ask " + windowNibName());
    if (hasSelection) *respond = true;
  }
  void handleDelete() override { log->push_back("delete " + windowNibName()); }
  MyWindowController* getWndPhotoRepo() const override { return repo; }

  // Must be set before the window is asked or told to delete, because both handlers write through
  // it. OpenDeleting does so; a window opened another way needs it set by hand.
  std::vector<std::string>* log = nullptr;
  bool hasSelection = false;
  MyWindowController* repo = nullptr;
};

class MainMenuActionsTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    // Registered before a test opens the status window, so that the controller created for it is
    // the probe whose lines StatusLines reads.
    norvex().windowClasses().Register("WndStatus", Factory<ProbeStatusController>());
    menuBar_ = std::make_unique<QMenuBar>();
    clusterItem_ = BuildMainMenu(menuBar_.get(), norvex());
    norvex().setMainMenu(menuBar_.get(), clusterItem_);
  }
  // The menu was built with norvex(), so it is destroyed before the base class takes its turn.
  void TearDown() override {
    menuBar_.reset();
    NorvexTest::TearDown();
  }
  // Registers the class under the name, then opens it. The result is null when the opened
  // controller is not a DeletingWindow, so callers check it.
  DeletingWindow* OpenDeleting(const char* name) {
    norvex().windowClasses().Register(name, Factory<DeletingWindow>());
    auto* wnd = dynamic_cast<DeletingWindow*>(norvex().showCatalogWindow(name, true));
    if (wnd) wnd->log = &log_;
    return wnd;
  }
  // Returns a copy, empty while no probe status window is open, so a count taken before the first
  // line is 0.
  std::vector<std::string> StatusLines() {
    auto* status = dynamic_cast<ProbeStatusController*>(norvex().getWndStatus());
    return status ? status->lines : std::vector<std::string>{};
  }

  std::unique_ptr<QMenuBar> menuBar_;  // made once the application exists
  QAction* clusterItem_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(MainMenuActionsTest, DeleteIsOfferedOnlyWhileAWindowHasASelectionAndGoesToEachInOrder) {
  QAction* del = FindMenuItem(*menuBar_, "Edit", "Delete");
  ASSERT_NE(del, nullptr);
  QMenu* edit = FindTopMenu(*menuBar_, "Edit");
  EXPECT_FALSE(validateDelete(norvex())) << "no window that can delete is open";

  DeletingWindow* photometry = OpenDeleting("WndPhotometry");
  DeletingWindow* navigator = OpenDeleting("WndTrackNavigator");
  DeletingWindow* observations = OpenDeleting("WndObservations");
  ASSERT_TRUE(photometry && navigator && observations);
  norvex().windowClasses().Register("WndPhotoRepo", Factory<DeletingWindow>());
  // Opened as a child of photometry, which OpenDeleting cannot do, so its log is set here.
  // Photometry then hands it out through getWndPhotoRepo.
  auto* repo = dynamic_cast<DeletingWindow*>(norvex().showChildWindow("WndPhotoRepo", true, photometry));
  ASSERT_NE(repo, nullptr);
  repo->log = &log_;
  photometry->repo = repo;

  // No menu pops up here; emitting the signal by hand runs the validation that sets the item's
  // enabled state.
  emit edit->aboutToShow();
  EXPECT_FALSE(del->isEnabled()) << "nothing is selected";
  // Photometry was opened first yet is asked third, so the order does not follow the opening.
  EXPECT_EQ(log_, (std::vector<std::string>{"ask WndTrackNavigator", "ask WndObservations", "ask WndPhotometry",
                                            "ask WndPhotoRepo"}))
      << "the fixed order, missing windows skipped";

  repo->hasSelection = true;
  emit edit->aboutToShow();
  EXPECT_TRUE(del->isEnabled());
  repo->hasSelection = false;
  observations->hasSelection = true;
  emit edit->aboutToShow();
  EXPECT_TRUE(del->isEnabled());

  // Drops the questions logged by the menu openings. Only observations has a selection now, yet
  // all four windows are told to delete, so handleDelete also reaches windows with nothing
  // selected.
  log_.clear();
  del->trigger();
  EXPECT_EQ(log_, (std::vector<std::string>{"delete WndTrackNavigator", "delete WndObservations",
                                            "delete WndPhotometry", "delete WndPhotoRepo"}));
}

TEST_F(MainMenuActionsTest, CancelledOrOverlongChooserAnswerStartsNothingAndLogsOneLine) {
  std::string answer;
  int asked = 0;
  core().SetFileChooser([&](const std::string& extension, const std::string& title) {
    ++asked;
    EXPECT_EQ(extension, "trk");
    EXPECT_EQ(title, "Track Files");
    return answer;
  });
  // A slash and 4095 letters make 4096 bytes, one over the limit; the last case has 1 + 5000 + 4 =
  // 5005. The empty answer plays the cancelled chooser.
  const struct {
    const char* item;
    std::string answer;
    const char* line;
  } cases[] = {
      {"Load Tracks...", "", "No file was chosen: nothing was loaded."},
      {"Load Tracks...", "/" + std::string(4095, 'a'), "The chosen path is longer than 4095 bytes: nothing was loaded."},
      {"Load Tracks (Minimal)...", "", "No file was chosen: nothing was loaded."},
      {"Load Tracks (Minimal)...", "/" + std::string(5000, 'b') + ".trk",
       "The chosen path is longer than 4095 bytes: nothing was loaded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = FindMenuItem(*menuBar_, "File", c.item);
    ASSERT_NE(item, nullptr);
    // The chooser lambda holds this variable by reference, so it must be set before the item is
    // triggered.
    answer = c.answer;
    // Status lines pile up over the cases, so each case compares with its own starting count.
    const size_t before = StatusLines().size();
    const int askedBefore = asked;
    item->trigger();
    Flush();
    EXPECT_EQ(asked, askedBefore + 1);
    const std::vector<std::string> lines = StatusLines();
    // Exactly one new line is allowed; stopping here on a mismatch also keeps back() from being
    // called on an empty list.
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back(), c.line);
    EXPECT_FALSE(core().IsProcessingImages());
    EXPECT_TRUE(core().GetTrackFileToLoad().empty());
    EXPECT_EQ(norvex().getWindow("WndTrackNavigator"), nullptr) << "no track window opened";
  }
}

}  // namespace
}  // namespace windowtest
