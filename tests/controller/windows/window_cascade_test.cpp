// Windows opened from another window of the program, offscreen through the main object: a window
// without a frame of its own steps down and right from its opener instead of covering it, and
// stays on the screen; a window with a saved frame opens at that frame.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "controller/windows/norvex_fixture.h"
#include "core/window_catalog.h"
#include "core/windows/window_frame_store.h"

namespace windowtest {
namespace {

class WindowCascadeTest : public NorvexTest {
 protected:
  // Opens `name` with its frame at `frame` and makes it the active window.
  MyWindow* OpenActive(const char* name, const QRect& frame) {
    MyWindowController* c = norvex().showCatalogWindow(name, true);
    if (!c) return nullptr;
    c->window()->setFrame(frame, true);
    c->window()->activateWindow();
    PumpUntil([&] { return QApplication::activeWindow() == c->window(); }, 2);
    return c->window();
  }
};

TEST_F(WindowCascadeTest, ANewWindowStepsFromItsOpenerInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    QRect opener;
    bool stepsBoth;  // room below and to the right for the full step
  } cases[] = {
      {{200, 150, 400, 300}, true},
      {{area.right() - 300, area.bottom() - 200, 300, 200}, false},
  };
  for (const auto& c : cases) {
    MyWindow* opener = OpenActive("WndCalcAirmass", c.opener);
    ASSERT_NE(opener, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), opener);
    MyWindowController* opened = norvex().showCatalogWindow("WndCalcDate", true);
    ASSERT_NE(opened, nullptr);
    const QRect frame = opened->window()->frame();
    EXPECT_NE(frame.topLeft(), opener->frame().topLeft()) << "not on top of the window that opened it";
    EXPECT_TRUE(area.contains(frame)) << frame.x() << ", " << frame.y();
    if (c.stepsBoth) EXPECT_EQ(frame.topLeft(), opener->frame().topLeft() + QPoint(30, 30));
    norvex().showCatalogWindow("WndCalcDate", false);
    norvex().showCatalogWindow("WndCalcAirmass", false);
    Flush();
  }
}

TEST_F(WindowCascadeTest, ASavedFrameIsKept) {
  const QRect saved(500, 400, 300, 200);
  WindowFrameStore::Save(FrameAutosaveName("WndCalcDate"), saved);
  MyWindow* opener = OpenActive("WndCalcAirmass", QRect(200, 150, 400, 300));
  ASSERT_NE(opener, nullptr);
  MyWindowController* opened = norvex().showCatalogWindow("WndCalcDate", true);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->window()->frame().topLeft(), saved.topLeft());
}

}  // namespace
}  // namespace windowtest
