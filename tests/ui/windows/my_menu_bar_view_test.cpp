// The in-window menu bar offscreen: presses sent through the windows as the desktop delivers them,
// keys, the reopen guard with a scripted clock, the deferred choice, and a grab of an open popup.
#include "ui/windows/my_menu_bar_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "support/offscreen_qt_test.h"
#include "support/test_paths.h"

namespace {

// Keeps the actions in the order they ran, repeats included, so comparing with a one-element list
// also proves that an action ran just once.
struct RecordingReceiver : MyMenuReceiver {
  void performMenuAction(const std::string& action) override { calls.push_back(action); }
  std::vector<std::string> calls;
};

class MyMenuBarViewTest : public testsupport::OffscreenQtTest {
 protected:
  void SetUp() override {
    OffscreenQtTest::SetUp();
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    bar_ = new MyMenuBarView(host_.get());
    layout->addWidget(bar_);
    // Keeps the bar at the top and leaves bare host below it, where the press outside the popup
    // lands.
    layout->addStretch();
    // The bar reads the time through this fixture, so tests cross the reopen guard by adding to
    // now_ and never wait.
    bar_->setClock([this] { return now_; });
    display_ = bar_->addSubmenu("Display");
    display_->addMenuItem("Inverted", &receiver_, "onInverted", false, true);
    // Separators take no index: Inverted is 0, Disabled 1 and Centroid 2 for itemAtIndex and the
    // current item.
    display_->addSeparator();
    display_->addMenuItem("Disabled", &receiver_, "onDisabled", false, false);
    display_->addMenuItem("Centroid", &receiver_, "onCentroid", false, true);
    settings_ = bar_->addSubmenu("Settings");
    settings_->addMenuItem("Stretch", &receiver_, "onStretch", false, true);
    host_->setGeometry(100, 100, 400, 200);
    // Click needs the native window handle, which exists once the host has been shown.
    host_->show();
    Flush();
  }
  void TearDown() override {
    // Deletes the bar as a child of the host, before the base class tears down; bar_ dangles from
    // here on.
    host_.reset();
    OffscreenQtTest::TearDown();
  }

