// The "Norvex" window, which carries the main menu. Closing it ends the program, after the user
// agreed, as File > Exit does: without it no menu could be reached.
#pragma once

#include <QMainWindow>

class Norvex;
class QCloseEvent;

class MainMenuWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the menus and hands them to the main object.
  explicit MainMenuWindow(Norvex& norvex);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Norvex& m_norvex;
};
