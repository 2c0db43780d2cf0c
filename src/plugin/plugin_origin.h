// Where an installed plug-in's package came from: the plug-in service's host and the package's
// SHA-256, kept beside the plug-in's manifest in "package_origin.txt" as tagged text. The online
// list names no digest, so this record is what a later install is compared with.
#pragma once

#include <string>

constexpr const char* kPluginOriginFile = "package_origin.txt";

struct PluginOrigin {
  std::string host;
  std::string sha256;
};

// The record of the plug-in folder; false when there is none or it lacks a value.
bool ReadPluginOrigin(const std::string& pluginFolder, PluginOrigin& origin);
// Writes it (replacing the file whole); false when it cannot be written.
bool WritePluginOrigin(const std::string& pluginFolder, const PluginOrigin& origin);
