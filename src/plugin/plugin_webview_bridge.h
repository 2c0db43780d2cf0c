// The texts a plug-in's web-page view passes between the page and the component's Lua runtime:
// the window's autosave name, page messages to payload texts, the "ui.emit" message for the page,
// JavaScript string literals, and the reading of an evaluation's result.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// "pluginwebview.v1." and the window key ("default" without one; "unknown" when empty), with
// every character outside letters, digits and "._-" replaced by "-".
std::string PluginWebviewAutosaveName(const std::string* windowKey);

// A message posted by the page: true for an object whose "type" is "ui.event", with name its
// "name" (empty unless a string) and payload the text of its "payload" ("null" when absent).
bool ReadPluginPageMessage(const nlohmann::json& body, std::string& name, std::string& payload);
// A JSON value as the Lua side gets it: an array or object as compact JSON, another value as its
// JSON text, null as "null". Texts that are not valid UTF-8 have the bad bytes replaced.
std::string PluginJsonValueText(const nlohmann::json& value);
// The message {"type":"ui.emit","event":...,"payload":...} as compact JSON; the payload is the
// payload text parsed as JSON, or the text itself as a JSON string when it does not parse.
std::string PluginUiEmitMessage(const std::string& event, const std::string& payloadText);
// The text as a JavaScript string literal: tab, line feed, carriage return, both quotes and
// backslash escaped with a backslash; quoted puts double quotes around it.
std::string PluginJsStringLiteral(const std::string& text, bool quoted);
// The text dom_get returns for an evaluation's JSON result: a string's content, "" for null or a
// result that does not parse, any other value as compact JSON.
std::string PluginDomGetText(const std::string& resultJson);

// The page script injected at document start in every frame: it defines window.nv (on, emit and
// the "message" listener of "ui.emit" messages), keeps the listener lists of an earlier window.nv,
// and queues emits until the page's channel to the program is up. It expects qwebchannel.js before it.
const std::string& PluginBridgeScript();
// The script that hands a "ui.emit" message (JSON text) to the page: to window.__hostDispatch when
// the page defines it, else posted to the page's own window.
std::string PluginEmitScript(const std::string& messageJson);
// Scripts whose result is the JSON text of the value (undefined when there is none): the property of
// the first element matching the selector (null without one); and the assignment of value to it
// (value, textContent and innerText take the text, other properties the text parsed as JSON when it
// parses).
std::string PluginDomGetScript(const std::string& selector, const std::string& property);
std::string PluginDomSetScript(const std::string& selector, const std::string& property, const std::string& value);
// The theme's two document-start scripts: the class "norvex-theme" on the root element, and the style
// sheet's text added as a style element.
std::string PluginThemeClassScript();
std::string PluginThemeStyleScript(const std::string& css);
