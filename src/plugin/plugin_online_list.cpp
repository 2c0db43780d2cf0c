// The list of plug-ins the plug-in service offers.
#include "plugin/plugin_online_list.h"

#include <vector>

#include "core/tagged_text.h"
#include "core/utf8_text.h"

namespace {

constexpr int kMaxListElement = 65535;
constexpr int kMaxListValue = 4095;

void ReadOnlineRecord(const char* text, PLUGIN_MANIFEST& record) {
  std::vector<char> value(kMaxListValue + 1);
  char key[256];
  const char* cursor = text;
  while (ExtractTagValue(&cursor, key, value.data(), kMaxListValue)) {
    SetStringByKey(key, "plugin_version", value.data(), &record.plugin_version);
    SetIntByKey(key, "min_norvex_version", value.data(), &record.min_version);
    SetStringByKey(key, "plugin_name", value.data(), &record.plugin_name);
    SetStringByKey(key, "plugin_author", value.data(), &record.plugin_author);
    SetStringByKey(key, "plugin_url", value.data(), &record.plugin_url);
    SetStringByKey(key, "plugin_desc", value.data(), &record.plugin_desc);
    SetStringByKey(key, "plugin_file", value.data(), &record.plugin_file);
  }
  // What the list says is shown in the table, the description and the install question: a line
  // break there could print lines of the program's own (a false "From:" or "SHA-256:").
  for (std::string* text : {&record.plugin_version, &record.plugin_name, &record.plugin_author, &record.plugin_url,
                            &record.plugin_desc}) {
    *text = RemoveControlCharacters(*text);
  }
}

}  // namespace

bool ParsePluginOnlineList(const std::string& text, std::vector<std::unique_ptr<PLUGIN_MANIFEST>>& out) {
  std::vector<char> value(kMaxListElement + 1);
  const char* cursor = text.c_str();
  if (!ExtractBetween(&cursor, "<version>", "</version>", value.data(), kMaxListElement, false)) return false;
  if (ReadTagInt(value.data()) != kPluginOnlineListVersion) return false;
  char tag[256];
  cursor = text.c_str();
  while (ExtractTagValue(&cursor, tag, value.data(), kMaxListElement)) {
    if (std::string(tag) != "plugin") continue;
    auto record = std::make_unique<PLUGIN_MANIFEST>();
    ReadOnlineRecord(value.data(), *record);
    out.push_back(std::move(record));
  }
  return true;
}

bool IsPlainPackageName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}
