// The navigation bar of the main object offscreen: it lists the open windows in their order, sizes
// itself across the top of the screen, brings a closed window back on a press, moves one under it
// on a double click, and is grabbed to PNG.
#include "controller/windows/wnd_nav_bar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <filesystem>

#include "controller/windows/norvex_fixture.h"

namespace windowtest {
namespace {

class NavBarWindowTest : public NorvexTest {
 protected:
  // Three listed windows with short titles, then the bar.
  WndNavBar* OpenThreeAndTheBar() {
    const char* names[] = {"WndImgStats", "WndCalcAirmass", "WndCalcDate"};
    const char* titles[] = {"Stats", "Airmass", "Date"};
    for (int i = 0; i < 3; ++i) {
      MyWindowController* c = norvex().showCatalogWindow(names[i], true);
      EXPECT_NE(c, nullptr) << names[i];
      if (!c) return nullptr;
      c->window()->setWindowTitle(titles[i]);
      listed_.push_back(c->window());
    }
    norvex().InitNavBar();
    Flush();
    return dynamic_cast<WndNavBar*>(norvex().getWndNavBar());
  }
  static void Mouse(QWidget* w, QEvent::Type type, QPointF at) {
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
  }
  static QPointF BoxCentre(const MyWindow* w) { return w->m_rectNavBar().center(); }

  std::vector<MyWindow*> listed_;
};

TEST_F(NavBarWindowTest, ListsTheOpenWindowsAcrossTheTopAndIsGrabbed) {
  WndNavBar* bar = OpenThreeAndTheBar();
  ASSERT_NE(bar, nullptr) << "the navigation bar is a real window class, not a placeholder";
  EXPECT_EQ(norvex().getArrWindows(), listed_);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  double lineHeight = 0;
  int lines = 0;
  bar->getNavBarView()->getDesiredHeight(&lineHeight, &lines);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(bar->window()->frame(), QRect(area.x(), area.y(), area.width(), static_cast<int>(std::ceil(lineHeight))));
  EXPECT_EQ(bar->getChosenScreen(), QGuiApplication::primaryScreen());

  const std::filesystem::path png = std::filesystem::path(appData_.File("navbar.png"));
  ASSERT_TRUE(bar->window()->grab().save(QString::fromStdString(png.string()), "PNG"));
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_FALSE(image.isNull());
  // Boxes left to right in list order, touching, each filled with a box colour.
  double right = 0;
  for (MyWindow* w : listed_) {
    const QRectF box = w->m_rectNavBar();
    EXPECT_DOUBLE_EQ(box.left(), right) << w->windowTitle().toStdString();
    right = box.right();
    const QColor inside = image.pixelColor(static_cast<int>(box.left()) + 2, static_cast<int>(box.top()) + 2);
    EXPECT_TRUE(inside == QColor(54, 78, 111) || inside == QColor(255, 242, 157)) << inside.name().toStdString();
  }
  EXPECT_EQ(image.pixelColor(static_cast<int>(right) + 20, 10), QColor(41, 57, 85)) << "bar background";

  // Hidden while another application is active, back when this one is.
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_FALSE(bar->window()->isVisible());
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(bar->window()->isVisible());

  // A window added later joins the bar at its end.
  MyWindowController* more = norvex().showCatalogWindow("WndCalcSpeed", true);
  bar->getNavBarView()->renderNow();
  EXPECT_GT(more->window()->m_rectNavBar().left(), listed_.back()->m_rectNavBar().left());
}

TEST_F(NavBarWindowTest, PressShowsAClosedWindowAndDoubleClickMovesItUnderTheBar) {
  WndNavBar* bar = OpenThreeAndTheBar();
  ASSERT_NE(bar, nullptr);
  MyNavBarView* view = bar->getNavBarView();
  view->renderNow();
  MyWindow* airmass = listed_[1];
  airmass->close();
  Flush();
  ASSERT_TRUE(airmass->isClosedByUser());
  ASSERT_FALSE(airmass->isVisible());

  Mouse(view, QEvent::MouseMove, BoxCentre(airmass));
  EXPECT_TRUE(airmass->m_bIsHighlighted());
  EXPECT_FALSE(listed_[0]->m_bIsHighlighted());
  Mouse(view, QEvent::MouseButtonPress, BoxCentre(airmass));
  Mouse(view, QEvent::MouseButtonRelease, BoxCentre(airmass));
  EXPECT_FALSE(airmass->isClosedByUser());
  EXPECT_TRUE(airmass->isVisible());

  airmass->setFrame(QRect(300, 400, 200, 150), true);
  const QRect before = airmass->frame();
  Mouse(view, QEvent::MouseButtonDblClick, BoxCentre(airmass));
  Mouse(view, QEvent::MouseButtonRelease, BoxCentre(airmass));
  const QRect barFrame = bar->window()->frame();
  EXPECT_EQ(airmass->frame(), QRect(barFrame.x(), barFrame.y() + barFrame.height(), before.width(), before.height()));
  // A single click elsewhere never moves a window.
  const QRect stats = listed_[0]->frame();
  Mouse(view, QEvent::MouseButtonPress, BoxCentre(listed_[0]));
  Mouse(view, QEvent::MouseButtonRelease, BoxCentre(listed_[0]));
  EXPECT_EQ(listed_[0]->frame(), stats);
}

TEST_F(NavBarWindowTest, KeepsToOneLineByDroppingTheOldestClosedWindows) {
  WndNavBar* bar = OpenThreeAndTheBar();
  ASSERT_NE(bar, nullptr);
  MyNavBarView* view = bar->getNavBarView();
  // Titles just long enough that the three need a second line.
  double lineHeight = 0;
  int lines = 1;
  for (int extra = 10; lines < 2 && extra < 2000; extra += 10) {
    for (MyWindow* w : listed_) w->setWindowTitle(w->windowTitle().left(4) + QString(extra, QChar('m')));
    view->getDesiredHeight(&lineHeight, &lines);
  }
  ASSERT_EQ(lines, 2);
  norvex().UpdateNavBar();
  EXPECT_EQ(bar->window()->frame().height(), static_cast<int>(std::ceil(2 * lineHeight)))
      << "open windows keep their boxes";

  // Two closed windows: the older one's box goes, which is enough for one line.
  listed_[0]->close();
  listed_[1]->close();
  Flush();
  norvex().UpdateNavBar();
  view->getDesiredHeight(&lineHeight, &lines);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(bar->window()->frame().height(), static_cast<int>(std::ceil(lineHeight)));
  listed_[0]->setM_rectNavBar(QRectF());
  view->renderNow();
  EXPECT_TRUE(listed_[0]->m_rectNavBar().isNull()) << "the oldest closed window has no box";
  EXPECT_DOUBLE_EQ(listed_[1]->m_rectNavBar().left(), 0);
  EXPECT_DOUBLE_EQ(listed_[2]->m_rectNavBar().left(), listed_[1]->m_rectNavBar().right());
  EXPECT_EQ(norvex().getArrWindows(), listed_) << "the navigation list itself is kept";
}

}  // namespace
}  // namespace windowtest
