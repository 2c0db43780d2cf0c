// The closing row of the processing settings windows.
#include "processing/windows/settings_button_row.h"

#include <QHBoxLayout>
#include <QPushButton>

// Puts a stretch between save and cancel so that spare width separates the two pairs; the caller
// must place the returned row in a layout.
QHBoxLayout* SettingsButtonRow(QPushButton* defaults, QPushButton* save, QPushButton* cancel, QPushButton* ok) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(defaults);
  buttons->addWidget(save);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  return buttons;
}
