// The "Ephemeris" menu the orbit-fit windows share: one item per place an orbit's ephemeris attaches
// to; each item's action is its label.
#pragma once

#include <optional>
#include <string>

#include "orbits/findorb_attach.h"

class MyMenuBarView;
class MyMenuReceiver;

void AddFindOrbAttachMenu(MyMenuBarView* bar, MyMenuReceiver* receiver);
// The place an item's action attaches to; no value for an action of another menu.
std::optional<EphemerisTarget> FindOrbAttachTarget(const std::string& action);
