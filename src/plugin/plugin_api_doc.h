// The documentation record of one plug-in API function and the Markdown reference made of them.
#pragma once

#include <string>
#include <vector>

struct PluginApiDocRecord {
  std::string table;  // "core" for a function directly in host, else the sub-table's name
  std::string name;
  std::string signature;
  std::string version;  // the function's API version
  std::string since;    // the program version that introduced it
  std::string description;
};

// The reference text: the heading "# Norvex Plugin API", then for each record a "## table" heading
// where the table changes and a "### table.name" section with its four lines.
std::string FormatPluginApiDoc(const std::vector<PluginApiDocRecord>& records);
// Writes FormatPluginApiDoc to path; false when the file cannot be written.
bool WritePluginApiDoc(const std::vector<PluginApiDocRecord>& records, const std::string& path);
