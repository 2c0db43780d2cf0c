// The column of a window under a menu bar.
#include "ui/windows/menu_bar_column.h"

#include "ui/windows/my_menu_bar_view.h"

QVBoxLayout* AddMenuBarColumn(QWidget* window, MyMenuBarView* menuBar, int bottomMargin) {
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, bottomMargin);
  menuBar->setFixedHeight(MyMenuBarView::kHeight);
  layout->addWidget(menuBar);
  return layout;
}
