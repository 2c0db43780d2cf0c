// One installed plug-in.
#include "plugin/plugin.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/file_utils.h"
#include "core/status_log.h"
#include "plugin/plugin_manager.h"

namespace {

constexpr size_t kMaxPluginVersion = 31;

std::string KeyText(const std::string& name, int pluginId) { return name + "---" + std::to_string(pluginId); }

}  // namespace

bool ParsePluginManifestText(const std::string& text, PluginManifestValues& v) {
  const char* c = text.c_str();
  if (!(ReadPluginTag(&c, "plugin_version", v.plugin_version) &&
        ReadPluginTag(&c, "min_norvex_version", v.min_norvex_version) &&
        ReadPluginTag(&c, "plugin_name", v.plugin_name) && ReadPluginTag(&c, "plugin_id", v.plugin_id) &&
        ReadPluginTag(&c, "plugin_author", v.plugin_author) && ReadPluginTag(&c, "plugin_url", v.plugin_url) &&
        ReadPluginTag(&c, "plugin_desc", v.plugin_desc) && ReadPluginTag(&c, "enabled", v.enabled))) {
    return false;
  }
  if (v.plugin_version.size() > kMaxPluginVersion) v.plugin_version.resize(kMaxPluginVersion);
  return true;
}

bool ReadPluginManifestFile(const std::string& path, PluginManifestValues& values) {
  std::string text;
  return ReadTextFile(path, text) && ParsePluginManifestText(text, values);
}

void FillPluginManifestFields(const PluginManifestValues& values, PLUGIN_MANIFEST& record) {
  record.plugin_version = values.plugin_version;
  record.min_version = values.min_norvex_version;
  record.plugin_name = values.plugin_name;
  record.plugin_author = values.plugin_author;
  record.plugin_url = values.plugin_url;
  record.plugin_desc = values.plugin_desc;
  record.enabled = values.enabled;
}

bool CPlugin::Load(const std::string& folder, const std::string& manifestPath) {
  components_.clear();
  const std::string path = manifestPath.empty() ? folder + "/manifest.txt" : manifestPath;
  std::string text;
  if (!ReadTextFile(path, text)) return false;
  manifestPath_ = path;
  if (!ParsePluginManifestText(text, values_)) return false;
  if (values_.min_norvex_version > kPluginHostVersion) {
    char line[1200];
    std::snprintf(line, sizeof line, "Error: Plugin [%s] requires min Norvex version [%i]", values_.plugin_name.c_str(),
                  values_.min_norvex_version);
    AddStatus(line, true);
    return false;
  }
  bool listed = false;
  for (const std::string& sub : ListPluginSubfolders(folder, &listed)) {
    auto component = std::make_unique<CPluginComponent>(manager_);
    if (!component->Load(sub)) continue;
    component->SetOwner(this);
    components_.push_back(std::move(component));
  }
  if (!listed) return false;
  SortByInjectionOrder();
  return true;
}

std::string CPlugin::GetWindowKey() const {
  std::string key;
  for (char c : values_.plugin_name) {
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) key += c;
  }
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "---%i", values_.plugin_id);
  return key + suffix;
}

bool CPlugin::MatchesKey(const std::string& name, int pluginId) const {
  return KeyText(values_.plugin_name, values_.plugin_id) == KeyText(name, pluginId);
}

void CPlugin::StartAllComponents() {
  for (auto& component : components_) component->Start();
}

CPluginComponent* CPlugin::FindComponentByMenuTag(int tag) const {
  for (const auto& component : components_) {
    if (component->MenuTag() == tag) return component.get();
  }
  return nullptr;
}

void CPlugin::AddMenuItems() {
  std::stable_sort(components_.begin(), components_.end(), [](const auto& a, const auto& b) {
    return a->Values().disp_order < b->Values().disp_order;
  });
  for (auto& component : components_) {
    if (component->Values().enabled && component->Values().access_from_plugin_menu) component->AddToPluginsMenu();
  }
  SortByInjectionOrder();
}

void CPlugin::FillManifestRecord(PLUGIN_MANIFEST& record) const {
  FillPluginManifestFields(values_, record);
  record.path = manifestPath_;
  record.local = local_;
}

void CPlugin::SortByInjectionOrder() {
  std::stable_sort(components_.begin(), components_.end(), [](const auto& a, const auto& b) {
    return a->Values().injection_order < b->Values().injection_order;
  });
}
