/*
 * Pins down how the main object registers, recreates, keeps and releases windows by name. Most
 * tests put a probe class in place of the real one, so that the life of the window's logic object
 * can be followed through the core. Three things are compared after each step: the entry found by
 * name, the ordered list of windows for navigation, and whether the controller or its logic still
 * exists. Controllers are deleted through the event queue, so Flush must run before a test expects
 * one to be gone.
 */
#include <QPointer>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"

namespace windowtest {
namespace {

TEST_F(NorvexTest, ShowingAnOpenWindowAgainRecreatesItInPlaceAndMovesItToTheEnd) {
  // Must come before the first show, because the class is chosen when the controller is created.
  norvex().windowClasses().Register("WndImgStats", Factory<ProbeController>());
  MyWindowController* first = norvex().showCatalogWindow("WndImgStats", true);
  MyWindowController* other = norvex().showCatalogWindow("WndPlotSatCompare", true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(norvex().getArrWindows(), (std::vector<MyWindow*>{first->window(), other->window()}));
  // An arbitrary place and size, set on the first window so that the second can be seen to take
  // them over.
  const QRect frame(130, 140, 500, 300);
  first->window()->setFrame(frame, true);
  QPointer<MyWindowController> firstAlive(first);
  const ProbeDlg* firstLogic = core().WindowLogic<ProbeDlg>("WndImgStats");
  ASSERT_NE(firstLogic, nullptr);

  MyWindowController* second = norvex().showCatalogWindow("WndImgStats", true);
  Flush();
  EXPECT_TRUE(firstAlive.isNull()) << "the first controller is released";
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(norvex().getWindow("WndImgStats"), second);
  EXPECT_EQ(second->window()->frame(), frame);
  EXPECT_TRUE(second->window()->isVisible());
  // Only non-null is asked for: comparing with firstLogic would prove nothing, as a new object may
  // get the address of the freed one.
  EXPECT_NE(core().WindowLogic<ProbeDlg>("WndImgStats"), nullptr);
  // The list was first, other; the recreated window does not take the old slot but goes to the
  // end, giving other, second.
  EXPECT_EQ(norvex().getArrWindows(), (std::vector<MyWindow*>{other->window(), second->window()}));
}

TEST_F(NorvexTest, WindowsWithoutReinitialisationAreKeptAndShownAgain) {
  for (const char* name : {"WndEvalThresholds", "WndSettingsObservatory", "WndSkyCoverage"}) {
    MyWindowController* first = norvex().showCatalogWindow(name, true);
    ASSERT_NE(first, nullptr) << name;
    // Hidden first, so that the visibility check below shows the second call's effect and not the
    // first one's.
    first->window()->orderOut();
    MyWindowController* again = norvex().showCatalogWindow(name, true);
    EXPECT_EQ(again, first) << name;
    EXPECT_TRUE(again->window()->isVisible()) << name;
    EXPECT_EQ(norvex().getArrWindows().size(), 1u) << name << " joins the navigation list once";
    // Releases the window so that the next name starts with an empty list and the expected size of
    // 1 holds in each round.
    norvex().showCatalogWindow(name, false);
  }
}

TEST_F(NorvexTest, UserCloseKeepsTheRegistrationAndACloseRequestReleasesIt) {
  norvex().windowClasses().Register("WndImgStats", Factory<ProbeController>());
  MyWindowController* controller = norvex().showCatalogWindow("WndImgStats", true);
  ASSERT_NE(controller, nullptr);
  MyWindow* window = controller->window();

  window->close();  // the title-bar button
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->isClosedByUser());
  EXPECT_EQ(norvex().getWindow("WndImgStats"), controller);
  // The probe drops its logic in doClose, so logic that is still there shows that the title-bar
  // button only hid the window.
  EXPECT_NE(core().WindowLogic<ProbeDlg>("WndImgStats"), nullptr);
  EXPECT_EQ(norvex().getArrWindows(), (std::vector<MyWindow*>{window}));

  QPointer<MyWindowController> alive(controller);
  controller->requestClose();
  EXPECT_EQ(norvex().getWindow("WndImgStats"), nullptr);
  EXPECT_EQ(core().WindowLogic<ProbeDlg>("WndImgStats"), nullptr);
  EXPECT_TRUE(norvex().getArrWindows().empty());
  Flush();
  EXPECT_TRUE(alive.isNull());
}

TEST_F(NorvexTest, FullCloseLeavesTheNavigationListAtOnceButKeepsTheEntry) {
  norvex().windowClasses().Register("WndNavBar", Factory<ProbeNavBar>());
  // Full close is switched on in the factory, so each controller made for this name has it,
  // including the one created by the later show.
  norvex().windowClasses().Register("WndSettingsGPU", [](const std::string& name) {
    auto controller = std::make_unique<ProbeController>(name);
    controller->setFullClose(true);
    return controller;
  });
  norvex().InitNavBar();
  // The unchecked cast relies on the probe class having been registered before InitNavBar created
  // the bar.
  auto* nav = static_cast<ProbeNavBar*>(norvex().getWndNavBar());
  ASSERT_NE(nav, nullptr);
  MyWindowController* gpu = norvex().showCatalogWindow("WndSettingsGPU", true);
  MyWindowController* stats = norvex().showCatalogWindow("WndImgStats", true);
  // Taken after both windows are open, so refreshes caused by opening them are not credited to the
  // close.
  const int refreshesBefore = nav->refreshes;

  gpu->window()->close();
  // The navigation bar's own window is not part of the list, though it is open as well.
  EXPECT_EQ(norvex().getArrWindows(), (std::vector<MyWindow*>{stats->window()}));
  EXPECT_GT(nav->refreshes, refreshesBefore) << "the navigation bar refreshes after a full close";
  EXPECT_EQ(norvex().getWindow("WndSettingsGPU"), gpu) << "the entry stays until the next show";
  EXPECT_EQ(core().WindowLogic<ProbeDlg>("WndSettingsGPU"), nullptr) << "its logic is gone";

  MyWindowController* again = norvex().showCatalogWindow("WndSettingsGPU", true);
  EXPECT_NE(again, gpu);
  EXPECT_NE(core().WindowLogic<ProbeDlg>("WndSettingsGPU"), nullptr);
}

TEST_F(NorvexTest, ShowFalseReleasesAnOpenWindowAndIgnoresAMissingOne) {
  // Null is also the answer when an open window is released below, so the lookup by name has to
  // show what happened.
  EXPECT_EQ(norvex().showCatalogWindow("WndImgStats", false), nullptr);
  EXPECT_EQ(norvex().getWindow("WndImgStats"), nullptr);
  MyWindowController* open = norvex().showCatalogWindow("WndImgStats", true);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(norvex().showCatalogWindow("WndImgStats", false), nullptr);
  EXPECT_EQ(norvex().getWindow("WndImgStats"), nullptr);
  EXPECT_TRUE(norvex().getArrWindows().empty());
  EXPECT_EQ(norvex().showCatalogWindow("WndNoSuchWindow", true), nullptr);
}

TEST_F(NorvexTest, ChildWindowIsAttachedToItsParentAndDetachedWhenReleased) {
  MyWindowController* viewer = norvex().showCatalogWindow("WndImgViewer", true);
  MyWindowController* stack = norvex().showChildWindow("WndStack", true, viewer);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->getParent(), viewer);
  // The viewer's own image navigator is its first child.
  MyWindow* navigator = viewer->window()->childWindows().at(0);
  EXPECT_EQ(navigator->controller()->windowNibName(), "WndImgNavigator");
  // Children are listed in the order they were attached, so the navigator created with the viewer
  // stays ahead of the stack window.
  EXPECT_EQ(viewer->window()->childWindows(), (std::vector<MyWindow*>{navigator, stack->window()}));
  EXPECT_EQ(stack->window()->parentWindow(), viewer->window());

