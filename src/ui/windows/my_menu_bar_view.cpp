// The in-window menu bar.
#include "ui/windows/my_menu_bar_view.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "ui/menu_drawing.h"

namespace {

// Runs the menu bar from a press on a title to the action of the chosen entry. Opening a submenu
// creates a popup; pointer moves, keys and an application-wide event filter then steer it, and a
// choice is queued on the event loop before the popup closes. The popup, the active submenu and
// its index are set together in openSubmenu and cleared together in doCloseSubmenu. Hit tests use
// title boxes laid out by drawing, so they depend on an earlier draw.
constexpr double kReopenGuardSeconds = 0.1;

double MenuClockNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

MyMenuBarView::MyMenuBarView(QWidget* parent) : ViewCairoSurface(parent), m_clock(MenuClockNow) {
  setFocusPolicy(Qt::ClickFocus);
  setFixedHeight(kHeight);
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state != Qt::ApplicationActive && m_popup) doCloseSubmenu();
  });
}

// qApp is null once the application object is gone, so the filter is removed only while there is
// one. The popup is dropped while the submenu it shows still exists.
MyMenuBarView::~MyMenuBarView() {
  if (qApp) qApp->removeEventFilter(this);
  m_popup.reset();
}

MySubmenu* MyMenuBarView::addSubmenu(std::unique_ptr<MySubmenu> submenu) {
  m_submenus.push_back(std::move(submenu));
  update();
  return m_submenus.back().get();
}

MySubmenu* MyMenuBarView::addSubmenu(const std::string& title) {
  auto submenu = std::make_unique<MySubmenu>();
  submenu->setTitle(title);
  return addSubmenu(std::move(submenu));
}

MyMenuItem* MyMenuBarView::getMenuItemWithSelector(const std::string& action) const {
  for (const auto& submenu : m_submenus) {
    if (MyMenuItem* item = submenu->getMenuItemBySelector(action)) return item;
  }
  return nullptr;
}

void MyMenuBarView::checkMenuItem(const std::string& action, bool checked) {
  if (MyMenuItem* item = getMenuItemWithSelector(action)) item->setChecked(checked);
}

void MyMenuBarView::enableMenuItem(const std::string& action, bool enabled) {
  if (MyMenuItem* item = getMenuItemWithSelector(action)) item->setEnabled(enabled);
}

// The popup closes first because it points at a submenu owned by m_submenus, which is emptied
// here. Pointers returned earlier by addSubmenu are invalid afterwards.
void MyMenuBarView::doRelease() {
  if (m_popup) doCloseSubmenu();
  for (const auto& submenu : m_submenus) submenu->doRelease();
  m_submenus.clear();
  m_activeSubmenu = nullptr;
  update();
}

void MyMenuBarView::openSubmenu(int index) {
  if (index < 0 || index >= static_cast<int>(m_submenus.size())) return;
  if (m_popup) doCloseSubmenu();
  MySubmenu* submenu = m_submenus[index].get();
  m_activeSubmenu = submenu;
  m_iCurSubmenuIndex = index;
  submenu->setActive(true);
  if (submenu->m_rectMenuBar() == MenuRect{}) renderNow();  // the title boxes are laid out at a draw
  m_popup = std::make_unique<WndSubmenu>(submenu, this);
  const MenuRect& box = submenu->m_rectMenuBar();
  // The popup is placed from the title's bottom-left corner: a box at x 40, y 0 with height 24
  // gives the point (40, 24), then mapped to the screen.
  m_popup->showAt(mapToGlobal(QPoint(static_cast<int>(box.x), static_cast<int>(box.y + box.height))));
  setFocus(Qt::OtherFocusReason);  // keys reach the popup through the bar
}

void MyMenuBarView::doCloseSubmenu() {
  if (!m_popup) return;
  m_popup.reset();
  if (m_activeSubmenu) m_activeSubmenu->setActive(false);
  m_activeSubmenu = nullptr;
  m_iCurSubmenuIndex = -1;
  m_timeLastClose = now();
  for (const auto& submenu : m_submenus) submenu->setHighlighted2(false, false);
  update();
}

void MyMenuBarView::handleClick(QPoint global) {
  if (!m_popup) return;
  const int chosen = m_popup->chosenIndexAtGlobal(global);
  if (chosen >= 0) {
    // The entry is looked up and queued before closing, since closing destroys the popup that is
    // asked for it.
    scheduleChoice(m_popup->submenu()->itemAtIndex(chosen));
    doCloseSubmenu();
  } else if (m_popup->containsGlobal(global)) {
    m_popup->view()->update();
  } else {
    doCloseSubmenu();
  }
}

