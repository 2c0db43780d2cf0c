// Under a real X server with a window manager (Xvfb and openbox): the windows of a session open
// with their frames, title bars included, inside the screen and below the navigation bar's strip,
// also from saved frames off the screen, with the bar wrapped to three rows, and for every window
// the menus open while the bar holds them all. The test starts
// itself again under xvfb-run and checks inside that one process; it is skipped with a note where
// xvfb-run or openbox is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QMouseEvent>
#include <QWidget>
#include <xcb/xcb.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex.h"
#include "controller/windows/wnd_nav_bar.h"
#include "core/window_catalog.h"
#include "core/windows/window_frame_store.h"
#include "review/blink_stacks_dlg.h"
#include "viewer/windows/wnd_img_navigator.h"
#include "viewer/windows/wnd_img_viewer.h"
#include "ui/windows/my_nav_bar_view.h"
#include "platform/child_process.h"
#include "controller/windows/offscreen_app_test.h"
#include "support/sanitized_build.h"

namespace {

constexpr const char* kChildVariable = "NORVEX_X11_PLACEMENT_CHILD";
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string rest = path;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    rest.erase(0, colon + 1);
  }
  return false;
}

// Delivers events until done() holds or `seconds` passed; whether it holds.
bool PumpUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 100) && !done(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  return done();
}

// Waits until a window manager runs on the display (it names its check window on the root);
// asked on a connection of its own, before the program connects. Whether one runs.
bool WaitForWindowManager(double seconds) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  bool present = false;
  if (!xcb_connection_has_error(connection)) {
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (int i = 0; atom && !present && i < static_cast<int>(seconds * 50); ++i) {
      xcb_get_property_reply_t* property = xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
      present = property && xcb_get_property_value_length(property) == 4;
      std::free(property);
      if (!present) QThread::msleep(20);
    }
    std::free(atom);
  }
  xcb_disconnect(connection);
  return present;
}

// What the X server says of a top-level window: whether it is mapped and viewable, and the place
// of its window-manager frame among the root's children (stacking order, higher is on top; -1
// when not found). Asked on a connection of its own.
struct XWindowState {
  bool viewable = false;
  int stackIndex = -1;
};
XWindowState QueryXWindow(const QWidget& widget) {
  XWindowState state;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return state;
  }
  xcb_window_t window = static_cast<xcb_window_t>(widget.winId());
  if (xcb_get_window_attributes_reply_t* attributes =
          xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr)) {
    state.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
  }
  // Up from the window to the root's child that holds it: the frame the window manager made.
  for (int depth = 0; depth < 16; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree) break;
    const xcb_window_t parent = tree->parent;
    const xcb_window_t root = tree->root;
    std::free(tree);
    if (parent == root || parent == XCB_WINDOW_NONE) {
      if (xcb_query_tree_reply_t* top = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
        const xcb_window_t* children = xcb_query_tree_children(top);
        for (int i = 0; i < xcb_query_tree_children_length(top); ++i) {
          if (children[i] == window) state.stackIndex = i;
        }
        std::free(top);
      }
      break;
    }
    window = parent;
  }
  xcb_disconnect(connection);
  return state;
}

// The session's windows, as the program opens them, with the checks of their frames. Inside the
// X session the application runs on the X platform, once openbox has started.
class X11WindowPlacement : public windowtest::OffscreenAppTest {
 protected:
  static bool InsideX() { return std::getenv(kChildVariable) != nullptr; }
  const char* Platform() const override { return InsideX() ? "xcb" : "offscreen"; }
  void SetUp() override {
    if (InsideX()) {
      openbox_ = platform::ChildProcess::StartDetached({"openbox"});
      ASSERT_GT(openbox_, 0);
      ASSERT_TRUE(WaitForWindowManager(10)) << "openbox did not start";
    }
    OffscreenAppTest::SetUp();
  }
  void TearDown() override {
    OffscreenAppTest::TearDown();
    if (openbox_ > 0) ::kill(openbox_, SIGTERM);
  }
  void MakeMain() override { norvex_ = std::make_unique<Norvex>(); }
  void ReleaseMain() override {
    modal_.clear();
    norvex_.reset();
  }

  // The checks, inside the X session.
  void CheckUnderX();
  void CheckBlinkStacksShown();
  void CheckCompanionsBeside();
  // Returns once the window manager frames the windows it is shown.
  void WaitUntilFramed();

  Norvex& norvex() { return *norvex_; }
  WndNavBar* navBar() { return dynamic_cast<WndNavBar*>(norvex_->getWndNavBar()); }

