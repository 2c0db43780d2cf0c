// The window catalogue: every window name of the program with the accessors and flags through which
// the main object shows it, the windows that others open as their children, and the windows kept
// outside the registry. The name of a window is the class name of its controller.
#pragma once

#include <span>
#include <string>
#include <string_view>

enum class WindowKind {
  kAccessor,  // shown through the main object's accessors, kept in the registry
  kChild,     // opened only by another window, as its child, through the registry
  kOutside,   // created by the main object outside the registry
  kModal,     // run modally by the code that needs it; never registered
};

struct WindowCatalogEntry {
  const char* name;
  const char* showAccessor;  // "" when there is none
  const char* getAccessor;   // "" when there is none
  bool addToNavBar;          // the show accessor adds the window to the navigation bar
  bool reinitialize;         // showing an open window re-creates it (else it is only shown again)
  WindowKind kind;
};

// A window that another window opens as its child (added to the navigation bar, re-created when
// shown again). A name can be a child of one window and have accessors of its own as well.
struct ChildWindowRow {
  const char* child;
  const char* parent;
};

std::span<const WindowCatalogEntry> WindowCatalog();
std::span<const ChildWindowRow> ChildWindowRows();
// The entry of that name, or null.
const WindowCatalogEntry* FindCatalogWindow(std::string_view name);

// The words of a window name after its "Wnd": "WndFITSHeader" gives "FITS Header".
std::string WindowNameWords(std::string_view name);
// The frame autosave name: "autosave_wnd_" and the words in lower case joined by underscores
// ("autosave_wnd_fits_header"); the status window keeps "autosave_wnd_status3", the observatory-code
// and orbit-program settings windows "autosave_wnd_settings_obs_codes" and "autosave_wnd_settings_findorb".
std::string FrameAutosaveName(std::string_view name);
