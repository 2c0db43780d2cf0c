// The list of plug-ins the plug-in service offers ("plugin_list_online.txt"): a "version" element
// with 131071 and one top-level "plugin" element per offered plug-in, its values as tagged elements.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/plugin_manifest_record.h"

constexpr int kPluginOnlineListVersion = 131071;
constexpr const char* kPluginOnlineListFile = "plugin_list_online.txt";

// Appends one record per "plugin" element, in list order (installed version left empty); the
// texts shown to the user (version, name, author, URL, description) without control characters. A top-level
// element over 65,535 characters ends the list; a value over 4,095 characters ends its record, which
// keeps the values read before it. False, appending nothing, when the version element is missing,
// too long or not 131071.
bool ParsePluginOnlineList(const std::string& text, std::vector<std::unique_ptr<PLUGIN_MANIFEST>>& out);

// Whether the package name can name a folder of the plug-in folder: not empty, ".", ".." and
// without "/" or "\".
bool IsPlainPackageName(const std::string& name);
