/*
 * Runs windows through their whole life in three settings: modal runs, every entry of the window
 * catalogue, and a start in which no window may show. Modal runs block their caller, so a timer
 * that closes the dialog is armed first and fires from the event loop inside the run. Catalogue
 * windows are opened according to their kind, checked for title, placeholder text and frame name,
 * and closed again before the next one.
 */
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "controller/app_core.h"
#include "core/window_catalog.h"
#include "controller/windows/norvex_fixture.h"
#include "core/windows/placeholder_window_controller.h"

namespace windowtest {
namespace {

// Closes the visible modal window of that title from its title bar once the modal run has started;
// after a few seconds any modal window is closed, so that a wrong title fails the test instead of
// holding it up.
void CloseModalWhenShown(const QString& title, int attemptsLeft = 1000) {
  // Each try is a single shot that arms the next one, so 1000 further tries at 5 ms give at least
  // 5 seconds before the title stops mattering. One call closes one window, so each modal run
  // needs a call of its own.
  QTimer::singleShot(5, [title, attemptsLeft] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->isModal() && (w->windowTitle() == title || attemptsLeft == 0)) {
        w->close();
        return;
      }
    }
    if (attemptsLeft > 0) CloseModalWhenShown(title, attemptsLeft - 1);
  });
}

TEST_F(NorvexTest, ModalWindowEndsWithItsReturnCode) {
  PlaceholderWindowController dialog("WndCustomObject");
  // Asking for the window loads it; the modal flag checked next is set only by that loading.
  dialog.window();
  EXPECT_TRUE(dialog.isModal()) << "modal windows set the modal flag when their window loads";
  CloseModalWhenShown("Custom Object");
  EXPECT_EQ(dialog.runModal(), 0) << "closed from the title bar";
  EXPECT_FALSE(dialog.window()->isVisible());

  // The same controller runs a second time, so a title-bar close must leave it usable. The
  // reference to dialog stays valid because runModal returns only after the timer has ended the
  // run.
  QTimer::singleShot(5, [&dialog] { dialog.endModal(1); });
  EXPECT_EQ(dialog.runModal(), 1) << "closed by its OK handler";
  EXPECT_EQ(dialog.getReturnCode(), 1);
  EXPECT_FALSE(dialog.window()->isVisible());
}

TEST_F(NorvexTest, ModalRunThroughTheControllerFromAWorkerWaitsForTheDialog) {
  std::atomic<bool> returned{false};
  // Starts as true so that the false expected below can only come from the call.
  bool confirmed = true;
  int prepared = 0;
  int collected = 0;
  std::thread worker([&] {
    confirmed = core().RunModalWindow(
        "WndCustomObjectPixel", [&](WindowControllerLink&) { ++prepared; },
        [&](WindowControllerLink&) { ++collected; });
    returned = true;
  });
  // The timer belongs to this thread and fires only while the loop below delivers events. Joining
  // the worker straight away would leave the dialog open and both threads waiting for each other.
  CloseModalWhenShown("Custom Object Pixel");
  while (!returned) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The counters and the result are plain variables written by the worker or during its call; they
  // are read only after the join.
  worker.join();
  EXPECT_FALSE(confirmed) << "a title-bar close is no confirmation";
  EXPECT_EQ(prepared, 1);
  EXPECT_EQ(collected, 1) << "values are read back after a cancel too";
  EXPECT_EQ(norvex().getWindow("WndCustomObjectPixel"), nullptr) << "modal windows are never registered";
}

// Opens a catalogue window the way the program opens it; returns its controller.
MyWindowController* OpenByItsRoad(Norvex& norvex, const WindowCatalogEntry& entry) {
  switch (entry.kind) {
    case WindowKind::kAccessor:
      return norvex.showCatalogWindow(entry.name, true);
    case WindowKind::kChild:
      // The parent comes from the first row that lists this child and is opened before the child,
      // which needs it as an argument. A child without a row gives null and fails the caller's
      // assertion.
      for (const ChildWindowRow& row : ChildWindowRows()) {
        if (std::string(row.child) == entry.name) {
          return norvex.showChildWindow(entry.name, true, norvex.showCatalogWindow(row.parent, true));
        }
      }
      return nullptr;
    // These windows have creation calls of their own. An entry of this kind that is not named here
    // gives null, so adding one to the catalogue needs a branch here as well.
    case WindowKind::kOutside:
      if (std::string(entry.name) == "WndImageManager") {
        norvex.InitImageManager();
        return norvex.getWndImageManager();
      }
      return std::string(entry.name) == "WndFindOrbOnlineResult" ? norvex.addDlgFindOrbResult() : nullptr;
    case WindowKind::kModal:
      return nullptr;
  }
  return nullptr;
}

