// The layout that the coefficients and transform-results windows share: the in-window menu bar
// with "File" > "Save" (action "onMenuFileSave") over a text view filling the window.
#pragma once

class MyMenuBarView;
class MyMenuReceiver;
class MyTextView;
class MyWindow;

// Lays out the window and returns its text view; *menuBar receives the menu bar.
MyTextView* LayOutSaveTextWindow(MyWindow* window, MyMenuReceiver* receiver, MyMenuBarView** menuBar);
