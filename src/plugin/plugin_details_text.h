// The description of a plug-in as the plug-in manager and download windows show it.
#pragma once

#include <string>

#include "plugin/plugin_manifest_record.h"

// "Name: ", "Author: ", "URL: ", "Version: " lines, with withSource a "Source: " line ("Local" for a
// plug-in of the local list, else "Online"), then "Description:" and the description; CR LF lines.
std::string PluginDetailsText(const PLUGIN_MANIFEST& record, bool withSource);