void MyMenuBarView::scheduleChoice(const MyMenuItem* item) {
  std::shared_ptr<MyMenuItem> shared;
  for (const auto& submenu : m_submenus) {
    if ((shared = submenu->sharedItem(item))) break;
  }
  if (!shared) return;
  // The lambda shares ownership of the entry, so it survives a doRelease that comes before the
  // timer fires. With the bar as context, the call is dropped if the bar is destroyed first.
  QTimer::singleShot(0, this, [shared] { shared->invokeIfEnabled(); });
}

void MyMenuBarView::chooseCurrentAndClose() {
  if (!m_popup) return;
  MyMenuItem* current = m_popup->activateCurMenuItem();
  // Without an entry the popup stays open, so releasing the button after the press that opened the
  // menu does not close it again.
  if (!current) return;
  scheduleChoice(current);
  doCloseSubmenu();
}

void MyMenuBarView::switchToSubmenu(int index) {
  // There is no wrapping: with three menus, Right on index 2 asks for 3 and nothing happens.
  if (index < 0 || index >= static_cast<int>(m_submenus.size()) || index == m_iCurSubmenuIndex) return;
  doCloseSubmenu();
  openSubmenu(index);
  m_submenus[index]->setHighlighted2(true, false);
  update();
}

void MyMenuBarView::drawSurface() { DrawMenuBar(m_submenus, width(), height()); }

void MyMenuBarView::mouseMovedTo(QPointF point) {
  bool changed = false;
  int switchTo = -1;
  for (size_t i = 0; i < m_submenus.size(); ++i) {
    MySubmenu* submenu = m_submenus[i].get();
    // The open submenu's title stays lit wherever the pointer is. Only a title that has just
    // become lit can request a switch, and only while another submenu is active.
    const bool lit = submenu->m_rectMenuBar().Contains(point.x(), point.y()) || submenu == m_activeSubmenu;
    if (lit == submenu->getIsHighlighted()) continue;
    changed = true;
    submenu->setHighlighted(lit);
    if (lit && m_activeSubmenu && submenu != m_activeSubmenu) switchTo = static_cast<int>(i);
  }
  // The switch waits until the loop is over because closing and opening change the active submenu
  // and the highlights that the loop compares.
  if (switchTo >= 0) {
    doCloseSubmenu();
    openSubmenu(switchTo);
    m_submenus[switchTo]->setHighlighted(true);
  }
  // While a button is held, Qt keeps sending the moves to the bar, so a drag over the popup has to
  // be forwarded in global coordinates.
  if (m_popup && QGuiApplication::mouseButtons() != Qt::NoButton) {
    m_popup->handleMouseDragged(mapToGlobal(point).toPoint());
  }
  if (changed) update();
}

void MyMenuBarView::mousePressedAt(QPointF point) {
  // With a popup open, a press on a title first reaches the event filter, which closes the popup.
  // The same press then arrives here and would open the menu again; after a close at 10.00 s, a
  // press at 10.05 s is ignored.
  if (now() - m_timeLastClose < kReopenGuardSeconds) return;
  for (size_t i = 0; i < m_submenus.size(); ++i) {
    MySubmenu* submenu = m_submenus[i].get();
    if (!submenu->m_rectMenuBar().Contains(point.x(), point.y())) continue;
    if (submenu == m_activeSubmenu) {
      doCloseSubmenu();
    } else {
      openSubmenu(static_cast<int>(i));
    }
  }
  update();
}

void MyMenuBarView::mouseReleasedAt(QPointF) { chooseCurrentAndClose(); }

void MyMenuBarView::mouseExited() {
  for (const auto& submenu : m_submenus) {
    if (!submenu->isActive()) submenu->setHighlighted2(false, false);
  }
  update();
}

void MyMenuBarView::keyPressEvent(QKeyEvent* event) {
  if (!m_activeSubmenu || !m_popup) {
    ViewCairoSurface::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Escape:
      doCloseSubmenu();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      chooseCurrentAndClose();
      break;
    case Qt::Key_Up:
      m_popup->handleMenuDirUp();
      break;
    case Qt::Key_Down:
      m_popup->handleMenuDirDown();
      break;
    case Qt::Key_Left:
      switchToSubmenu(m_iCurSubmenuIndex - 1);
      break;
    case Qt::Key_Right:
      switchToSubmenu(m_iCurSubmenuIndex + 1);
      break;
    default:
      break;
  }
  // While a popup is open even unhandled keys are accepted, so they do not travel on to the parent
  // widget.
  event->accept();
}

bool MyMenuBarView::eventFilter(QObject* watched, QEvent* event) {
  // Every press reaches its window first and is then passed on to the widget under it: watching
  // the windows sees each press exactly once.
  if (m_popup && event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
    handleClick(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
  }
  return false;
}