  // The windows that stand outside the navigation list (the modal sheets), shown without their
  // modal loop; earlier ones are closed first.
  void OpenModalWindows() {
    for (auto& controller : modal_) controller->doClose();
    modal_.clear();
    for (const char* name : {"WndTimeInfo", "WndObservatoryInfo"}) {
      std::unique_ptr<MyWindowController> controller = norvex_->windowClasses().Create(name);
      ASSERT_NE(controller, nullptr) << name;
      controller->showWindow();
      modal_.push_back(std::move(controller));
    }
  }

  std::vector<MyWindow*> Windows() {
    std::vector<MyWindow*> windows = norvex_->getArrWindows();
    for (auto& controller : modal_) windows.push_back(controller->window());
    return windows;
  }

  // Waits until the window manager has framed every window and let the bar's strut take effect.
  void Settle(int barBottom) {
    PumpUntil(
        [&] {
          for (MyWindow* w : Windows()) {
            if (!w->isVisible() || w->frameGeometry() == w->geometry()) return false;
          }
          return QGuiApplication::primaryScreen()->availableGeometry().top() == barBottom;
        },
        5);
    // Moves the program makes once a frame is known arrive as further events.
    PumpUntil([] { return false; }, 0.3);
  }

  void ExpectInsideBelow(int barBottom, const char* phase) {
    const QRect screen(0, 0, kScreenWidth, kScreenHeight);
    for (MyWindow* w : Windows()) {
      const QRect outer = w->frameGeometry();
      const std::string what = std::string(phase) + ": " + w->windowTitle().toStdString() + " at " +
                               std::to_string(outer.x()) + ", " + std::to_string(outer.y()) + ", " +
                               std::to_string(outer.width()) + " x " + std::to_string(outer.height()) +
                               " (content at " + std::to_string(w->geometry().x()) + ", " +
                               std::to_string(w->geometry().y()) + ")";
      EXPECT_TRUE(w->isVisible()) << what;
      EXPECT_NE(outer, w->geometry()) << what << ": the window manager put a title bar around it";
      EXPECT_TRUE(screen.contains(outer)) << what;
      EXPECT_GE(outer.top(), barBottom) << what;
    }
  }

 private:
  int openbox_ = -1;
  std::unique_ptr<Norvex> norvex_;
  std::vector<std::unique_ptr<MyWindowController>> modal_;
};

void X11WindowPlacement::WaitUntilFramed() {
  // The window manager is at work once it frames a window; one shown while it was still
  // starting may stay without a frame, so the probe is shown again until it gets one.
  QWidget probe;
  bool framed = false;
  for (int attempt = 0; attempt < 20 && !framed; ++attempt) {
    probe.show();
    framed = PumpUntil([&] { return probe.frameGeometry() != probe.geometry(); }, 0.5);
    probe.hide();
  }
  ASSERT_TRUE(framed) << "openbox frames nothing";
}

