// The program's message boxes: a modal Qt message box per alert.
#pragma once

#include "core/message_box.h"

class QtMessageBoxPresenter : public MessageBoxPresenter {
 public:
  // Runs a modal QMessageBox; needs the QApplication. Returns the index of the clicked button, or
  // -1 when the box was closed without one.
  int RunAlert(const MessageBoxRequest& request) override;
};
