// WndNavBar, the navigation bar's window controller: a frameless strip kept above the other
// windows across the top of the chosen screen's visible area, sized to the lines its boxes need,
// hidden while the application is not active. It lists the main object's navigation list.
#pragma once

#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/windows/norvex.h"
#include "core/windows/my_window_controller.h"
#include "ui/windows/my_nav_bar_view.h"

class QScreen;

class WndNavBar : public MyWindowController, public NavBarView, public NavBarOwner {
  Q_OBJECT

 public:
  explicit WndNavBar(const std::string& name = "WndNavBar");

  // Chooses the screen once, then places and sizes the bar (best effort where the display server
  // does not let programs place windows).
  void anchorWindowPos();
  // Shows the bar above the other windows without taking the focus from them.
  void showWindow() override;
  // anchorWindowPos, then a redraw.
  void refreshNavBar() override;
  QScreen* getChosenScreen() const { return m_chosenScreen; }
  MyNavBarView* getNavBarView() const { return m_view; }

  // The list of windows; by default the main object's navigation list. Tests may supply one.
  void setWindowSource(std::function<std::vector<MyWindow*>()> source) { m_windowSource = std::move(source); }

  // NavBarOwner.
  std::vector<MyWindow*> navBarWindows() const override;
  double getAvailableWidth() const override;
  void recenterWindow(MyWindow* window) override;

 protected:
  void windowDidLoad() override;

 private:
  QPointer<MyNavBarView> m_view;
  QPointer<QScreen> m_chosenScreen;
  std::function<std::vector<MyWindow*>()> m_windowSource;
  bool m_bReservesStrip = false;  // the window manager keeps other windows out of the strip
  std::optional<int> m_areaTop;   // the top of the available area before the bar reserved a strip
  QRect m_placedStrip;            // the strip last reserved and cleared of other windows
};