// Blink Stacks opened by the user is mapped and on top: from its show accessor (the road of the
// menus) and from its box in the navigation bar after the verify window has hidden it.
void X11WindowPlacement::CheckBlinkStacksShown() {
  // Frames that overlap, so that the stacking order tells which window is on top.
  WindowFrameStore::Save(FrameAutosaveName("WndBlinkStacks"), QRect(100, 200, 500, 400));
  WindowFrameStore::Save(FrameAutosaveName("WndTrackNavigator"), QRect(50, 150, 900, 500));
  WaitUntilFramed();
  if (HasFatalFailure()) return;
  norvex().InitImageManager();
  norvex().InitNavBar();
  CAppCore& core = *norvex().GetAppCore();
  const auto blinkWindow = [&]() -> MyWindow* {
    MyWindowController* wnd = norvex().getWindow("WndBlinkStacks");
    return wnd ? wnd->window() : nullptr;
  };
  const auto onTopOfNavigator = [&] {
    MyWindowController* navigator = norvex().getWindow("WndTrackNavigator");
    MyWindow* blink = blinkWindow();
    if (!navigator || !blink) return false;
    const XWindowState b = QueryXWindow(*blink);
    const XWindowState n = QueryXWindow(*navigator->window());
    return b.viewable && n.viewable && b.stackIndex > n.stackIndex;
  };

  ASSERT_NE(norvex().showCatalogWindow("WndTrackNavigator", true), nullptr);
  core.ShowWndBlinkStacks();
  ASSERT_NE(blinkWindow(), nullptr);
  EXPECT_TRUE(PumpUntil(onTopOfNavigator, 5)) << "opened: mapped above the window opened before it";

  // Verify keeps the window it blinks with hidden; the navigator comes to the front meanwhile.
  ASSERT_NE(core.GetDlgBlinkStacks(), nullptr);
  core.GetDlgBlinkStacks()->ShowWindow(false);
  norvex().getWindow("WndTrackNavigator")->window()->makeKeyAndOrderFront();
  EXPECT_TRUE(PumpUntil([&] { return !QueryXWindow(*blinkWindow()).viewable; }, 5)) << "hidden by verify";

  // Its box in the navigation bar brings it back on top.
  WndNavBar* bar = navBar();
  ASSERT_NE(bar, nullptr);
  norvex().UpdateNavBar();
  PumpUntil([] { return false; }, 0.2);
  const QRectF box = blinkWindow()->m_rectNavBar();
  ASSERT_FALSE(box.isEmpty()) << "Blink Stacks keeps its box in the bar while hidden";
  MyNavBarView* view = bar->getNavBarView();
  const QPointF centre = box.center();
  QMouseEvent press(QEvent::MouseButtonPress, centre, view->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, view->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
  QCoreApplication::sendEvent(view, &release);
  EXPECT_TRUE(PumpUntil(onTopOfNavigator, 5)) << "the bar's box shows it on top";

  // Hidden again, the show accessor shows it again.
  core.GetDlgBlinkStacks()->ShowWindow(false);
  norvex().getWindow("WndTrackNavigator")->window()->makeKeyAndOrderFront();
  ASSERT_TRUE(PumpUntil([&] { return !QueryXWindow(*blinkWindow()).viewable; }, 5));
  core.ShowWndBlinkStacks();
  EXPECT_TRUE(PumpUntil(onTopOfNavigator, 5)) << "the show accessor shows it on top";
}

// The image navigator opens beside the viewer, not under it; two windows opened from one window
// (Period Spectrum and Period List from Period Search) do not open one over the other.
void X11WindowPlacement::CheckCompanionsBeside() {
  WaitUntilFramed();
  if (HasFatalFailure()) return;
  norvex().InitImageManager();
  norvex().InitNavBar();
  // Opened from the image list, as View Images does: the viewer steps from the active list.
  MyWindow* manager = norvex().getWndImageManager()->window();
  manager->makeKeyAndOrderFront();
  ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == manager; }, 5));
  auto* viewer = dynamic_cast<WndImgViewer*>(norvex().showCatalogWindow("WndImgViewer", true));
  ASSERT_NE(viewer, nullptr);
  MyWindow* navigator = viewer->getWndImgNavigator()->window();
  const auto beside = [&] {
    const QRect v = viewer->window()->frameGeometry(), n = navigator->frameGeometry();
    return viewer->window()->isVisible() && navigator->isVisible() && !v.intersects(n);
  };
  EXPECT_TRUE(PumpUntil(beside, 5)) << "viewer at " << viewer->window()->frameGeometry().x() << ", "
                                    << viewer->window()->frameGeometry().y() << " navigator at "
                                    << navigator->frameGeometry().x() << ", " << navigator->frameGeometry().y();

  MyWindowController* search = norvex().showCatalogWindow("WndPeriodSearch", true);
  ASSERT_NE(search, nullptr);
  // Where the windows it opens fit on the screen one step down and right from it.
  search->window()->setFrame(QRect(100, 150, search->window()->width(), search->window()->height()), true);
  const auto activateSearch = [&] {
    search->window()->activateWindow();
    return PumpUntil([&] { return QApplication::activeWindow() == search->window(); }, 5);
  };
  ASSERT_TRUE(activateSearch());
  MyWindowController* spectrum = norvex().showCatalogWindow("WndPeriodogram", true);
  ASSERT_NE(spectrum, nullptr);
  PumpUntil([&] { return spectrum->window()->isVisible(); }, 5);
  ASSERT_TRUE(activateSearch());
  MyWindowController* list = norvex().showCatalogWindow("WndPeriodList", true);
  ASSERT_NE(list, nullptr);
  PumpUntil([] { return false; }, 0.5);
  EXPECT_NE(spectrum->window()->geometry().topLeft(), list->window()->geometry().topLeft());
  EXPECT_NE(search->window()->geometry().topLeft(), list->window()->geometry().topLeft());
}

