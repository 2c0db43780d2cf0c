// MyNavBarView, the content of the navigation bar: one box per listed window (the key window's
// pale yellow), highlighted under the pointer; a press brings the window to the front, a double
// click moves it under the bar. The list and the placement belong to its owner.
#pragma once

#include <vector>

#include "ui/nav_bar_drawing.h"
#include "ui/windows/view_cairo_surface.h"

class MyWindow;

// What the view asks of the bar's window controller.
class NavBarOwner {
 public:
  virtual ~NavBarOwner() = default;
  // The listed windows, in list order.
  virtual std::vector<MyWindow*> navBarWindows() const = 0;
  // The chosen screen's visible width; 0 without a screen.
  virtual double getAvailableWidth() const = 0;
  // Moves the window so that its top-left corner sits at the bar's bottom-left corner.
  virtual void recenterWindow(MyWindow* window) = 0;
};

class MyNavBarView : public ViewCairoSurface {
  Q_OBJECT

 public:
  explicit MyNavBarView(QWidget* parent = nullptr);

  void SetParent(NavBarOwner* owner) { m_owner = owner; }
  // The line height and the number of lines the listed titles need at the available width.
  void getDesiredHeight(double* lineHeight, int* numLines) const;
  double getAvailableWidth() const { return m_owner ? m_owner->getAvailableWidth() : 0; }

 protected:
  void drawSurface() override;
  void mouseMovedTo(QPointF point) override;
  void mousePressedAt(QPointF point) override;
  void mouseReleasedAt(QPointF point) override;
  void mouseExited() override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::vector<MyWindow*> listed() const;
  std::vector<NavBarEntry> entries(const std::vector<MyWindow*>& windows) const;

  NavBarOwner* m_owner = nullptr;
  bool m_bDoubleClick = false;  // the press being released was the second of a double click
};
