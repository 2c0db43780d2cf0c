// The closing row of the processing settings windows: Defaults and Save at the left, Cancel and OK
// at the right. The window makes the buttons, so that their tab order stays its own.
#pragma once

#include <QHBoxLayout>

class QPushButton;

// A new row of the four buttons, for the window's layout to take.
QHBoxLayout* SettingsButtonRow(QPushButton* defaults, QPushButton* save, QPushButton* cancel, QPushButton* ok);