void X11WindowPlacement::CheckUnderX() {
  // Frames saved by an earlier session: under the bar's strip, off the bottom (the viewer's
  // 104 + 920 px on a 1000-px screen), off the right edge, larger than the screen.
  const struct {
    const char* name;
    QRect frame;
  } saved[] = {
      {"WndImgViewer", {0, 104, 1000, 920}},   {"WndBlinkStacks", {30, 0, 500, 400}},
      {"WndTimeInfo", {1400, 900, 400, 300}},  {"WndObservatoryInfo", {100, 600, 600, 700}},
      {"WndTrackNavigator", {-50, -20, 900, 500}}, {"WndEvalImages", {200, 10, 1700, 1100}},
  };
  for (const auto& s : saved) WindowFrameStore::Save(FrameAutosaveName(s.name), s.frame);

  WaitUntilFramed();
  if (HasFatalFailure()) return;

  norvex().InitImageManager();
  norvex().InitNavBar();
  for (const char* name : {"WndImgViewer", "WndBlinkStacks", "WndEvalImages", "WndTrackNavigator"}) {
    ASSERT_NE(norvex().showCatalogWindow(name, true), nullptr) << name;
  }
  OpenModalWindows();
  WndNavBar* bar = navBar();
  ASSERT_NE(bar, nullptr);
  const QRect oneRow = bar->window()->frame();
  EXPECT_EQ(oneRow.top(), 0);
  Settle(oneRow.bottom() + 1);
  EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry().top(), oneRow.bottom() + 1)
      << "the window manager keeps the bar's strip out of the available area";
  ExpectInsideBelow(oneRow.bottom() + 1, "one row");

  // Longer titles wrap the bar to three rows: listed windows move below it, and windows opened
  // now open below it.
  MyWindow* manager = norvex().getWndImageManager()->window();
  double lineHeight = 0;
  int lines = 1;
  for (int extra = 10; lines < 3 && extra < 2000; extra += 10) {
    manager->setWindowTitle("Image Manager " + QString(extra, QChar('m')));
    bar->getNavBarView()->getDesiredHeight(&lineHeight, &lines);
  }
  ASSERT_EQ(lines, 3);
  norvex().UpdateNavBar();
  const QRect threeRows = bar->window()->frame();
  EXPECT_EQ(threeRows.top(), 0) << "the bar hangs from the screen's top, not from below its own strip";
  EXPECT_GT(threeRows.height(), 2 * oneRow.height());
  OpenModalWindows();
  Settle(threeRows.bottom() + 1);
  ExpectInsideBelow(threeRows.bottom() + 1, "three rows");

  // Every window the menus open, the tall ones with a layout minimum near the screen's height
  // among them, opens with its whole frame inside the area. Normal build only: some of these
  // windows load system libraries (OpenGL, the web engine) whose own allocations LeakSanitizer
  // reports at exit from modules already unloaded, which no library name in the suppressions
  // can match.
  if (testsupport::SanitizedBuild()) return;
  manager->setWindowTitle("Image Manager");
  norvex().UpdateNavBar();
  for (const WindowCatalogEntry& entry : WindowCatalog()) {
    if (entry.kind == WindowKind::kAccessor && *entry.showAccessor) norvex().showCatalogWindow(entry.name, true);
  }
  const QRect allRows = bar->window()->frame();
  Settle(allRows.bottom() + 1);
  ExpectInsideBelow(allRows.bottom() + 1, "every window");
}

// Runs this test again, alone, in an X session of its own; it runs its checks there.
void RunInsideX() {
  for (const char* program : {"xvfb-run", "openbox"}) {
    if (!OnPath(program)) GTEST_SKIP() << program << " is not installed (./dev deps installs it)";
  }
  // The same test again, alone, in an X session of its own.
  setenv(kChildVariable, "1", 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("NORVEX_TEST_SHARDS");
  unsetenv("NORVEX_TEST_SHARD");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string screen = "-screen 0 " + std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  platform::ChildOptions options;
  options.timeoutSeconds = 120;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const platform::ChildResult result =
      platform::ChildProcess::Run({"xvfb-run", "-a", "-s", screen, self, filter}, options);
  unsetenv(kChildVariable);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EXPECT_TRUE(result.Succeeded()) << result.error << "\n" << result.out << result.err;
  EXPECT_NE(result.out.find("[  PASSED  ] 1 test"), std::string::npos) << result.out;
}

TEST_F(X11WindowPlacement, WindowsOpenInsideTheScreenBelowTheNavigationBar) {
  if (InsideX()) {
    CheckUnderX();
    return;
  }
  RunInsideX();
}

TEST_F(X11WindowPlacement, CompanionsOpenBesideTheWindowsTheyBelongTo) {
  if (InsideX()) {
    CheckCompanionsBeside();
    return;
  }
  RunInsideX();
}

TEST_F(X11WindowPlacement, BlinkStacksOpenedByTheUserIsShownOnTop) {
  if (InsideX()) {
    CheckBlinkStacksShown();
    return;
  }
  RunInsideX();
}

}  // namespace
