// Plug-in folders written by the tests: description files with the tags in their order.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace plugintest {

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string Manifest(const std::string& name, int id, int minVersion = 13890, bool enabled = true,
                            const std::string& desc = "A test plug-in") {
  return "<plugin_version>1.0</plugin_version>\n<min_norvex_version>" + std::to_string(minVersion) +
         "</min_norvex_version>\n<plugin_name>" + name + "</plugin_name>\n<plugin_id>" + std::to_string(id) +
         "</plugin_id>\n<plugin_author>Tester</plugin_author>\n<plugin_url>https://example.org/</plugin_url>\n"
         "<plugin_desc>" + desc + "</plugin_desc>\n<enabled>" + (enabled ? "1" : "0") + "</enabled>\n";
}

struct ComponentSpec {
  std::string folder;
  bool enabled = true;
  int dispOrder = 0;
  int injectionOrder = 0;
  bool menu = true;
  std::string label;
  bool hasGui = false;
  std::string script;  // scripts/main.lua; empty: counts its starts in the global started
};

inline std::string ComponentText(const ComponentSpec& c) {
  return "<enabled>" + std::to_string(c.enabled) + "</enabled><disp_order>" + std::to_string(c.dispOrder) +
         "</disp_order><has_gui>" + std::to_string(c.hasGui) + "</has_gui><gui_title>" + c.label +
         " view</gui_title><injection_point>0</injection_point><injection_module>0</injection_module>"
         "<injection_order>" + std::to_string(c.injectionOrder) + "</injection_order><access_from_plugin_menu>" +
         std::to_string(c.menu) + "</access_from_plugin_menu><plugin_menu_label>" + c.label +
         "</plugin_menu_label><access_from_menu>0</access_from_menu><menu_item_label></menu_item_label>"
         "<replaces_std_menu>0</replaces_std_menu>";
}

// The plug-in folder pluginDir with its manifest and components.
inline void WritePlugin(const std::filesystem::path& pluginDir, const std::string& manifest,
                        const std::vector<ComponentSpec>& components) {
  WriteFile(pluginDir / "manifest.txt", manifest);
  for (const ComponentSpec& c : components) {
    WriteFile(pluginDir / c.folder / "component.txt", ComponentText(c));
    WriteFile(pluginDir / c.folder / "scripts" / "main.lua",
              c.script.empty() ? "started = (started or 0) + 1\n" : c.script);
  }
}

}  // namespace plugintest