  static void Flush() {
    // Handling one event can queue another, so several rounds are run to reach the follow-up work
    // too.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // A press and release delivered to the widget's window at a point of the widget.
  static void Click(QWidget* w, QPointF at) {
    // Going through the window and not straight to the widget lets Qt route the press as it does a
    // real one, including to an open popup. The event therefore needs window coordinates, mapped
    // from the widget's point below.
    QWindow* window = w->window()->windowHandle();
    // A failure here leaves only this helper; the calling test carries on.
    ASSERT_NE(window, nullptr);
    const QPointF local = w->mapTo(w->window(), at);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // The buttons argument is the state after the event: left is held after the press, nothing
    // after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
  }
  // Goes to the bar even while a popup is open, since the bar is what steers the popup from the
  // keyboard.
  void Key(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(bar_, &press);
  }
  // In the bar's coordinates, while RowCentre gives a point in the popup's; each goes to Click
  // with the matching widget.
  QPointF TitleCentre(const MySubmenu* submenu) const {
    const MenuRect& r = submenu->m_rectMenuBar();
    return QPointF(r.x + r.width / 2, r.y + r.height / 2);
  }
  QPointF RowCentre(const MySubmenu* submenu, int index) const {
    const MenuRect& r = submenu->itemAtIndex(index)->drawRect();
    return QPointF(r.x + r.width / 2, r.y + r.height / 2);
  }

  // Seconds; the time stands still until a test adds to it.
  double now_ = 1000.0;
  RecordingReceiver receiver_;
  std::unique_ptr<QWidget> host_;
  MyMenuBarView* bar_ = nullptr;
  MySubmenu* display_ = nullptr;
  MySubmenu* settings_ = nullptr;
};

TEST_F(MyMenuBarViewTest, PressOnTheOpenTitleClosesAndTheReopenGuardHolds) {
  Click(bar_, TitleCentre(display_));
  ASSERT_EQ(bar_->activeSubmenu(), display_);
  ASSERT_NE(bar_->popup(), nullptr);
  EXPECT_TRUE(display_->isActive());
  EXPECT_EQ(bar_->currentSubmenuIndex(), 0);

  now_ += 0.5;
  Click(bar_, TitleCentre(display_));
  EXPECT_EQ(bar_->popup(), nullptr);
  EXPECT_EQ(bar_->currentSubmenuIndex(), -1);
  EXPECT_FALSE(display_->isActive());
  EXPECT_DOUBLE_EQ(bar_->timeOfLastClose(), now_);

  // Only 0.05 s after the close, so this press is swallowed.
  now_ += 0.05;
  Click(bar_, TitleCentre(display_));
  EXPECT_EQ(bar_->popup(), nullptr) << "a second press within 0.1 s must not reopen";

  // Now 0.11 s after the close but just 0.06 s after the swallowed press. That the menu opens
  // shows the guard counts from the close and isn't restarted by a press it ignored.
  now_ += 0.06;
  Click(bar_, TitleCentre(display_));
  EXPECT_EQ(bar_->activeSubmenu(), display_);
}

TEST_F(MyMenuBarViewTest, PressOnAnotherTitleWhileOpenOnlyCloses) {
  Click(bar_, TitleCentre(display_));
  now_ += 1;
  // A press on another title is used up by closing; switching in one step is left to pointer moves
  // and the Left and Right keys.
  Click(bar_, TitleCentre(settings_));
  EXPECT_EQ(bar_->popup(), nullptr);
  EXPECT_EQ(bar_->activeSubmenu(), nullptr);
}

TEST_F(MyMenuBarViewTest, ClickOnAnEntryChoosesItOnceAfterThePopupClosed) {
  Click(bar_, TitleCentre(display_));
  ASSERT_NE(bar_->popup(), nullptr);
  // Fetched while the popup is open, because popup() is null once the entry has been chosen.
  MySubmenuView* popup = bar_->popup()->view();
  Click(popup, RowCentre(display_, 2));  // Centroid, below the separator and the disabled entry
  EXPECT_EQ(bar_->popup(), nullptr);
  EXPECT_TRUE(receiver_.calls.empty()) << "the action runs from the main loop, after the close";
  // The press and the release have both been delivered by now, and together they may schedule the
  // action only once.
  Flush();
  EXPECT_EQ(receiver_.calls, std::vector<std::string>{"onCentroid"});
}

TEST_F(MyMenuBarViewTest, TheApplicationLosingTheFocusClosesThePopup) {
  Click(bar_, TitleCentre(display_));
  ASSERT_NE(bar_->popup(), nullptr);
  // Emitted by hand, as no other application takes the focus here. Becoming active must leave the
  // popup alone, so not every state change closes it.
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_NE(bar_->popup(), nullptr);
  emit qApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(bar_->popup(), nullptr);
}

TEST_F(MyMenuBarViewTest, PressesOnDisabledEntriesAndOutsideThePopup) {
  Click(bar_, TitleCentre(display_));
  Click(bar_->popup()->view(), RowCentre(display_, 1));  // disabled: stays open
  ASSERT_NE(bar_->popup(), nullptr);
  Click(host_.get(), QPointF(200, 150));  // outside: closes
  // Runs whatever might have been queued, so that the empty call list below means nothing was
  // chosen and not merely that nothing has run yet.
  Flush();
  EXPECT_EQ(bar_->popup(), nullptr);
  EXPECT_TRUE(receiver_.calls.empty());
}

TEST_F(MyMenuBarViewTest, EntryDisabledAfterItsChoiceWasScheduledDoesNothing) {
  Click(bar_, TitleCentre(display_));
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(bar_->popup(), nullptr);
  // Falls between the choice, which has already closed the popup, and the main loop that would run
  // it. The enabled state therefore has to be looked at again when the action's turn comes.
  display_->itemAtIndex(0)->setEnabled(false);
  Flush();
  EXPECT_TRUE(receiver_.calls.empty());

  display_->itemAtIndex(0)->setEnabled(true);  // the same road while enabled runs the action
  // The popup closed at the current time, so without this step the reopen guard would swallow the
  // next press.
  now_ += 1;
  Click(bar_, TitleCentre(display_));
  Key(Qt::Key_Down);
  Key(Qt::Key_Enter);
  Flush();
  EXPECT_EQ(receiver_.calls, std::vector<std::string>{"onInverted"});
}

TEST_F(MyMenuBarViewTest, ArrowKeysStopAtTheEndsAndSkipDisabledEntries) {
  Click(bar_, TitleCentre(display_));
  MySubmenuView* view = bar_->popup()->view();
  // Nothing is selected after opening, index -1, and Up doesn't wrap round to the last entry.
  Key(Qt::Key_Up);
  EXPECT_EQ(view->currentItemIndex(), -1);
  Key(Qt::Key_Down);
  EXPECT_EQ(view->currentItemIndex(), 0);
  Key(Qt::Key_Up);
  EXPECT_EQ(view->currentItemIndex(), 0) << "Up at the first entry changes nothing";
  // From 0 the next entry, 1, is disabled, so the selection goes on to 2.
  Key(Qt::Key_Down);
  EXPECT_EQ(view->currentItemIndex(), 2);
  EXPECT_TRUE(display_->itemAtIndex(2)->getIsHighlighted());
  EXPECT_FALSE(display_->itemAtIndex(0)->getIsHighlighted());
  Key(Qt::Key_Down);
  EXPECT_EQ(view->currentItemIndex(), 2) << "Down at the last enabled entry changes nothing";
  EXPECT_TRUE(display_->itemAtIndex(2)->getIsHighlighted());
}

TEST_F(MyMenuBarViewTest, LeftRightSwitchMenusAndEscapeCloses) {
  Click(bar_, TitleCentre(display_));
  // Display is the first menu, so Left has nowhere to go and doesn't wrap to Settings.
  Key(Qt::Key_Left);
  EXPECT_EQ(bar_->activeSubmenu(), display_);
  // The clock hasn't moved since the menu opened, so switching isn't held back by the reopen
  // guard.
  Key(Qt::Key_Right);
  EXPECT_EQ(bar_->activeSubmenu(), settings_);
  EXPECT_TRUE(settings_->getIsHighlighted());
  EXPECT_FALSE(display_->isActive());
  Key(Qt::Key_Right);  // the last submenu: nothing changes
  EXPECT_EQ(bar_->activeSubmenu(), settings_);
  Key(Qt::Key_Escape);
  EXPECT_EQ(bar_->popup(), nullptr);
  EXPECT_FALSE(settings_->getIsHighlighted());
  Key(Qt::Key_Down);  // keys without an open menu are ignored
  EXPECT_EQ(bar_->popup(), nullptr);
}

TEST_F(MyMenuBarViewTest, MovingAlongTheBarWithAPopupOpenSwitchesMenus) {
  Click(bar_, TitleCentre(display_));
  // No button is held: with a popup open, hovering over another title is enough to switch. The
  // event goes straight to the bar, so its position is in bar coordinates.
  QMouseEvent move(QEvent::MouseMove, TitleCentre(settings_), bar_->mapToGlobal(TitleCentre(settings_)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar_, &move);
  EXPECT_EQ(bar_->activeSubmenu(), settings_);
  EXPECT_EQ(bar_->currentSubmenuIndex(), 1);
}

TEST_F(MyMenuBarViewTest, CheckAndEnableChangeOnlyTheFirstEntryOfAnAction) {
  // Shares its action name with the first entry of Display. The search goes through the menus in
  // the order they were added, so this one is found last and must stay untouched.
  MyMenuItem* second = settings_->addMenuItem("Inverted again", &receiver_, "onInverted", false, true);
  bar_->checkMenuItem("onInverted", true);
  bar_->enableMenuItem("onInverted", false);
  EXPECT_TRUE(display_->itemAtIndex(0)->isChecked());
  EXPECT_FALSE(display_->itemAtIndex(0)->isEnabled());
  EXPECT_FALSE(second->isChecked());
  EXPECT_TRUE(second->isEnabled());
  bar_->checkMenuItem("noSuchAction", true);  // nothing, no crash
  EXPECT_EQ(bar_->getMenuItemWithSelector("noSuchAction"), nullptr);
}

TEST_F(MyMenuBarViewTest, ReleaseHookOfTheWindowDropsTheMenusAndTheOpenPopup) {
  MyWindowController controller("WndMenuHost");
  // The controller doesn't own the host or the bar here, so the hook is the one way its close can
  // reach the menus.
  controller.setReleaseHook([this] { bar_->doRelease(); });
  Click(bar_, TitleCentre(display_));
  ASSERT_NE(bar_->popup(), nullptr);
  controller.doClose();
  EXPECT_EQ(bar_->popup(), nullptr);
  EXPECT_TRUE(bar_->submenus().empty());
  // Lets events left over from the dropped popup run while the bar is still alive.
  Flush();
}

TEST_F(MyMenuBarViewTest, OpenPopupHangsUnderItsTitleAndIsGrabbed) {
  now_ += 1;
  QMouseEvent move(QEvent::MouseMove, TitleCentre(settings_), bar_->mapToGlobal(TitleCentre(settings_)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar_, &move);  // the pointer reaches the title before the press
  Click(bar_, TitleCentre(settings_));
  ASSERT_NE(bar_->popup(), nullptr);
  MySubmenuView* view = bar_->popup()->view();
  const MenuRect& box = settings_->m_rectMenuBar();
  // The popup's top left corner meets the title's left edge at the lower edge of the bar, compared
  // in global coordinates because the two are separate windows.
  EXPECT_EQ(view->mapToGlobal(QPoint(0, 0)), bar_->mapToGlobal(QPoint(static_cast<int>(box.x), bar_->height())));
  const MenuSize size = SubmenuPopupSize(*settings_);
  // Rounded up, so a fractional height doesn't cut off the last row.
  EXPECT_EQ(view->height(), static_cast<int>(std::ceil(size.height)));

  const testsupport::TempDir grabs;
  const std::filesystem::path& dir = grabs.path();
  const QString barPng = QString::fromStdString((dir / "bar.png").string());
  const QString popupPng = QString::fromStdString((dir / "popup.png").string());
  ASSERT_TRUE(bar_->grab().save(barPng, "PNG"));
  ASSERT_TRUE(view->grab().save(popupPng, "PNG"));
  const QImage barImage(barPng);
  const QImage popupImage(popupPng);
  // The open title is highlighted, the other one is not.
  EXPECT_EQ(barImage.pixelColor(static_cast<int>(box.x) + 3, 3), QColor(91, 113, 153));
  // Three pixels in from the bar's corner lies in the Display title, near its edge and away from
  // the text.
  EXPECT_EQ(barImage.pixelColor(3, 3), QColor(54, 78, 111));
  // A grab is scaled by the device pixel ratio, so the sizes agree at a ratio of 1.
  EXPECT_EQ(popupImage.size(), view->size());
  std::filesystem::remove_all(dir);
}

}  // namespace
