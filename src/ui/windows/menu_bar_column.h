// The column of a window under a menu bar: the bar at the top at its usual height, no margins but
// the bottom one.
#pragma once

#include <QVBoxLayout>

class MyMenuBarView;
class QWidget;

// Lays out `window` as a new column that holds `menuBar`; the rest of the window goes below.
QVBoxLayout* AddMenuBarColumn(QWidget* window, MyMenuBarView* menuBar, int bottomMargin = 0);
