// The texts passed between a plug-in's web page and its Lua runtime.
#include "plugin/plugin_webview_bridge.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string PluginWebviewAutosaveName(const std::string* windowKey) {
  static const char kAllowed[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";
  std::string key = windowKey != nullptr ? *windowKey : std::string("default");
  if (key.empty()) {
    key = "unknown";
  } else {
    for (char& c : key) {
      if (c == '\0' || std::strchr(kAllowed, c) == nullptr) c = '-';
    }
  }
  return "pluginwebview.v1." + key;
}

bool ReadPluginPageMessage(const json& body, std::string& name, std::string& payload) {
  if (!body.is_object()) return false;
  const auto type = body.find("type");
  if (type == body.end() || !type->is_string() || type->get<std::string>() != "ui.event") return false;
  const auto n = body.find("name");
  name = n != body.end() && n->is_string() ? n->get<std::string>() : std::string();
  const auto p = body.find("payload");
  payload = p != body.end() ? PluginJsonValueText(*p) : std::string("null");
  return true;
}

std::string PluginJsonValueText(const json& value) {
  if (value.is_discarded()) return "null";
  return Dump(value);
}

std::string PluginUiEmitMessage(const std::string& event, const std::string& payloadText) {
  json payload = json::parse(payloadText, nullptr, false);
  if (payload.is_discarded()) payload = payloadText;
  return Dump(json{{"type", "ui.emit"}, {"event", event}, {"payload", std::move(payload)}});
}

std::string PluginJsStringLiteral(const std::string& text, bool quoted) {
  std::string out;
  out.reserve(text.size() + 2);
  if (quoted) out += '"';
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\'': out += "\\'"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  if (quoted) out += '"';
  return out;
}

std::string PluginDomGetText(const std::string& resultJson) {
  const json value = json::parse(resultJson, nullptr, false);
  if (value.is_discarded() || value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  return Dump(value);
}
