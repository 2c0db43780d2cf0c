// Driving a modal window from a test: once a modal window whose title begins with a text shows,
// a callback gets it (and ends it, through its buttons); and finding a window's button by its text.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace windowtest {

inline void DriveModalWhenShown(const QString& title, std::function<void(QWidget*)> drive, int attemptsLeft = 2000) {
  QTimer::singleShot(5, [title, drive, attemptsLeft] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->isModal() && w->windowTitle().startsWith(title)) {
        drive(w);
        return;
      }
    }
    if (attemptsLeft > 0) DriveModalWhenShown(title, drive, attemptsLeft - 1);
  });
}

// The window's button with that text; null when it has none.
inline QPushButton* FindButtonByText(QWidget* window, const QString& text) {
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

}  // namespace windowtest
