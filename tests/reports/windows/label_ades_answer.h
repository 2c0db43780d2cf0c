// Answers the modal ADES label dialog of a window test: confirms it with a trkSub once it shows.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "core/windows/my_window.h"
#include "reports/windows/wnd_label_ades.h"

namespace windowtest {

// Confirms the label dialog with a trkSub once it is shown.
inline void ConfirmLabelWhenShown(const char* trkSub, int attemptsLeft = 400) {
  QTimer::singleShot(5, [trkSub, attemptsLeft] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* w = dynamic_cast<MyWindow*>(top);
      auto* label = w ? dynamic_cast<WndLabelADES*>(w->controller()) : nullptr;
      if (label && w->isVisible()) {
        label->txtTrack()->setText(trkSub);
        label->btnOK()->click();
        return;
      }
    }
    if (attemptsLeft > 0) ConfirmLabelWhenShown(trkSub, attemptsLeft - 1);
  });
}

}  // namespace windowtest
