// The texts passed between a plug-in's web page and its Lua runtime.
#include "plugin/plugin_webview_bridge.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The replace handler matters: by default nlohmann throws on invalid UTF-8, and these texts can
// come from scripts and pages. Indent -1 keeps the result on one line.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string PluginWebviewAutosaveName(const std::string* windowKey) {
  static const char kAllowed[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";
  std::string key = windowKey != nullptr ? *windowKey : std::string("default");
  if (key.empty()) {
    key = "unknown";
  } else {
    for (char& c : key) {
      // strchr also finds the terminating null of kAllowed, so a null character needs its own
      // test. The replacement goes byte by byte: "a b/1" becomes "a-b-1", and a two-byte UTF-8
      // letter becomes "--". Different keys can therefore share one name.
      if (c == '\0' || std::strchr(kAllowed, c) == nullptr) c = '-';
    }
  }
  return "pluginwebview.v1." + key;
}

bool ReadPluginPageMessage(const json& body, std::string& name, std::string& payload) {
  if (!body.is_object()) return false;
  const auto type = body.find("type");
  // The string check must precede get, which throws on another type. On a false return name and
  // payload keep their former values.
  if (type == body.end() || !type->is_string() || type->get<std::string>() != "ui.event") return false;
  const auto n = body.find("name");
  name = n != body.end() && n->is_string() ? n->get<std::string>() : std::string();
  const auto p = body.find("payload");
  payload = p != body.end() ? PluginJsonValueText(*p) : std::string("null");
  return true;
}

std::string PluginJsonValueText(const json& value) {
  // A discarded value, the result of a failed parse, would dump as "<discarded>", which is not
  // JSON.
  if (value.is_discarded()) return "null";
  return Dump(value);
}

std::string PluginUiEmitMessage(const std::string& event, const std::string& payloadText) {
  // With exceptions off a failed parse yields a discarded value. The text {"a":1} travels as an
  // object and 12 as a number, while hello becomes the string "hello".
  json payload = json::parse(payloadText, nullptr, false);
  if (payload.is_discarded()) payload = payloadText;
  // Each inner list is a pair starting with a string, which makes nlohmann build an object and not
  // an array.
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
  // Null is also what PluginDomGetScript yields when no element matches, so a missing element
  // reads as empty text.
  if (value.is_discarded() || value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  return Dump(value);
}

const std::string& PluginBridgeScript() {
  // Emits made before the channel callback runs wait in queued and are posted in order once host
  // is set. Running again in the same window is harmless to listeners: the lists are carried over,
  // and the __nv_msg_listener_added__ flag keeps a second "message" listener from calling each
  // handler twice. A handler that throws does not stop those after it.
  static const std::string script = R"js((function () {
  var earlier = window.nv;
  var listeners = earlier && earlier._listeners ? earlier._listeners : {};
  var native = typeof qt !== 'undefined' && !!qt.webChannelTransport && typeof QWebChannel === 'function';
  var host = null;
  var queued = [];
  if (native) {
    new QWebChannel(qt.webChannelTransport, function (channel) {
      host = channel.objects.host;
      var waiting = queued;
      queued = [];
      for (var i = 0; i < waiting.length; ++i) host.postMessage(waiting[i]);
    });
  }
  window.nv = {
    _listeners: listeners,
    on: function (event, handler) {
      (listeners[event] = listeners[event] || []).push(handler);
    },
    emit: function (event, payload) {
      var message = {type: 'ui.event', name: event, payload: payload === undefined ? null : payload};
      try {
        if (native) {
          var text = JSON.stringify(message);
          if (host) host.postMessage(text); else queued.push(text);
        } else if (window.chrome && window.chrome.webview && typeof window.chrome.webview.postMessage === 'function') {
          window.chrome.webview.postMessage(message);
        } else {
          console.warn('[nv.emit] no native backend', event, payload);
        }
      } catch (e) {
        console.error('[nv.emit] error', e);
      }
    }
  };
  if (!window.__nv_msg_listener_added__) {
    window.__nv_msg_listener_added__ = true;
    window.addEventListener('message', function (event) {
      var data = event.data;
      if (!data || data.type !== 'ui.emit') return;
      var handlers = (window.nv && window.nv._listeners[data.event]) || [];
      for (var i = 0; i < handlers.length; ++i) {
        try { handlers[i](data.payload); } catch (e) {}
      }
    });
  }
})();
)js";
  return script;
}

std::string PluginEmitScript(const std::string& messageJson) {
  // The message travels as a string literal: __hostDispatch gets the text, while the fallback
  // posts the parsed object, whose type the bridge script's listener checks. A throwing
  // __hostDispatch ends the script, so the message is not delivered a second way.
  return "(function(){var t=" + PluginJsStringLiteral(messageJson, true) +
         ";try{if(typeof window.__hostDispatch==='function'){window.__hostDispatch(t);return;}}catch(e){return;}"
         "try{window.postMessage(JSON.parse(t),'*');}catch(e){}})();";
}

std::string PluginDomGetScript(const std::string& selector, const std::string& property) {
  // Stringifying turns every outcome into text for the evaluation, except an undefined property,
  // for which JSON.stringify itself gives undefined. Selector and property go in as literals, so
  // quotes in a selector such as a[rel="x"] stay inside the string.
  return "JSON.stringify((function(){var el=document.querySelector(" + PluginJsStringLiteral(selector, true) +
         ");if(!el)return null;return el[" + PluginJsStringLiteral(property, true) + "];})())";
}

std::string PluginDomSetScript(const std::string& selector, const std::string& property, const std::string& value) {
  // Parsing gives properties their proper type: "false" for disabled becomes the boolean, where
  // the bare text would count as true. The three text properties skip it, so "012" or "null"
  // arrives unchanged.
  return "JSON.stringify((function(){var el=document.querySelector(" + PluginJsStringLiteral(selector, true) +
         ");if(!el)return;var p=" + PluginJsStringLiteral(property, true) + ";var v=" +
         PluginJsStringLiteral(value, true) +
         ";if(p==='value'||p==='textContent'||p==='innerText'){el[p]=v;}else{try{el[p]=JSON.parse(v);}"
         "catch(e){el[p]=v;}}})())";
}

namespace {

// Runs body once the document has its root element: at document start it may have none yet.
std::string WhenRootExists(const std::string& body) {
  // Disconnecting before run keeps body from running again on later changes. Watching only the
  // document's direct children is enough, because the root element is one of them.
  return "(function(){function run(){" + body +
         "}if(document.documentElement){run();return;}var o=new MutationObserver(function(){"
         "if(document.documentElement){o.disconnect();run();}});o.observe(document,{childList:true});})();";
}

}  // namespace

std::string PluginThemeClassScript() { return WhenRootExists("document.documentElement.classList.add('norvex-theme');"); }

std::string PluginThemeStyleScript(const std::string& css) {
  // At document start the head may still be missing, hence the fallback to the root element, which
  // WhenRootExists guarantees. The literal escapes the line breaks of the style sheet, which would
  // otherwise end the JavaScript string.
  return WhenRootExists("var s=document.createElement('style');s.textContent=" + PluginJsStringLiteral(css, true) +
                        ";(document.head||document.documentElement).appendChild(s);");
}
