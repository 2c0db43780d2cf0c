// One component of a plug-in: the values of its "component.txt", its folder, its Lua runtime, its
// Plugins-menu tag and the index of its web-page view window.
#pragma once

#include <memory>
#include <string>

#include "plugin/plugin_lua.h"

class CPlugin;
class CPluginManager;

// The values of "component.txt", in the order the file holds them.
struct PluginComponentValues {
  bool enabled = false;
  int disp_order = 0;
  bool has_gui = false;
  std::string gui_title;
  int injection_point = 0;
  int injection_module = 0;
  int injection_order = 0;
  bool access_from_plugin_menu = false;
  std::string plugin_menu_label;
  int access_from_menu = 0;
  std::string menu_item_label;
  int replaces_std_menu = 0;
};

// Parses the text of a "component.txt": every tag in the table's order, each value at most 499
// characters; false (the missing tag named through ExtractBetween's notice) otherwise.
bool ParsePluginComponentText(const std::string& text, PluginComponentValues& values);

class CPluginComponent {
 public:
  // Creates the component's runtime.
  explicit CPluginComponent(CPluginManager& manager);

  // Reads folder/component.txt; on success remembers the folder. False when it cannot be read or
  // does not parse.
  bool Load(const std::string& folder);
  // Opens the view (has_gui) or runs "scripts/main.lua" of the folder.
  void Start();
  void StartWithGui();
  // Runs the script in the component's runtime; a failure shows "Failed to run main script [%s]".
  bool RunScript(const std::string& path);
  // Gives the component an item under the main menu's Plugins entry.
  void AddToPluginsMenu();

  const PluginComponentValues& Values() const { return values_; }
  const std::string& Folder() const { return folder_; }
  int MenuTag() const { return menuTag_; }
  int WindowIndex() const { return windowIndex_; }
  CPlugin* Owner() const { return owner_; }
  // Also gives the runtime its COBS context, which depends on the owner's name and identifier.
  void SetOwner(CPlugin* owner);
  PluginLua& Runtime() { return *runtime_; }
  // The page and the view script of a component with a view.
  std::string PagePath() const { return folder_ + "/ui/index.html"; }
  std::string ViewScriptPath() const { return folder_ + "/scripts/plugin.lua"; }

 private:
  CPluginManager& manager_;
  std::unique_ptr<PluginLua> runtime_;
  int windowIndex_ = -1;
  std::string folder_;
  int menuTag_ = -1;
  PluginComponentValues values_;
  CPlugin* owner_ = nullptr;
};

// One tag of a plug-in description file at *cursor (searched without regard to case), at most 499
// characters; a missing or longer value is named through ExtractBetween's notice and gives false.
bool ReadPluginTag(const char** cursor, const char* name, std::string& value);
bool ReadPluginTag(const char** cursor, const char* name, int& value);
bool ReadPluginTag(const char** cursor, const char* name, bool& value);
