// The main menu's window.
#include "controller/windows/main_menu_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "controller/windows/main_menu.h"
#include "controller/windows/norvex.h"

MainMenuWindow::MainMenuWindow(Norvex& norvex) : m_norvex(norvex) {
  setWindowTitle("Norvex");
  resize(900, 80);
  m_norvex.setMainMenu(menuBar(), BuildMainMenu(menuBar(), m_norvex));
}

void MainMenuWindow::closeEvent(QCloseEvent* event) {
  // Kept open when the user does not want to quit; otherwise the process ends here.
  event->ignore();
  m_norvex.menuWindowWillClose();
}
