// The "Ephemeris" menu the orbit-fit windows share: one item per place an orbit's ephemeris attaches
// to; each item's action is its label.
#pragma once

class MyMenuBarView;
class MyMenuReceiver;

void AddFindOrbAttachMenu(MyMenuBarView* bar, MyMenuReceiver* receiver);
