// The shared "Ephemeris" attach menu of the orbit-fit windows.
#include "orbits/windows/findorb_attach_menu.h"

#include <utility>

#include "ui/my_submenu.h"
#include "ui/windows/my_menu_bar_view.h"

namespace {

// One table drives both directions: AddFindOrbAttachMenu builds the menu from it, and
// FindOrbAttachTarget finds the target again from the action, so a new place needs just one new
// row.
constexpr std::pair<const char*, EphemerisTarget> kAttachItems[] = {
    {"Attach to Dataset", EphemerisTarget::kDataset},
    {"Attach to Session Planner", EphemerisTarget::kSessionPlanner},
    {"Attach to Image Viewer", EphemerisTarget::kImageViewer},
    {"Attach to Photometry", EphemerisTarget::kPhotometry},
    {"Attach to TLE Propagator", EphemerisTarget::kTlePropagator}};

}  // namespace

void AddFindOrbAttachMenu(MyMenuBarView* bar, MyMenuReceiver* receiver) {
  MySubmenu* ephemeris = bar->addSubmenu("Ephemeris");
  for (const auto& [item, target] : kAttachItems) ephemeris->addMenuItem(item, receiver, item, false, true);
}

std::optional<EphemerisTarget> FindOrbAttachTarget(const std::string& action) {
  for (const auto& [item, target] : kAttachItems) {
    // The std::string comparison goes by characters, not by pointer, so the action must match the
    // label exactly, including case and spaces.
    if (action == item) return target;
  }
  return std::nullopt;
}
