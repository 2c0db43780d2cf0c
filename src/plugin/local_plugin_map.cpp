// The list of plug-ins installed in folders elsewhere.
#include "plugin/local_plugin_map.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/tagged_text.h"
#include "plugin/plugin.h"

namespace {

constexpr int kMaxMapValue = 65535;
constexpr int kMaxMapPath = 4095;

}  // namespace

std::string LocalPluginMapPath() { return GetAppDataDir() + "/plugins/map_local_plugins.txt"; }

bool ParseLocalPluginMap(const std::string& text, LocalPluginMap& map) {
  const char* cursor = text.c_str();
  std::vector<char> value(kMaxMapValue + 1);
  if (!ExtractBetween(&cursor, "<version>", "</version>", value.data(), kMaxMapValue, false)) return false;
  if (ReadTagInt(value.data()) != kLocalPluginMapVersion) return false;
  char tag[256];
  while (ExtractTagValue(&cursor, tag, value.data(), kMaxMapValue)) {
    if (std::string(tag) != "plugin") continue;
    std::string path;
    const char* inner = value.data();
    std::vector<char> innerValue(kMaxMapValue + 1);
    char innerTag[256];
    while (ExtractTagValue(&inner, innerTag, innerValue.data(), kMaxMapValue)) {
      if (std::string(innerTag) == "plugin_path" && std::strlen(innerValue.data()) <= kMaxMapPath) {
        path = innerValue.data();
      }
    }
    if (path.empty() || map.count(path) != 0) continue;
    auto record = std::make_unique<PLUGIN_MANIFEST>();
    record->installed_version = "---";
    record->path = path;
    map.emplace(path, std::move(record));
  }
  return true;
}

std::string FormatLocalPluginMap(const LocalPluginMap& map) {
  std::string out;
  WriteTagInt(out, "version", kLocalPluginMapVersion);
  for (const auto& [path, record] : map) {
    out += "<plugin>\r\n";
    WriteTagText(out, "plugin_path", path.c_str());
    out += "</plugin>\r\n";
  }
  return out;
}

bool ReadLocalPluginMap(LocalPluginMap& map) {
  std::string text;
  if (!ReadTextFile(LocalPluginMapPath(), text)) return false;
  if (!ParseLocalPluginMap(text, map)) return false;
  for (auto& [path, record] : map) {
    PluginManifestValues values;
    if (ReadPluginManifestFile(path, values)) FillPluginManifestFields(values, *record);
  }
  return true;
}

bool WriteLocalPluginMap(const LocalPluginMap& map) {
  const std::string text = FormatLocalPluginMap(map);
  return WriteFileAtomic(LocalPluginMapPath(), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RemoveLocalPlugin(const std::string& manifestPath) {
  LocalPluginMap map;
  if (!ReadLocalPluginMap(map)) return;
  if (map.erase(manifestPath) == 0) return;
  WriteLocalPluginMap(map);
}
