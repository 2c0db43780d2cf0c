// What the plug-in registry needs from the program: the main menu's Plugins entry and its tags, and
// the web-page view windows of components.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CPluginComponent;
class PluginImagesHost;
class PluginTrackerHost;

class PluginManagerHost {
 public:
  virtual ~PluginManagerHost() = default;
  // Appends an item with that title to the submenu of the main menu's first item titled "Plugins"
  // in any case (a submenu titled "Plugins" is made when it has none), tagged with the next
  // Plugins-menu tag (the first is 8500), and returns the tag; -1, adding nothing and taking no
  // tag, when there is no such item.
  virtual int AddPluginsMenuItem(const std::string& title) = 0;
  // Main thread. Closes every view window of that window index, opens the component's view under
  // the window key, titles it and starts its page and view script; false when no window came.
  virtual bool OpenComponentView(CPluginComponent& component, int windowIndex, const std::string& windowKey) = 0;
  // Main thread. Hands the text to every open view whose plug-in matches (name, identifier).
  virtual void PostHostMessageToViews(const std::string& name, int pluginId, const std::string& text) = 0;
  // What the images table of every runtime works on; lives as long as this host.
  virtual PluginImagesHost* ImagesHost() = 0;
  // What the tracker table of every runtime works on; lives as long as this host.
  virtual PluginTrackerHost* TrackerHost() = 0;
  // The script's thread. The comet observation's fields for host.get_cobs_defaults (after obs_type
  // and submit_mode, in order); false while the comet photometry window is not open.
  virtual bool GetCobsDefaults(std::vector<std::pair<std::string, std::string>>* fields) = 0;
};
