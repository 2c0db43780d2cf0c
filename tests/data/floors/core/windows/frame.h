// A window header of the lowest floor; window code may use Qt.
#pragma once
#include <QWidget>