TEST_F(NorvexTest, EveryCatalogueWindowConstructsAndClosesCleanly) {
  int checked = 0;
  for (const WindowCatalogEntry& entry : WindowCatalog()) {
    // Adds the entry's name to each failure in this round, since the checks below do not print it.
    SCOPED_TRACE(entry.name);
    // The aperture window's title names the aperture it edits; the repository windows' titles
    // come from the mode they open in (browsing from the menu, choosing a file when run modally);
    // the TLE fitting windows carry the names of their menu items.
    const std::map<std::string, QString> ownTitles = {{"WndApertureSettings", "Aperture -- Target"},
                                                      {"WndFitTLECustom", "Refine TLE - Custom"},
                                                      {"WndFitTLEEvaluate", "Evaluate Observations"},
                                                      {"WndFitTLERefine", "Refine TLE - Automatic"},
                                                      {"WndObjectRepositories", "Repositories"},
                                                      {"WndPeriodogram", "Period Spectrum"},
                                                      {"WndRepositoryView", "Select File"}};
    const auto own = ownTitles.find(entry.name);
    const QString title = own != ownTitles.end() ? own->second : QString::fromStdString(WindowNameWords(entry.name));
    if (entry.kind == WindowKind::kModal) {
      // Armed before the run, which does not return until the dialog closes. The title is read in
      // the prepare callback because a modal controller is not registered and cannot be looked up
      // afterwards.
      CloseModalWhenShown(title);
      std::string seenTitle;
      const int64_t response = norvex().RunModalWindow(
          entry.name,
          [&](WindowControllerLink& link) {
            seenTitle = static_cast<MyWindowController&>(link).window()->windowTitle().toStdString();
          },
          nullptr);
      EXPECT_EQ(response, 0);
      EXPECT_EQ(seenTitle, title.toStdString());
      ++checked;
      continue;
    }
    if (std::string(entry.name) == "WndPluginWebview") {
      // Opened only by a plug-in with its identifier and component; its class still constructs.
      auto controller = norvex().windowClasses().Create(entry.name);
      ASSERT_NE(controller, nullptr);
      EXPECT_EQ(controller->window()->windowTitle(), title);
      controller->doClose();
      ++checked;
      continue;
    }
    MyWindowController* controller = OpenByItsRoad(norvex(), entry);
    ASSERT_NE(controller, nullptr);
    // A QPointer turns null when its object is deleted, which lets the release be seen without
    // touching the dead controller.
    QPointer<MyWindowController> alive(controller);
    MyWindow* window = controller->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), title);
    const auto labels = window->findChildren<QLabel*>();
    const bool placeholder =
        std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == kNotAvailableText; });
    // With a built class HasClass is true, so no label may hold the placeholder text; without one,
    // such a label must be found.
    EXPECT_EQ(placeholder, !norvex().windowClasses().HasClass(entry.name))
        << "a window opens as a placeholder exactly while its class is not built";
    EXPECT_EQ(window->frameAutosaveName(), FrameAutosaveName(entry.name));

    // Windows of the outside kind are released through the main object and only checked for being
    // hidden. The others ask for their own close, which removes the entry at once, while the
    // controller goes only when Flush delivers the deferred delete.
    if (entry.kind == WindowKind::kOutside) {
      norvex().releaseWindowController(controller, nullptr);
      EXPECT_FALSE(window->isVisible());
    } else {
      controller->requestClose();
      EXPECT_EQ(norvex().getWindow(entry.name), nullptr);
      Flush();
      EXPECT_TRUE(alive.isNull());
    }
    ++checked;
  }
  // Each of the three paths through the loop adds one, so a path that skips its entry makes the
  // totals differ.
  EXPECT_EQ(checked, static_cast<int>(WindowCatalog().size()));
}

// Changes nothing but the start arguments; the first assertion of the test confirms that they make
// the core non-interactive.
class WindowlessTest : public NorvexTest {
 protected:
  // A worker node: node index, port and device index.
  std::vector<std::string> Arguments() const override { return {"norvex", "2", "0", "4500", "0"}; }
};

TEST_F(WindowlessTest, NoWindowIsEverShown) {
  ASSERT_FALSE(core().IsInteractive());
  norvex().InitImageManager();
  norvex().InitNavBar();
  AddStatusString("first line");
  ASSERT_NE(norvex().getWndStatus(), nullptr) << "the first status line still creates the status window";
  for (const WindowCatalogEntry& entry : WindowCatalog()) {
    if (entry.kind == WindowKind::kAccessor && *entry.showAccessor) norvex().showCatalogWindow(entry.name, true);
  }
  MyWindowController* stats = norvex().getWindow("WndImgStats");
  ASSERT_NE(stats, nullptr);
  // Tries the different ways to bring a window up on one window, down to Qt's own show(), as a
  // block in just one of them would leave the others open.
  stats->showWindow();
  stats->OrderFront();
  stats->window()->makeKeyAndOrderFront();
  stats->window()->show();
  stats->window()->setFrame(QRect(10, 300, 400, 200), true);
  EXPECT_EQ(stats->window()->frame(), QRect(10, 300, 400, 200)) << "windows still move";
  norvex().AppDidBecomeActive();
  PlaceholderWindowController modal("WndCustomObject");
  // No closing timer is armed here, so a run that did wait for the user would hang the test.
  EXPECT_EQ(modal.runModal(), 0) << "a modal run without windows ends at once";
  QCoreApplication::processEvents();

  int visible = 0;
  // Looks at all top-level widgets of the application, so a window that was never registered would
  // be noticed too.
  for (QWidget* w : QApplication::topLevelWidgets()) visible += w->isVisible() ? 1 : 0;
  EXPECT_EQ(visible, 0);
  // Guards the zero above: it would also hold if no window had been created at all.
  EXPECT_GT(norvex().getArrWindows().size(), 160u) << "the windows exist, hidden";
}

}  // namespace
}  // namespace windowtest
