// MyWindow, the top-level window of every window controller: it records whether the user closed it,
// keeps its place in the navigation bar, carries its child windows along when it moves, keeps below
// the navigation bar, and never becomes visible while the program runs without windows.
#pragma once

#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <string>
#include <vector>

#include "core/window_placement.h"

class MyWindowController;
class QScreen;
class QTimer;

// Whether windows may appear on the screen: false while the program runs without windows.
bool RunsWithWindows();

class MyWindow;
// The window the user works in: the program's active window, or, while the main menu's window or
// the navigation bar is active (the user is in the menu), the window that was active before.
MyWindow* KeyWindow();
// Whether widget holds the keyboard focus of the key window (its first responder), as the Edit
// menu's commands ask of a table.
bool IsFirstResponder(const QWidget* widget);

class MyWindow : public QWidget {
  Q_OBJECT

 public:
  // The window of that controller (not owned; the controller owns the window).
  explicit MyWindow(MyWindowController* controller);
  ~MyWindow() override;

  MyWindowController* controller() const { return m_controller; }
  void detachController() { m_controller = nullptr; }
  // The proposed frame, moved down so that its top edge stays below the navigation bar when that
  // bar is shown on the same screen; unchanged otherwise.
  QRect constrainFrameRect(const QRect& proposed, const QScreen* screen) const;

  bool isClosedByUser() const { return m_bClosedByUser; }
  void setClosedByUser(bool closed) { m_bClosedByUser = closed; }
  QRect frame() const { return geometry(); }
  // Places the window inside its screen's available area, below the navigation bar, with its
  // title bar reachable; display is ignored without windows, where nothing is drawn.
  void setFrame(const QRect& frame, bool display);
  // The proposed content frame as setFrame would place it.
  QRect placedFrame(const QRect& proposed) const;
  // The window system's frame around the content; before the window is first mapped, the frame
  // last seen around a decorated window of the program.
  FrameMargins frameMargins() const;
  // Shows the window at the front as the active window; nothing while running without windows.
  void makeKeyAndOrderFront();
  void orderOut();
  // Stays hidden while the program runs without windows.
  void setVisible(bool visible) override;

  QRectF m_rectNavBar() const { return m_navBarRect; }
  void setM_rectNavBar(const QRectF& rect) { m_navBarRect = rect; }
  bool m_bIsHighlighted() const { return m_highlighted; }
  void setM_bIsHighlighted(bool highlighted) { m_highlighted = highlighted; }

  // Sets the name the frame is saved under and takes the frame saved under it, when there is one.
  void setFrameAutosaveName(const std::string& name);
  const std::string& frameAutosaveName() const { return m_autosaveName; }
  void saveFrameUsingName(const std::string& name) const;

  // Child windows stay above this window and move with it.
  void addChildWindow(MyWindow* child);
  void removeChildWindow(MyWindow* child);
  std::vector<MyWindow*> childWindows() const;
  MyWindow* parentWindow() const { return m_parentWindow; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Whether this window is the navigation bar's own.
  bool isNavBarWindow() const;
  // The frame clear of the navigation bar, when this window is not the bar itself.
  QRect frameBelowNavBar(const QRect& proposed) const;
  // Places the window again, with its real frame, while it settles after being shown.
  void placeWhileSettling();
  // Gives the window a placed frame; where its layout would keep it taller or wider than the
  // place, its minimum gives way, so that the frame stays inside the screen.
  void setPlacedGeometry(const QRect& placed);

  MyWindowController* m_controller;
  bool m_bClosedByUser = false;
  QRectF m_navBarRect;
  bool m_highlighted = false;
  std::string m_autosaveName;
  std::vector<QPointer<MyWindow>> m_children;
  QPointer<MyWindow> m_parentWindow;
  QPoint m_childAnchor;  // where this window was when its children were last placed
  bool m_bSettling = false;  // shown a moment ago: the window manager may still frame or move it
  QTimer* m_pFrameWatch = nullptr;  // looks for the frame after the window was shown (a child)
  int m_nFrameWatchTicks = 0;
};
