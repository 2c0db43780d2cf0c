// The plug-in API reference in Markdown.
#include "plugin/plugin_api_doc.h"

#include <cstdint>
#include <span>

#include "core/atomic_file_writer.h"

// A heading follows a change of table between neighbouring records, so the caller's order decides
// the grouping: core, images, core gives "## core" twice. An empty list gives the title alone.
std::string FormatPluginApiDoc(const std::vector<PluginApiDocRecord>& records) {
  std::string out = "# Norvex Plugin API\n\n";
  const std::string* table = nullptr;
  for (const PluginApiDocRecord& r : records) {
    if (!table || *table != r.table) out += "## " + r.table + "\n\n";
    // Points into records, which outlives the loop, so no name is copied.
    table = &r.table;
    out += "### " + r.table + "." + r.name + "\n\n";
    out += "- **Signature:** `" + r.signature + "`\n";
    out += "- **Version:** " + r.version + "\n";
    out += "- **Since:** " + r.since + "\n";
    out += "- **Description:** " + r.description + "\n\n";
  }
  return out;
}

bool WritePluginApiDoc(const std::vector<PluginApiDocRecord>& records, const std::string& path) {
  const std::string text = FormatPluginApiDoc(records);
  // The span views the bytes of text, without its terminating zero.
  return WriteFileAtomic(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
