// The origin record of an installed plug-in.
#include "plugin/plugin_origin.h"

#include <cstdint>
#include <span>
#include <utility>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"

namespace {

// The value between "<tag>" and "</tag>", the first pair; false without one.
bool TaggedValue(const std::string& text, const std::string& tag, std::string& value) {
  const std::string open = "<" + tag + ">";
  const size_t start = text.find(open);
  if (start == std::string::npos) return false;
  const size_t end = text.find("</" + tag + ">", start + open.size());
  if (end == std::string::npos) return false;
  value = text.substr(start + open.size(), end - start - open.size());
  return true;
}

}  // namespace

bool ReadPluginOrigin(const std::string& pluginFolder, PluginOrigin& origin) {
  std::string text;
  if (!ReadTextFile(pluginFolder + "/" + kPluginOriginFile, text)) return false;
  PluginOrigin read;
  if (!TaggedValue(text, "host", read.host) || !TaggedValue(text, "sha256", read.sha256)) return false;
  origin = std::move(read);
  return true;
}

bool WritePluginOrigin(const std::string& pluginFolder, const PluginOrigin& origin) {
  const std::string text = "<host>" + origin.host + "</host>\r\n<sha256>" + origin.sha256 + "</sha256>\r\n";
  return WriteFileAtomic(pluginFolder + "/" + kPluginOriginFile,
                         std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
