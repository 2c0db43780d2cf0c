// The shared "Ephemeris" attach menu of the orbit-fit windows.
#include "orbits/windows/findorb_attach_menu.h"

#include "ui/my_submenu.h"
#include "ui/windows/my_menu_bar_view.h"

void AddFindOrbAttachMenu(MyMenuBarView* bar, MyMenuReceiver* receiver) {
  MySubmenu* ephemeris = bar->addSubmenu("Ephemeris");
  for (const char* item : {"Attach to Dataset", "Attach to Session Planner", "Attach to Image Viewer",
                           "Attach to Photometry", "Attach to TLE Propagator"}) {
    ephemeris->addMenuItem(item, receiver, item, false, true);
  }
}
