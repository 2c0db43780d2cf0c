// The list of plug-ins installed in folders elsewhere: app data "/plugins/map_local_plugins.txt",
// a version line and one block per manifest path, in ascending byte order of the path.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "plugin/plugin_manifest_record.h"

// The version the list's file must carry (0x1FFFF).
constexpr int kLocalPluginMapVersion = 131071;

using LocalPluginMap = std::map<std::string, std::unique_ptr<PLUGIN_MANIFEST>>;

std::string LocalPluginMapPath();
// Parses the list's text into map (a path listed twice is taken once); false for another version.
bool ParseLocalPluginMap(const std::string& text, LocalPluginMap& map);
// The list's text: CR LF lines, the version, then the paths in map order.
std::string FormatLocalPluginMap(const LocalPluginMap& map);
// Reads the file; every path gets a record with installed version "---", filled from its manifest
// when that can be read. False when the file cannot be read or is of another version.
bool ReadLocalPluginMap(LocalPluginMap& map);
bool WriteLocalPluginMap(const LocalPluginMap& map);
// Removes the path from the list when it is listed; nothing when the list cannot be read.
void RemoveLocalPlugin(const std::string& manifestPath);
