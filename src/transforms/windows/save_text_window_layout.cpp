// The menu bar and text view of the transform text windows.
#include "transforms/windows/save_text_window_layout.h"

#include <QVBoxLayout>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window.h"
#include "ui/my_submenu.h"
#include "ui/windows/menu_bar_column.h"
#include "ui/windows/my_menu_bar_view.h"

// Builds the menu bar and the text view as children of the window and hands both back, one through
// menuBar and one as the result; the Save item is wired to receiver, not to the window.
MyTextView* LayOutSaveTextWindow(MyWindow* window, MyMenuReceiver* receiver, MyMenuBarView** menuBar) {
  *menuBar = new MyMenuBarView(window);
  auto* layout = AddMenuBarColumn(window, *menuBar);
  (*menuBar)->addSubmenu("File")->addMenuItem("Save", receiver, "onMenuFileSave", false, true);
  auto* text = new MyTextView(window);
  layout->addWidget(text, 1);
  return text;
}