  // A name opened both ways is one entry; the window that opened it last is its parent.
  MyWindowController* gif = norvex().showCatalogWindow("WndAnimatedGif", true);
  EXPECT_EQ(gif->window()->parentWindow(), nullptr);
  MyWindowController* childGif = norvex().showChildWindow("WndAnimatedGif", true, viewer);
  // From here on childGif is the one to use: the second opening may have replaced the controller
  // that gif points to.
  EXPECT_EQ(norvex().getWindow("WndAnimatedGif"), childGif);
  EXPECT_EQ(childGif->window()->parentWindow(), viewer->window());

  // Two ways of releasing a child are covered, its own close request and a show call with false;
  // both must detach it from the viewer.
  stack->requestClose();
  norvex().showChildWindow("WndAnimatedGif", false, viewer);
  EXPECT_EQ(viewer->window()->childWindows(), (std::vector<MyWindow*>{navigator}));
  EXPECT_EQ(norvex().getWindow("WndStack"), nullptr);
  EXPECT_EQ(norvex().getWindow("WndAnimatedGif"), nullptr);
}

TEST_F(NorvexTest, ShowingAnOpenPhotometryWindowKeepsItsLogic) {
  norvex().windowClasses().Register("WndPhotometry", Factory<ProbeController>());
  EXPECT_EQ(core().WindowLogic<ProbeDlg>("WndPhotometry"), nullptr);
  core().ShowWndPhotometry(true);
  ProbeDlg* logic = core().WindowLogic<ProbeDlg>("WndPhotometry");
  ASSERT_NE(logic, nullptr);
  norvex().getWindow("WndPhotometry")->window()->orderOut();
  core().ShowWndPhotometry(true);
  // Unlike WndImgStats above, this window is not rebuilt by a second show, so whatever its logic
  // holds survives being hidden and shown again.
  EXPECT_EQ(core().WindowLogic<ProbeDlg>("WndPhotometry"), logic);
  EXPECT_TRUE(norvex().getWindow("WndPhotometry")->window()->isVisible());
}

}  // namespace
}  // namespace windowtest
