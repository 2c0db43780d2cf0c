// One installed plug-in: the values of its "manifest.txt" and its components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/plugin_component.h"
#include "plugin/plugin_manifest_record.h"

class CPluginManager;

// The values of "manifest.txt", in the order the file holds them.
struct PluginManifestValues {
  std::string plugin_version;  // cut to 31 characters
  int min_norvex_version = 0;
  std::string plugin_name;
  int plugin_id = -1;
  std::string plugin_author;
  std::string plugin_url;
  std::string plugin_desc;
  bool enabled = false;
};

// Parses the text of a "manifest.txt" (every tag in order, values at most 499 characters).
bool ParsePluginManifestText(const std::string& text, PluginManifestValues& values);
// Reads and parses a "manifest.txt"; false when it cannot be read or does not parse.
bool ReadPluginManifestFile(const std::string& path, PluginManifestValues& values);
// The record's manifest fields from the values (path, installed version and local untouched).
void FillPluginManifestFields(const PluginManifestValues& values, PLUGIN_MANIFEST& record);

class CPlugin {
 public:
  explicit CPlugin(CPluginManager& manager) : manager_(manager) {}

  // Reads folder/manifest.txt (or the manifest at manifestPath, whose name may be written in other
  // letter case), refuses a plug-in needing a newer program (status line), then loads every
  // component sub-folder and sorts them by injection_order (stable).
  bool Load(const std::string& folder, const std::string& manifestPath = "");
  // plugin_name without characters other than ASCII letters and digits, then "---" and the identifier.
  std::string GetWindowKey() const;
  // Whether "%s---%i" of (plugin_name, identifier) equals that of (name, identifier).
  bool MatchesKey(const std::string& name, int pluginId) const;
  // Starts every component in list order, whatever its enabled flag.
  void StartAllComponents();
  CPluginComponent* FindComponentByMenuTag(int tag) const;
  // Menu items of the enabled components with access_from_plugin_menu, in disp_order.
  void AddMenuItems();
  void FillManifestRecord(PLUGIN_MANIFEST& record) const;

  const PluginManifestValues& Values() const { return values_; }
  const std::string& ManifestPath() const { return manifestPath_; }
  void SetManifestPath(const std::string& path) { manifestPath_ = path; }
  bool IsLocal() const { return local_; }
  void SetLocal(bool local) { local_ = local; }
  bool IsEnabled() const { return values_.enabled; }
  const std::vector<std::unique_ptr<CPluginComponent>>& Components() const { return components_; }
  // The holder of a command-line script: one component without view and without owner.
  void AdoptComponent(std::unique_ptr<CPluginComponent> component) { components_.push_back(std::move(component)); }

 private:
  void SortByInjectionOrder();

  CPluginManager& manager_;
  std::string manifestPath_;
  bool local_ = false;
  std::vector<std::unique_ptr<CPluginComponent>> components_;
  PluginManifestValues values_;
};
