// The release of a window's menu bar: its entries hold the window's controller, so they go when
// the window closes.
#pragma once

class MyMenuBarView;
class MyWindowController;

// Makes the controller's release hook let `menuBar` drop its entries (when the bar still exists).
void ReleaseMenuBarOnClose(MyWindowController* controller, MyMenuBarView* menuBar);
