// The navigation bar's strip on X11: the bar's window becomes a dock whose strut tells the window
// manager to keep other windows (new, maximised or moved) out of the strip.
#pragma once

#include <QRect>

class QWindow;

// Whether the program's windows are on an X11 display.
bool IsX11Display();
// Before the window is first mapped: makes it a dock window (_NET_WM_WINDOW_TYPE_DOCK). False
// where the display is not X11.
bool MarkAsX11Dock(QWindow* window);
// Reserves the strip (screen pixels, y downward) at the top of the screen for the window
// (_NET_WM_STRUT_PARTIAL and _NET_WM_STRUT); an empty strip gives it back. False where the
// display is not X11.
bool ReserveX11TopStrip(QWindow* window, const QRect& strip);
